// An agent's record in the game save.
#include "game/agent/Character2.h"
#include "game/world/ListSteps.h"
#include "game/world/MAA.h"
#include "game/world/SaveFields.h"
#include "game/world/WorldAccess.h"

using namespace world;

namespace {

// The stored format, written once for saving and for loading. Shorts keep the low 16 bits of their fields.
template <class Archive, class Agent>
void Transfer(const Archive& file, Agent& a) {
    // The order of these calls is the format itself. No field carries a name or tag, so moving,
    // adding or dropping one shifts everything that is read after it. Writer and Reader must offer
    // the same methods, as this template calls both alike.
    file.Shorts(a.charaDataId_);
    file.Ints(a.uid_);
    file.Shorts(a.objType_, a.objSize_, a.bodyImg_, a.animeIndex_, a.direct_, a.seb_);
    file.Ints(a.sebCnt_);
    file.Commands(a.script_);
    file.Vectors(a.pos_, a.shadowPos_, a.goalPos_, a.goalPos2_, a.v_);
    // Going through pointers reaches the agent's own pairs, so that a Reader can assign to them;
    // copies would lose what was loaded.
    for (auto* pair : {&a.address_, &a.address2_, &a.screen_pos_, &a.old_screen_pos_}) {
        file.Shorts((*pair)[0], (*pair)[1]);
    }
    file.Bool(a.chargeMiss_);
    file.Shorts(a.chargeLoopNum_, a.chargeLoopMax_);
    file.Ints(a.flag_);
    file.Shorts(a.state_);
    file.Ints(a.stateCnt_, a.stateValue_);
    file.Shorts(a.moveState_, a.coliState_, a.coliBallState_);

    file.Route(a.routeData_);
    file.Shorts(a.routeIndex_);
    // No length is stored for this array, nor for useTenant_ and powerBar_ below, so their sizes
    // are part of the format. The script and the route do store a count.
    for (auto& count : a.cntUsePlace_) file.Shorts(count);
    file.Ints(a.lastUseTenantUID_);
    file.Shorts(a.cntUseTenant_, a.cntInTownWalk_, a.cntOutWalk_, a.haveObj_);
    for (auto& value : a.useTenant_) file.Shorts(value);
    file.Shorts(a.nonGravityCnt_, a.campCnt_);
    // An object is stored as its uid. Loading fills only the loadUid_ field; the reference itself
    // waits for Deserialize2.
    file.Link(a.rescueChara_, a.loadUid_rescueChara_);
    file.Link(a.monsterBoss_, a.loadUid_monsterBoss_);
    file.Shorts(a.actType_, a.monsterArmyDataId_);
    file.Ints(a.dungeonProgress_, a.dungeonProgressPri_, a.dungeonProgressEva_, a.dungeonChargeNum_, a.dungeonState_,
              a.dungeonStateCnt_, a.moveStopCnt_);
    file.Shorts(a.gender_, a.jobId_, a.weaponId_, a.weaponIdNext_, a.armourIdNext_, a.accessoryIdNext_);

    file.Bool(a.chargeRoll_);
    file.Ints(a.data_nockBackDamage_);
    file.Bool(a.isRecoverChara_);
    file.Link(a.maa_, a.loadUid_maa_);
    file.Bool(a.flg_tmepBoss);
    for (auto& value : a.powerBar_) file.Ints(value);
    file.Ints(a.chargeTime_, a.effD_damage, a.effD_hitNum, a.effD_hitTime);
    file.Bool(a.effD_miss);
    file.Ints(a.actNum_);
    file.Shorts(a.cancelMoveAreaCnt_);
    file.Vectors(a.monsterChargePos_);
    file.Ints(a.lastChargeFrame_);
    file.Shorts(a.damageCnt);
    file.Bool(a.isInTown_);
    file.Shorts(a.monsterActPolicy_);
}

struct Writer {
    // The comma fold runs from left to right, so the values reach the stream in the order of the
    // arguments.
    void Shorts(auto... values) const { (StreamUtil::WriteShort(os, values), ...); }
    void Ints(auto... values) const { (StreamUtil::WriteInt(os, values), ...); }
    void Vectors(const auto&... values) const { (StreamUtil::WriteVector3D(os, values), ...); }
    void Bool(bool value) const { StreamUtil::WriteBoolean(os, value); }
    void Link(const auto& object, int /*loadUid*/) const { Ints(UidOf(object)); }

    // Commands differ in length, so each is preceded by its own. A wait, with its opcode and two
    // arguments, becomes the short 3 and then three ints.
    void Commands(const Vector<Array<int>>& script) const {
        Shorts(script.Size());
        for (const Array<int>& command : script) {
            Shorts(command.Length());
            WriteInts(os, command);
        }
    }
    void Route(const Vector<Int2>& route) const {
        Shorts(route.Size());
        for (const Int2& cell : route) WritePair(os, cell);
    }

    OutputStream& os;
};

struct Reader {
    void Shorts(auto&... fields) const { ((fields = StreamUtil::ReadShort(stream)), ...); }
    void Ints(auto&... fields) const { ((fields = StreamUtil::ReadInt(stream)), ...); }
    void Vectors(auto&... fields) const { ((fields = StreamUtil::ReadVector3D(stream)), ...); }
    void Bool(bool& field) const { field = StreamUtil::ReadBoolean(stream); }
    void Link(const auto& /*object*/, int& loadUid) const { Ints(loadUid); }

    void Commands(Vector<Array<int>>& script) const {
        script.RemoveAllElements();
        // The count is read once, in the loop's initialiser; zero leaves the script empty.
        for (int left = StreamUtil::ReadShort(stream); left > 0; --left) {
            // Only the handle is const: ReadInts still fills the elements in place.
            const Array<int> command(StreamUtil::ReadShort(stream));
            ReadInts(stream, command);
            script.AddElement(command);
        }
    }
    void Route(Vector<Int2>& route) const {
        route.RemoveAllElements();
        for (int left = StreamUtil::ReadShort(stream); left > 0; --left) route.AddElement(ReadPair(stream));
    }

    InputStream& stream;
};

}  // namespace

void Character2::Serialize(OutputStream& os) const {
    Transfer(Writer{os}, *this);
}

void Character2::Deserialize(InputStream& stream) {
    Transfer(Reader{stream}, *this);
}

// Call this once the humans, monsters and appear areas are loaded, since a uid can be resolved
// only when its object is in the list.
void Character2::Deserialize2() {
    rescueChara_ = ResolveUid(App().humans_, loadUid_rescueChara_);
    monsterBoss_ = ResolveUid(App().monsters_, loadUid_monsterBoss_);
    maa_ = ResolveUid(App().monsterAppearAreas_, loadUid_maa_);
    // The group is not in the record. It is taken from the area, and cleared when there is none.
    maaGroup_ = maa_ ? maa_->maaGroup_ : nullptr;
}
