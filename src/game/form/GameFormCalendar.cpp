// The game clock, and what falls due when a week, a month or a year turns.
#include <system_error>

#include "framework/app/Dialog.h"
#include "framework/compat/Exception.h"
#include "framework/compat/JSystem.h"
#include "framework/io/RecordStore.h"
#include "framework/text/Language.h"
#include "framework/util/BitUtil.h"
#include "framework/util/NotPermitException.h"
#include "framework/util/Property.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/data/RankUpTerm.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubForm.h"
#include "game/village/RecordSearch.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using world::App;
using world::Village;

namespace {

// Months count from 0.
constexpr int MONTHS = 12;
constexpr int FOUNDING_MONTH = 3;  // a game begins in it, and the home tax and the ending come in it
constexpr int MEDAL_MONTH = 11;
constexpr int YEARS_TO_ENDING = AppData::ENDING_YEAR - 1;

constexpr int EVENTS_PER_SEASON = 3;  // and one more for each time that the town has grown
constexpr int QUEST_MONTHS = 3;
constexpr int QUEST_WEEKS = QUEST_MONTHS * AppData::ONE_DAY_WEEK;
constexpr int BOSS_POPULARITY = -10;

// At this rank the player is told to build, while there are fewer shops than this share of the known kinds.
constexpr int BUILD_HINT_RANK = 3;
constexpr int BUILD_HINT_PERCENT = 150;

struct Date {
    int year;
    int month;
    int week;
};

Date Today() {
    const Array<int>& save = App().save_->ints;
    return {save[AppData::SAVEI_YEAR], save[AppData::SAVEI_MONTH], save[AppData::SAVEI_WEEK]};
}

// Carries full weeks of the clock into the date.
void CarryTime(const Array<int>& save) {
    while (save[AppData::SAVEI_TIME] >= AppData::WEEK_SECOND) {
        save[AppData::SAVEI_TIME] -= AppData::WEEK_SECOND;
        if (++save[AppData::SAVEI_WEEK] < AppData::ONE_DAY_WEEK) continue;
        save[AppData::SAVEI_WEEK] = 0;
        if (++save[AppData::SAVEI_MONTH] < MONTHS) continue;
        save[AppData::SAVEI_MONTH] = 0;
        ++save[AppData::SAVEI_YEAR];
    }
}

bool OwnsHome(const CharacterData& adventurer) {
    return adventurer.myHouse_[CharacterData::MHP_STATE] == CharacterData::MYHOME_STATE_HAVE;
}

void TurnYear() {
    UserData& udat = Village();
    udat.RotateTestPlayParam();
    for (const Ref<CharacterData>& adventurer : App().characterData_) adventurer->ResetYearRecord();
    for (const Ref<Tenant>& tenant : udat.tenantList_) tenant->RecordReset();
    udat.RecordReset();
}

// Play goes on afterwards.
void ReachEnding() {
    AppData& apdat = App();
    apdat.ExecEvent(AppData::EVENT_ED_1, Concat(YEARS_TO_ENDING));
    apdat.Push(New<SubForm>(SubForm::TYPE_CLEARPOINT));
    apdat.save_->ints[AppData::SAVEI_ENDING] = 1;
    apdat.sysSave_->ints[AppData::SYSSAVEI_OPEN_HIGHSPEED] = 1;
    Village().SetContinueGameData();
}

void OfferRankUp() {
    if (!RankUpTerm::ChRankUpTerm(Village().nowRank_)) return;
    App().ExecEvent(AppData::EVENT_RANKUP_ACHIEVE);
    App().Push(New<SubForm>(SubForm::TYPE_AS_RANKUP_TOWN));
}

void CountAdventurerMonths() {
    const auto countDown = [](int& months) {
        if (months >= 1) --months;
    };
    for (const Ref<CharacterData>& adventurer : Select(App().characterData_, IsFound)) {
        countDown(adventurer->comeBackMonth_);
        adventurer->townOutMonth_ = world::FindAdventurer(adventurer->id_) ? 0 : adventurer->townOutMonth_ + 1;
        for (int& months : adventurer->equipDataIdMonth_) countDown(months);
    }
}

void TurnSeason() {
    Village().asEventNumSeason_ = UserData::townAddressIndex + EVENTS_PER_SEASON;
    for (const Ref<AsEventData>& event : App().asEventData_) {
        event->flag_ = BitUtil::Off(event->flag_, AsEventData::FLAG_ACT);
    }
}

// A share of what the resident won from monsters, rounded down to tens.
int HomeTax(const CharacterData& resident) {
    const bool paysMore = resident.GetJob()->jobBonusType_ == JobData::JBTYPE_MYHOME;
    const int percent = paysMore ? CharacterData::TAXRATE_JBONUS : CharacterData::TAXRATE_NORMAL;
    return resident.monsterMoney_ * percent / 1000 * 10;
}

void AssessHomeTax() {
    AppData& apdat = App();
    const auto residents = Select(Select(apdat.characterData_, IsFound), OwnsHome);
    if (residents.IsEmpty()) return;
    for (const Ref<CharacterData>& resident : residents) resident->taxMoney_ = HomeTax(*resident);
    const int total = UserData::GetMyHomeTax();
    apdat.ExecEvent(AppData::EVENT_MYHOME_TAX1);
    apdat.Push(New<SubForm>(SubForm::TYPE_MYHOME_TAX));
    apdat.ExecEvent(AppData::EVENT_MYHOME_TAX2, AppData::CommaSeparate(total));
}

void TurnMonth(int year, int month) {
    AppData& apdat = App();
    UserData& udat = Village();
    JSystem::Gc();
    if (year == YEARS_TO_ENDING && month == FOUNDING_MONTH) ReachEnding();
    if (month == MEDAL_MONTH) apdat.ExecEvent(AppData::EVENT_MEDAL_CENEMONY);
    udat.monthCnt_ = 0;
    for (const Ref<MonsterData>& monster : apdat.monsterData_) monster->dieCnt_month_ = 0;
    OfferRankUp();
    CountAdventurerMonths();
    if (month % 3 == 1 && udat.ChEventFlg(UserData::EVENTFLG_SHOP)) udat.StockShopItem();
    if (month % 3 == 2) TurnSeason();
    TenantData::UpdateTownPopular();
    for (const Ref<Tenant>& tenant : udat.tenantList_) ++tenant->strenBonusData[Tenant::TSTRENBONUS_MONTH];
    if (year >= 1 && month == FOUNDING_MONTH) AssessHomeTax();
    if (CountOf(apdat.characterData_, OwnsHome) == apdat.characterData_.Length()) {
        world::ExecEventOnce(AppData::EVENT_NEWS_ALL_MYHOME);
    }
    udat.RefreshMonthDieMData();
}

// However many bosses are about, the village suffers from one.
void WarnOfBoss() {
    const auto isBoss = [](const Quest& quest) { return quest.GetQuestData()->Check(QuestData::FLAG_QUEST_BOSS); };
    const Ref<Quest> quest = FindFirst(App().quests_, isBoss);
    if (!quest) return;
    // The face names the boss in Japanese; the English names it in words too.
    const int boss = quest->GetQuestData()->monster_bossData_;
    App().AddPopuupMessageBossExist(UserData::PUPID_BOSS_EXIST, App().monsterData_[boss]->name_, {boss});
    Village().AddTownPopularPoint(BOSS_POPULARITY, true, UserData::TPPID_BOSSQUEST);
}

void HintAtBuilding() {
    AppData& apdat = App();
    if (apdat.CheckAlreadyEvent(AppData::EVENT_LET_BUILDTENANT) || Village().nowRank_ != BUILD_HINT_RANK) return;
    const auto isShop = [](const Tenant& tenant) { return tenant.GetTenantData()->type_ == TenantData::TYPE_TENANT; };
    const int kinds = CountOf(apdat.tenantData_, IsFound);
    const int shops = CountOf(Village().tenantList_, isShop);
    if (kinds == 0 || shops * 100 / kinds >= BUILD_HINT_PERCENT) return;
    apdat.ExecEvent(AppData::EVENT_LET_BUILDTENANT, Concat(apdat.save_->strs[AppData::SAVES_NAME], u'\t', shops));
}

// The device's own dialog has room for the record's path, which the player may want to look at.
void TellOfFailedAutomaticSave(AppData& apdat, const std::exception& e) {
    const String text = apdat.NoteSaveFailure(u"自動セーブに失敗しました【<0>】", e);
    const int record = AppData::GameRecordOf(AppData::currentSaveSlot_, true);
    Dialog dialog(Dialog::TYPE_INFO, Language::LT(u"セーブデータ"));
    dialog.SetShownText(Concat(text, u"\n",
                               RecordStore::GetLocation(RecordStore::GetFileName(AppData::RS_SYSTEM, record)), u"\n",
                               Language::LT(u"ゲームは続きます。次の週にもう一度セーブします。")));
    dialog.Show();
}

}  // namespace

void GameForm::ProgressTime(int add, int /*frameCount*/) {
    const Date before = Today();
    const Array<int> save = App().save_->ints;
    save[AppData::SAVEI_TIME_OLD] = save[AppData::SAVEI_TIME];
    // The automatic save lies just short of the turn, so a game loaded from it goes through the whole turn.
    if (save[AppData::SAVEI_TIME] + add >= AppData::WEEK_SECOND) SaveAutomatically();
    save[AppData::SAVEI_TIME] += add;
    ++Village().monthCnt_;
    CarryTime(save);

    const Date now = Today();
    if (now.year != before.year) TurnYear();
    if (now.month != before.month) TurnMonth(now.year, now.month);
    if (now.week != before.week) TurnWeek(now.week);
}

bool GameForm::SaveOrTell(AppData& apdat, bool automatic) {
    try {
        apdat.SaveGame(automatic);
        return true;
    } catch (const std::system_error& e) {
        TellOfFailedAutomaticSave(apdat, e);
    } catch (const NotPermitException& e) {
        TellOfFailedAutomaticSave(apdat, e);
    } catch (const IOException& e) {  // a damaged record in the slot that the disk would not let be kept aside
        TellOfFailedAutomaticSave(apdat, e);
    }
    return false;
}

// The player plays on after a refused save, and the next week tries again.
void GameForm::SaveAutomatically() {
    SaveOrTell(App(), true);
}

void GameForm::TurnWeek(int week) {
    JSystem::Gc();
    Village().Update_residentFlg(true);
    if (Village().selectQuest_) CountQuestWeek();
    if (week == 2) WarnOfBoss();
    if (week == 1 || week == 3) AddQuest();
    if (week == 3) HintAtBuilding();
}

// When the time is up, the party asks for its fee again. Update reads the player's answer.
void GameForm::CountQuestWeek() {
    AppData& apdat = App();
    UserData& udat = Village();
    const int weeksLeft = QUEST_WEEKS - ++udat.questActWeekNum_;
    if (weeksLeft == AppData::ONE_DAY_WEEK) apdat.AddPopupMessage(UserData::PUPID_QUEST_REST_1MONTH);
    if (weeksLeft > 0) return;

    int fee = 0;
    for (const int id : udat.joinQuestList_) {
        apdat.characterData_[id]->SetQuestJoinCost();
        fee += apdat.characterData_[id]->questJoinCost_;
    }
    apdat.ExecEvent(AppData::EVENT_QUEST_CONTINUE, Concat(QUEST_MONTHS));
    subForm_ = New<SubForm>(SubForm::TYPE_QUEST_CONTINUE);
    subForm_->value1_ = fee;
    subForm_->quest_ = udat.selectQuest_;
    subForm_->questData_ = udat.selectQuest_->GetQuestData();
    apdat.Push(subForm_);
}
