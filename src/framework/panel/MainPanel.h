#pragma once

#include <functional>

#include "framework/app/SoftLabel.h"
#include "framework/panel/FepPanel.h"

namespace tfw {

// Asks for a short text, again and again until it is valid or the player goes back. In full-width mode a text that the
// player changed ends in the mark U+0008.
class MainPanel : public FepPanel {
public:
    // The result is absent when the player went back.
    using OnFinishMethod = std::function<void(const std::optional<String>& result)>;

    MainPanel() = default;
    // `maxLength` counts half-width characters in Japanese, and the width of as many letters w otherwise.
    MainPanel(const String& label, const String& defaultText, int maxLength, int inputMode = TextBox::MODE_FULL_WIDTH,
              const std::optional<String>& itemName = {});
    void Init(const String& label, const String& defaultText, int maxLength, int inputMode,
              const std::optional<String>& itemName);

    void ComponentAction(const Ref<Component>& c, int type, int param) override;
    // Blocks until there is a result.
    virtual std::optional<String> Show(Canvas& canvas);
    // Returns at once; the screen stack updates no screen until the handler has been called.
    virtual void Show(Canvas& canvas, OnFinishMethod onFinishMethod);

    void SetItemName(const String& name) { itemName_ = name; }
    static int GetStringWidth(const String& str);
    // Whether the panel takes `text` as no longer than `maxLength`, and the longest start of `text` that it takes so.
    static bool Fits(const String& text, int maxLength);
    static String Fit(const String& text, int maxLength);
    // What the box says once the player has met its limit.
    static String FullNote(int maxLength, int inputMode);

    Ref<Label> lbl1;
    Ref<TextBox> txtBox;
    Ref<Button> btn;   // OK
    Ref<Button> btn2;  // back
    Canvas* bkCanvas_ = nullptr;
    int maxLength_ = 0;
    Array<char16_t> prohibition_ = {u'/', u'|', u'<', u'>'};
    String itemName_ = u"名前";
    bool endMark_ = true;
    bool trim_ = false;
    int inputMode_ = TextBox::MODE_FULL_WIDTH;
    bool end_ = false;
    std::optional<String> result_;
    String defaultText_;   // as the box showed it
    String originalText_;  // as the caller gave it

private:
    // The message for a text that is refused.
    std::optional<String> FindFault(const String& text) const;
    String TooLongMessage() const;
    void Submit();

    FixedArray<SoftLabel, 4> bkSoftLabels_;
    OnFinishMethod onFinishMethod_;
    bool blocking_ = false;
};

}  // namespace tfw
