/*
 * Loads the kinds of monster, saves their kill counts and derives rewards from them. Experience
 * and money both pass through ScaleByKills, which picks Character2's formula for bosses or the one
 * for the rest.
 */
#include "game/data/MonsterData.h"

#include "framework/util/StreamUtil.h"
#include "game/agent/Character2.h"
#include "game/data/RecordLine.h"

// With size_ 2 and sizeIndex_ 3 the face is sprite 19.
const Array<Array<int>> MonsterData::MONSTER_FACE_SEB = {
    {42, 43, 44, 45, 46, 47, 48, 49, 50},
    {30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41},
    {16, 17, 18, 19, 20, 21, 22, 23},
    {24, 25, 26, 27, 28, 29},
};

void MonsterData::Load(const String& src) {
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = line.NextText();
    size_ = line.NextInt();
    auraSize_ = line.NextInt();
    sizeIndex_ = line.NextInt();
    shadowFrame_ = line.NextInt();
    monsterRank_ = line.NextInt();
    hp_ = line.NextInt();
    charge_ = line.NextInt();
    deffence_ = line.NextInt();
    exp_ = line.NextInt();
    townPoint_ = line.NextInt();
    dungeonHp_ = line.NextInt();
    dropMoney_ = line.NextInt();
    explain_ = line.NextText();
    execsScript_ = line.NextScript();
    flag_ = line.NextInt();
    // Derived from two cells read above, not a column of its own. sizeIndex_ must stay below the
    // length of its row: 9, 12, 8 and 6 for S to LL.
    faceIconSeb_ = MONSTER_FACE_SEB[size_][sizeIndex_];
}

void MonsterData::NewGame() {
    Init();
    if (!Check(FLAG_INIT)) return;
    ChangeState(STATE_FINDED);
    // Init clears this flag, so it is set afterwards: a kind known from the start counts as
    // announced.
    isAppearWindow_ = true;
}

void MonsterData::Init() {
    ResetState();
    dieCnt_month_ = 0;
    dieCnt_total_ = 0;
    dieCnt_total2_ = 0;
    nockOutNum_ = 0;
    isAppearWindow_ = false;
}

// The stream carries no field names, so the order and types here must match Deserialize.
void MonsterData::Serialize(OutputStream& os) const {
    WriteState(os);
    StreamUtil::WriteInt(os, dieCnt_month_);
    StreamUtil::WriteInt(os, dieCnt_total_);
    StreamUtil::WriteInt(os, dieCnt_total2_);
    StreamUtil::WriteInt(os, nockOutNum_);
    StreamUtil::WriteBoolean(os, isAppearWindow_);
}

void MonsterData::Deserialize(InputStream& stream) {
    ReadState(stream);
    dieCnt_month_ = StreamUtil::ReadInt(stream);
    dieCnt_total_ = StreamUtil::ReadInt(stream);
    dieCnt_total2_ = StreamUtil::ReadInt(stream);
    nockOutNum_ = StreamUtil::ReadInt(stream);
    isAppearWindow_ = StreamUtil::ReadBoolean(stream);
}

int MonsterData::GetExp() {
    return ScaleByKills(exp_);
}

int MonsterData::GetDropMoney() {
    return ScaleByKills(dropMoney_);
}

int MonsterData::ScaleByKills(int value) {
    constexpr int root = 1;
    return Check(FLAG_BOSS) ? Character2::GetDieRateBossValue(RefOf(*this), value, root)
                            : Character2::GetDieRateValue(RefOf(*this), value, root);
}

int MonsterData::Aura_getEffect(int efType, int value, const Ref<Character2>& monster) {
    if (!monster->Check(Character2::FLG_AURA_MONSTER)) return value;
    if (efType != AURA_EF_DAMAGE && efType != AURA_EF_DEFFENCE) return value;
    // A value of 50 becomes 60 for damage, and 40 becomes 20 for defence.
    return ToInt(value * AURA_EF_MULTI[efType]);
}

void MonsterData::SetMonsterChargeData() {
    MONSTER_CHARGE_LENGTH = {MCL_S, MCL_M, MCL_L, MCL_LL};
    // Run this again after changing an MCL_ value or the space. The defaults give 30 for S and 60
    // for the other sizes.
    for (int size = 0; size < SIZE_NUM; ++size) {
        MONSTER_CHARGE_INTARGET[size] = MONSTER_CHARGE_LENGTH[size] - MONSTER_CHARGE_SPACE;
    }
}
