/*
 * Gives the table records their shared singletons, discovery state and the opening of a save
 * entry, which WriteState and ReadState must handle in the same order and widths.
 */
#include "game/data/BaseData.h"

#include "framework/util/StreamUtil.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"

void BaseData::LinkSingletons() {
    apdat_ = &AppData::GetInstance();
    udat_ = &UserData::GetInstance();
}

void BaseData::ExecEventOnce(int eventId, const std::optional<String>& args) {
    if (!apdat_->CheckAlreadyEvent(eventId)) apdat_->ExecEvent(eventId, args);
}

void BaseData::EnterState(int state) {
    // Tested before state_ changes, since the test reads the old state; entering STATE_FINDED
    // again leaves new_ alone.
    if (IsFirstDiscovery(state)) new_ = true;
    state_ = state;
}

void BaseData::ResetState() {
    state_ = STATE_UNFINDED;
    new_ = false;
}

void BaseData::WriteState(OutputStream& os) const {
    StreamUtil::WriteShort(os, state_);
    StreamUtil::WriteBoolean(os, new_);
}

void BaseData::ReadState(InputStream& stream) {
    state_ = StreamUtil::ReadShort(stream);
    new_ = StreamUtil::ReadBoolean(stream);
}
