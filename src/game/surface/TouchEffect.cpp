/*
 * Shows the touched thing again on top of the screen, added to what is already there, while it
 * grows and fades. Init starts the clock in time_, Frame moves the effect and reports its end, and
 * Draw works out a step number from the clock and hands it to the painter for id_. Button and
 * build tab are scaled straight onto the surface; agents and facilities go through DrawZoomed,
 * which repeats the zoom of the game screen. What a painter needs beyond the position travels in
 * arg_.
 */
#include "game/surface/TouchEffect.h"

#include "framework/compat/JSystem.h"
#include "framework/compat/ScopeExit.h"
#include "framework/graphics/GraphicsScopes.h"
#include "framework/image/ResourceManager.h"
#include "framework/surface/SurfaceBase.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/MapchipData.h"
#include "game/data/MonsterData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"

namespace {

constexpr int DURATION = 400;  // milliseconds
constexpr int STEP_TIME = 50;

// How strongly each kind shows at first, out of 255, and how much of that it loses in a step.
struct Fade {
    int start = 0;
    int loss = 0;
};
// Indexed by id_, so the order has to follow the ID_ constants. A button goes from 160 down by 18
// a step and still has 160 - 18 * 7 = 34 at step 7, the last one before DURATION ends it.
constexpr FixedArray<Fade, 4> FADES = {{160, 18}, {180, 20}, {128, 15}, {128, 15}};

// A velocity that would change its sign comes to rest instead.
float Accelerate(float velocity, float change) {
    const float next = velocity + change;
    // A velocity of 10 with a change of -15 would become -5, so it becomes 0. Zero counts as not
    // negative: a further negative change leaves it at rest.
    return (velocity < 0) == (next < 0) ? next : 0;
}

// Draws something of the map, zoomed about `center` on top of the zoom of the game screen.
template <class Paint>
void DrawZoomed(Graphics& g, const SurfaceBase& surface, Int2 center, float zoom, Paint paint) {
    const float s = surface.GetScaleRatio() / 100;
    const float mapZoom = static_cast<float>(AppData::GetInstance().frmGame_->scale_) / 100;
    const int left = surface.GetX();
    const int top = surface.GetY();
    Matrix matrix;
    // The order matters, since each call acts on the result of the ones before it. Map units
    // become screen pixels, move to the surface's corner, grow about `center`, and then take the
    // zoom of the map about that corner. The last shift keeps the line at VIEW_Y in place: with a
    // map zoom of 0.5 it lands at half its height, and the other half is added back.
    matrix.PostScale(s, s, 0, 0)
        .PostTranslate(left, top)
        .PostScale(zoom, zoom, left + ToInt(s * center[0]), top + ToInt(s * center[1]))
        .PostScale(mapZoom, mapZoom, left, top)
        .PostTranslate(0, s * (1 - mapZoom) * GameForm::VIEW_Y);

    // Takes the matrix and filter before they change and puts them back even if `paint` throws.
    // TouchEffectManager::Draw goes on to the next effect after an exception, which would
    // otherwise be drawn with this matrix.
    const ScopeExit restore([&g, usual = g.GetMatrix(), linear = g.IsLinearFilter()] {
        g.LinearFilter(linear);
        g.SetMatrix(usual);
    });
    g.SetMatrix(matrix);
    g.LinearFilter(true);
    paint();
}

// From the feet up to the middle of the body.
int HalfHeight(const Character2& agent) {
    if (agent.IsHuman()) return 12;
    return agent.IsMonster() ? MonsterData::MONSTER_IMGH[agent.GetMonsterData()->size_] / 2 : 0;
}

void DrawFigure(Graphics& g, const Character2& agent, int x, int y) {
    if (agent.IsMonster()) {
        SubForm::Draw_monster(g, x, y, agent.GetMonsterData()->id_, agent.direct_);
    } else if (agent.IsHuman()) {
        const int anime = Character2::GetAnimeIndex(agent.seb_, agent.Check(Character2::FLG_ANIME) ? agent.sebCnt_ : 0);
        const int body = agent.GetJobData()->GetImgId(agent.GetCharacterData());
        // Body and direction are not among the arguments of DrawDispPlayer, so they have to be set
        // here first.
        UserData::SetDispPlayerData(agent.seb_, body, anime, agent.direct_, agent.stateCnt_);
        UserData::DrawDispPlayer(g, x, y, agent.GetWeaponData()->id_, anime);
    }
}

}  // namespace

void TouchEffect::Init(SurfaceBase& surface, int id, float x, float y, const Ref<TouchComponent>& component,
                       Argument arg) {
    // Kept as a plain pointer and used while drawing, so the surface must outlive the effect or
    // have its effects removed first.
    surface_ = &surface;
    id_ = id;
    x_ = x;
    y_ = y;
    time_ = lastFrameTime_ = JSystem::CurrentTimeMillis();
    arg_ = std::move(arg);
    key_ = component ? component->GetKey() : 0;
    // Effects are reused, so the motion of the previous run has to go. A caller that wants motion
    // sets these fields afterwards.
    vx_ = vy_ = ax_ = ay_ = 0;
}

bool TouchEffect::Frame() {
    const int64_t now = JSystem::CurrentTimeMillis();
    if (now - time_ >= DURATION) return true;
    // Seconds since the last frame, so the speed does not depend on the frame rate: at a velocity
    // of 100, a frame of 20 ms moves the effect by 2 units.
    const float dt = static_cast<float>(now - lastFrameTime_) / 1000;
    x_ += vx_ * dt;
    y_ += vy_ * dt;
    vx_ = Accelerate(vx_, ax_ * dt);
    vy_ = Accelerate(vy_, ay_ * dt);
    lastFrameTime_ = now;
    return false;
}

void TouchEffect::Draw(Graphics& g) {
    // ID_BTMBAR lies past the table: such an effect draws nothing, yet Frame still lets it run its
    // time.
    if (id_ >= FADES.Length()) return;
    const int step = static_cast<int>((JSystem::CurrentTimeMillis() - time_) / STEP_TIME);
    const int strength = FADES[id_].start - FADES[id_].loss * step;
    // A late repaint can come before Frame has removed the effect. At step 9 a button would have
    // 160 - 162 = -2.
    if (strength < 1) return;

    const RenderModeScope fading(g, Graphics::OP_ADD, strength);
    switch (id_) {
        case ID_BUTTON: return DrawButton(g, step);
        case ID_BUILDTAB: return DrawBuildTab(g, step);
        case ID_HUMAN: return DrawAgent(g, step);
        case ID_MAPCHIP: return DrawFacility(g, step);
    }
}

void TouchEffect::DrawGrown(Graphics& g, const SheetPiece& piece, float x, float y, float growth) const {
    const float s = surface_->GetScaleRatio() / 100;
    const float grow = s * growth;
    // The growth is split between both sides, so the piece grows about its middle. A button at
    // step 4 grows by 10 units: it starts 5 further left and higher and is 10 wider and taller.
    piece.Draw(g, surface_->GetX() + s * x - grow / 2, surface_->GetY() + s * y - grow / 2, grow + s * piece.w,
               grow + s * piece.h);
}

void TouchEffect::DrawButton(Graphics& g, int step) const {
    if (const Button* button = std::get_if<Button>(&arg_)) DrawGrown(g, *button, x_, y_, 2.5f * step);
}

void TouchEffect::DrawBuildTab(Graphics& g, int step) const {
    const ResourceManager& pack = *AppData::GetInstance().resCom2_;
    const Seb::Sprite tab = pack.seb[AppData::RESCOM2_SEB_BUILDCATEGORYBACK]->GetSprite(1, 0);
    const auto at = [&](int column) { return static_cast<float>(tab[column]); };
    const SheetPiece piece{.image = pack.img[tab[Seb::SP_TEX_ID]],
                           .w = at(Seb::SP_W),
                           .h = at(Seb::SP_H),
                           .sx = at(Seb::SP_U),
                           .sy = at(Seb::SP_V),
                           .sw = at(Seb::SP_W),
                           .sh = at(Seb::SP_H)};
    DrawGrown(g, piece, x_ + at(Seb::SP_TRANS_X), y_ + at(Seb::SP_TRANS_Y), 3.0f * step);
}

void TouchEffect::DrawAgent(Graphics& g, int step) {
    const auto* named = std::get_if<WeakRef<Character2>>(&arg_);
    const Ref<Character2> agent = named ? named->Lock() : nullptr;
    const AppData& world = AppData::GetInstance();
    // The lock can succeed for an agent that something else still holds although it has left the
    // world, so the lists are asked as well.
    if (!agent || !(world.humans_.Contains(agent) || world.monsters_.Contains(agent))) return;

    // Read anew for each draw, so the copy follows an agent that moves.
    camera_pos = agent->effect_pos;
    const int x = camera_pos[0];
    const int y = camera_pos[1];
    // Zooms about the middle of the body, since y is at the feet. The copy starts at twice the
    // size and reaches 0.3 * 7 + 2 = 4.1 times at step 7.
    DrawZoomed(g, *surface_, {x, y - HalfHeight(*agent)}, 0.3f * step + 2, [&] { DrawFigure(g, *agent, x, y); });
}

void TouchEffect::DrawFacility(Graphics& g, int step) const {
    // Throws if arg_ holds something else, whereas DrawButton then draws nothing.
    const int mapchipId = std::get<Facility>(arg_).mapchipDataId;
    const int x = TenantData::effect_pos[0];
    const int y = TenantData::effect_pos[1];
    DrawZoomed(g, *surface_, {x + AppData::STEP_X, y + AppData::STEP_Y}, 0.05f * step + 1,
               [&] { MapchipData::DrawMapchip(g, x, y, mapchipId, TenantData::tenantBuildInversion); });
}
