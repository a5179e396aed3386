// What the village does for its adventurers: medals, presents and homes.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/TenantData.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "game/world/Tenant.h"

namespace {

// Raises an adventurer's satisfaction and effort, scores presents, and decides whether resident
// plots are on offer. The present methods form a chain: a score from ranks, job or liking goes
// into the gain and message methods, and SetMedalParam applies gains to the record and to the
// village's popularity. Update_residentFlg works out the offer afresh on each call from the
// adventurers' records, then lets new wishes be voiced and reminders be counted in
// residentWeekCnt_. Everything reaches the shared game data through apdat_.
constexpr int RESIDENT_REMINDER_WEEKS = 8;

bool WishesForHome(const CharacterData& adventurer) {
    return IsFound(adventurer) && adventurer.myHouse_[CharacterData::MHP_STATE] == CharacterData::MYHOME_STATE_YET &&
           !adventurer.Check(CharacterData::FLAG_JOINQUEST) && adventurer.niconicoValue_ >= adventurer.needMyHomeHeart_;
}

// The flag sits on the kind of tenant, not on a built one, so one switch covers the whole village.
void OfferResidentPlots(bool offered) {
    for (const Ref<TenantData>& kind : UserData::apdat_->tenantData_) {
        if (kind->type_ == TenantData::TYPE_RESIDENT) kind->isResident_ = offered;
    }
}

void VoiceHomeWish(UserData& village, CharacterData& adventurer, bool popUp) {
    AppData& game = *UserData::apdat_;
    // Set before the script runs. Update_residentFlg tests this flag, so an adventurer voices the
    // wish once, even when popUp is false.
    adventurer.flag_ |= CharacterData::FLAG_FIRST_HOPEMYHOME;
    game.ExecuteScript(adventurer.execsScriptHope_, true, std::nullopt, nullptr, 0, SubForm::TALK_TYPE_CHARA,
                       adventurer.id_);
    if (popUp && !game.ChExistPopup(UserData::PUPID_RESIDENT_UP)) {
        game.AddPopupMessage(UserData::PUPID_RESIDENT_UP);
        // The reminder count starts over with this message, so the two don't follow close on each
        // other.
        village.residentWeekCnt_ = 0;
    }
}

void RemindOfHomeWishes(UserData& village) {
    AppData& game = *UserData::apdat_;
    // The first call here only runs the introductory event; counting starts with a later call.
    if (!game.CheckAlreadyEvent(AppData::EVENT_FIRST_RESIDENT)) {
        game.ExecEvent(AppData::EVENT_FIRST_RESIDENT);
        return;
    }
    const auto isPlot = [](const Tenant& tenant) { return tenant.GetTenantData()->type_ == TenantData::TYPE_RESIDENT; };
    // One resident plot anywhere is enough to stop the reminders. The count then stays where it
    // was.
    if (AnyOf(village.tenantList_, isPlot)) return;

    if (!game.CheckAlreadyEvent(AppData::EVENT_TENANTRESIDENT_NONE)) game.ExecEvent(AppData::EVENT_TENANTRESIDENT_NONE);
    // This counts calls, so it measures weeks only if the caller comes once a week with popUp set.
    // The eighth counted call posts the message and starts again from 0.
    if (++village.residentWeekCnt_ >= RESIDENT_REMINDER_WEEKS) {
        village.residentWeekCnt_ = 0;
        game.AddPopupMessage(UserData::PUPID_BUILD_RESIDENT);
    }
}

}  // namespace

Ref<SubForm> UserData::SetMedalParam(const Ref<CharacterData>& charaData, int up_niconico, int up_putup,
                                     bool medalCelemony) {
    const FixedArray<int, 2> before = {charaData->niconicoValue_, charaData->putUp_};
    // With a cap of 100, a value of 95 and a gain of 10 end at 100, and the adventurer's real gain
    // is 5.
    const FixedArray<int, 2> after = {std::min(before[M_NICONICO] + up_niconico, CharacterData::NICONICO_MAX),
                                      std::min(before[M_PUTUP] + up_putup, CharacterData::PUTUP_MAX)};
    // The third row keeps the gains as asked for, not as capped, so before plus gain can exceed
    // after.
    medalParam = {before, after, {up_niconico, up_putup}};
    charaData->AddNicoNico(after[M_NICONICO] - before[M_NICONICO]);
    charaData->putUp_ = after[M_PUTUP];
    if (medalCelemony) ++charaData->medalNum_;

    // The village gains the whole amount, even from one who could be no happier.
    GetInstance().StockTownPopularPoint(up_niconico);
    apdat_->ExecEvent(AppData::EVENT_TOWNPULAR_STOCK);

    // A bonus window is due only when effort enters a new group of ten: 18 to 23 goes from 1 to 2
    // and opens it, 21 to 28 stays at 2 and returns null.
    if (after[M_PUTUP] / 10 <= before[M_PUTUP] / 10) return nullptr;
    const Ref<SubForm> window = New<SubForm>(SubForm::TYPE_CHARA_PUTUP_BONUS);
    CharacterData::SetCharaPutUpParam(charaData, before[M_PUTUP], after[M_PUTUP]);
    window->value1_ = before[M_PUTUP];
    window->value2_ = after[M_PUTUP];
    return window;
}

int UserData::GetUpParamEva(int nowRank, int nextRank, int jobType, int objType) {
    const int upgrade = GameUtil::RateConvert(nextRank - nowRank, 0, 3, 0, 100, true);
    // A step of three ranks scores 100; with a table entry of 50 that makes 100 * 0.8 + 50 * 0.2 =
    // 90.
    return ToInt(upgrade * w_upRank + EVA_OBJTYPE[jobType][objType] * w_type);
}

int UserData::GetUpParamEva_Item(int combi, int itemRank) {
    const int liking = GameUtil::RateConvert(combi, 0, 2, 0, 100, true);
    const int rarity = GameUtil::RateConvert(itemRank, 1, 9, 0, 100, true);
    return ToInt(liking * w_combi + rarity * w_itemRank);
}

FixedArray<int, 2> UserData::GetUpParamutUpAndNicoNico(int eva) {
    // The second gain starts later than the first: a score of 20 still gives 0 there, while 100
    // gives 9 and 6.
    return {GameUtil::RateConvert(eva, 0, 100, 2, 9, true), GameUtil::RateConvert(eva, 20, 100, 0, 6, true)};
}

String UserData::GetUpParamMsg(int eva) {
    const auto& lines = PRESENET_MSG[GetUpParamIndex(eva)];
    return lines[GameUtil::Random(lines.Length())];
}

// Picks the row of PRESENET_MSG: 24 gives 0, 25 to 69 give 1, and 70 upward gives 2.
int UserData::GetUpParamIndex(int eva) {
    if (eva < 25) return 0;
    return eva < 70 ? 1 : 2;
}

void UserData::Update_residentFlg(bool popUp) {
    // Withdrawn first, so the offer ends by itself once nobody wishes for a home any longer.
    OfferResidentPlots(false);
    bool wish = false;
    for (const Ref<CharacterData>& adventurer : apdat_->characterData_) {
        if (!WishesForHome(*adventurer)) continue;
        wish = true;
        // The loop doesn't stop at the first wish, because each adventurer with a new one has to
        // voice it.
        if (!adventurer->Check(CharacterData::FLAG_FIRST_HOPEMYHOME)) VoiceHomeWish(*this, *adventurer, popUp);
    }
    if (!wish) return;
    OfferResidentPlots(true);
    if (popUp) RemindOfHomeWishes(*this);
}

Ref<Character2> UserData::GetCharaInTownFromCharaInfoWindow(const Ref<CharacterData>& charaData) {
    return FindFirst(apdat_->humans_,
                     [&](const Character2& human) { return human.GetCharacterData()->id_ == charaData->id_; });
}
