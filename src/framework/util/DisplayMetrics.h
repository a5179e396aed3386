#pragma once

// The size and density of the screen. The first use measures them; Update measures them again.
class DisplayMetrics {
public:
    static void Update();

    static float GetDensity();
    static int GetWidthPixels();
    static int GetHeightPixels();

    static void SetDensity(float value);
    static void SetDensityDPI(int value);
    static void SetWidthPixels(int value);
    static void SetHeightPixels(int value);
    static void SetScaledDensity(float value);
    static void SetXDPI(float value);
    static void SetYDPI(float value);
};
