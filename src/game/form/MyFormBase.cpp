/*
 * Gives the screens their shared behaviour and applies changed settings at once. A touch value's
 * kind selects the setting; reading returns the stored number, while writing stores it and passes
 * the effect on to the canvas, the sound player or the application. These two paths fetch the
 * singletons themselves, but drawing a window uses the pointers that Init fills, so Init must have
 * run first. Dialogs with buttons stay reachable through dialog_, where the screen finds the
 * answer later.
 */
#include "game/form/MyFormBase.h"

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/ResourceManager.h"
#include "framework/sound/SoundPlayer.h"
#include "framework/util/Property.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/surface/GameView.h"
#include "game/surface/SurfaceManager.h"
#include "game/surface/TouchEffectManager.h"

namespace {

// Level 0 gives volume 0 and level 5 gives 255.
constexpr int VOLUME_PER_LEVEL = 51;
constexpr int AUTO_ORIENTATION = -1;

// Clears the low 16 bits, where Tv packs a value, so 0x30005 and 0x30000 reach the same case.
constexpr int KindOf(int touchValue) {
    return touchValue & ~0xFFFF;
}

// Returns a reference, so the same helper serves for reading and for assigning. The game's save
// must exist by then; SystemSetting needs the system save in the same way.
int& GameSetting(int slot) {
    return AppData::GetInstance().save_->ints[slot];
}

int& SystemSetting(int slot) {
    return AppData::GetInstance().sysSave_->ints[slot];
}

// Only a developer's build objects.
void RejectKind(const char16_t* operation, int kind) {
    // Without Config::PRINT an unknown kind passes silently: reading it yields 0 and writing it
    // changes nothing.
    if (Config::PRINT) throw ArgumentException(Concat(operation, u" : not found value type (", kind, u")"));
}

void SetQuality(int quality) {
    GameSetting(AppData::SAVEI_QUALITY) = quality;
    Canvas::GetInstance().SetLinearFilterEnable(quality == 1);
    FormManager::GetInstance().DrawAllForms();
}

// False when the channel is at that level already.
bool SetSoundLevel(int slot, int channel, int level) {
    // The exchange stores the new level and hands back the old one, so an unchanged level never
    // reaches the sound player.
    if (std::exchange(SystemSetting(slot), level) == level) return false;
    SoundPlayer& player = SoundPlayer::GetInstance();
    player.SetVolume(channel, level * VOLUME_PER_LEVEL);
    player.SetMute(channel, level == 0);
    player.ReflectVolumeAndMute();
    return true;
}

// Plays a sample once the new level is in force, so that the player hears the result. An unchanged
// level stays quiet.
void SetEffectLevel(int level) {
    if (!SetSoundLevel(AppData::SYSSAVEI_SE_LEVEL, SoundBase::TYPE_EFFECT, level)) return;
    SoundPlayer::GetInstance().Play(AppData::GetInstance().resSound_->sound[AppData::RESSOUND_SND_06DECIDE]);
}

void SetCurrency(int currency) {
    SystemSetting(AppData::SYSSAVEI_CURRENCY) = currency;
    FormManager::GetInstance().DrawAllForms();
}

void SetOrientation(int orientation) {
    // Returns before storing, so with ads enabled the saved orientation stays as it was.
    if (Config::ADMOB_ENABLE) return;
    SystemSetting(AppData::SYSSAVEI_SCREEN_ORIENTATION) = orientation;
    IApplication& app = IApplication::GetCurrentApp();
    // Any setting other than automatic fixes the application to the orientation it has at this
    // moment; the number passed in is stored but not used as the direction.
    app.SetOrientation(orientation == AUTO_ORIENTATION ? AUTO_ORIENTATION : app.GetOrientation());
    FormManager::GetInstance().DrawAllForms();
    if (SurfaceManagerBase* surfaces = Canvas::GetInstance().GetSurfaceManager()) surfaces->CheckScreenRotation(true);
}

// The check is needed because view_ is null until Init has copied it from SurfaceManager.
void RemoveTouchEffects(const GameView* view) {
    if (view) TouchEffectManager::GetInstance().RemoveSurface(*view);
}

}  // namespace

bool MyFormBase::Init() {
    app_ = &IApplication::GetCurrentApp();
    apdat_ = &AppData::GetInstance();
    canvas_ = &Canvas::GetInstance();
    formMan_ = &FormManager::GetInstance();
    view_ = SurfaceManager::view_;
    pad_ = SurfaceManager::gpad_;
    // Marks that no result has been handed over yet; Pop(int) overwrites it.
    result_ = -1;
    canvas_->DecideKeyState();
    RemoveTouchEffects(view_);
    return true;
}

void MyFormBase::Draw(Graphics&) {
    draw_ = NextCount(draw_);
}

bool MyFormBase::Update() {
    update_ = NextCount(update_);
    return true;
}

bool MyFormBase::Resume() {
    return true;
}

bool MyFormBase::Finish() {
    RemoveTouchEffects(view_);
    return true;
}

bool MyFormBase::OnTouchEvent(TouchEvent&) {
    return true;
}

int MyFormBase::GetTouchValue(int type, int /*index*/) {
    switch (KindOf(type)) {
        case GameView::VALUE_QUALITY: return GameSetting(AppData::SAVEI_QUALITY);
        case GameView::VALUE_GAMESPEED: return GameSetting(AppData::SAVEI_GAME_SPEED);
        case GameView::VALUE_BGM_VOLUME: return SystemSetting(AppData::SYSSAVEI_BGM_LEVEL);
        case GameView::VALUE_SE_VOLUME: return SystemSetting(AppData::SYSSAVEI_SE_LEVEL);
        case GameView::VALUE_CURRENCY: return SystemSetting(AppData::SYSSAVEI_CURRENCY);
        case GameView::VALUE_ORIENTATION: return SystemSetting(AppData::SYSSAVEI_SCREEN_ORIENTATION);
        // These kinds have no stored setting to report. They are listed so that the default case
        // does not reject them.
        case GameView::VALUE_KEY:
        case GameView::VALUE_TAVROAD: return 0;
        default: RejectKind(u"getTouchValue()", KindOf(type)); return 0;
    }
}

void MyFormBase::SetTouchValue(int type, int value) {
    switch (KindOf(type)) {
        // The value is a bit number, and the mask keeps the shift within 0 to 31. A value of 3
        // clicks the key mask 8.
        case GameView::VALUE_KEY: Canvas::GetInstance().KeyClick(1 << (value & 31)); break;
        case GameView::VALUE_QUALITY: SetQuality(value); break;
        case GameView::VALUE_GAMESPEED: GameSetting(AppData::SAVEI_GAME_SPEED) = value; break;
        case GameView::VALUE_BGM_VOLUME:
            SetSoundLevel(AppData::SYSSAVEI_BGM_LEVEL, SoundBase::TYPE_MUSIC, value);
            break;
        case GameView::VALUE_SE_VOLUME: SetEffectLevel(value); break;
        case GameView::VALUE_CURRENCY: SetCurrency(value); break;
        case GameView::VALUE_ORIENTATION: SetOrientation(value); break;
        case GameView::VALUE_TAVROAD: break;
        default: RejectKind(u"setTouchValue()", KindOf(type));
    }
}

bool MyFormBase::Active() {
    return FormManager::GetInstance().GetTopForm() == this && IApplication::GetCurrentApp().Focus();
}

// Leaves dialog_ alone, so a plain message is not mistaken for a question by a screen that polls
// dialog_ for an answer.
bool MyFormBase::Push(const String& text) {
    return Push(SubForm::MakeDialog(text));
}

bool MyFormBase::Push(const String& text, const String& cmds) {
    return Push(text, cmds, 0);
}

bool MyFormBase::Push(const String& text, const String& cmds, int defaultSelect) {
    dialog_ = SubForm::MakeDialog(text, cmds, defaultSelect);
    return Push(dialog_);
}

bool MyFormBase::Pop(int result) {
    // Stored before the screen is popped, so the result is already in place when Pop() runs.
    result_ = result;
    return Pop();
}

MyFormBase::WindowEdges MyFormBase::DrawWindow(Graphics& g, int width, int height, const String& title, int sideSpace,
                                               int topSpace, int bottomSpace, int barArwSpace, int flag) {
    return DrawWindow2(g, width, height, title, sideSpace, topSpace, bottomSpace, barArwSpace, flag, 0);
}

MyFormBase::WindowEdges MyFormBase::DrawWindow2(Graphics& g, int width, int height, const String& title, int sideSpace,
                                                int topSpace, int bottomSpace, int /*barArwSpace*/, int flag, int ay) {
    // Even with ay at 0 the drawing sits 12 higher than the returned edges. The window and its box
    // get the same shift and so stay aligned, and callers that draw by the edges must allow for
    // it.
    const int shift = ay - 12;
    apdat_->DrawWindow(g, width, height, 0, title, shift);
    if (apdat_->IsTopForm(RefOf(*this))) arwFrame_ = NextCount(arwFrame_);

    WindowEdges edges;
    // For a window of 200 by 170 the top is 136 - 85 = 51, the left 20 and the right 220. The
    // bottom is 51 + 170 - 16 = 205, so it lies 16 short of the full height. The box edges are
    // these, moved inwards by the given spaces.
    edges[WNDRET_TOP] = 136 - height / 2;
    edges[WNDRET_LEFT] = 120 - width / 2;
    edges[WNDRET_RIGHT] = edges[WNDRET_LEFT] + width;
    edges[WNDRET_BOTTOM] = edges[WNDRET_TOP] + height - 16;
    edges[WNDRET_BOX_TOP] = edges[WNDRET_TOP] + topSpace;
    edges[WNDRET_BOX_LEFT] = edges[WNDRET_LEFT] + sideSpace;
    edges[WNDRET_BOX_RIGHT] = edges[WNDRET_RIGHT] - sideSpace;
    edges[WNDRET_BOX_BOTTOM] = edges[WNDRET_BOTTOM] - bottomSpace;
    if (Check(flag, WNDFLAG_BOX)) {
        apdat_->DrawBox(g, edges[WNDRET_BOX_LEFT], edges[WNDRET_BOX_TOP] + shift, edges[WNDRET_BOX_RIGHT],
                        edges[WNDRET_BOX_BOTTOM] + shift);
    }
    return edges;
}
