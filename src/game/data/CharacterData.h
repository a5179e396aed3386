#pragma once

#include "game/data/BaseData.h"

class AccessoryData;
class ArmourData;
class Character2;
class ItemData;
class JobData;
class MonsterData;
class Tenant;
class TenantData;
class WeaponData;

// An adventurer: one line of character.txt, and all that changes about them in a game. The figure that walks the map
// is a Character2, which names its record by id.
class CharacterData : public BaseData {
public:
    static constexpr int DATA_NONE = -1;
    static constexpr int LV_MIN = 1;
    static constexpr int LV_MAX = 10;
    static constexpr int PUTUP_MIN = 0;
    static constexpr int PUTUP_MAX = 100;
    static constexpr int NICONICO_MIN = 0;
    static constexpr int NICONICO_MAX = 100;
    static constexpr int NICONICO_MYHOMETERM = 50;

    static constexpr int FLAG_JOINQUEST = 2;
    static constexpr int FLAG_FIRST_HOPEMYHOME = 4;
    static constexpr int FLAG_FIRSTCHARA = 8;

    // Entries of year_record_: monsters defeated, the town points for them, and money spent.
    static constexpr int YEARRECORD_M_NOCKNUM = 0;
    static constexpr int YEARRECORD_TOWNPOINT = 1;
    static constexpr int YEARRECORD_MONEY = 2;
    static constexpr int YEARRECORD_END = 3;

    // Entries of myHouse_, and the values of its MHP_STATE.
    static constexpr int MHP_AX = 0;
    static constexpr int MHP_AY = 1;
    static constexpr int MHP_STATE = 2;
    static constexpr int MHP_HOUSELV = 3;
    static constexpr int MHP_MAX = 4;
    static constexpr int MYHOME_STATE_YET = 0;
    static constexpr int MYHOME_STATE_HAVE = 1;
    static constexpr int MYHOME_STATE_NOTHAVE = 2;

    // Base parameters.
    static constexpr int BP_HP = 0;
    static constexpr int BP_CHARGE = 1;
    static constexpr int BP_DEX = 2;
    static constexpr int BP_DEFFENCE = 3;
    static constexpr int BP_MAGIC = 4;
    static constexpr int BP_LUCK = 5;
    static constexpr int BP_MAX = 6;

    // Battle parameters.
    static constexpr int EP_HP = 0;
    static constexpr int EP_CHARGE = 1;
    static constexpr int EP_DEFFENCE = 2;
    static constexpr int EP_MAGIC = 3;
    static constexpr int EP_MAX = 4;

    // Equipment slots. The first armour is worn on the body; the second is a helmet or a shield.
    static constexpr int EPID_WEAPOM = 0;
    static constexpr int EPID_ARMOUR1 = 1;
    static constexpr int EPID_ARMOUR2 = 2;
    static constexpr int EPID_ACCESSORY = 3;
    static constexpr int EQUIP_NONE = -1;
    static constexpr int EQUIP_NONE_ICON = 7;
    static constexpr int EQUIPDATAIDMONTH_NUM = 6;  // months for which a new piece is kept

    // Spells.
    static constexpr int MP_FIRE = 0;
    static constexpr int MP_ICE = 1;
    static constexpr int MP_LIGHT = 2;
    static constexpr int MP_RECOVER = 3;
    static constexpr int MP_MAX = 4;

    // Pages of the present menu.
    static constexpr int PRESENT_WEAPON = 0;
    static constexpr int PRESENT_ARMOUR1 = 1;
    static constexpr int PRESENT_ARMOUR2 = 2;
    static constexpr int PRESENT_ACCESSORY = 3;
    static constexpr int PRESENT_ITEM = 4;
    static constexpr int PRESENT_MAX = 5;

    // Percentages.
    static constexpr int TAXRATE_NORMAL = 30;
    static constexpr int TAXRATE_JBONUS = 60;
    static constexpr int MONSTEREXP_RATE_STOCK = 50;
    static constexpr int MONSTEREXP_RATE_AVERRAGE = 50;

    static constexpr int RUP_ACTID_INN = 0;
    static constexpr int RUP_ACTID_SHOP = 1;
    static constexpr int RUP_ACTID_ENEMY = 2;

    // The weights of town points and of money in the contribution.
    static constexpr float W_TP = 0.5f;
    static constexpr float W_MO = 0.5f;

    // The aura: when it can start, its percent chance at full put-up, and what it multiplies.
    static constexpr int AURA_START_QUEST = 0;
    static constexpr int AURA_START_BATTLE = 1;
    static constexpr int AURA_RATE_MAX_QUEST = 20;
    static constexpr int AURA_RATE_MAX_BTTLE = 12;
    static constexpr int AURA_EF_DAMAGE = 0;
    static constexpr int AURA_EF_CHARGENUM = 1;
    static constexpr int AURA_EF_DEFFENCE = 2;
    static constexpr int AURA_EF_DUNGEON = 3;
    static constexpr int AURA_EF_SPEED = 4;
    static constexpr FixedArray<float, 5> AURA_EF_MULTI{1.2f, 1.7f, 0.5f, 5.0f, 2.0f};

    static constexpr FixedArray<const char16_t*, BP_MAX> BP_NAME{u"体力", u"力", u"器用", u"丈夫", u"魔力", u"運"};
    static constexpr FixedArray<const char16_t*, EP_MAX> EP_NAME{u"ＨＰ", u"攻撃", u"防御", u"魔法"};
    static constexpr FixedArray<const char16_t*, 4> EQUIP_NAME{u"武器", u"防具1", u"防具2", u"ｱｸｾｻﾘｰ"};
    static constexpr FixedArray<const char16_t*, MP_MAX> MAGIC_NAME{u"火の魔法", u"氷の魔法", u"雷の魔法", u"回復魔法"};
    // By the number of spells known.
    static constexpr FixedArray<const char16_t*, MP_MAX + 1> MAGIC_NUM_EXPLAIN2{
        u"特定の職業をﾏｽﾀｰすると習得", u"１つの魔法を習得しています", u"２つの魔法を習得しています",
        u"３つの魔法を習得しています", u"あらゆる魔法を使えます"};
    // By gender.
    static constexpr FixedArray<const char16_t*, 2> GENDER_STR{u"男", u"女"};
    static constexpr FixedArray<const char16_t*, 2> INIT_NAME{u"トビアス", u"ミレナ"};
    // By page of the present menu: the icon, and the width of its label in Japanese and in English.
    static constexpr FixedArray<int, PRESENT_MAX> PRESENT_ICON{1, 2, 3, 4, 0};
    static constexpr FixedArray<int, PRESENT_MAX> PRESENT_ICON_W{46, 52, 53, 63, 50};
    static constexpr FixedArray<int, PRESENT_MAX> PRESENT_ICON_W_EN{57, 55, 57, 76, 50};

    // The experience display, in frames: before, during and after the count-in. The debug screen tunes them.
    static inline int STOCKEXP_WAIT = 28;
    static inline int STOCKEXP_CNTANIME = 9;
    static inline int STOCKEXP_WAIT2 = 35;
    static inline int STOCKEXP_EXPWAIT = 18;
    static inline int STOCKEXP_ENDTIME = STOCKEXP_WAIT + STOCKEXP_CNTANIME + STOCKEXP_WAIT2;
    static inline int STOCKEXP_EXPTIME = STOCKEXP_CNTANIME + STOCKEXP_WAIT + STOCKEXP_EXPWAIT;

    // For debugging: 1 picks arrivals from nightList_, 2 from magicList_.
    static inline int APPEAR_TEST = 0;
    static inline Vector<Ref<CharacterData>> nightList_;
    static inline Vector<Ref<CharacterData>> magicList_;

    // What the SetChara…Param operations leave for the menus: rows of before, after and the difference.
    static inline FixedArray<Table<int, 3, EP_MAX>, 2> charaEquipParam;  // [0] for put-up, [1] for equipment
    static inline Table<int, 3, BP_MAX> charaJobParam;

    CharacterData() { LinkSingletons(); }
    // Needs the job and weapon tables.
    explicit CharacterData(const String& src);

    void Load(const String& src);
    void Init();
    void NewGame();
    void ChangeState(int state);
    void Serialize(OutputStream& os) const;
    // `savedJobs`: the number of jobs in the table that the save was written with; -1 for as many as the record has.
    void Deserialize(InputStream& stream, int savedJobs = -1);

    String GetName() const;  // translated
    void SetName(const String& name) { name_ = name; }
    void ChangeMyHomeState(int state) { myHouse_[MHP_STATE] = state; }
    void SetMyHome(Int2 address, int state);

    // Jobs, levels and experience

    Ref<JobData> GetJob() const;
    // Also tells the adventurer's agent. The caller recomputes the parameters.
    static void SetJob(const Ref<CharacterData>& charaData, int jobId);
    int GetLv() const { return lv_[jobId_]; }
    void SetLv(int lv);
    // Both answer whether a level was gained.
    bool LvUp();
    bool AddExp(int amount, bool addLvUpPopUp);
    static int GetNextLvUpExp(int nowLv, const Ref<JobData>& jobData);
    // Queues experience, which UpdateStockExp counts in after `wait` ticks.
    void StockExp(int wait, int exp);
    void UpdateStockExp(const Ref<Character2>& chara);
    int GetSalary() const;

    // Records and moods

    void AddYearRecordPoint(int recordId, int value) { year_record_[recordId] += value; }
    void ResetYearRecord() { year_record_.Fill(0); }
    // Scores every found adventurer's year against the others': the mean gives 50.
    static void SetContributeParam();
    void AddNicoNico(int add);
    // After a visit to a facility: one that was good enough pleases the adventurer and makes the village popular.
    static void AddNicoNicoValue(const Ref<TenantData>& tenantData, const Ref<Character2>& chara, bool popular,
                                 const Ref<Tenant>& tenant);
    void AddPutUp(int add);

    // Battle parameters and equipment

    // Derives the parameters as if the put-up value and the job were these.
    void UpdateBattleParam(int putUpBonus, int jobId);
    void UpdateBattleParam() { UpdateBattleParam(putUp_, jobId_); }
    int GetMaxHp() const { return equipParam_[EP_HP]; }
    // `chara` may be null. SetArmour also serves the accessory slot.
    static void SetWeapon(const Ref<Character2>& chara, const Ref<CharacterData>& charaData, int weaponId);
    static void SetArmour(const Ref<Character2>& chara, const Ref<CharacterData>& charaData, int slot, int armourId);
    // The weapon slot must not be empty; the others give null when they are.
    Ref<WeaponData> GetWeapon() const;
    FixedArray<Ref<ArmourData>, 2> GetArmour() const;
    Ref<AccessoryData> GetAccessory() const;
    // A lasting increase of a base parameter. The caller recomputes the parameters.
    void AddTUseValue(int addType, int addValue) { tenantAddParam_[addType] += addValue; }
    void DispLog_param() const;

    // Comparisons for the menus

    static void SetCharaPutUpParam(const Ref<CharacterData>& charaData, int oldPutUp, int nextPutUp);
    // Leaves `nextEquipDataId` equipped.
    static void SetCharaEquipParam(const Ref<CharacterData>& charaData, ArrayView<int> equipDataId,
                                   ArrayView<int> nextEquipDataId);
    static void SetCharaJobParam(const Ref<CharacterData>& charaData, const Ref<JobData>& nextJobData);
    // Also gives the present, for good.
    static void SetCharaPresentItemParam(const Ref<CharacterData>& charaData, const Ref<ItemData>& itemData);
    // Fills jobAddEParam for the level just reached.
    void SetLvUpJobParam();

    // Quests and battles

    static void Aura_chStart(int startType, const Ref<Character2>& chara);
    // `value` as the adventurer's aura changes it, if they have one.
    static int Aura_getEffect(int efType, int value, const Ref<Character2>& chara);
    void SetQuestJoinCost();
    void SetDungeonChargeNum(const Ref<Character2>& chara) const;
    void InitQuestParam();
    void StockMonsterExp(const Ref<MonsterData>& monsterData);
    void InitStockMonsterExp();

    // The table's columns

    int gender_ = 0;
    // A save overwrites the name, the gender and the flags, so a new game takes them from here.
    String init_name_;
    int init_gender_ = 0;
    int init_flag_ = 0;
    int init_jobId_ = 0;
    Array<Int2> initLv_;  // {job, level}; the other jobs start at level 1
    int init_putUp_ = 0;
    int needMyHomeHeart_ = 0;  // the nico-nico value from which they wish for a home
    int needMyHomeCost_ = 0;
    EventScript execsScript_;      // runs when their home is completed
    EventScript execsScriptHope_;  // runs when they first wish for one
    Array<int> init_equipDataId_;
    Array<int> init_baseParam_;

    // The state of one game

    int comeBackMonth_ = 0;                // 1 once back from a quest
    FixedArray<bool, MP_MAX> magicLearn_;  // learned from items
    int jobId_ = 0;
    int putUp_ = 0;           // 0 to 100; every full ten adds ten percent to the parameters
    Array<int> equipDataId_;  // by slot
    FixedArray<int, EP_MAX> equipParam_;
    FixedArray<int, BP_MAX> baseParam_;
    FixedArray<int, BP_MAX> jobAddParam_;     // from the levels in all jobs
    FixedArray<int, BP_MAX> tenantAddParam_;  // from facilities, presents, events and mastery
    FixedArray<int, 4> equipDataIdMonth_;     // by slot: months until they would buy something else
    FixedArray<int, YEARRECORD_END> year_record_;
    int niconicoValue_ = 0;  // satisfaction, 0 to 100
    FixedArray<int, MHP_MAX> myHouse_;
    int medalNum_ = 0;
    int monsterMoney_ = 0;
    int taxMoney_ = 0;
    int quest_nockOutNum_ = 0;
    int quest_downNum_ = 0;
    int monsterDieExp_ = 0;  // experience from this battle's monsters, paid out at its end
    int monsterDieNum_ = 0;
    int exp_ = 0;
    Array<int> lv_;  // by job
    int stockExp_ = 0;
    int stockExpCnt_ = 0;  // negative while the count-in waits
    bool stockExpLvUp_ = false;
    FixedArray<bool, MP_MAX> magic_;  // usable now
    Array<int> jobChangeNum_;         // by job

    // Neither reset nor saved

    int contribute_ = 0;  // 0 to 100
    int questJoinCost_ = 0;
    int asEventOldParam_ = 0;            // the value before the last village event changed it
    Table<int, EP_MAX, 2> jobAddEParam;  // {battle parameter, increase}, largest first, then {-1, -1}
    int townOutMonth_ = 0;               // the highest arrives next

private:
    void ClearStockExp();
    void AnnounceLvUp(const Ref<Character2>& chara);
    void AnnounceMastery();
    void Equip(int slot, int id);
    void UpdateJobAddParam();
    void AddEquipmentParam();
    void UpdateMagic(int jobId);
};
