// The pad's drawing pass: its bands, and where the buttons lie in each mode.
#include <algorithm>

#include "framework/ad/AdMobView.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/cfg/Config.h"
#include "framework/compat/ScopeExit.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/text/Language.h"
#include "game/form/FormManager.h"
#include "game/form/sub/SubForm.h"
#include "game/surface/GamePad.h"
#include "game/surface/GameView.h"

namespace {

// Runs one drawing pass of the pad. Draw paints the bands in pixels, then switches to pad units
// and hands over to the placement for the current mode. Placing a button through AddTouch draws it
// and also registers its touch area, so the layout seen and the layout touched come from the same
// coordinates. The soft labels decide which soft keys appear and which are enabled.
constexpr int NO_BUTTON = -1;
// The row is the option page and the column the slot from left to right. NO_BUTTON leaves a gap,
// so the other buttons keep their places.
constexpr Table<int, 2, 7> OPTION_BAR = {
    {GamePad::ID_OPTION, GamePad::ID_HITTEST, GamePad::ID_LAYOUT, GamePad::ID_DEBUG, GamePad::ID_SKIP, GamePad::ID_SLOW,
     GamePad::ID_HIDE},
    {GamePad::ID_OPTION, GamePad::ID_CAPTCHA, GamePad::ID_PAUSE, NO_BUTTON, GamePad::ID_SKIP, NO_BUTTON,
     GamePad::ID_PAD_ON},
};

int GetDeveloperKey(int id) {
    switch (id) {
        case GamePad::ID_DEBUG: return Canvas::KEY_0;
        case GamePad::ID_SKIP: return Canvas::KEY_4;
        case GamePad::ID_DIALOG: return Canvas::KEY_6;
        case GamePad::ID_SLOW: return Canvas::KEY_ASTERISK;
        default: return 0;
    }
}

int GetAdRoom() {
    return Config::ADMOB_ENABLE ? AdMobView::GetAdHeight() : 0;
}

}  // namespace

void GamePad::Draw(Graphics& g) {
    const FontScope font(g);
    const LocalizeSettingScope fullSizeText(false);
    // Runs on every way out, including the returns in the switch and an exception, so the scale
    // and the clipping do not leak into later drawing.
    const ScopeExit backToPixels([&g] {
        g.Scale(100);
        g.ClearRenderRect();
    });
    try {
        g.SetRenderRect(x_, y_, width_, height_);
        g.Scale(100);
        g.SetFont(*font_);
        // Must come before the scale is set, because the bands are measured in pixels, and before
        // the buttons, which lie on top of them.
        DrawBands(g);

        g.Scale(scaleRatio_);
        // Turns pixels into pad units: at a ratio of 150, 480 pixels are 320 units.
        const auto units = [this](int pixels) { return ToInt(pixels * 100 / scaleRatio_); };
        const Extent pad{units(width_), units(height_), units(GetBandHeight())};
        switch (mode_) {
            case MODE_FULL: return PlaceFullPad(g, pad);
            case MODE_PLAIN: return PlacePlainPad(g, pad);
            case MODE_OVERLAP: return PlaceOverlay(g, pad);
        }
    } catch (const std::exception& e) {
        // A failure ends this pass early; buttons not yet reached are neither drawn nor registered
        // by it.
        Swallow(e);
    }
}

int GamePad::GetBandHeight() const {
    const GameView& view = GameView::GetInstance();
    // What is left between the lower edge of the view and that of the pad: a pad from 0 to 800 and
    // a view that ends at 520 give 280. The result is 0 or less when the view reaches down that
    // far.
    return y_ + height_ - (view.GetY() + view.GetHeight());
}

// Without adverts the surface manager has made sure of it, wherever the answer matters.
bool GamePad::FullPadFits() const {
    if (!Config::ADMOB_ENABLE) return true;
    const int viewSide = ToInt(app_->GetScaleRatio(false) * 240 / 100);
    // The full pad fits if the screen, less the advert and the view's side of 240 units, still has
    // room for its scaled height.
    return canvas_->GetHeight() - GetAdRoom() - viewSide >= SIZE_FULL * scaleRatio_ / 100;
}

bool GamePad::IsSiteLayout() const {
    // A missing label becomes an empty string, which matches none of the names. Lower case lets
    // "Site" and "WEB" match as well.
    const String label = canvas_->GetSoftLabelL().value_or(u"").ToLower();
    return std::ranges::any_of(WEB_NAMES, [&](const char16_t* name) { return label == name; });
}

bool GamePad::ShowsDeveloperButtons() const {
    return Config::DEBUG && !hideDebugButton_ && !FormManager::GetInstance().IsCapturing();
}

// In pixels. A band that is lower than its piece shows a part of it; a taller one stretches it.
void GamePad::DrawBands(Graphics& g) const {
    const int above = GameView::GetInstance().GetY() - y_;
    if (above >= 1) {
        const int height = std::max(above, TEXTURES[TEX_BG_HIDE2_TOP][T_H]);
        // The piece is aligned to the bottom of the band, so its upper part is cut off: a band of
        // 20 and a piece of 50 start at -30.
        DrawScaledImage(g, 0, above - height, width_, height, TEX_BG_HIDE2_TOP);
    }

    const int below = GetBandHeight();
    if (mode_ == MODE_FULL) {
        // The full pad's background is always fitted to the band, lower or taller, so that the
        // arrows painted in it stay complete.
        DrawScaledImage(g, 0, height_ - below - 0.5f, width_, below, TEX_BG_SHOW);
    } else if (mode_ == MODE_PLAIN && below >= 1) {
        const int height = std::max(below, TEXTURES[TEX_BG_HIDE2_BOTTOM][T_H]);
        // Aligned to the top of the band, so a low band cuts off the lower part. It starts one
        // pixel higher and is one taller, which overlaps the edge of the view.
        DrawScaledImage(g, 0, height_ - below - 1, width_, height + 1, TEX_BG_HIDE2_BOTTOM);
    }
}

void GamePad::PlaceFullPad(Graphics& g, const Extent& pad) {
    // From here y counts from the top of the band, and pad.band is its lower edge.
    g.SetOrigin(0, pad.height - pad.band);
    AddTouch(g, 104, 0, ID_UP, Canvas::KEY_UP);
    AddTouch(g, 106, 107, ID_DOWN, Canvas::KEY_DOWN);
    AddTouch(g, 79, 27, ID_LEFT, Canvas::KEY_LEFT);
    AddTouch(g, 186, 25, ID_RIGHT, Canvas::KEY_RIGHT);
    AddTouch(g, 121, 41, ID_SELECT, Canvas::KEY_SELECT);
    if (ShowsDeveloperButtons()) {
        AddTouch(g, 5, 80, ID_DEBUG, GetDeveloperKey(ID_DEBUG));
        AddTouch(g, 243, 110, ID_SKIP, GetDeveloperKey(ID_SKIP));
        if (!Config::PTW) {
            AddTouch(g, 243, 90, ID_DIALOG, GetDeveloperKey(ID_DIALOG));
            AddTouch(g, 243, 64, ID_HITTEST);
        }
    }
    PlaceLeftSoftKey(g, {5, 7}, {15, 48});
    PlaceSoftKey(g, 243, 7, ID_SOFT2, Canvas::KEY_SOFT2);
    DrawWatch(g, 320, 143);
    DrawBattery(g, 292, 142);
    if (FullPadFits()) AddTouch(g, 5, pad.band - 28, ID_PAD_OFF);
    DrawVersion(g);
}

void GamePad::PlacePlainPad(Graphics& g, const Extent& pad) {
    g.SetOrigin(0, pad.height - pad.band);
    const int y = Config::DEBUG ? 4 : 7;
    PlaceLeftSoftKey(g, {5, y}, {15, 48});
    PlaceSoftKey(g, 243, y, ID_SOFT2, Canvas::KEY_SOFT2);
    PlaceMiddleSoftKeys(g, pad.width, y);

    if (hide_) {
        // Unseen; it brings the option bar back.
        AddTouchComponent(ID_HIDE, 0, pad.height - 30, width_, 35, 0);
    } else if (FullPadFits() && !Config::DEBUG) {
        // FullPadFits measures with the application's scale; this repeats the test with the scale
        // that the view has now. Both must leave enough room.
        const float room = canvas_->GetHeight() - GameView::GetInstance().GetScaleRatio() * 240 / 100 - GetAdRoom();
        if (SIZE_FULL * scaleRatio_ / 100 <= room) AddTouch(g, 122, pad.band - 28, ID_PAD_ON);
    } else if (ShowsDeveloperButtons()) {
        PlaceOptionBar(g, pad);
    }
    DrawVersion(g);
}

void GamePad::PlaceMiddleSoftKeys(Graphics& g, int width, int y) {
    const bool third = canvas_->GetSoftLabel(Canvas::SOFT_KEY_3).has_value();
    const bool fourth = canvas_->GetSoftLabel(Canvas::SOFT_KEY_4).has_value();
    const int half = TEXTURES[TEX_BUTTON][T_W] / 2;
    if (third && fourth) {
        // The width is split into four slots and the two inner ones are used, as the outer ones
        // belong to the side keys. Element 2 of an area is its centre.
        const auto centre = [&](int slot) { return GetDivisionArea(5, width - 5, 0, slot, 4)[2]; };
        PlaceSoftKey(g, centre(1) - half, y, ID_SOFT3, Canvas::KEY_SOFT3);
        PlaceSoftKey(g, centre(2) - half, y, ID_SOFT4, Canvas::KEY_SOFT4);
    } else if (third || fourth) {
        // A lone key sits in the middle: with a width of 320 and a key of 73 its x is 160 - 36 =
        // 124.
        PlaceSoftKey(g, width / 2 - half, y, ID_SOFTM, third ? Canvas::KEY_SOFT3 : Canvas::KEY_SOFT4);
    }
}

void GamePad::PlaceOptionBar(Graphics& g, const Extent& pad) {
    const auto& buttons = OPTION_BAR[optionPage_];
    const int width = TEXTURES[TEX_SBUTTON][T_W];
    for (int slot = 0; slot < buttons.Length(); ++slot) {
        if (buttons[slot] == NO_BUTTON) continue;
        const FixedArray<float, 3> area = GetDivisionArea(3, pad.width - 3, 0, slot, buttons.Length());
        // The first slot is aligned to its left edge and slot 3 to its right edge; the others are
        // centred.
        const float x = slot == 0 ? area[0] : slot == 3 ? area[1] - width : area[2] - width / 2;
        AddTouch(g, x, pad.band - 21, buttons[slot], GetDeveloperKey(buttons[slot]));
    }
}

void GamePad::PlaceOverlay(Graphics& g, const Extent& pad) {
    const bool small = IsSmallSideView();
    const int bottom = pad.height;
    const int right = pad.width - (small ? 83 : 85);
    // The full-size frames go under the keys. A shrunk key brings its own frame in DrawSoftLabel.
    if (!small) {
        DrawImage(g, 0, bottom - 46, TEX_SOFT1_FRAME);
        DrawImage(g, right, bottom - 46, TEX_SOFT2_FRAME);
    }
    // No origin is set in this mode, so each y is counted up from the lower edge of the pad.
    PlaceLeftSoftKey(g, {3, bottom - 39}, small ? Int2{1, bottom - 45} : Int2{13, bottom - 59});
    PlaceSoftKey(g, right + 9, bottom - 39, ID_SOFT2, Canvas::KEY_SOFT2);
    if (Config::DEBUG) AddTouch(g, right + 9, bottom - 69, ID_SKIP, GetDeveloperKey(ID_SKIP));

    // They would cover the map, so they show only with a menu.
    const Ref<SubForm> window = SubForm::GetTopWindow();
    if (!window || !window->IsMenu()) return;
    if (small) DrawWatch(g, pad.width + 24, bottom - 43);
    else DrawWatch(g, pad.width + 2, bottom - 58);
    DrawBattery(g, pad.width - 26, bottom - 59);
}

// The site button comes with the credit plate.
void GamePad::PlaceLeftSoftKey(Graphics& g, Int2 key, Int2 credit) {
    // Both forms of the left key send KEY_SOFT1; they differ in id and look.
    if (!IsSiteLayout()) return PlaceSoftKey(g, key[0], key[1], ID_SOFT1, Canvas::KEY_SOFT1);
    AddTouch(g, key[0], key[1], ID_WEB, Canvas::KEY_SOFT1);
    DrawImage(g, credit[0], credit[1], Language::Japanese() ? TEX_COPYLIGHT : TEX_COPYLIGHT_EN);
}

void GamePad::PlaceSoftKey(Graphics& g, float x, float y, int id, int key) {
    const SoftLabel label = GetLabel(id);
    // A key with a missing or empty label is still passed on, but disabled, so it gets no touch
    // area.
    AddTouch(g, x, y, id, key, label && !label->IsEmpty());
}
