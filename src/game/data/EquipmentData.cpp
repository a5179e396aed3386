/*
 * Carries the discovery state and the owned count of a piece of equipment through a new game, a
 * first discovery and the save file. A save is read in the order in which it was written, so both
 * sides have to change together.
 */
#include "game/data/EquipmentData.h"

#include "framework/util/StreamUtil.h"
#include "game/data/RecordLine.h"

void EquipmentData::Init() {
    ResetState();
    haveNum_ = 0;
}

void EquipmentData::Serialize(OutputStream& os) const {
    WriteState(os);
    StreamUtil::WriteShort(os, haveNum_);
}

void EquipmentData::Deserialize(InputStream& stream) {
    ReadState(stream);
    haveNum_ = StreamUtil::ReadShort(stream);
}

void EquipmentData::NewGame() {
    Init();
    if (!Check(FLAG_INIT)) return;
    ChangeState(STATE_FINDED);
    // Starting pieces are found at once, so the mark that ChangeState sets for a discovery is
    // taken off again.
    new_ = false;
}

void EquipmentData::ChangeState(int state) {
    if (IsFirstDiscovery(state)) {
        new_ = true;
        haveNum_ = 1;
        AnnounceDiscovery();
    }
    state_ = state;
}

void EquipmentData::LoadSharedColumns(RecordLine& line) {
    price_ = line.NextInt();
    eq_param_ = line.NextInts<EQP_MAX>();
    presentType_ = line.NextInt();
    older_ = line.NextInt();
    flag_ = line.NextInt();
}
