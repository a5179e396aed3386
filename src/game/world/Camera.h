#pragma once

#include <cstdint>

#include "framework/compat/Types.h"
#include "framework/util/Vector3D.h"

class Character2;
class Graphics;
class InputStream;
class OutputStream;
class Quest;
class Tenant;

// The view on the map, the cursor with what it has selected, and the conversions between the coordinate systems:
//   global   the world: 100 units to a cell on x and z, y is the height
//   address  a cell; address2 is a half cell
//   screen   pixels on the isometric plane, y growing upward
//   camera   pixels in the view, y growing downward
class Camera {
public:
    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_CHASE = 1;  // follows subPlayer_
    static constexpr int STATE_MOVE = 2;   // glides to camera_gopos

    static constexpr int CURSOR_MAX = 80;
    static constexpr int SUBCURSOR_MAX = 100;

    // A cell's size in world units and in pixels.
    static constexpr float MAP_STEP_GW = 100.0f;
    static constexpr float MAP_STEP_GH = 100.0f;
    static constexpr int MAP_STEP_SW = 60;
    static constexpr int MAP_STEP_SH = 30;

    // Where a new game's view and cursor start, in screen coordinates: the village as the player first sees it.
    static constexpr Vector3D START_POS = {426, -72, 0};

    // The scroll area in screen coordinates: (left, top), (right, bottom).
    static constexpr Table<int, 2, 2> CAMERA_RECT = {{0, 420}, {1380, -330}};
    static inline bool CAMERA_LIMIT = true;

    // In screen coordinates: the view's centre, now and at the start of the tick, the cursor, and a glide's target.
    static inline Vector3D pos;
    static inline Vector3D old_pos;
    static inline Vector3D cursor_pos;
    static inline Int2 camera_gopos;
    // The cursor in the other systems.
    static inline Int2 camera_spos;
    static inline Int2 camera_cpos;
    static inline Vector3D camera_gpos;
    static inline Int2 camera_address;

    static inline int DRAW_CENTER_X = 0;
    static inline int DRAW_CENTER_Y = 0;
    static inline int DRAW_VIEW_X = 0;
    static inline int DRAW_VIEW_Y = 0;
    static inline int DRAW_VIEW_W = 0;
    static inline int DRAW_VIEW_H = 0;

    static Camera& GetInstance();
    void Init();
    void ChangeState(int state) { state_ = state; }
    static void SetDrawCenter(int viewX, int viewY, int viewW, int viewH);
    void SetDungeonPos(const Ref<Tenant>& dungeon);
    // Clears subPlayer_, subMonster_, subTenant_ and subQuest_.
    void ClearSelection();

    // A screen position given as a Vector3D lies in its x and y, and is truncated first.
    static Int2 ConvertGlobalToScreen(const Vector3D& global_pos);
    static Vector3D ConvertScreenToGlobal(Int2 screen_pos);
    static Vector3D ConvertScreenToGlobal(const Vector3D& screen_pos);
    static Int2 ConvertScreenToCamera(int sx, int sy);
    static Int2 ConvertScreenToCamera(Int2 screen_pos);
    static Int2 ConvertScreenToCamera(const Vector3D& screen_pos);
    static Int2 ConvertGlobalToCamera(const Vector3D& global_pos);
    // These four give the corner of the cell or half cell.
    static Int2 ConvertAddressToScreen(Int2 address);
    static Vector3D ConvertAddressToGlobal(Int2 address, float height = 0);
    static Vector3D ConvertAddress2ToGlobal(Int2 address, float height = 0);
    static Vector3D ConvertAddress2ToGlobal(int xi, int yi, float height = 0);
    static Int2 ConvertGlobalToAddress(const Vector3D& global_pos);
    static Int2 ConvertGlobalToAddress2(const Vector3D& global_pos) {
        return {ToInt(global_pos.x_ / (MAP_STEP_GW / 2)), ToInt(global_pos.z_ / (MAP_STEP_GH / 2))};
    }
    static Int2 ConvertScreenToAddress(Int2 screen_pos);
    static Int2 ConvertScreenToAddress(const Vector3D& screen_pos);
    // Whether a box in view pixels meets the game screen's view rectangle. Edges count.
    static bool IsInView(int left, int top, int right, int bottom);

    // Half of what the view shows at the present zoom, in pixels of the screen plane.
    static Int2 GetHalfViewSize();

    void Update_pos();
    void Update_normal();
    // Keeps the centre in the scroll area and the cursor in the view.
    void SetCameraRect();
    // Selects what lies under a screen point.
    void Collision(int cursor_sx, int cursor_sy);

    void DrawCursor(Graphics& g);
    // Marks the cell of the selected facility or quest.
    void Draw_cameraPos(Graphics& g);

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    int state_ = STATE_NORMAL;
    Ref<Character2> subPlayer_;
    Ref<Character2> subMonster_;
    Ref<Tenant> subTenant_;
    Ref<Quest> subQuest_;
    // The selections as they stood when the present touch began.
    Ref<Character2> old_subPlayer_;
    Ref<Character2> old_subMonster_;
    Ref<Tenant> old_subTenant_;
    Ref<Quest> old_subQuest_;
    Vector3D v;             // the cursor's step in this tick
    int cursorCnt_ = 0;     // idleness; at CURSOR_MAX the cursor hides and selects nothing
    int subCursorCnt_ = 0;  // ticks for which an agent has been selected
    int64_t lastKeyTime_ = 0;
    int64_t diffKeyTime_ = 0;
    float cursorAccel_ = 1.0f;  // 1 to 2: makes up for slow frames
    bool flg_disp = true;       // the cursor shows and selects
    int cursorPressCnt_ = 0;    // ticks for which the cursor has kept moving

private:
    static void CenterOn(Int2 screen_pos);
    void UpdateGlide();
    void UpdateChase();
    void UpdateFlick();
    void ExpireAgentSelection();
};
