#pragma once

#include "framework/compat/Types.h"
#include "framework/surface/SurfaceBase.h"
#include "framework/surface/TouchOption.h"
#include "game/surface/GameViewConstants.h"

class Canvas;
class Font;
class FormManager;
class Graphics;
class IApplication;
class Image;
class JarInflater;
class Seb;
class TouchComponent;
class TouchEffect;
class TouchEffectManager;
class TouchEvent;
class TouchValueAccessor;

// The surface on which the screens draw. A screen registers its touch areas here each time it draws, and the view turns
// touches on them into key presses and into touch values for the top screen.
class GameView : public SurfaceBase, public GameViewConstants {
public:
    GameView();
    static GameView& GetInstance();
    static void Load(JarInflater& jar);

    void OnTouchEvent(TouchEvent& e) override;
    void BeginTouchRegist(Graphics& g) override;
    void EndTouchRegist(Graphics& g) override;
    void Draw(Graphics& g) override;
    bool IsGameSurface() override { return true; }
    void RotateClear() override;
    using SurfaceBase::OnKeyDown;
    void OnKeyDown(int key) override;
    bool OnWheel(Int2 position, float notches) override;

    // Touch areas. `id` is an ID_ kind and `value` a touch value; the result is null when nothing was registered.
    // The whole surface:
    static Ref<TouchComponent> AddTouch(int id, int value = 0, const Ref<TouchOption>& opt = nullptr);
    static Ref<TouchComponent> AddTouch(int id, const Ref<TouchOption>& opt);
    // A rectangle, relative to the origin of `g`:
    static Ref<TouchComponent> AddTouch(Graphics& g, int id, int x, int y, int w, int h, int value = 0,
                                        const Ref<TouchOption>& opt = nullptr);
    // The region (u, v, w, h) of an image, which is drawn at (x, y):
    static Ref<TouchComponent> AddTouch(Graphics& g, int id, const Ref<Image>& img, int x, int y, int u, int v, int w,
                                        int h, int value = 0, const Ref<TouchOption>& opt = nullptr);
    // The bounds of a sprite frame. The frame is not drawn; ID_DLGPAGE and ID_ARROW get the view's own arrow.
    static Ref<TouchComponent> AddTouch(Graphics& g, int id, int x, int y, const Ref<Seb>& seb, int frame,
                                        int value = 0, const Ref<TouchOption>& opt = nullptr);
    // Without `g` the coordinates are absolute and nothing is drawn.
    Ref<TouchComponent> _addTouch(Graphics* g, int id, int x, int y, int w, int h, int value, Ref<TouchOption> opt);
    static bool CheckHitRect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);

    // Starts a TouchEffect. `imgId` is a TEX_ piece, or -1 for none; `c` may be null.
    Ref<TouchEffect> AddEffect(int id, int x, int y, int imgId, const Ref<TouchComponent>& c);

    // Touch values of the top screen or of `va`. Set also writes the extend values of the area `c`.
    Ref<TouchValueAccessor> GetTouchValueAccessor();
    void Set(int value, const Ref<TouchComponent>& c);
    void Set(int type, int value, const Ref<TouchComponent>& c);
    static void Set(TouchValueAccessor& va, int value, const Ref<TouchComponent>& c);
    static void Set(TouchValueAccessor& va, int type, int value, const Ref<TouchComponent>& c);
    int Get(int type);
    static int Get(TouchValueAccessor& va, int type);
    static int Join(int type, int v);  // `type` is a VALUE_ kind or its number
    static constexpr int KindOf(int value) { return value & ~0xFFFF; }
    static constexpr int LowHalf(int value) { return static_cast<int16_t>(value); }
    static int GetKey(const Ref<TouchComponent>& c, int defaultKey);

    // A row that takes part in marking is marked by a first tap and chosen by a second.
    static bool CheckMarker(int id, int value);
    static bool CheckMarker(int64_t key);
    static void ClearMarker();

    // The width of the soft keys that lie over each lower corner of the view; 0 when the pad has a band of its own.
    int GetSideSoftWidth();
    // How far their frames reach in from each side, a little further than the keys.
    int GetSideFrameWidth();

    // Drawing aids. `row` is a TEX_ piece. The scroll bar returns the top and height of its knob, if it has one.
    static std::optional<Int2> DrawVerticalScroll(Graphics& g, int x, int y, int w, int h, int value, int maximum,
                                                  int largeChange, bool touch, int type);
    static FixedArray<float, 4> GetImageRect(int row);
    static void DrawImage(Graphics& g, float x, float y, int row);
    static void DrawScaledImage(Graphics& g, float x, float y, float w, float h, int row);
    void AddDelayPaintBuffer(Graphics& g, const FixedArray<int, 5>& paint);  // kind (0 is a marker), x, y, w, h

    inline static Array<Ref<Image>> images_ =
        Array<Ref<Image>>(FILENAMES.Length());  // by FILENAMES; null where the file is missing
    int64_t markComponentKey_ = -1;             // the marked area, or -1
    int markComponentFrame_ = 0;
    int loopFrame_ = 0;     // completed registration passes
    float wheelRows_ = 0;   // the share of a row that the wheel has turned and not yet scrolled
    float wheelPinch_ = 0;  // the share of a game unit of pinch that the wheel has turned and not yet zoomed

private:
    static constexpr float SHEET_SCALE = 0.75f;  // game units in a unit of TEXTURES
    static constexpr int PAINT_MARKER = 0;
    // How far left of its bar a window's list reaches: its box runs from x 17 to the bar at 221.
    static constexpr int LIST_REACH = 204;

    struct Area;  // one on its way to being registered

public:
    // A rectangle of the view, in its units.
    struct Span {
        int x, y, w, h;
    };

private:
    // The steps of registration.
    void DrawAids(Graphics& g, Area& area);
    void DrawScrollBar(Graphics& g, Area& area);
    void DrawTrackBar(Graphics& g, Area& area);
    bool IsDrawingFormTouchable() const;
    void Decorate(Graphics& g, const Area& area, Int2 origin);
    void AdjustByKind(Area& area) const;
    void ShareOverlaps(TouchComponent& added, const Span& addedSpan);
    Span RegisteredSpan(const TouchComponent& c) const;
    void CompleteScrollList();
    void AddScrollButtons(const TouchComponent& bar, const Vector<Ref<TouchComponent>>& topRows,
                          const Vector<Ref<TouchComponent>>& bottomRows);

    void DrawForms(Graphics& g);
    void DrawTouchCross(Graphics& g) const;
    void DrawMeters(Graphics& g) const;
    void DrawDelayedPaints(Graphics& g);
    void DrawMarker(Graphics& g, int x, int y, int w, int h);

    void ClickKey(const TouchEvent& e, int defaultKey);
    // Writes the value of a key area if it has a kind. Otherwise gives the key that it stands for.
    std::optional<int> WriteOrGetKey(int v, const TouchEvent& e);
    bool IsPendingOnScrollBar(int type) const;
    bool ZoomByWheel(Int2 position, float notches);

    // One for each kind of area. `type` is the event's, `v` the area's whole value.
    void OnTouchTitleMenu(int type, int v, TouchEvent& e);
    void OnTouchDlgPage(int type, int v, TouchEvent& e);
    void OnTouchDlgCmd(int type, int v, TouchEvent& e);
    void OnTouchDlgSel(int type, int v, TouchEvent& e);
    void OnTouchKeyClick(int type, int v, TouchEvent& e);
    void OnTouchKeyPress(int type, int v, TouchEvent& e);
    void OnTouchKeyDown(int type, int v, TouchEvent& e);
    void OnTouchKeyUp(int type, int v, TouchEvent& e);
    void OnTouchMainMenu(int type, int v, TouchEvent& e);
    void OnTouchSubMenu(int type, int v, TouchEvent& e);
    void OnTouchList(int type, int v, TouchEvent& e);
    void OnTouchScrollList(int type, int v, TouchEvent& e);
    void OnTouchVScrollBar(int type, int v, TouchEvent& e);
    void OnTouchVScrollButton(int type, int v, TouchEvent& e);
    void OnTouchUnMarker(int type, int v, TouchEvent& e);
    void OnTouchTrackBar(int type, int v, TouchEvent& e);
    void OnTouchOver(int type, int v, TouchEvent& e);
    void OnTouchRect(int type, int v, TouchEvent& e);
    void OnTouchCamera(int type, int v, TouchEvent& e);

    inline static GameView* instance_ = nullptr;
    IApplication* app_ = nullptr;
    Canvas* canvas_ = nullptr;
    FormManager* formMan_ = nullptr;
    TouchEffectManager* effMan_ = nullptr;
    Ref<Font> font_;
    bool addScrollMargin_ = false;  // the last scroll bar asked for wider rows
    // The whole height of a list's bar, which its area leaves for the knob, in the view's units; registered afresh
    // with the bars.
    struct BarTrack {
        Ref<TouchComponent> bar;
        Span span;
    };
    Vector<BarTrack> barTracks_;
    // Each area that shares its overlaps, as it was registered: the shares are cut from these.
    struct SharedSpan {
        const TouchComponent* area;
        Span span;
    };
    Vector<SharedSpan> sharedSpans_;
    Vector<FixedArray<int, 6>> delayPaintBuffer_;  // paints with their scale, drawn when registration ends
};
