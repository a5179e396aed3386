// The pad's set-up and measures, and what its buttons do.
#include "game/surface/GamePad.h"

#include <algorithm>
#include <limits>

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/JSystem.h"
#include "framework/image/Image.h"
#include "framework/native/TavroPlugin.h"
#include "framework/text/Font.h"
#include "framework/util/Property.h"
#include "game/form/FormManager.h"
#include "game/form/SpForm.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"
#include "game/surface/SheetPiece.h"
#include "game/surface/SurfaceManager.h"
#include "game/surface/TouchEffectManager.h"

namespace {

// Milliseconds.
constexpr int SUPPORT_PRESS = 5000;
constexpr int DEVELOPER_PRESS = 1000;

// A click is not among these, so a held key is let go by a LOST or CANCEL event alone.
bool EndsHold(int type) {
    return type == TouchEvent::TYPE_LOST || type == TouchEvent::TYPE_CANCEL;
}

void TogglePause() {
    FormManager& stack = FormManager::GetInstance();
    stack.SetPause(!stack.IsPause());
    TouchEffectManager::GetInstance().Clear();
}

}  // namespace

GamePad::GamePad()
    : app_(&IApplication::GetCurrentApp()),
      canvas_(&Canvas::GetInstance()),
      effMan_(&TouchEffectManager::GetInstance()),
      font_(New<Font>()) {
    SetScaleRatio(GetAutoScaleRatio());
    font_->SetSize(14, true);

    if (Config::DEBUG) {
        // Half as wide, so that the option bar has room for seven.
        TEXTURES[TEX_SBUTTON][T_W] = 38;
        TEXTURES[TEX_SBUTTON_L][T_W] = 41;
        TEXTURES[TEX_SBUTTON_H][T_W] = 37;
    }
    if (TavroPlugin::GetReleaseNumber().StartsWith(u"3")) COMPONENTS[ID_LEFT][C_L] = COMPONENTS[ID_RIGHT][C_R] = 0;
}

// The first call builds the pad, whose constructor fetches the application, the canvas and the
// effect manager, so these have to be available by then.
GamePad& GamePad::GetInstance() {
    if (!instance_) instance_ = new GamePad();
    return *instance_;
}

void GamePad::Load(JarInflater& jar) {
    try {
        SheetPiece::LoadSheets(jar, FILENAMES, images_);
        // Sheets of any other width are taken to be cropped to their pieces.
        const int width = images_[0]->GetWidth();
        // The first sheet alone decides for both widths: at 512 they stay as they are, at 500 both
        // are replaced.
        if (width != 384 && width != 512 && width != 576 && width != 768) {
            IMAGE_WIDTH[0] = 484;
            IMAGE_WIDTH[1] = 405;
        }
    } catch (const std::exception& e) {
        Swallow(e);
    }
}

float GamePad::GetAutoScaleRatio() {
    // Three quarters of the application's scale, because 320 pad units cover 240 game units: 200
    // percent gives 150.
    return IApplication::GetCurrentApp().GetScaleRatio(true) * 240 / 100 * 100 / 320;
}

void GamePad::SetLayoutMode(int mode) {
    // Any other mode is ignored and leaves the present layout in place.
    if (mode != 0 && mode != 1) return;
    SurfaceManager::instance_->SetLayoutMode(mode == 1);
    if (mode == 0) app_->SetScaleRatio(std::numeric_limits<float>::quiet_NaN());
}

float GamePad::GetSideViewRatio() const {
    if (mode_ != MODE_OVERLAP) return 0;
    // What remains between two full-sized soft keys, against the standard width of 240. A game
    // width of 360 leaves 196, a ratio of about 0.82, so the keys shrink; 400 leaves 236, about
    // 0.98, and they keep their size.
    const float ratio = static_cast<float>(GameView::GetInstance().GetGameWidth() - 2 * SOFT_W) / 240;
    return ratio < 0.9f ? ratio : 0;
}

bool GamePad::IsSmallSideView() const {
    return GetSideViewRatio() > 0;
}

int GamePad::GetSideSize() const {
    return IsSmallSideView() ? ToInt(GetSideViewRatio() * SOFT_W) : SOFT_W;
}

int GamePad::GetSideFrameSize() const {
    return IsSmallSideView() ? GetSideSize() : TEXTURES[TEX_SOFT2_FRAME][T_W];
}

// With a span from 0 to 320, a padding of 4 and three slots, each slot is 104 wide, and index 1
// gives 108, 212 and the centre 160. An index past the last slot gets the last slot.
FixedArray<float, 3> GamePad::GetDivisionArea(float left, float right, float padding, int index, int max) {
    float start = left;
    float end = right;
    if (max != 1) {
        const float width = (right - left - (max - 1) * padding) / max;
        const float offset = std::min(index, max - 1) * (width + padding);
        // The tenth keeps an offset that falls just short of a whole unit from losing it. Rounding
        // comes before `left` is added, so a fraction in `left` survives.
        start = ToInt(offset + 0.1f) + left;
        end = ToInt(width + offset + 0.1f) + left;
    }
    return {start, end, start + (end - start) * 0.5f};
}

void GamePad::OnTouchEvent(TouchEvent& evt) {
    const Ref<TouchComponent> c = evt.component;
    const int type = evt.type;
    // Starts as the plain event type and is narrowed by the cases below; only a click that is
    // still true at the end makes the button flash.
    bool click = type == TouchEvent::TYPE_CLICK;
    // A key pressed for one screen does nothing for a window that opened over it before the release, and shows no
    // press either: the player has not seen what it would do there.
    const Ref<FormBase> top = FormManager::GetInstance().GetTopForm();
    const int64_t screen = top ? top->GetSerial() : 0;
    // One field serves all the buttons, so the latest press counts. With no screen open the serial
    // number is taken as 0.
    if (type == TouchEvent::TYPE_DOWN) pressedScreen_ = screen;
    const bool forTheTop = pressedScreen_ == screen;
    switch (c->id) {
        case ID_SOFT1:
        case ID_SOFT2:
        case ID_SOFT3:
        case ID_SOFT4:
        case ID_SOFTM:
            if (type == TouchEvent::TYPE_DOWN) pressedLabel_ = GetLabel(c->id);
            // Nor does a key whose label changed under the press.
            click = click && forTheTop && GetLabel(c->id) == pressedLabel_;
            if (click) canvas_->KeyClick(c->value);
            break;
        case ID_SELECT:
        case ID_DEBUG:
            click = click && forTheTop;
            if (click) canvas_->KeyClick(c->value);
            break;
        case ID_WEB:
            // OnTouchSite gets every event and not just the click, because it also times the long
            // press.
            click = click && forTheTop;
            OnTouchSite(type, c->value, click);
            break;
        case ID_UP:
        case ID_DOWN:
        case ID_LEFT:
        case ID_RIGHT:
        case ID_SKIP:
        case ID_DIALOG:
        // These keys follow the finger down and up, so the check for a changed screen does not
        // apply to them.
        case ID_SLOW: OnTouchHeldKey(type, c->id, c->value); break;
        case ID_PAUSE:
            if (type == TouchEvent::TYPE_DOWN) TogglePause();
            break;
        case ID_PAD_ON:
        // Returns past the flash at the end.
        case ID_PAD_OFF: return OnTouchPadSwitch(type, c->id);
        default:
            if (click) OnClickDeveloperButton(c->id);
    }
    if (click) Flash(c);
}

// A long press on the title screen opens the support screen.
void GamePad::OnTouchSite(int type, int key, bool click) {
    if (type == TouchEvent::TYPE_DOWN) webTouchBegin_ = JSystem::CurrentTimeMillis();
    if (click) canvas_->KeyClick(key);
    // Zero stands for no press, which TakeLongPress refuses.
    if (EndsHold(type)) webTouchBegin_ = 0;
    if (type != TouchEvent::TYPE_ON) return;

    FormManager& stack = FormManager::GetInstance();
    const Ref<FormBase> top = stack.GetTopForm();
    // TakeLongPress has to stand last because it uses up the press. On other screens it is not
    // asked, and the start time is kept.
    if (top && top->GetId() == AppData::FORMID_TITLE && TakeLongPress(ID_WEB, webTouchBegin_, SUPPORT_PRESS)) {
        // The new screen is now on top, so the release of this same press no longer matches
        // pressedScreen_ and does not click the key as well.
        stack.Push(New<SpForm>());
    }
}

void GamePad::OnTouchHeldKey(int type, int id, int key) {
    // The developers' keys are pressed again after a screen has cleared the key state.
    const bool dropped =
        type == TouchEvent::TYPE_ON && id >= ID_DEBUG && !canvas_->CheckKeyState(key) && CheckFirstTouch(id);
    // A key with an id below ID_DEBUG is not pressed again: once its state is cleared, it stays up
    // until the next touch.
    if (type == TouchEvent::TYPE_DOWN || dropped) canvas_->KeyDown(key, true);
    if (EndsHold(type)) canvas_->KeyUp(key);
}

void GamePad::OnTouchPadSwitch(int type, int id) {
    if (type == TouchEvent::TYPE_CLICK) {
        mode_ = id == ID_PAD_ON ? MODE_FULL : MODE_PLAIN;
        AppData& data = AppData::GetInstance();
        // Without a system save the new mode holds only in memory.
        if (data.sysSave_) {
            data.sysSave_->ints[AppData::SYSSAVEI_PADMODE] = mode_;
            data.SaveSystem();
        }
    }

    // From here on the switch doubles as a developers' button: a long press hides or shows their
    // buttons.
    if (!Config::DEBUG || Config::PTW) return;
    if (type == TouchEvent::TYPE_DOWN) padTouchBegin_ = JSystem::CurrentTimeMillis();
    if (type == TouchEvent::TYPE_LOST) padTouchBegin_ = 0;
    if (type == TouchEvent::TYPE_ON && TakeLongPress(id, padTouchBegin_, DEVELOPER_PRESS)) {
        hideDebugButton_ = !hideDebugButton_;
        ClearTouchComponent();
    }
}

void GamePad::OnClickDeveloperButton(int id) {
    switch (id) {
        case ID_HITTEST: visibleTouchRange_ = !visibleTouchRange_; break;
        case ID_OPTION: optionPage_ = (optionPage_ + 1) % optionPageMax_; break;
        // The mode flips between 0 and 1, the two values that SetLayoutMode accepts.
        case ID_LAYOUT: SetLayoutMode(layoutMode_ = (layoutMode_ + 1) % 2); break;
        case ID_CAPTCHA: FormManager::GetInstance().Capture(GameView::GetInstance(), nullptr, {}, false, true); break;
        case ID_HIDE: hide_ = !hide_; break;
    }
}

bool GamePad::TakeLongPress(int id, int64_t& begin, int millis) const {
    // The time must be exceeded: with `millis` at 1000, a hold of 1000 does not count yet and 1001
    // does.
    if (begin <= 0 || !CheckFirstTouch(id) || JSystem::CurrentTimeMillis() - begin <= millis) return false;
    // Clears the caller's own start time, so the TYPE_ON events that follow in the same hold do
    // not trigger it again.
    begin = 0;
    return true;
}

void GamePad::Flash(const Ref<TouchComponent>& c) {
    const int pressed = COMPONENTS[c->id][C_TEX_ON];
    // A button that has no painted position, or no picture for its pressed state, gives no flash.
    if (c->paintX == TouchComponent::PAINT_NOT_SET || pressed == -1) return;
    const SheetPiece::Row& row = TEXTURES[pressed];
    // The piece's own offset is added to the place where the button was painted, so that the
    // pressed picture lies over it.
    effMan_->AddEffect(*this, TouchEffect::ID_BUTTON, c->paintX + row[T_X], c->paintY + row[T_Y], c,
                       SheetPiece::Cut(images_[row[T_IMG]], IMAGE_WIDTH[row[T_IMG]], row));
}
