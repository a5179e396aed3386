#pragma once

#include <functional>

#include "game/form/MyFormBase.h"
#include "game/system/form/HttpForm.h"

// Lets the player choose, download or start a language pack, through the device's language panel. It also has the
// button that opens it.
class LanguageForm : public MyFormBase {
public:
    static constexpr int FORMID_LANGUAGE = 908;

    // What the panel opens with.
    static constexpr int MODE_LIST = 0;
    static constexpr int MODE_DOWNLOAD = 1;
    static constexpr int MODE_LIST_ONLY = 2;

    using Callback = std::function<void()>;

    LanguageForm() : MyFormBase(FORMID_LANGUAGE) {}

    bool Init() override;
    bool Update() override;
    bool CheckMainWindow() override { return false; }

    // The callback runs when the language has changed.
    static void DrawButton(Graphics& g, const Callback& callback, int anchor);
    static void DrawButton(Graphics& g, int x, int y, const Callback& callback);
    // For the screen that draws the button to pass its touches on to. False when the touch was on the button.
    static bool OnButtonTouchEvent(const TouchEvent& e);

    int mode_ = MODE_LIST;

private:
    struct Offer {
        String name;
        String file;
    };

    void StartPanel();
    void ActOn(const Array<std::optional<String>>& answer);
    static void SwitchTo(const std::optional<String>& file, const Bytes& data);
    void StartUpload(bool japanese);
    void UploadTemplate(HttpForm::ResultData& result);
    void StartDownload(const std::optional<String>& url);
    void FinishDownload(const HttpForm::ResultData& result);

    static inline Callback callback_;
    static inline std::optional<String> langDownloadUrl_;
    static inline bool warningTextLayout_ = false;

    Vector<Offer> languages_;
    String langPackFile_;
    bool langPackJapanese_ = false;
    Bytes langDownloadData_;
    bool start_ = false;
};
