// The game view's set-up, its touch values and its marker.
#include "game/surface/GameView.h"

#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/text/Font.h"
#include "game/form/FormManager.h"
#include "game/surface/GamePad.h"
#include "game/surface/SheetPiece.h"
#include "game/surface/TouchEffectManager.h"

// Sets up the one game view and carries touch values between the touch areas and the top form. A
// packed value holds its kind in the upper half and a number in the lower 16 bits; Set splits it
// and Join builds it. The marker is a single component key kept in the instance, and a key press
// or a rotation clears it.
GameView::GameView()
    : app_(&IApplication::GetCurrentApp()),
      canvas_(&Canvas::GetInstance()),
      formMan_(&FormManager::GetInstance()),
      effMan_(&TouchEffectManager::GetInstance()),
      font_(New<Font>()) {
    SetScaleRatio(app_->GetScaleRatio(false));
}

GameView& GameView::GetInstance() {
    if (!instance_) instance_ = new GameView();
    return *instance_;
}

void GameView::Load(JarInflater& jar) {
    try {
        SheetPiece::LoadSheets(jar, FILENAMES, images_);
    } catch (const std::exception& e) {
        // A failed load does not stop the game; AddEffect checks for a missing image and then adds
        // the effect without one.
        Swallow(e);
    }
}

Ref<TouchEffect> GameView::AddEffect(int id, int x, int y, int imgId, const Ref<TouchComponent>& c) {
    // The test for -1 must come first, because imgId is used as an index right after it.
    if (imgId == -1 || !images_[TEXTURES[imgId][T_IMG]]) return effMan_->AddEffect(*this, id, x, y, c);
    const SheetPiece::Row& row = TEXTURES[imgId];
    return effMan_->AddEffect(*this, id, x + row[T_X] * SHEET_SCALE, y + row[T_Y] * SHEET_SCALE, c,
                              SheetPiece::Cut(images_[row[T_IMG]], IMAGE_WIDTH[row[T_IMG]], row, SHEET_SCALE));
}

Ref<TouchValueAccessor> GameView::GetTouchValueAccessor() {
    return formMan_->GetTopForm();
}

void GameView::Set(int value, const Ref<TouchComponent>& c) {
    Set(*GetTouchValueAccessor(), value, c);
}

void GameView::Set(int type, int value, const Ref<TouchComponent>& c) {
    Set(*GetTouchValueAccessor(), type, value, c);
}

void GameView::Set(TouchValueAccessor& va, int value, const Ref<TouchComponent>& c) {
    Set(va, value, LowHalf(value), c);
}

void GameView::Set(TouchValueAccessor& va, int type, int value, const Ref<TouchComponent>& c) {
    // Kind 0 stores nothing itself, but the extra values of the component are still written below.
    if (KindOf(type) != 0) va.SetTouchValue(KindOf(type), value);
    if (!c || !c->option || !c->option->extendValues) return;
    // Each extra value is packed and brings its own kind and number, independent of the arguments.
    for (const int extend : Array<int>(c->option->extendValues)) va.SetTouchValue(KindOf(extend), LowHalf(extend));
}

int GameView::Get(int type) {
    return Get(*GetTouchValueAccessor(), type);
}

int GameView::Get(TouchValueAccessor& va, int type) {
    return va.GetTouchValue(KindOf(type), 0);
}

int GameView::Join(int type, int v) {
    // A type that fits in the lower half is a bare kind and is shifted up; otherwise its upper
    // half is kept. Join(3, 5) and Join(0x30007, 5) both give 0x30005.
    const int kind = type == LowHalf(type) ? type << 16 : KindOf(type);
    return kind | (v & 0xFFFF);
}

int GameView::GetKey(const Ref<TouchComponent>& c, int defaultKey) {
    const bool hasKeys = c && c->option && c->option->keys && c->option->keys.Length() > 0;
    return hasKeys ? c->option->keys[0] : defaultKey;
}

bool GameView::CheckMarker(int id, int value) {
    return CheckMarker(TouchComponent::GetKey(id, value));
}

bool GameView::CheckMarker(int64_t key) {
    // Without an instance nothing is marked, and asking does not create one.
    return instance_ && instance_->markComponentKey_ == key;
}

void GameView::ClearMarker() {
    if (!instance_) return;
    // -1 stands for no marked component.
    instance_->markComponentKey_ = -1;
    instance_->markComponentFrame_ = 0;
}

void GameView::RotateClear() {
    ClearMarker();
}

void GameView::OnKeyDown(int /*key*/) {
    ClearMarker();
}

int GameView::GetSideSoftWidth() {
    const GamePad& pad = GamePad::GetInstance();
    if (pad.GetMode() != GamePad::MODE_OVERLAP) return 0;
    // Pad units become pixels and then view units. The small addition keeps a result just under a
    // whole number from losing one.
    return ToInt(pad.GetSideSize() * pad.GetScaleRatio() / GetScaleRatio() + 0.01f);
}

int GameView::GetSideFrameWidth() {
    const GamePad& pad = GamePad::GetInstance();
    if (pad.GetMode() != GamePad::MODE_OVERLAP) return 0;
    // Here 0.99 rounds a part of a unit up, so 41.2 becomes 42.
    return ToInt(pad.GetSideFrameSize() * pad.GetScaleRatio() / GetScaleRatio() + 0.99f);
}
