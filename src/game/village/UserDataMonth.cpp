// The monthly settlement, the states of its window, and the money records.
#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/data/TenantData.h"
#include "game/draw/ScreenText.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "game/world/Tenant.h"

namespace {

// Settles the village's month and steps its window from page to page. UpdateMonthWindow waits for
// a single tick near the month's end, then SetMWData counts the beaten monsters, pays salaries and
// upkeep, and sums the money records into monthDispData_, from which the pages are drawn. The town
// points won are paid out only when the window closes. Income and expense are booked by month and
// record id through RecordAddMoney and RecordSubMoney, and the log of beaten monsters that
// supplies the faces is filled by RegistMonthDieMData.
int CurrentMonth() {
    return UserData::apdat_->save_->ints[AppData::SAVEI_MONTH];
}

// The decide key ends a page at once.
bool AdvancePage(UserData& village, ArrayView<int> timing) {
    // The last entry of the timing table is the page's length. The key lifts the count to that
    // length, and the increment below then passes the test in the same tick.
    const int length = GameUtil::GetLast(timing);
    if (village.canvas_->CheckKeyRepeat(Canvas::KEY_SELECT)) village.monthWindowStateCnt_ = length;
    return ++village.monthWindowStateCnt_ >= length;
}

void CloseMonthWindow(UserData& village) {
    village.ChangeMWState(UserData::MWSTATE_NOTDISP);
    // The points are read from the settled figures, which stay in place after the state changes; a
    // month with none skips the call.
    const int points = village.monthDispData_[UserData::MDISP_MPOINT];
    if (points > 0) village.AddTownPoint(points);
}

void CountBeatenMonsters(UserData& village) {
    for (const Ref<MonsterData>& kind : UserData::apdat_->monsterData_) {
        // Both figures are added to, so they must be zero on entry. Three kills worth 2 points and
        // one worth 5 make 4 monsters and 11 points.
        village.monthDispData_[UserData::MDISP_MNUM] += kind->dieCnt_month_;
        village.monthDispData_[UserData::MDISP_MPOINT] += kind->townPoint_ * kind->dieCnt_month_;
    }
    // The smallest of the three limits applies: the slots, the logged ids and the kills counted.
    const int shown = std::min({village.monthDieDatasDisp.Length(), village.monthDieDatas.Size(),
                                village.monthDispData_[UserData::MDISP_MNUM]});
    // The -1 marks an empty slot, and the window stops drawing faces at the first one.
    village.monthDieDatasDisp.Fill(-1);
    for (int i = 0; i < shown; ++i) village.monthDieDatasDisp[i] = village.monthDieDatas[i];
}

int PaySalaries(AppData& game) {
    int total = 0;
    for (const Ref<Character2>& human : game.humans_) total += human->GetCharacterData()->GetSalary();
    game.SubMoney(total, UserData::RECORD_ID_CHARA);
    return total;
}

int PayUpkeep(AppData& game, const Vector<Ref<Tenant>>& tenants) {
    int total = 0;
    for (const Ref<Tenant>& tenant : tenants) {
        const int upkeep = tenant->GetTenantData()->GetTenantParam(TenantData::TP_UPKEEP);
        // Each facility notes its own share here, while the village is charged once below with the
        // whole sum.
        tenant->RecordSubMoney(upkeep);
        total += upkeep;
    }
    game.SubMoney(total, UserData::RECORD_ID_TENANT);
    return total;
}

void DrawUpBalance(UserData& village) {
    auto& figures = village.monthDispData_;
    // Only the ids in RECORD_MONTH_ID enter the balance; money booked under another id is left out
    // of the figures on the card.
    for (const int recordId : UserData::RECORD_MONTH_ID) {
        const auto& record = village.records_[CurrentMonth()][recordId];
        figures[UserData::MDISP_ADD] += record[UserData::RECORD_INCOME];
        figures[UserData::MDISP_SUB] += record[UserData::RECORD_EXPENSE];
    }
    figures[UserData::MDISP_SUM] = figures[UserData::MDISP_ADD] - figures[UserData::MDISP_SUB];
    village.monthSellTop = std::max(village.monthSellTop, figures[UserData::MDISP_ADD]);
}

// The first positive figure is a best, but not yet a record broken.
void NoteBests(UserData& village) {
    for (int i = 0; i < UserData::MDISP_END; ++i) {
        int& best = village.monthDispDataHigh_[i];
        // The flag is set before the best is raised, or no figure could ever exceed it. With a
        // best of 500, a month of 700 is a record; a second 700 only equals it and is not.
        village.monthDispDataHighFlg_[i] = best > 0 && village.monthDispData_[i] > best;
        best = std::max(best, village.monthDispData_[i]);
    }
}

}  // namespace

// Left alone, the window closes three ticks before the month ends.
bool UserData::IsSettlementTick(int monthCnt) {
    // The test is for equality, so the month's count must pass through this very value. With 600
    // ticks in a month and 200 for the pages, the window would open at 397.
    return monthCnt == AppData::DAY_SECOND1 * 20 - 3 - GameUtil::GetLast(MWANIME_ALL);
}

void UserData::UpdateMonthWindow(int monthCnt) {
    switch (monthWindowState_) {
        case MWSTATE_NOTDISP:
            if (!IsSettlementTick(monthCnt)) break;
            ChangeMWState(MWSTATE_MONSTER);
            SetMWData();
            break;
        case MWSTATE_MONSTER:
            if (AdvancePage(*this, MWANIME_MONSTER)) ChangeMWState(MWSTATE_INCOME);
            break;
        case MWSTATE_INCOME:
            if (AdvancePage(*this, MWANIME_INCOME)) CloseMonthWindow(*this);
            break;
        case MWSTATE_NEXTSEASON:
            if (AdvancePage(*this, MWANIME_NEXTSEASON)) CloseMonthWindow(*this);
            break;
        default: break;
    }
}

void UserData::SetMWData() {
    // The counting below adds to these figures, so last month's must be cleared first.
    monthDispData_ = {};
    CountBeatenMonsters(*this);

    // Salaries and upkeep are paid under their record ids before DrawUpBalance reads the records.
    const int salaries = PaySalaries(*apdat_);
    const int upkeep = PayUpkeep(*apdat_, tenantList_);
    apdat_->AddPopupMessage(PUPID_KEEPCOST, ScreenText::YEN(u"Ｇ", salaries + upkeep));

    DrawUpBalance(*this);
    // The first adventurer appears on the page for a month without kills. With nobody in the
    // village the id stays 0.
    if (!apdat_->humans_.IsEmpty()) monthDispData_[MDISP_CHARADATAID] = apdat_->humans_[0]->GetCharacterData()->id_;
    // The bests come last, once every figure is final.
    NoteBests(*this);
}

void UserData::ChangeMWState(int state) {
    monthWindowState_ = state;
    // AdvancePage counts from here, so each page begins at zero.
    monthWindowStateCnt_ = 0;
}

void UserData::RecordAddMoney(int recordId, int value) {
    records_[CurrentMonth()][recordId][RECORD_INCOME] += value;
}

void UserData::RecordSubMoney(int recordId, int value) {
    // Expenses are added as positive amounts in a column of their own; the subtraction waits until
    // the balance is drawn up.
    records_[CurrentMonth()][recordId][RECORD_EXPENSE] += value;
}

void UserData::RecordReset() {
    records_ = {};
}

void UserData::RegistMonthDieMData(const Ref<MonsterData>& monsterData) {
    // One id is added per call, repeats included, so the same face can show several times.
    monthDieDatas.AddElement(monsterData->id_);
}

void UserData::RefreshMonthDieMData() {
    monthDieDatas.RemoveAllElements();
}

int UserData::GetMyHomeTax() {
    int total = 0;
    // Only adventurers already found who own a house count. The sum is returned, and no money
    // moves here.
    for (const Ref<CharacterData>& adventurer : Select(apdat_->characterData_, IsFound)) {
        if (adventurer->myHouse_[CharacterData::MHP_STATE] == CharacterData::MYHOME_STATE_HAVE)
            total += adventurer->taxMoney_;
    }
    return total;
}
