/*
 * Hands the texts of a label, a box and two buttons to TavroPlugin and turns the answer into a
 * button press for ComponentAction. Show gets the answer from the call itself, while Start makes
 * the panel current and Update polls for it. Either way all four parts must have been added first.
 */
#include "framework/panel/FepPanel.h"

#include <mutex>

#include "framework/cfg/Config.h"
#include "framework/native/TavroPlugin.h"
#include "framework/util/Log.h"

namespace {

constexpr int EDITOR_DELAY_POLLS = 2;

// Workers ask for the current panel when they ask for the screen size.
std::mutex currentLock;

}  // namespace

Ref<FepPanel> FepPanel::Current() {
    const std::lock_guard lock(currentLock);
    return current_;
}

void FepPanel::SetCurrent(Ref<FepPanel> panel) {
    const std::lock_guard lock(currentLock);
    // The old panel leaves with the parameter, after the lock is released, so its destructor may
    // call Current without a deadlock.
    std::swap(current_, panel);
}

void FepPanel::Add(const Ref<Component>& component) {
    // The first button goes to btn1_, and a later one to btn2_.
    if (const auto label = RefCast<Label>(component)) label_ = label;
    else if (const auto box = RefCast<TextBox>(component)) text_ = box;
    else if (const auto button = RefCast<Button>(component)) (btn1_ ? btn2_ : btn1_) = button;
}

void FepPanel::Show() {
    if (Config::PRINT) {
        Log::Info(
            u"入力パネルはiPhone対応に向けて処理をブロックさせず、"
            u"tfw.paenl.MainPanel.Show() の第二引数にイベントハンドラを指定する方式に書き換えてください。");
    }
    const StringList answer =
        TavroPlugin::ShowFepPanel(label_->text_, text_->text_, text_->mode_, btn1_->label_, btn2_->label_,
                                  text_->maxLength_, text_->fullNote_, text_->fits_);
    TakeAnswer(answer[0].has_value(), answer[1].value_or(u""));
}

void FepPanel::Start() {
    SetCurrent(RefOf(*this));
    delay_ = EDITOR_DELAY_POLLS;
    TavroPlugin::StartFepPanel(label_->text_, text_->text_, text_->mode_, btn1_->label_, btn2_->label_,
                               text_->maxLength_, text_->fullNote_, text_->fits_);
}

bool FepPanel::Update() {
    // The count starts at 2: the first poll lowers it to 1 and stops here, the second reaches 0
    // and goes on.
    if (Config::MOBILE_EDITOR && --delay_ > 0) return false;
    if (!TavroPlugin::IsFepPanelFinish()) return false;

    const Ref<FepPanel> keepAlive = Current();
    // Cleared before the answer is handled, because ComponentAction may call Start again, and
    // clearing afterwards would drop the restarted panel.
    SetCurrent(nullptr);
    const StringList answer = TavroPlugin::GetFepPanelResult();
    TakeAnswer(answer[0].has_value(), answer[1].value_or(u""));
    return true;
}

void FepPanel::TakeAnswer(bool accepted, const String& text) {
    text_->text_ = text;
    ComponentAction(accepted ? btn1_ : btn2_, BUTTON_PRESSED, 0);
}

int FepPanel::GetStringLength(const String& s) {
    int length = 0;
    // Counts UTF-16 units: u"aあ" gives 1 + 2 = 3.
    for (const char16_t c : s) length += IsSimpleChara(c) ? 1 : 2;
    return length;
}

// Printable ASCII and the half-width katakana.
bool FepPanel::IsSimpleChara(char16_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F);
}
