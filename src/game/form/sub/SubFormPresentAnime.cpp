// The president hands a present over, and the adventurer shows what they think of it.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/WeaponData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/world/GameUtil.h"
#include "game/world/WorldAccess.h"

namespace {

// Plays a timed scene in which the president tosses a parcel to an adventurer, a gift rises out of
// it and the adventurer replies. frame_ is the clock for both halves: Update_charaPresentAnime
// drives the healing and moves the clock on at a press, while Draw_charaPresentAnime works out
// poses and positions from it afresh. Before REACTION_BEGIN the gift is shown, from then on the
// reply. The gift is taken from the data pointers of the form, and charaData_ is the receiver.
enum { PHASE_GIVING, PHASE_CLOSABLE };

constexpr int OFFER_BEGIN = SubForm::PRESENT_ANIME_P1[0];
// Counted from OFFER_BEGIN, the parcel flies from frame 3 to 23 and the catching gesture lasts
// from 15 to 25, so the receiver's hands are out before it lands.
constexpr int TOSS_BEGIN = OFFER_BEGIN + 3;
constexpr int TOSS_FRAMES = 20;
constexpr int CATCH_BEGIN = OFFER_BEGIN + 15;
constexpr int GESTURE_FRAMES = 10;
constexpr int HANDED_OVER = SubForm::PRESENT_ANIME_P1[1];
// An early press jumps to HANDED_OVER, which lies five frames before this, so the first frame of
// the unwrapping still gets played.
constexpr int UNWRAP_BEGIN = HANDED_OVER + 5;
constexpr int REACTION_BEGIN = SubForm::PRESENT_ANIME[0];
constexpr int HEALING_END = REACTION_BEGIN + 40;
constexpr int COUNT_BEGIN = SubForm::PRESENT_ANIME[1];
constexpr int COUNT_END = COUNT_BEGIN + SubForm::MC_ANIME_TIME3[3];

struct Gift {
    String name;
    int iconMode;
    int icon;
};

Gift GiftOf(const SubForm& form) {
    // The first pointer set wins, in this order. The accessory is the fallback and is not tested,
    // so the form must carry one of the four.
    if (form.itemData_) return {form.itemData_->name_, SubForm::ICON_ITEM_BACK, form.itemData_->icon_};
    if (form.weaponData_) return {form.weaponData_->name_, SubForm::ICON_WEAPON, form.weaponData_->icon_};
    if (form.armourData_) return {form.armourData_->name_, SubForm::ICON_ARMOUR, form.armourData_->icon_};
    return {form.accessoryData_->name_, SubForm::ICON_ACCESSORY, form.accessoryData_->icon_};
}

bool Heals(const SubForm& form) {
    // Equipment never heals. A true result also means that itemData_ is set, which UpdateHealing
    // relies on.
    return form.itemData_ && form.itemData_->recoverValue_ > 0;
}

// The world stands still under a window, so the agent's health bar is moved from here.
void UpdateHealing(const SubForm& form) {
    // The receiver may have no agent in the world, and then there is no bar to move.
    const Ref<Character2> agent = world::FindAdventurer(form.charaData_->id_);
    if (!agent) return;
    // Holds for a single value of the clock, so the bar is started once and merely advanced in the
    // frames after.
    if (form.frame_ == REACTION_BEGIN) {
        // For an agent who is down with no rescuer, the down counter is set to DOWN_TIME and the
        // health to zero before the bar starts. StartPowerBar must come last, so that it works on
        // the agent in this state.
        if (agent->seb_ == Character2::SEB_H_DOWN && !agent->rescueChara_) {
            agent->stateCnt_ = Character2::DOWN_TIME;
            agent->SetHp(0);
            agent->ChangeMoveState(agent->state_);
        }
        agent->StartPowerBar(form.itemData_->recoverValue_);
    }
    agent->Update_powerBar();
}

void DrawGiverAndReceiver(const SubForm& form, Graphics& g) {
    const int frame = form.frame_;
    const auto gesturing = [frame](int begin) { return frame >= begin && frame < begin + GESTURE_FRAMES; };
    SubForm::Draw_spChara(g, 134, 139, SubForm::SPCHARA_ID_PRESIDENT,
                          gesturing(OFFER_BEGIN) ? SubForm::SPCHARA_SEB_PASS : SubForm::SPCHARA_SEB_TATI, 1, frame);
    const Stance stance = {gesturing(CATCH_BEGIN) ? Character2::SEB_H_BUY : Character2::SEB_H_WALK};
    DrawFigure(g, 106, 139, form.charaData_, stance, panel::FACE_RIGHT, frame);
}

void DrawParcel(Graphics& g, int frame) {
    // Clamping lets one formula serve before, during and after the flight: x goes from 126 to 114
    // and is 120 when flown is 10. The height counts only in flight, so the parcel rests at 137 on
    // both sides of the arc.
    const int flown = std::clamp(frame - TOSS_BEGIN, 0, TOSS_FRAMES);
    const bool flying = frame >= TOSS_BEGIN && flown < TOSS_FRAMES;
    const int height = flying ? ToInt(GameUtil::GetParabolaPos(6, TOSS_FRAMES, flown)) : 0;
    DrawCommonFrame(g, 126 - 12 * flown / TOSS_FRAMES, 137 - height, AppData::RESCOM_SEB_PRESENET00,
                    AppData::RESCOM_IMG_PRESENET00, frame < UNWRAP_BEGIN ? 0 : 1);
}

void DrawRisingGift(Graphics& g, const Gift& gift, int frame) {
    constexpr int SPARKLE_FRAMES = 9;
    const int risen = frame - UNWRAP_BEGIN;
    if (risen < 0) return;
    // The gift climbs from 117 to 92 in 15 frames. The sparkle follows the same y for the first
    // nine, showing each of its pictures 0, 1 and 2 for three frames.
    const int y = GameUtil::RateConvert(risen, 0, 15, 117, 92, true);
    SubForm::Draw_icon(g, gift.iconMode == SubForm::ICON_ITEM_BACK ? 106 : 105, y, gift.iconMode, gift.icon);
    if (risen < SPARKLE_FRAMES) {
        panel::DrawEffectSeb(g, 114, y, AppData::RESEFFECT_SEB_DROPITEM, AppData::RESEFFECT_IMG_DROPITEM, risen / 3);
    }
    // Played from the drawing code, so it depends on this exact frame being drawn. No jump in
    // Update_charaPresentAnime may pass over it.
    if (risen == 0) AppData::GetInstance().PlaySe(AppData::RESSOUND_SND_SE_KIRAN1);
}

String Reply(const SubForm& form) {
    // Healing comes first: an item that heals gives this reply whatever its type3_ is.
    if (Heals(form)) return u"HP回復!";
    if (!form.itemData_ || form.itemData_->type3_ != ItemData::PRESENTTYPE_MAGICLEARN) return form.presentMsg_;
    return MyFormBase::LT(u"<0>習得", ItemData::MAGIC_NAME[form.itemData_->magicIndex_]);
}

// A face for each of the three reactions; only a pleased one bobs.
void DrawMood(Graphics& g, int score, int frame) {
    constexpr FixedArray FACES = {1, 0, 2};
    const int reaction = UserData::GetUpParamIndex(score);
    // The offset is 0 for four frames and 1 for the next four. At frame 13, 13 % 8 is 5 and 5 / 4
    // is 1, so the face is drawn at 156.
    const int bob = reaction == 0 ? 0 : frame % 8 / 4;
    DrawCommonFrame(g, 63, 157 - bob, AppData::RESCOM_SEB_ICON_NICO00, AppData::RESCOM_IMG_ICON_NICO00,
                    FACES[reaction]);
}

void DrawReaction(const SubForm& form, Graphics& g) {
    DrawMentalGains(form, g, SubForm::PRESENT_ANIME);
    // The health bar takes the place of the balloon for the first 40 frames of the reaction. A
    // healing item's reply therefore appears only from HEALING_END on.
    if (Heals(form) && form.frame_ < HEALING_END) {
        UserData::Draw_charaPowerBarToSubForm(g, 106, 139, form.itemData_, world::FindAdventurer(form.charaData_->id_),
                                              true, form.frame_);
    } else {
        form.apdat_->Draw_fukidashi(g, Reply(form), 108, 90);
    }
    DrawMood(g, form.presentEva_, form.frame_);
}

}  // namespace

bool SubForm::Update_charaPresentAnime() {
    // page_ is never set back here, so once the scene may be closed it stays closable.
    if (frame_ >= GameUtil::GetLast(MC_ANIME_TIME)) page_ = PHASE_CLOSABLE;
    if (Heals(*this) && frame_ >= REACTION_BEGIN) UpdateHealing(*this);
    if (!IsDecidePushed()) return true;
    // No press skips the unwrapping or the frame in which an item heals.
    if (frame_ < HANDED_OVER) frame_ = HANDED_OVER;
    else if (frame_ >= COUNT_BEGIN && frame_ < COUNT_END) frame_ = COUNT_END - 1;
    return frame_ >= COUNT_END && page_ == PHASE_CLOSABLE ? Pop() : true;
}

void SubForm::Draw_charaPresentAnime(Graphics& g) {
    DrawCeremonyHall(g, u"プレゼント");
    DrawGiverAndReceiver(*this, g);
    DrawParcel(g, frame_);
    if (frame_ < REACTION_BEGIN) {
        const Gift gift = GiftOf(*this);
        DrawRisingGift(g, gift, frame_);
        DrawCenteredLabel(g, LT(u"<0>", gift.name), 166);
        DrawCenteredLabel(g, u"をプレゼント", 186);
    } else {
        DrawReaction(*this, g);
    }
    AddTouchAnywhere();
}
