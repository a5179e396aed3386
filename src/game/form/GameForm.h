#pragma once

#include "framework/compat/Types.h"
#include "framework/image/Image.h"
#include "framework/util/Vector3D.h"
#include "game/draw/ViewArea.h"
#include "game/form/MyFormBase.h"
#include "game/village/GameScreenLink.h"

class Offscreen;
class Quest;
class Tenant;
class UserData;

// The main screen: the village map with its bars, the game tick and the calendar. There is one, AppData::frmGame_.
// Every window opens above it, and the game stands still while one is open.
class GameForm : public MyFormBase, public ViewArea, public GameScreenLink {
public:
    static constexpr int FORM_ID = 9;

    // Saves the game in its automatic or its own slot. A disk that refuses it ends nothing: the player is told, and
    // false is returned.
    static bool SaveOrTell(AppData& apdat, bool automatic);

    static constexpr int STATE_MAIN = 0;
    static constexpr int STATE_BUILD = 1;
    static constexpr int STATE_USER = 2;            // a developer walks the display adventurer
    static constexpr int STATE_BACK = 3;            // reserved
    static constexpr int STATE_DUNGEON_SELECT = 4;  // choosing a quest on the map
    static constexpr int STATE_DUNGEON_MOVE = 5;    // the camera glides to that quest,
    static constexpr int STATE_CHASE_CHARA = 6;     // to an adventurer,
    static constexpr int STATE_CHASE_TENANT = 7;    // or to a facility

    // Commands of the screen's own script queue.
    static constexpr int SCR_EVENT = 0;
    static constexpr int SCR_WAIT = 1;
    static constexpr int SCR_SCENE = 2;
    static constexpr int SCR_SPECIAL = 3;

    static constexpr int PINCH_SACLE_PADDING = 40;  // the pinch values over which the zoom rests at 100 %
    static constexpr int PINCH_VALUE_MAX = 240;
    static constexpr int BOTTOM_INFO_BAR = 22;
    static constexpr FixedArray<int, 4> MENU_BACK = {168, 255, 214, 127};  // RGBA of the veil under a menu

    // Pieces of the bottom bar as source rectangles; a panel has a left cap, a middle that repeats, and a right cap.
    static constexpr int BBARTYPE_ICON = 0;
    static constexpr int BBARTYPE_LEFT = 1;
    static constexpr int BBARTYPE_RIGHT = 2;
    static constexpr FixedArray<int, 4> BBAR_ICON_DATA = {0, 0, 21, 22};
    static constexpr Table<int, 3, 4> BBAR_LEFT_DATA = {{21, 0, 15, 22}, {36, 0, 62, 22}, {98, 0, 13, 22}};
    static constexpr Table<int, 3, 4> BBAR_RIGHT_DATA = {{111, 0, 6, 22}, {117, 0, 117, 22}, {234, 0, 6, 22}};
    static constexpr int BBAR_LEFT_BASE_W = BBAR_LEFT_DATA[0][2] + BBAR_LEFT_DATA[1][2] + BBAR_LEFT_DATA[2][2];
    static constexpr int BBAR_RIGHT_BASE_W = BBAR_RIGHT_DATA[0][2] + BBAR_RIGHT_DATA[1][2] + BBAR_RIGHT_DATA[2][2];

    // Pieces of the top bar as source x and width; all share one y and height.
    static constexpr int TBTYPE_ST = 0;
    static constexpr int TBTYPE_ICON = 1;
    static constexpr int TBTYPE_LEFT = 2;
    static constexpr int TBTYPE_TIME = 3;
    static constexpr int TBTYPE_LEFT2 = 4;
    static constexpr int TBTYPE_RIGHT = 5;
    static constexpr int TBTYPE_END = 6;
    static constexpr int TBTYPE_MAX = 7;
    static constexpr int TBDATA_SY = 0;
    static constexpr int TBDATA_SH = 24;
    static constexpr Table<int, TBTYPE_MAX, 2> TBDATA = {{0, 2},   {2, 20},    {22, 89}, {111, 7},
                                                         {22, 89}, {118, 119}, {237, 3}};
    static constexpr Table<int, 1, 2> TBLEFT_DATA = {TBDATA[TBTYPE_LEFT]};
    static constexpr Table<int, 3, 2> TBRIGHT_DATA = {{118, 13}, {131, 97}, {228, 9}};
    static constexpr int TBAR_LEFT_BASE_W = TBLEFT_DATA[0][1];
    static constexpr int TBAR_RIGHT_BASE_W = TBRIGHT_DATA[0][1] + TBRIGHT_DATA[1][1] + TBRIGHT_DATA[2][1];
    // The piece drawn at each position, and how the three that stretch share the width beyond 240, in per cent.
    static constexpr FixedArray<int, TBTYPE_MAX> TBDRAW_TYPE = {TBTYPE_LEFT,  TBTYPE_ICON,  TBTYPE_LEFT, TBTYPE_TIME,
                                                                TBTYPE_LEFT2, TBTYPE_RIGHT, TBTYPE_LEFT};
    static constexpr FixedArray<int, 3> OVERVALUEOFF_RATE = {1, 98, 1};

    // The left and right soft key of each state, as indexes of AppData::softLabels_.
    static const Table<int, 8, 2> softLabels_;

    GameForm();

    String ToString() const override;
    bool Init() override;
    void Draw(Graphics& g) override;
    bool Update() override;
    bool Finish() override;
    bool OnTouchEvent(TouchEvent& e) override;

    void ChangeState(int state);
    bool IsTopFormMain();  // no window is open
    void SetAllDraw() override { flg_allDraw = true; }
    void SetBuildBtmMessage(const String& str, int cnt);
    void UpdateBuildableData() {}

    // One tick; true ends the ticks of this frame. `frameCount` is its number within the frame.
    bool _update(int frameCount);
    // Advances the calendar by `add` game seconds, and runs what is due at the turn of a week, month or year.
    void ProgressTime(int add, int frameCount);

    // The quest board.
    void AddQuest();
    void StartDungeonStart(int startIndex);  // opens the board on the map

    // The script queue. A command is its SCR_ code, then its arguments.
    void AddCommandWait(int wait);
    void AddCommandEvent(int evtId);
    void AddCommandScene(int on);
    void AddCommandSpecial(const Array<int>& arg);  // may be null
    void ClearScript();
    Array<int> GetFirstScript() const;  // null when the queue is empty
    void Script();

    // Drawing. The world is rendered off screen at its own scale, and the screen zooms that picture.
    void _draw(Graphics& g);
    void Draw_main(Graphics& g);
    bool RenderGameScreen(Graphics& g, Offscreen& offscreen);
    bool StaticRender(Graphics& g, Offscreen& offscreen);
    void GameScreenLayout(int& width, int& height, Image::Format& format, Image::Filter& filterMode);
    void InitOffscreen();
    void ResetOffscreen() { flg_allDraw = true; }
    void UpdateOffscreen(Graphics& g);  // repaints only what scrolled into a world picture that keeps its contents
    static bool IsInDrawScreen(int left, int top, int w, int h);

    // The zoom in per cent, and the size in world pixels of what the view shows at it.
    int GetGameWidth() const;
    int GetGameHeight() const;
    int GetScaleMin() const;
    static constexpr int GetScaleMax() { return 200; }
    FixedArray<int, 2> GetScaleRange() const;
    void SetScale(int scale);

    // The bars and panels.
    void UpdateOffscreenTopBar(Graphics& g);
    static int Get_drawTopBarPartsOx(int type);
    static void Draw_topBarParts(Graphics& g, int posType, int drawType, int dx, int dy);
    static void Draw_topBarParts2(Graphics& g, int type, int dx, int dy, int w);
    static int GetSeason(int month);
    static void Draw_btmBarParts(Graphics& g, int type, int dx, int dy, int w);
    // Mode 0 is centred in the view, with page arrows; any other is drawn at the origin, for a window.
    static void Draw_dungeonInfo(Graphics& g, const Ref<Quest>& quest, int mode);
    static void Draw_rightTopInfo(Graphics& g, int x, int y);  // x is its right edge

    // Build mode. ChBuild says whether a cell may take part in a TenantData::TBMODE_; it works before Init, too.
    bool ChBuild(int ax, int ay);
    bool ChBuild(int ax, int ay, int tenantBuildMode, bool updateHelpMsg);
    bool ChBuild(Int2 address, int tenantBuildMode, bool updateHelpMsg);
    // Whether the chosen facility, with its front cell at `base`, would stand on free cells of the town. Says nothing.
    bool PlanFits(Int2 base, int inversion);
    // Whether a cell that it would take holds a building already.
    bool PlanCoversABuilding(Int2 base, int inversion);
    // Whether a cell of the plan under the frame, for a new facility or one being moved, would refuse it.
    bool RefusesPlanCell(Int2 cell);
    void ProcBuild(Int2 address, int inversion);
    void Draw_buildObj(Graphics& g);
    void Draw_buildSelectEffect(Graphics& g, int xi, int yi);

    // Touches on the map. `type` is the event's.
    void OnTouchCamera(int type, int v, TouchEvent& e);
    static void SetCursorPosition(int x, int y);
    static void SetCameraPosition(int x, int y);

    inline static Ref<Offscreen> offGameScreen_;

    // Developer switches and timings in milliseconds.
    inline static int DISP_COPAREA = 1;  // UpdateOffscreen copies what stays in view
    inline static int SHOW_FPS = 1;
    inline static int SHOW_MEMORY = 0;
    inline static int SHOW_ROUTETIME = 0;
    inline static int SHOW_PROCTIME = 0;
    inline static int SHOW_PDTIME = 1;
    inline static int SHOW_DRAWNUM = 0;
    inline static int SHOW_DEBUGDRAW = 0;
    inline static int SHOW_DEBUGDRAW2 = 0;
    int64_t proc_time = 0;
    int64_t draw_time = 0;
    int errFunc_ = 0;  // for the crash text: 1 in the ticks, 2 in the drawing, -1 outside both
    int errLine_ = 0;

    UserData* udat_ = nullptr;
    int state_ = STATE_MAIN;
    int stateCnt_ = 0;  // ticks in this state
    int frame_ = 0;
    Ref<SubForm> subForm_;  // the question whether a quest goes on, until Update has read its answer
    Ref<SubForm> menu_;     // the main menu, pushed again and again
    // The top window that the world opened in the running tick, if any: the windows that the player's keys open in
    // the same tick go above it, since the press came before that window was seen.
    Ref<FormBase> worldWindow_;
    Vector<Array<int>> script_;
    bool flg_allDraw = false;

    Vector<Ref<Quest>> questList_;  // the board as it was when it opened
    int questIndex_ = 0;
    bool addQuestFalse = false;  // the last offer found no place, so the next does not wait for its month

    // The camera.
    Int2 cameraMoveGoalSpos;
    int scale_ = 100;
    int pinchScaleValue_ = 120;
    Vector3D touchCameraSpeed_;    // the glide after a drag, in world pixels a tick: x across, z down
    Vector3D touchCameraDecimal_;  // the fractions of a pixel that it carries over

    // The touch in progress.
    inline static Int2 touch_startDragPos;         // where it began, in world pixels from the view's corner
    inline static Int2 touch_startDragSPosCenter;  // where the camera was then
    inline static Int2 touch_pos;
    inline static Int2 touch_posAddress;
    FastVector<Int2> touchCameraPoint_;  // its last five drag steps, newest first
    int buildDownX_ = 0;
    int buildDownY_ = 0;
    bool buildLock_ = false;        // it has not left the dead zone around (buildDownX_, buildDownY_)
    bool touchDragCamera_ = false;  // it scrolls the view
    bool touchBuildDrag_ = false;   // it drags the build cursor
    int touchBuildDragFrame_ = 0;

    // Build mode.
    bool isBuildTrack_ = false;
    Int2 buildTenant_cpos;  // the cursor cell on the view
    Int2 buildCursor_pos;   // the tapped point and its cell
    Int2 buildCursor_address;
    Int2 buildEffectAddress;  // the cell that glows at the end of a planned road
    String build_btmMessage = u"どこに建てますか";
    int build_btmCnt = 0;

private:
    // What follows the work of a state in a tick.
    enum class TickEnd {
        Tail,      // the pop-ups, the menu key and the clock
        NextTick,  // nothing more in this tick
        NextFrame  // nor any more ticks in this frame, because a window has opened
    };

    void SetSoftKeys(int left, int right);  // AppData::SOFT_ numbers
    void SetStateSoftKeys(int state);
    void SettleQuestContinuation();
    int CountTicks() const;
    void ReadDeveloperKeys();
    void MoveCamera();

    TickEnd TickState();
    TickEnd TickMain();
    TickEnd TickUser();
    TickEnd TickQuestBoard();
    TickEnd TickQuestGlide();
    TickEnd TickChaseChara();
    TickEnd TickChaseTenant();
    bool FinishTick(bool worldTicked);
    TickEnd OpenWindow(const Ref<SubForm>& window);
    void PushPlayerWindow(const Ref<FormBase>& window);
    TickEnd ActOnSelection();
    TickEnd ActOnFacility(const Ref<Tenant>& tenant);
    TickEnd ActOnQuestMarker(const Ref<Quest>& quest);

    void SaveAutomatically();
    void TurnWeek(int week);
    void CountQuestWeek();

    void DrawStatePanels(Graphics& g);
    void DrawReadOuts(Graphics& g) const;
    void DrawEdgeArrows(Graphics& g) const;
    void DrawDragHint(Graphics& g) const;
    void AddTouchAreas(Graphics& g) const;
    bool IsDraggingBuildCursor() const;

    TickEnd TickBuild();
    TickEnd ConfirmBuild();
    void StepBackInBuild();
    void RestartBuildStep(int mode);  // back to the first step of a TenantData::TBMODE_
    void LeaveBuildMode();
    void BuildFacility(Int2 address, int inversion);
    void StartRoad(Int2 address);
    void LayRoad(Int2 address);
    void PickFacilityToMove(Int2 address);
    void MoveFacility(Int2 address, int inversion);
    bool CanMoveTo(const Tenant& tenant, Int2 address);
    bool PlaceOnCell(Int2 address);  // sets buildTenant_cpos; false off the map
    void StartPlan();
    void StartCursorOnFreeLot();
    void StartRoadOnFreeCell();
    void AdviseOnPlan();
    void AdviseOnRoad(Int2 frame);
    String AdviceOnPlanAt(Int2 frame, int inversion);
    void DrawPlanCells(Graphics& g);
    void DrawRoadPlan(Graphics& g);

    struct MapTouch;
    void BeginTouch(const MapTouch& touch);
    void GrabBuildCursor(const MapTouch& touch);
    void SelectUnderFinger(const MapTouch& touch);
    void EndTouch(const MapTouch& touch);
    void Tap(const MapTouch& touch);
    void Drag(const MapTouch& touch);
    void Pinch(int change, bool byWheel);

    // What the prompt says of a new facility's plan at a place, kept while the place, the plan and the number of
    // facilities stay the same.
    struct PlanAdvice {
        using Key = FixedArray<int, 5>;
        Key key = {-1, -1, -1, -1, -1};
        String text;
    };
    PlanAdvice planAdvice_;
    Ref<Tenant> lastBuilt_;  // the facility that build mode last put up, and its price
    int64_t lastBuildCost_ = 0;
    // The road that build mode last laid: the frame's cell when it was laid, the cells laid and their price.
    struct LaidRoad {
        Int2 end;
        int cells = 0;
        int64_t cost = 0;
    };
    std::optional<LaidRoad> lastRoad_;
};
