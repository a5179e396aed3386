#pragma once

#include "framework/compat/Types.h"

class Character2;
class Graphics;
class InputStream;
class Mapchip;
class OutputStream;
class TenantData;

// A facility that stands on the map: a shop, inn, home, decoration, gate or dungeon. A dungeon also runs the search
// of the party inside.
class Tenant : public RefTarget {
public:
    static constexpr int STATE_BUILD = 0;
    static constexpr int STATE_NORMAL = 1;
    static constexpr int STATE_FADEOUT = 2;  // a dungeon that closes

    static constexpr int FLG_NOT_GOTHROUGH = 1;  // no route reaches it

    // The elements of a balloon, and its kinds.
    static constexpr int TFP_TYPE = 0;
    static constexpr int TFP_CNT = 1;
    static constexpr int TF_TYPE_OPEN = 0;
    static constexpr int TF_TYPE_UP_PRICE = 1;
    static constexpr int TF_TYPE_UP_QUALITY = 2;
    static constexpr int TF_TYPE_UP_CHARM = 3;
    static constexpr int TF_TYPE_DOWN_PRICE = 4;
    static constexpr int TF_TYPE_DOWN_QUALITY = 5;
    static constexpr int TF_TYPE_DOWN_CHARM = 6;
    static constexpr int TF_TYPE_EQUIP_STOCK = 7;

    // The elements of strenBonusData, and the counts that earn the bonus.
    static constexpr int TSTRENBONUS_ITEM = 0;
    static constexpr int TSTRENBONUS_MONTH = 1;
    static constexpr int TSTRENBONUS_MAX = 2;
    static constexpr int TSTRENBONUS_ITEMNUM = 5;
    static constexpr int TSTRENBONUS_MONTHNUM = 36;

    static constexpr int DUNGEON_DISP_TIME = 56;
    static constexpr int DUNGEON_DISP_ANIME_TIME = 26;
    static constexpr int DUNGEON_POINT_MAX = 1000;
    static constexpr int DUNGEON_POINT_ADD = 142;
    static constexpr int DUNGEON_LV_MIN = 1;
    static constexpr int DUNGEON_LV_MAX = 9;
    static constexpr int LVUP_ONE_TIME = 15;
    static constexpr int LVUP_ONE_JAMPTIME = 10;
    static constexpr int RESIDENT_ONE_TIME = 15;
    static constexpr int RESIDENT_ONE_JAMPTIME = 10;

    static constexpr FixedArray<int, 5> EFF_TENANT_OPEN_TIME = {4, 8, 12, 16, 44};
    static constexpr FixedArray<int, 7> EFF_TENANT_TEFF_UP_TIME = {2, 4, 6, 9, 12, 15, 43};
    static constexpr FixedArray<int, 7> EFF_TENANT_TEFF_DOWN_TIME = {2, 4, 6, 9, 12, 15, 43};
    static constexpr FixedArray<int, 8> TF_END_TIME = {44, 43, 43, 43, 43, 43, 43, 60};
    static constexpr FixedArray<int, 8> MYHOME_TIME = {3, 6, 9, 12, 18, 21, 24, 27};
    static constexpr FixedArray<int, 8> MYHOME_FRAME = {-1, 0, 1, 2, 3, 2, 1, 0};
    static constexpr Table<int, 8, 2> MYHOME_OFF = {{0, 0},  {0, 0},  {0, -1}, {1, -2},
                                                    {2, -3}, {1, -2}, {0, -1}, {0, 0}};

    // Call it before the facility joins the village's list.
    void Init(int tenantDataId, Int2 baseAddress);
    static int GetUniqueId();
    static int GetTenantDataUniqueId(int tenantDataId);
    // On a dungeon, STATE_NORMAL arms a run.
    void ChangeState(int nextState);

    bool IsDungeon() const;
    Ref<TenantData> GetTenantData() const;
    String GetDungeonName() const;
    Int2 GetCenterSpos() const;
    // A progress value as a percentage of the selected quest's dungeon.
    static int GetDungeonSearchRate(int value);

    void AddTenantUseHuman(const Ref<Character2>& human);
    void RemoveTenantUseHuman(const Ref<Character2>& human);

    void RecordAddMoney(int value);
    void RecordSubMoney(int value);
    void RecordReset();
    // Income less expense of this year so far.
    int GetRecordIncome() const;

    // Queues a balloon, at the end or at `index`, unless one of its kind is queued.
    void RegistFukidashi(int type);
    void RegistFukidashi(int type, int index);
    void Update_fukidashi();

    // A closing dungeon takes itself out of the village's list here.
    void Update();

    // What lies over the building: markers, balloon, guests.
    void Draw(Graphics& g);
    void Draw_dungeonMeter(Graphics& g, int dx, int dy);

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    // Finds the users, once the agents are loaded.
    void Deserialize2();

    int uid_ = 0;
    int tenantUId_ = 0;  // unique among the facilities of one record
    int tenantDataId_ = 0;
    int state_ = 0;
    int stateCnt_ = 0;

    int dungeonCnt_ = 0;  // the furthest progress of the run
    int dungeonCntMax_ = 0;
    int dungeonProgressEva_ = 0;  // in percent
    int dungeonProgressEvaPri_ = 0;
    Vector<Array<int>> dungeonObjList_;  // treasures and monsters: six values each, indexed by UserData::DP_
    int treasureLv_ = 0;

    int build_townPopular = 0;  // granted when it was finished, and taken back when it is demolished
    int flag_ = 0;
    Vector<Ref<Character2>> tenantUserList_;
    Vector<Int2> tenantFukidashi;
    int inversion_ = 0;
    Int2 baseAddress_;
    FixedArray<int, 3> bonusValue_;  // from the neighbours: price, quality, charm
    int myHomeCharaDataId_ = 0;      // the owner of a home, or -1
    int firstMyHome_ = 0;            // 1 for a home built on a plot for a waiting adventurer
    Table<int, 12, 2> records_;      // by month: income, expense
    Vector<Int2> tenantBonusList_;   // the neighbours that give a bonus: record id, tenantUId_
    int buildTime_ = 0;
    FixedArray<int, TSTRENBONUS_MAX> strenBonusData;
    Array<Ref<Mapchip>> mapchips_ = Array<Ref<Mapchip>>(0);  // the footprint; the first is the anchor
    Array<int> loadData_tenantUserList_ = Array<int>(0);
    int tenantNum_ = 0;  // its number in the shop list
    FixedArray<int, 3> old_bonusValue_;
    bool flg_bonus_ = false;

private:
    void UpdateConstruction();
    void WelcomeOwner() const;
    void EnterDungeon(const Ref<Character2>& human);
    void RemarkOnDungeon(const Character2& firstToEnter) const;
    void UpdateDungeon();
    bool HasPartyInDungeon() const;
    int AdvanceParty();
    void KeepPartyApart();
    void UpdateDungeonObjects();
    void MeetDungeonObject(const Array<int>& object);
    void FightDungeonMonster(const Array<int>& monster);
    void ReleaseParty();
    void CloseDungeon();
};
