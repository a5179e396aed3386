#pragma once

#include "framework/app/SoftLabel.h"
#include "framework/compat/Types.h"
#include "framework/surface/SurfaceBase.h"
#include "game/surface/GamePadConstants.h"

class Canvas;
class Font;
class Graphics;
class IApplication;
class Image;
class JCalendar;
class JarInflater;
class TouchEffectManager;
class TouchEvent;

// The surface that frames the game view: soft keys, arrows, clock and battery. Its buttons press the canvas's keys.
// It measures in pad units, 320 of which span the width of 240 game units.
class GamePad : public SurfaceBase, public GamePadConstants {
public:
    static constexpr int MODE_FULL = 0;     // arrows and soft keys below the view
    static constexpr int MODE_PLAIN = 1;    // a low band with the soft keys
    static constexpr int MODE_OVERLAP = 2;  // no band: the soft keys lie over the view's corners

    static constexpr int SOFT_W = 82;
    static constexpr int SIZE_FULL = 160;
    static constexpr int SIZE_PLAIN_MIN = 40;
    inline static int SIZE_PLAIN = 65;

    GamePad();
    static GamePad& GetInstance();
    static void Load(JarInflater& jar);
    // The scale that suits the window, in percent.
    static float GetAutoScaleRatio();

    void OnTouchEvent(TouchEvent& evt) override;
    void Draw(Graphics& g) override;
    bool IsGameSurface() override { return false; }
    void RotateClear() override {}

    int GetMode() const { return mode_; }
    void SetMode(int mode) { mode_ = mode; }
    int GetLayoutMode() const { return layoutMode_; }
    void SetLayoutMode(int mode);
    int GetOptionPage() const { return optionPage_; }
    void SetOptionPage(int page) { optionPage_ = page; }

    // On a narrow view the overlaid soft keys shrink by this ratio; it is 0 when they keep their size.
    float GetSideViewRatio() const;
    bool IsSmallSideView() const;
    int GetSideSize() const;
    // Beside a full-sized view the keys' frames reach a little further in than the keys.
    int GetSideFrameSize() const;

    // Start, end and centre of slot `index` when the span is cut into `max` equal slots with gaps between them.
    static FixedArray<float, 3> GetDivisionArea(float left, float right, float padding, int index, int max);
    static constexpr bool IsSoftLabelID(int id) { return (id >= ID_SOFT1 && id <= ID_SOFT4) || id == ID_WEB; }

    // Draws a button, relative to the origin of `g`, and registers it if it is enabled. `value` is its key.
    void AddTouch(Graphics& g, float x, float y, int id, int value = 0, bool enable = true);
    // Only registers it.
    void AddTouch(float x, float y, int id, int value);
    // The shrunk form of a soft key. False when the button is to have its usual form.
    bool DrawSoftLabel(Graphics& g, float x, float y, int id, int value, bool enable);

    // `imgId` is a TEX_ piece. These throw when its image is missing.
    static void DrawImage(Graphics& g, float x, float y, int imgId);
    static void DrawScaledImage(Graphics& g, float x, float y, float w, float h, int imgId);
    void DrawSoftLabelImage(Graphics& g, float x, float y, int imgId) const;

    static void DrawWatch(Graphics& g, float x, float y);
    void DrawBattery(Graphics& g, float x, float y) const;
    static void DrawVersion(Graphics& g);

    inline static Array<Ref<Image>> images_ = Array<Ref<Image>>(FILENAMES.Length());  // null where a file is missing
    inline static bool versionVisible_ = true;
    int mode_ = MODE_PLAIN;
    bool visibleTouchRange_ = false;  // developer toggle: show the touch areas
    bool hide_ = false;               // developer toggle: hide the option bar and the view's overlays

private:
    // The pad and its band below the view, in pad units.
    struct Extent {
        int width = 0;
        int height = 0;
        int band = 0;
    };

    void OnTouchSite(int type, int key, bool click);
    void OnTouchHeldKey(int type, int id, int key);
    void OnTouchPadSwitch(int type, int id);
    void OnClickDeveloperButton(int id);
    // True once, when the button has been held for longer than `millis` since `begin`.
    bool TakeLongPress(int id, int64_t& begin, int millis) const;
    void Flash(const Ref<TouchComponent>& c);

    int GetBandHeight() const;  // pixels
    bool FullPadFits() const;
    bool IsSiteLayout() const;
    bool ShowsDeveloperButtons() const;
    void DrawBands(Graphics& g) const;
    void PlaceFullPad(Graphics& g, const Extent& pad);
    void PlacePlainPad(Graphics& g, const Extent& pad);
    void PlaceMiddleSoftKeys(Graphics& g, int width, int y);
    void PlaceOptionBar(Graphics& g, const Extent& pad);
    void PlaceOverlay(Graphics& g, const Extent& pad);
    void PlaceLeftSoftKey(Graphics& g, Int2 key, Int2 credit);
    void PlaceSoftKey(Graphics& g, float x, float y, int id, int key);

    SoftLabel GetLabel(int id) const;
    void DrawButton(Graphics& g, float x, float y, int id) const;
    void DrawDisabledButton(Graphics& g, float x, float y, int id) const;
    void DrawLabel(Graphics& g, float x, float y, int id, const String& label) const;
    // To the left of a label centred on (cx, cy). Returns the centre that leaves it room.
    static float DrawSiteMark(Graphics& g, float cx, float cy, float ratio);

    inline static GamePad* instance_ = nullptr;
    // The clock's time, and the minute for which it holds.
    inline static Ref<JCalendar> drawWatch_calendar;
    inline static int64_t drawWatch_rangeMin = 0;
    inline static int64_t drawWatch_rangeMax = 0;

    IApplication* app_ = nullptr;
    Canvas* canvas_ = nullptr;
    TouchEffectManager* effMan_ = nullptr;
    Ref<Font> font_;
    // When a press on the site button or a pad switch began; 0 for none.
    int64_t webTouchBegin_ = 0;
    int64_t padTouchBegin_ = 0;
    // What the soft key showed when the press on it began: a window that opened meanwhile may have given it another
    // meaning, which the player never chose.
    SoftLabel pressedLabel_;
    // The serial number of the top screen when the press on a key began.
    int64_t pressedScreen_ = 0;

    // For developers.
    bool hideDebugButton_ = false;
    int optionPage_ = 0;
    int optionPageMax_ = 2;
    int layoutMode_ = 0;
};
