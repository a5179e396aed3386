// An agent's picture. Draw enters its pieces into the depth-sorted pool, which calls back to paint the body.
#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/image/ResourceManager.h"
#include "game/agent/Character2.h"
#include "game/data/JobData.h"
#include "game/data/MonsterData.h"
#include "game/data/WeaponData.h"
#include "game/world/Camera.h"
#include "game/world/GameUtil.h"
#include "game/world/Map.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

constexpr int PINCH_HEALTH = 30;  // percent
constexpr int BAR_W = 18;         // inside its frames

// The last step of the swung weapon's slash, in which the rotating slash holds it.
constexpr int OUTSTRETCHED = 3;

// The result of the two pose functions, which SetDrawParam copies field by field into draw_param.
// A default Pose means sheet 0 and frame 0, which is what an unlisted monster animation gets.
struct Pose {
    Int2 offset;
    int sheet = 0;
    int frame = 0;
};

Int2 Add(Int2 a, Int2 b) {
    return {a[0] + b[0], a[1] + b[1]};
}

// A monster treads through its four frames, except while it is in the air or dying.
Pose GetMonsterPose(const Character2& monster, int seb, int tick) {
    constexpr auto& SLOW = Character2::MONSTER_CHARGE_ANIME;
    constexpr auto& QUICK = Character2::MONSTER_CHARGE_ANIME2;
    bool isStill = false;
    switch (seb) {
        case Character2::SEB_M_WALK: break;
        // The slow charge stands still in two stretches, before SLOW[0] and from SLOW[1] up to
        // SLOW[2], and treads between and after them. The quick one below has a single still
        // stretch.
        case Character2::SEB_M_CHARGE: isStill = tick < SLOW[0] || (tick >= SLOW[1] && tick < SLOW[2]); break;
        case Character2::SEB_M_CHARGE2: isStill = tick >= QUICK[0] && tick < QUICK[1]; break;
        case Character2::SEB_M_DIE: isStill = true; break;
        default: return {};
    }
    const int pace = Character2::SEB_H_WALK_MONSTER_SPEED[monster.objSize_];
    return {Character2::body_off[seb], monster.direct_ + 4 * monster.objSize_, isStill ? 0 : tick % (4 * pace) / pace};
}

// The step must be an index into the frame row of this animation, as GetAnimeIndex returns it. The
// sheet normally follows the facing.
Pose GetHumanPose(const Character2& human, int seb, int step) {
    Pose pose = {Character2::body_off[seb], Character2::HUMAN_ANIME_SEB[seb] + human.direct_,
                 Character2::HUMAN_ANIME_SEB_F[seb][step]};
    if (seb == Character2::SEB_H_WALK && human.IsCarrying()) {
        pose.sheet = Character2::HUMAN_ANIME_SEB[Character2::SEB_H_HAVEWALK] + human.direct_;
    } else if (seb == Character2::SEB_H_ROTATTESLASH) {
        // The body turns by changing its sheet with the step instead of taking the one for its
        // facing, so step 5 shows the second sheet of the group.
        pose.sheet = Character2::HUMAN_ANIME_SEB[seb] + step % 4;
    } else if (seb == Character2::SEB_H_SLASH) {
        // Only the first swing hops.
        const auto& hop = Character2::body_off_slash[human.direct_];
        // The hop is read by the raw counter and stays on its last entry once the row is used up.
        // Later swings of a series start on that last entry, so the body keeps to the end
        // position.
        const int last = hop.Length() - 1;
        pose.offset = hop[human.chargeLoopNum_ > 0 ? last : std::min(human.sebCnt_, last)];
    }
    return pose;
}

// Without FLG_ANIME the counter is ignored and the agent stands in the first step of its
// animation.
int GetAnimeTick(const Character2& agent) {
    return agent.Check(Character2::FLG_ANIME) ? agent.sebCnt_ : 0;
}

void SubmitShadow(const Character2& agent, int depth, Int2 view) {
    const int frame = agent.IsMonster() ? agent.GetMonsterData()->shadowFrame_ : 0;
    SubmitCommon(depth, AppData::RESCOM_IMG_SHADOW00, AppData::RESCOM_SEB_SHADOW00, frame, view);
}

void SubmitBody(const Character2& agent, int index, int depth, Int2 view) {
    Submit(agent.IsMonster() ? AppData::GOBJTYPE_MONSTER : AppData::GOBJTYPE_PLAYER, index, depth, 0, 0, 0, view);
}

// The camera keeps a separate selection for monsters and for adventurers. An empty reference
// selects nobody, and type and uid both have to match.
bool IsSelected(const Character2& agent) {
    const Camera& camera = Camera::GetInstance();
    const Ref<Character2>& selected = agent.IsMonster() ? camera.subMonster_ : camera.subPlayer_;
    return selected && selected->objType_ == agent.objType_ && selected->uid_ == agent.uid_;
}

// Both callers paint this before the body, so the body covers the marker where they overlap.
void DrawSelectionMarker(Graphics& g, int x, int y) {
    g.DrawImage(App().resCom_->img[AppData::RESCOM_IMG_MAIN_PLAYERCURSOR02], x - 5, y - 36);
    g.DrawImage(App().resCom_->img[AppData::RESCOM_IMG_MAIN_PLAYERCURSOR01], x - 8, y - 4);
}

// Reads the pose that SetDrawParam left in draw_param during Draw. The pool calls back later, so
// nothing may change draw_param in between, or the body would no longer match the weapon and
// shadow already entered.
void DrawBody(Graphics& g, const Character2& agent, const ResourceManager& pack, Int2 view) {
    const auto& param = agent.draw_param;
    AppData::DrawSeb(g, view[0], view[1], pack.seb[param[Character2::DRAW_BODY_SEB]],
                     pack.img[param[Character2::DRAW_BODY_IMG]], param[Character2::DRAW_BODY_F]);
}

// How much of its time a downed adventurer has lain.
void DrawDownGauge(Graphics& g, Int2 feet, int ticks) {
    // The yellow part grows from the left over the dark red one as the ticks approach DOWN_TIME.
    constexpr int WIDTH = Character2::POWERBAR_W;
    const int x = feet[0] - WIDTH / 2;
    const int y = feet[1] - 26;
    g.SetColor(41, 14, 0);
    g.DrawRect(x - 1, y - 1, WIDTH + 1, 3);
    g.SetColor(117, 21, 0);
    g.FillRect(x, y, WIDTH, 2);
    g.SetColor(255, 200, 0);
    g.FillRect(x, y, GameUtil::RateConvert(ticks, 0, Character2::DOWN_TIME, 0, WIDTH, true), 2);
}

// The plate is centred on dx and reaches 5 pixels past the text on both sides. A text 40 wide at
// dx 100 has its plate from 75 to 125 and begins at 80.
void DrawDebugLabel(Graphics& g, int dx, int dy, const String& text, int color) {
    const int width = g.GetFont().StringWidth(text);
    g.SetColor(color);
    g.FillRect(dx - width / 2 - 5, dy - 38, width + 10, 16);
    g.SetColor(Graphics::BLACK);
    g.DrawString(text, dx - width / 2, dy - 36);
}

}  // namespace

// Pieces of one depth are painted in the order in which they are entered.
void Character2::Draw(Graphics& g, int index) {
    if (Check(FLG_NOTDISP)) return;
    camera_pos = Camera::ConvertGlobalToCamera(pos_);
    // The box is an agent image standing on its feet, centred on pos_. An agent outside it returns
    // before its pose is worked out, so its draw_param stays as it was.
    if (!Camera::IsInView(camera_pos[0] - IMG_W / 2, camera_pos[1] - IMG_H, camera_pos[0] + IMG_W / 2, camera_pos[1])) {
        return;
    }
    const Vector3D& drawnAt = UserMonsterSpPos() ? monsterChargePos_ : pos_;
    // Only x and z follow the agent. The height of shadowPos_ is left alone, so the shadow can
    // stay on the ground while the agent is above it.
    shadowPos_.x_ = drawnAt.x_;
    shadowPos_.z_ = drawnAt.z_;
    const bool isCarried = IsHuman() && state_ == STATE_RESCUED;
    // Depth is the height on the screen of the point on the ground, not of the body, so an agent
    // in the air still sorts by where its shadow lies. Someone being carried gets 3 more than
    // usual, which separates the two agents when they share a position.
    const int depth = Camera::ConvertGlobalToCamera(shadowPos_)[1] + (isCarried ? 4 : 1);
    if (state_ == STATE_MONSTER_APPEAR || state_ == STATE_MONSTER_APPEAR2) return SubmitAppearing(index, depth);

    // Has to come before the shadow is entered, because the shadow is shifted sideways by the body
    // offset stored here.
    SetDrawParam();
    if (IsHuman()) SubmitPinchMark(depth + 1);
    // Whoever is held in the air stands on something, and the shadow lies on that.
    if (nonGravityCnt_ > 0) shadowPos_ = pos_;
    SubmitShadow(*this, depth, Add(Camera::ConvertGlobalToCamera(shadowPos_), {draw_param[DRAW_BODY_OX], 0}));

    // From here on camera_pos is where the body is shown. For a charging or dying monster that is
    // monsterChargePos_, not the pos_ used for the visibility test, and GetBodyPos builds on it.
    camera_pos = Camera::ConvertGlobalToCamera(drawnAt);
    const Int2 body = GetBodyPos();
    SubmitAura(index, depth - 3);
    // Entered after the shadow at the same depth, so the body covers its own shadow.
    SubmitBody(*this, index, depth, body);
    // An adventurer who carries someone has no weapon in hand. The step is worked out from the
    // same tick as in SetDrawParam, which keeps hand and weapon together.
    if (IsHuman() && !IsCarrying()) {
        const int step = GetAnimeIndex(seb_, GetAnimeTick(*this));
        Draw_weapon(g, body[0], body[1], direct_, seb_, weaponId_, step, GetWeaponAnimeIndex(seb_), true);
    }
}

Int2 Character2::GetBodyPos() const {
    return Add(camera_pos, GetBodyOffset());
}

// There is only dust until the monster hops out of it.
void Character2::SubmitAppearing(int index, int depth) {
    const Int2 ground = Camera::ConvertGlobalToCamera(shadowPos_);
    // The table turns the step of the smoke into a frame, with -1 for steps that show none. Dust
    // is entered ahead of shadow and body, so at this shared depth it is painted beneath them.
    const int dust = AppData::EFF_SATSMOKE_SEBF[GameUtil::GetTimeStep(AppData::EFF_SATSMOKE_TIME, stateCnt_)];
    if (dust != -1) {
        Submit(AppData::GOBJTYPE_EFFECT_SEB, index, depth, AppData::RESEFFECT_IMG_SATSMOKE00,
               AppData::RESEFFECT_SEB_SATSMOKE00, dust, ground);
    }
    constexpr int END = GameUtil::GetLast(AppData::EFF_SATSMOKE_TIME);
    // The body joins in for the last part of the smoke, namely the hop and the wait after it. If
    // the smoke lasted 40 ticks, the hop 12 and the wait 4, the monster would show from tick 24
    // on.
    if (stateCnt_ < END - MONSTE_APPEAR_JAMPTIME - MONSTE_APPEAR_JAMPTIME_WAIT) return;

    SubmitShadow(*this, depth, ground);
    camera_pos = Camera::ConvertGlobalToCamera(monsterChargePos_);
    SetDrawParam();
    SubmitBody(*this, index, depth, camera_pos);
}

// Blinks behind the head of an adventurer who is low on hit points.
void Character2::SubmitPinchMark(int depth) const {
    // Six ticks on and six ticks off, counted from the start of the current state.
    if (state_ == STATE_DUNGEONOUT || stateCnt_ % 12 >= 6) return;
    // Measures the value the bar is heading for, not the one it shows, so the mark appears as soon
    // as the blow lands. With a maximum of 100 it shows at 30 points and not at 31.
    if (Div(100 * powerBar_[PB_AFTER], GetHpMax()) > PINCH_HEALTH) return;
    const int side = direct_ == 2 || direct_ == 3 ? 1 : 0;
    SubmitCommon(depth, AppData::RESCOM_IMG_EF_PINCH, AppData::RESCOM_SEB_EF_PINCH, side,
                 Add(GetBodyPos(), OFF_EFPINCE[side]));
}

void Character2::SubmitAura(int index, int depth) const {
    const auto submit = [&](int img, int seb) {
        // The two frames alternate, two ticks apiece. The caller passes a depth 3 less than the
        // body's, which places the aura behind it.
        Submit(AppData::GOBJTYPE_EFFECT_SEB, index, depth, img, seb, stateCnt_ % 4 / 2, Add(GetBodyPos(), {0, 2}));
    };
    if (IsHuman() && Check(FLG_AURA)) submit(AppData::RESEFFECT_IMG_AURA00, AppData::RESEFFECT_SEB_AURA00);
    if (IsMonster() && Check(FLG_AURA_MONSTER)) {
        const int size = GetMonsterData()->auraSize_;
        // The size is added to the first image and the first sheet alike, so both lists must hold
        // the aura sizes in the same order without gaps.
        submit(AppData::RESEFFECT_IMG_AURA10 + size, AppData::RESEFFECT_SEB_AURA10 + size);
    }
}

// Tells whether the monster is shown at monsterChargePos_ instead of pos_. Adventurers always give
// false.
bool Character2::UserMonsterSpPos() const {
    return IsMonster() &&
           (seb_ == SEB_M_CHARGE || seb_ == SEB_M_CHARGE2 || seb_ == SEB_M_DIE || state_ == STATE_MONSTER_APPEAR);
}

int Character2::SetDrawParam() {
    const int tick = GetAnimeTick(*this);
    if (IsMonster()) return SetDrawParam(bodyImg_, seb_, 0, tick);
    return SetDrawParam(GetJobData()->imgId_[gender_], seb_, GetAnimeIndex(seb_, tick), tick);
}

// Monsters take their frame from updateCnt and ignore animeIndex; adventurers do the reverse. Both
// arguments must therefore be right for the kind of agent at hand.
int Character2::SetDrawParam(int body_id, int seb, int animeIndex, int updateCnt) {
    const Pose pose = IsMonster() ? GetMonsterPose(*this, seb, updateCnt) : GetHumanPose(*this, seb, animeIndex);
    draw_param[DRAW_BODY_OX] = pose.offset[0];
    draw_param[DRAW_BODY_OY] = pose.offset[1];
    draw_param[DRAW_BODY_SEB] = pose.sheet;
    draw_param[DRAW_BODY_IMG] = body_id;
    draw_param[DRAW_BODY_F] = pose.frame;
    draw_param[DRAW_HAT_IMG] = 0;
    return 0;
}

// The rows hold the end tick of each step, so the last entry is the length of the loop and must
// not be zero. With ends 4, 8 and 12, frame 13 wraps to tick 1 and gives step 0.
int Character2::GetAnimeIndex(int anime, int frame) {
    return GameUtil::GetTimeStep(HUMAN_ANIME[anime], frame % GameUtil::GetLast(HUMAN_ANIME[anime]));
}

int Character2::GetWeaponAnimeIndex(int seb) {
    switch (seb) {
        case SEB_H_SLASH:
        case SEB_H_ROTATTESLASH: return WEAPOINANIME_SLASH;
        case SEB_H_BOW: return WEAPOINANIME_BOW;
        case SEB_H_SPEAR: return WEAPOINANIME_SPEAR;
        case SEB_H_MAGIC:
        case SEB_H_RELAX: return WEAPOINANIME_MAGIC;
        default: return WEAPOINANIME_WALK;
    }
}

// Returns a pointer into the position tables, or null for an animation in which no weapon is
// shown. Draw_weapon takes null as the order to paint nothing.
Int2* Character2::GetWeponOffset(int seb, int weaponType, int direct, int animeIndex) {
    switch (seb) {
        case SEB_H_WALK: return &WeaponData::WEAPON_WALK_POS[weaponType][direct][animeIndex];
        case SEB_H_SLASH:
        case SEB_H_BOW: return &WeaponData::WEAPON_SLASH_POS[weaponType][direct][animeIndex];
        case SEB_H_SPEAR: return &WeaponData::WEAPON_SPEAR_POS[weaponType][direct][animeIndex];
        case SEB_H_MAGIC:
        case SEB_H_JAMPGLAD:
        case SEB_H_RELAX: return &WeaponData::WEAPON_MAGIC_POS[weaponType][direct][animeIndex];
        case SEB_H_ROTATTESLASH:
            // The spin reads the slash table whatever the weapon type, with the step standing in
            // for the facing and the arm held at its outstretched entry.
            return &WeaponData::WEAPON_SLASH_POS[WeaponData::TYPE_SLASH][animeIndex % 4][OUTSTRETCHED];
        default: return nullptr;
    }
}

void Character2::Draw_weapon(Graphics& g, int dx, int dy, int direct, int seb, int weaponId, int animeIndex,
                             int weaponAnimeIndex, bool zsort) {
    const WeaponData& weapon = *App().weaponData_[weaponId];
    const int type = weapon.chargeType_;
    const Int2* offset = GetWeponOffset(seb, type, direct, animeIndex);
    if (!offset) return;

    const Int2 hand = Add({dx, dy}, *offset);
    // The table moves the weapon before or behind the body according to type and facing.
    const int depth = dy + WeaponData::WEAPON_DEPTH[type][direct][0];
    const int sheet = WeaponData::WEAPON_SEB[type] + direct;
    const int frame = seb == SEB_H_ROTATTESLASH ? OUTSTRETCHED : WEAPON_ANIME_F[type][weaponAnimeIndex][animeIndex];
    // With zsort the weapon goes into the pool and g is not touched. Without it the weapon is
    // painted at once, which the weapon change effect relies on.
    if (zsort) {
        Submit(AppData::GOBJTYPE_WEAPON_SEB, 0, depth, weapon.imgId_, sheet, frame, hand);
    } else {
        const ResourceManager& pack = *App().resWeapon_;
        AppData::DrawSeb(g, hand[0], hand[1], pack.seb[sheet], pack.img[weapon.imgId_], frame);
    }

    // Only a slash with a slashing weapon leaves a trail, and -1 marks the steps that have none.
    const int trail = seb == SEB_H_SLASH && type == WeaponData::TYPE_SLASH ? WeaponData::EFSLASH_F[animeIndex] : -1;
    if (trail == -1) return;
    const Int2 view = Add(hand, WeaponData::EFSLASH_POS[direct][trail]);
    const int trailSheet = AppData::RESCOM_SEB_EF_SLASHLOCUS00 + direct;
    // The two calls take image and sheet in opposite order: SubmitCommon wants the image first,
    // DrawCommon the sheet.
    if (zsort) SubmitCommon(depth + 1, AppData::RESCOM_IMG_EF_SLASHLOCUS, trailSheet, trail, view);
    else DrawCommon(g, view[0], view[1], trailSheet, AppData::RESCOM_IMG_EF_SLASHLOCUS, trail);
}

void Character2::Draw_human(Graphics& g, int x, int y, int layer_id) {
    if (IsSelected(*this)) DrawSelectionMarker(g, x, y);
    // The body is painted for this one layer, while marker and overlays come with any layer. The
    // position already contains the body offset from Draw.
    if (layer_id == LAYER_HEAD_FRONT) DrawBody(g, *this, *App().resHuman_, {x, y});
    DrawOverlays(g, x, y);
}

void Character2::Draw_monster(Graphics& g, int x, int y, int /*layer_id*/) {
    if (IsSelected(*this)) DrawSelectionMarker(g, x, y);
    DrawBody(g, *this, *App().resMonster_, Add({x, y}, GetBodyOffset()));
    DrawOverlays(g, x, y);
}

void Character2::DrawOverlays(Graphics& g, int x, int y) {
    if (powerBar_[PB_FLG] == 1 || IsSelected(*this)) Draw_powerBar(g, x, y);

    const Int2 feet = Add({x, y}, GetBodyOffset());
    if (state_ == STATE_HUMAN_DOWN) DrawDownGauge(g, feet, stateCnt_);
    if (Map::DISP_ENEMYAREA == 1) {
        Draw_stateInfo(g, feet[0], feet[1]);
        // The second label is lifted clear of the first. Plates are 16 high, so 20 leaves a gap of
        // 4 pixels and 17 a gap of 1.
        Draw_actInfo(g, feet[0], feet[1] - (IsMonster() ? 20 : 17));
    }
    DrawEffDamage(g, feet[0], feet[1], objType_);
    DrawEffect(g, feet[0], feet[1]);
    effect_pos = {x, y};
}

// After a blow, the part that is being lost has a colour of its own.
void Character2::Draw_powerBar(Graphics& g, int dx, int dy) {
    if (seb_ == SEB_H_DOWN) return;
    g.SetColor(246, 246, 246);
    g.DrawRect(dx - 11, dy - 26, BAR_W + 3, 5);
    g.SetColor(39, 53, 74);
    g.DrawRect(dx - 10, dy - 25, BAR_W + 1, 3);

    const auto widthOf = [this](int hp) { return GameUtil::RateConvert(hp, 0, GetHpMax(), 0, BAR_W, true); };
    const auto fill = [&](int from, int to, int color) {
        g.SetColor(color);
        if (to > from) g.FillRect(dx - BAR_W / 2 + from, dy - 24, to - from, 2);
    };
    const int shown = widthOf(powerBar_[PB_NOW]);
    // PB_NOW is the shown value and PB_AFTER the one it is heading for. With 90 points at most, 60
    // shown and 40 to remain, the bar has 8 pixels in the agent's colour, 4 in the colour of loss
    // and 6 empty. While points are being added, kept equals shown and the middle part vanishes.
    const int kept = powerBar_[PB_ADDVALUE] < 1 ? widthOf(powerBar_[PB_AFTER]) : shown;
    fill(0, kept, IsMonster() ? Graphics::GetColorOfRGB(35, 203, 255) : Graphics::GetColorOfRGB(83, 255, 0));
    fill(kept, shown, IsMonster() ? Graphics::GetColorOfRGB(252, 255, 5) : Graphics::GetColorOfRGB(255, 52, 35));
    fill(shown, BAR_W, Graphics::GetColorOfRGB(68, 100, 104));
}

void Character2::Draw_stateInfo(Graphics& g, int dx, int dy) {
    String text = STATE_NAME[state_];
    if (IsHuman() && state_ == STATE_BATTLE_PREPARE) text += NOBATTLESTARTREASON_STR[notBattleStartReason];
    // Blends each colour channel along the state number, so state 0 gets 120, 200, 150 and the
    // last state 240, 160, 240.
    const auto shade = [this](int first, int last) {
        return GameUtil::RateConvert(state_, 0, STATE_NAME.Length() - 1, first, last, true);
    };
    DrawDebugLabel(g, dx, dy, text, Graphics::GetColorOfRGB(shade(120, 240), shade(200, 160), shade(150, 240)));
}

void Character2::Draw_actInfo(Graphics& g, int dx, int dy) {
    const auto& color = ACTINFO_COLOR[actInfo_];
    DrawDebugLabel(g, dx, dy, ACTINFO_NAME[actInfo_], Graphics::GetColorOfRGB(color[0], color[1], color[2]));
}
