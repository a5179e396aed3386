// An adventurer's jobs, levels and experience.
#include <algorithm>

#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/draw/ScreenText.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

namespace {

// How much of `stock` has been counted in when the counter stands at `count`.
int CountedIn(int count, int stock) {
    return GameUtil::RateConvert(count, 0, CharacterData::STOCKEXP_CNTANIME, 0, stock, true);
}

}  // namespace

Ref<JobData> CharacterData::GetJob() const {
    return apdat_->jobData_[jobId_];
}

// The record and its human agents each hold the job, so both are written. The battle parameters
// are not rebuilt here and belong to the old job until the next update.
void CharacterData::SetJob(const Ref<CharacterData>& charaData, int jobId) {
    charaData->jobId_ = jobId;
    for (const Ref<Character2>& agent : apdat_->humans_) {
        if (agent->IsHuman() && agent->charaDataId_ == charaData->id_) agent->jobId_ = jobId;
    }
}

void CharacterData::SetLv(int lv) {
    lv_[jobId_] = lv;
    UpdateBattleParam();
}

bool CharacterData::LvUp() {
    if (GetLv() >= LV_MAX) return false;
    SetLv(GetLv() + 1);
    ExecEventOnce(AppData::EVENT_FIRST_LVUP);
    return true;
}

// Spends experience level by level and keeps the remainder: at level 2 and difficulty 1, an exp_
// of 80 pays 25 and then 44, reaches level 4 and leaves 11.
bool CharacterData::AddExp(int amount, bool /*addLvUpPopUp*/) {
    exp_ += amount;
    bool leveled = false;
    do {
        const int needed = GetNextLvUpExp(GetLv(), GetJob());
        if (exp_ < needed) break;
        exp_ -= needed;
        // Refused at LV_MAX, where experience can be spent with no level gained.
        if (LvUp()) leveled = true;
    } while (GetLv() != LV_MAX);
    return leveled;
}

int CharacterData::GetNextLvUpExp(int nowLv, const Ref<JobData>& jobData) {
    if (nowLv < LV_MIN) return 0;
    // The difficulty scales this from 1 to 6 times: level 2 takes 25 at difficulty 1 and 150 at
    // difficulty 5.
    const int easiest = nowLv * (3 * nowLv + 4) + 5;
    return GameUtil::RateConvert(jobData->lvUpDifficult_, 1, 5, easiest, 6 * easiest, true);
}

void CharacterData::StockExp(int wait, int exp) {
    const bool countingIn = stockExp_ > 0 && stockExpCnt_ >= 0 && stockExpCnt_ < STOCKEXP_CNTANIME;
    // The part already counted in has gone to exp_, so only the rest is merged: halfway through a
    // stock of 100, about 50 stay and join the new amount. During the wait nothing has been
    // counted, and the whole stock stays.
    if (countingIn) stockExp_ = std::max(0, stockExp_ - CountedIn(stockExpCnt_, stockExp_));
    stockExp_ += exp;
    stockExpCnt_ = -wait;
    stockExpLvUp_ = false;
}

void CharacterData::UpdateStockExp(const Ref<Character2>& chara) {
    if (stockExp_ == 0) return;
    if (++stockExpCnt_ < 0) return;

    // Taking the difference of two running totals makes the steps add up to the stock, whatever
    // each one rounds to.
    const int step = CountedIn(stockExpCnt_, stockExp_) - CountedIn(stockExpCnt_ - 1, stockExp_);
    if (AddExp(step, false)) {
        // The rest of the stock is dropped, which sets the pace of levelling.
        ClearStockExp();
        AnnounceLvUp(chara);
        if (GetLv() >= LV_MAX) AnnounceMastery();
    }
    if (stockExpCnt_ >= STOCKEXP_CNTANIME) ClearStockExp();
}

void CharacterData::ClearStockExp() {
    stockExp_ = 0;
    stockExpCnt_ = 0;
}

void CharacterData::AnnounceLvUp(const Ref<Character2>& chara) {
    // Fills jobAddEParam for the message, so it comes first. It compares with one level below, so
    // a step that gained two levels shows only the last.
    SetLvUpJobParam();
    apdat_->AddPopuupMessageLvUp(UserData::PUPID_LVUP, Concat(name_, u"\t", GetLv()), jobAddEParam, id_);
    stockExpLvUp_ = true;
    chara->AddEffectLvUp(0);
}

// Mastering a job opens it to every adventurer.
void CharacterData::AnnounceMastery() {
    const auto mastered = New<SubForm>(SubForm::TYPE_CHARA_LVMAX);
    mastered->charaData_ = RefOf(*this);
    apdat_->Push(mastered);

    const Ref<JobData> job = GetJob();
    // A job already found ends here, with the first window only.
    if (job->state_ != STATE_UNFINDED) return;
    job->ChangeState(STATE_FINDED);

    const auto gift = New<SubForm>(SubForm::TYPE_GET_OBJ_FROM_CHARA);
    gift->charaData_ = RefOf(*this);
    gift->getObjType_ = SubForm::ITEMGETTYPE_JOB;
    gift->getObjValue_ = job->id_;
    gift->getObjValue2_ = gender_;
    apdat_->Push(gift);

    ExecEventOnce(AppData::EVENT_FIRST_NEWJOB, name_);
    apdat_->AddPopupMessage(UserData::PUPID_GET_JOB, ScreenText::LT(job->name_));
}

int CharacterData::GetSalary() const {
    const Int2 salary = GetJob()->salary_;
    // Rounded down to tens: 347 gives 340.
    return GameUtil::RateConvert(GetLv(), LV_MIN, LV_MAX, salary[0], salary[1], true) / 10 * 10;
}
