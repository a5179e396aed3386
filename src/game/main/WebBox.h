#pragma once

#include "framework/compat/Types.h"

class Graphics;

// A browser pane laid over the game view, placed in the game's logical pixels. The device holds the one real view.
class WebBox {
public:
    // Null when the device cannot make a web view.
    static Ref<WebBox> Create();
    WebBox();

    // The first form is relative to the origin of `g`.
    void SetViewRect(Graphics& g, int x, int y, int width, int height);
    void SetViewRect(int x, int y, int width, int height);
    void LoadUrl(const String& url);
    bool Visible() const;
    void SetVisible(bool visible);
    void Dispose();
};
