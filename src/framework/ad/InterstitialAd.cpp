/*
 * Draws a centred, translated notice with moving dots over the current frame while showLoading_ is
 * set, then puts the context's font and scale back.
 */
#include "framework/ad/InterstitialAd.h"

#include "framework/app/IApplication.h"
#include "framework/compat/JSystem.h"
#include "framework/graphics/Graphics.h"
#include "framework/text/Font.h"
#include "framework/text/Language.h"
#include "framework/util/DisplayMetrics.h"

namespace {

constexpr int FONT_SIZE = 10;
constexpr int MAX_DOTS = 3;
constexpr int MILLIS_PER_DOT = 200;

void DrawNotice(Graphics& g, float scale) {
    const String text = Language::LT(u"広告読み込み中", u"");
    // Measured with all three dots, so the box and the text's left edge stay still while the dots
    // come and go.
    const int width = g.StringWidth(text + String(MAX_DOTS, u'.'));
    const int height = g.GetFont().GetHeight();
    // Steps through 0 to 3 dots every 800 ms: at 1000 ms, 1000 / 200 = 5 and 5 % 4 gives one dot.
    const int dots = static_cast<int>(JSystem::CurrentTimeMillis() / MILLIS_PER_DOT % (MAX_DOTS + 1));
    // The scale is in percent, so 1080 pixels at scale 200 are 540 units, with the middle at 270.
    const float x = DisplayMetrics::GetWidthPixels() * 100 / scale * 0.5f - width / 2;
    const float y = DisplayMetrics::GetHeightPixels() * 100 / scale * 0.5f - height / 2;

    g.SetColor(0, 0, 0, 128);
    g.FillRect(x - 12, y - 2, width + 24, height + 4);
    g.SetColor(255, 255, 255);
    g.DrawRect2(x - 13, y - 3, width + 26, height + 6);
    g.DrawString(text + String(dots, u'.'), x, y);
}

}  // namespace

void InterstitialAd::DrawLoading(Graphics& g) {
    if (!showLoading_) return;
    const float previousScale = g.GetScale();
    const float scale = IApplication::GetCurrentApp().GetScaleRatio(false);
    g.Scale(scale);
    g.PushFont(FONT_SIZE);
    // An exception from the drawing must not skip PopFont and the second Scale, or later drawing
    // would inherit this font and scale.
    try {
        DrawNotice(g, scale);
    } catch (const std::exception& e) {
        Swallow(e);
    }
    g.PopFont();
    g.Scale(previousScale);
}
