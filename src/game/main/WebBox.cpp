/*
 * Forwards calls on the pane to the static WebBoxPlugin, turning the game's logical coordinates
 * into screen pixels on the way. The objects hold no state, so each of them drives the same web
 * view.
 */
#include "game/main/WebBox.h"

#include "framework/graphics/Graphics.h"
#include "game/native/WebBoxPlugin.h"
#include "game/surface/GameView.h"

Ref<WebBox> WebBox::Create() {
    return WebBoxPlugin::Create() ? New<WebBox>() : nullptr;
}

WebBox::WebBox() {
    WebBoxPlugin::Create();
}

void WebBox::SetViewRect(Graphics& g, int x, int y, int width, int height) {
    SetViewRect(x + g.GetOriginX(), y + g.GetOriginY(), width, height);
}

void WebBox::SetViewRect(int x, int y, int width, int height) {
    const GameView& view = GameView::GetInstance();
    // The hundredth keeps a product that falls just short of a whole pixel from losing it.
    const auto toPixels = [&](int length) { return ToInt(length * view.GetScaleRatio() / 100 + 0.01f); };
    // Position and size are converted separately: at a scale of 150 percent, x = 5 becomes 7
    // pixels from the view's left edge.
    WebBoxPlugin::SetViewRect(view.GetX() + toPixels(x), view.GetY() + toPixels(y), toPixels(width), toPixels(height));
}

void WebBox::LoadUrl(const String& url) {
    WebBoxPlugin::LoadUrl(url);
}

bool WebBox::Visible() const {
    return WebBoxPlugin::Visible();
}

void WebBox::SetVisible(bool visible) {
    WebBoxPlugin::SetVisible(visible);
}

void WebBox::Dispose() {
    WebBoxPlugin::Dispose();
}
