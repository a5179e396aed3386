#pragma once

#include "framework/compat/Types.h"

// Drives the one web view that the device can lay over the screen. Any thread may call.
class WebBoxPlugin {
public:
    static bool Create();
    static void SetViewRect(int x, int y, int width, int height);  // screen pixels
    static void LoadUrl(const String& url);
    static void Dispose();
    static bool Visible();
    static void SetVisible(bool visible);
};
