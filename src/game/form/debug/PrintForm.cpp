/*
 * Draws a white strip across the top of the screen with a row of framed numbers. Draw walks from
 * left to right: each box returns the x at which the next one starts, so a box that is switched
 * off leaves no gap. Init has to run first, because it fetches the objects that Draw reads its
 * values and digits from.
 */
#include "game/form/debug/PrintForm.h"

#include "framework/cfg/Config.h"
#include "framework/compat/JRuntime.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/ResourceManager.h"
#include "game/form/FormManager.h"
#include "game/main/AppData.h"

namespace {

// 576 pixels make one hundredth of the game area.
constexpr int PIXELS_PER_PERCENT = 240 * 240 / 100;  // of the game area
constexpr int DARK_GREEN = Graphics::GetColorOfRGB(0, 200, 0);

bool HasDigits(const Ref<ResourceManager>& pack) {
    constexpr int PROBE = AppData::RESCOM_SEB_NUMBER03;
    // The checks run from left to right, so the length is tested before the entry is read.
    return pack && pack->seb && pack->seb.Length() > PROBE && pack->seb[PROBE];
}

}  // namespace

PrintForm::PrintForm() : MyFormBase(AppData::FORMID_PRINT) {}

bool PrintForm::Init() {
    apdat_ = &AppData::GetInstance();
    runtime_ = &JRuntime::GetRuntime();
    return true;
}

void PrintForm::Draw(Graphics& g) {
    // Read before the bar's own digits count.
    const int images = Config::drawImageCount_;
    const int drawnArea = Config::drawImageArea_;
    const int sourceArea = Config::drawSourceImageArea_;

    g.SetColor(Graphics::WHITE);
    g.FillRect(0, 0, 240, 20);
    int x = 2;
    if (Config::SHOW_FPS) x = DrawBox(g, Graphics::BLACK, FormManager::GetInstance().GetFps(), x, 21);
    if (Config::SHOW_MEM) x = DrawBox(g, Graphics::BLACK, runtime_->FreeMemory() / 1024, x, 42);
    if (!Config::COUNT_ENABLE) return;
    x = DrawBox(g, Graphics::BLUE, images, x, 28);
    x = DrawArea(g, DARK_GREEN, drawnArea, x, 35);
    x = DrawArea(g, DARK_GREEN, sourceArea, x, 35);
    DrawArea(g, Graphics::RED, Config::createImageArea_, x, 49);
}

int PrintForm::DrawBox(Graphics& g, int color, int64_t value, int x, int w) {
    g.SetColor(color);
    g.DrawRect(x - 1, 3, w + 1, 13);
    DrawNum(g, value, x, 10, w);
    // A box at x = 2 that is 21 wide puts the next one at 28.
    return x + w + 5;
}

// In game areas, with a dot before the two decimals.
int PrintForm::DrawArea(Graphics& g, int color, int pixels, int x, int w) {
    // Whole hundredths: 86400 pixels / 576 = 150, which reads as 1.50 once the dot is in.
    const int next = DrawBox(g, color, pixels / PIXELS_PER_PERCENT, x, w);
    g.SetColor(Graphics::BLACK);
    // A line that ends where it starts, to set the single pixel of the dot.
    g.DrawLine(x + w - 15, 14, x + w - 15, 14);
    return next;
}

void PrintForm::DrawNum(Graphics& g, int64_t value, int x, int y, int w) {
    constexpr int ANCHOR = Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_MIDDLE;
    // Without the digit images, the number is written as plain text at the same anchor.
    if (HasDigits(apdat_->resCom_)) {
        apdat_->DrawNumImage(g, AppData::RESCOM_SEB_NUMBER01, value, x + w, y, 0, ANCHOR);
    } else {
        g.SetColor(Graphics::BLACK);
        g.DrawString(value, x + w, y, ANCHOR);
    }
}
