/*
 * Reads a village event from its table line, keeps its state for one game and applies its effect
 * to an adventurer. Load fills the fixed columns and init_flag_, from which Init restores flag_
 * for a new game. A save holds just the changing fields, so the table must supply the rest.
 */
#include "game/data/AsEventData.h"

#include <algorithm>

#include "framework/util/StreamUtil.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/RecordLine.h"

namespace {

// The happier an adventurer is already, the less an event adds: all of it up to 15, half from 55.
float NicoNicoRate(int niconico) {
    // At 35 the rate is 1 - 20 * 0.5 / 40 = 0.75.
    return 1.0f - (std::clamp(niconico, 15, 55) - 15) * 0.5f / 40;
}

}  // namespace

void AsEventData::Load(const String& src) {
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = line.NextText();
    icon_ = line.NextInt();
    type_ = line.NextInt();
    efType_ = line.NextInt();
    efDetail_ = line.NextInt();
    price_ = line.NextInt();
    efValue_ = line.NextInt();
    townRank_ = line.NextInt();
    explain_ = line.NextText();
    explain2_ = line.NextText();
    flag_ = init_flag_ = line.NextInt();
}

void AsEventData::NewGame() {
    Init();
    // Set directly and not through EnterState, so new_ stays false for an event known from the
    // start.
    if (Check(FLAG_INIT)) state_ = STATE_FINDED;
}

void AsEventData::Init() {
    ResetState();
    flag_ = init_flag_;
    actNum_ = 0;
}

void AsEventData::Serialize(OutputStream& os) const {
    StreamUtil::WriteInt(os, flag_);
    WriteState(os);
    StreamUtil::WriteInt(os, actNum_);
}

void AsEventData::Deserialize(InputStream& stream) {
    flag_ = StreamUtil::ReadInt(stream);
    ReadState(stream);
    actNum_ = StreamUtil::ReadInt(stream);
}

void AsEventData::SetAsEventParam(const Ref<CharacterData>& charaData) const {
    if (efType_ == EFTYPE_PARAM) {
        charaData->asEventOldParam_ = charaData->baseParam_[efDetail_];
        // An efValue_ of 10 at a job rate of 150 adds 15. AddTUseValue changes tenantAddParam_
        // alone, hence the recomputation after it.
        charaData->AddTUseValue(efDetail_, efValue_ * charaData->GetJob()->bp_xlsRate_[efDetail_] / 100);
        charaData->UpdateBattleParam();
    } else if (efType_ == EFTYPE_NICONICO) {
        charaData->asEventOldParam_ = charaData->niconicoValue_;
        charaData->AddNicoNico(ToInt(NicoNicoRate(charaData->niconicoValue_) * efValue_));
    }
}
