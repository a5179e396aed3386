#pragma once

#include "game/form/MyFormBase.h"

class LineupData;
class ResourceManager;
class TextLayout;

// Shows the recommended application that was picked at start-up: a banner that opens its link, and a way out.
class LineupForm : public MyFormBase {
public:
    static constexpr int FORMID_LINEUP = 903;
    static constexpr int TYPE_MAIN = 0;
    static constexpr int RESLINEUPLAY_SEB_BG = 0;

    explicit LineupForm(int type = TYPE_MAIN) : MyFormBase(FORMID_LINEUP), type_(type) {}

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool Finish() override;
    bool CheckMainWindow() override { return false; }
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    String ToString() const override { return Concat(u"LineupForm:", type_); }

    int type_;
    int select_ = 0;     // an entry, or the button after the last one
    bool push_ = false;  // the explanation is uncovered, and keys and touches act

private:
    void SetSoftlabel();
    void DrawExplanation(Graphics& g, int x, int y);
    void DrawExitButton(Graphics& g, int left, int top);
    FixedArray<int, 4> DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin,
                                   bool cursor);

    Ref<ResourceManager> resLineupLayout_;
    int loopCounter_ = 0;
    int frame_ = 0;
    Array<Ref<LineupData>> linups_;
    Ref<TextLayout> lay_;
    Array<int> clip_;  // the heights to which the explanation opens, step by step
};
