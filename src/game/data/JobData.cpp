/*
 * Reads the job records and counts how many found adventurers hold a job of each bonus type. The
 * count is one static table that goes stale when a job or an adventurer's state changes, so
 * TenantData recounts before it reads it.
 */
#include "game/data/JobData.h"

#include "game/data/CharacterData.h"
#include "game/data/RecordLine.h"
#include "game/main/AppData.h"

void JobData::Load(const String& src) {
    // Each read takes the next cell, so these lines must keep the column order.
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = line.NextText();
    older_ = line.NextInt();
    imgId_ = line.NextInts<2>();
    genderType_ = line.NextInt();
    battleType_ = line.NextInt();
    presentType_ = line.NextInt();
    jobBonusType_ = line.NextInt();
    bp_xlsMax_ = line.NextList();
    bp_xlsRate_ = line.NextList();
    salary_ = line.NextInts<2>();
    tenantUseDifficult_ = line.NextInts<2>();
    jobChangeCost_ = line.NextInt();
    jobChangeMedalNum_ = line.NextInt();
    presentItemType_ = line.NextList();
    masterBonusType_ = line.NextInt();
    masterBonusValue_ = line.NextInt();
    lvUpDifficult_ = line.NextInt();
    lvUpBPRoot_ = line.NextInt();
    jobBonusExplain_ = line.NextText();
    flag_ = line.NextInt();
}

void JobData::NewGame() {
    Init();
    if (Check(FLAG_INIT)) state_ = STATE_FINDED;
}

int JobData::GetImgId(const Ref<CharacterData>& charaData) const {
    return imgId_[charaData->gender_];
}

void JobData::CalJobBonusTypeNum() {
    jbTypeNum.Fill(0);
    // The facilities are loaded before the adventurers.
    if (!apdat_->characterData_) return;
    for (const Ref<CharacterData>& chara : apdat_->characterData_) {
        // jobBonusType_ is an unchecked index here and must lie from 0 to JBTYPE_MAX - 1.
        if (chara->state_ != STATE_UNFINDED) ++jbTypeNum[chara->GetJob()->jobBonusType_];
    }
}
