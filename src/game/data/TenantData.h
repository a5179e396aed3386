#pragma once

#include "game/data/BaseData.h"

class CharacterData;
class Graphics;
class ItemData;
class Tenant;

// A kind of facility (a shop, a road, a house, bare ground: whatever can stand on the map): one line of
// tenantData.txt, with its level and stock. One that has been placed is a Tenant. The static half of the class places
// and removes them, and holds the state of the build cursor.
class TenantData : public BaseData {
public:
    // The most that the village holds of one.
    static constexpr int HAVE_MAX = 99;
    // After STATE_UNFINDED; only STATE_HAVE can be built.
    static constexpr int STATE_NOTHAVE = 1;
    static constexpr int STATE_HAVE = 2;

    // TYPE_TENANT is a shop, TYPE_MAPOBJ a decoration, TYPE_PLAIN bare ground and TYPE_BACK a background object.
    static constexpr int TYPE_ELSE = 0;
    static constexpr int TYPE_DUNGEON = 1;
    static constexpr int TYPE_MAPOBJ = 2;
    static constexpr int TYPE_TENANT = 3;
    static constexpr int TYPE_ENTRANCE1 = 4;
    static constexpr int TYPE_ENTRANCE2 = 5;
    static constexpr int TYPE_ROAD = 6;
    static constexpr int TYPE_PLAIN = 7;
    static constexpr int TYPE_GIMMICK = 8;
    static constexpr int TYPE_ITEMCOLLECT = 9;
    static constexpr int TYPE_SEA = 10;
    static constexpr int TYPE_BACK = 11;
    static constexpr int TYPE_MYHOME = 12;
    static constexpr int TYPE_RESIDENT = 13;

    // What agents use it for.
    static constexpr int ROLE_OBJ = 0;
    static constexpr int ROLE_TENANT = 1;
    static constexpr int ROLE_INN = 2;
    static constexpr int ROLE_RETURN = 3;
    static constexpr int ROLE_OUTTOWN = 4;
    static constexpr int ROLE_DUNGEON = 5;
    static constexpr int ROLE_GIMIC = 6;
    static constexpr int ROLE_ITEMCOLLECT = 7;
    static constexpr int ROLE_FORT = 8;
    static constexpr int ROLE_MYHOME = 9;
    static constexpr int ROLE_RESIDENT = 10;
    static constexpr int ROLE_MAX = 11;

    static constexpr int DISTINCTION_WEAPON = 1;
    static constexpr int DISTINCTION_FORT = 2;
    static constexpr int DISTINCTION_CANNON = 3;
    static constexpr int DISTINCTION_ARMOUR = 4;
    static constexpr int DISTINCTION_ACCESSORY = 5;
    static constexpr int DISTINCTION_RESIDENT = 6;

    static constexpr int SPEFF_RECOVER = 1;

    // Pages of the build list.
    static constexpr int CATEGORY_TENANT = 0;
    static constexpr int CATEGORY_OBJECT = 1;
    static constexpr int CATEGORY_GETITEM = 2;

    // Layouts of the information window.
    static constexpr int TENANTINFO_TYPE_MYHOME = 0;
    static constexpr int TENANTINFO_TYPE_EQUIP = 1;
    static constexpr int TENANTINFO_TYPE_RESIDENT = 2;
    static constexpr int TENANTINFO_TYPE_TENANT = 3;
    static constexpr int TENANTINFO_TYPE_PLANT = 4;
    static constexpr int TENANTINFO_TYPE_INN = 5;

    static constexpr int FLAG_INIT_NEW = 2;
    static constexpr int FLAG_BUILDABLE = 4;
    static constexpr int FLAG_FENCE = 8;
    static constexpr int FLAG_OUTTOWN = 16;     // removed when the town grows over it
    static constexpr int FLAG_INVERSION = 32;   // may be mirrored
    static constexpr int FLAG_BUILDANIME = 64;  // goes through construction
    static constexpr int FLAG_MYHOME = 128;
    static constexpr int FLAG_ROOT_SCHOOL = 256;
    static constexpr int FLAG_ROOT_MAGIC = 512;
    static constexpr int FLAG_ROOT_MUSEUM = 1024;
    static constexpr int FLAG_ROOT_CIRCUS = 2048;
    static constexpr int FLAG_ROOT_SORD = 4096;
    static constexpr int FLAG_ROOT_BOW = 8192;
    static constexpr int FLAG_ROOT_SWEET = 16384;
    static constexpr int FLAG_ROOT_CASINO = 32768;
    static constexpr int FLAG_ROOT_CASTLE = 65536;
    static constexpr int FLAG_JB_SALE = 131072;
    static constexpr int FLAG_JB_COCK = 262144;
    static constexpr int FLAG_CURSOR_RECT03 = 524288;

    // Shop parameters. The menus know the first three under two more names.
    static constexpr int TP_PRICE = 0;
    static constexpr int TP_QUALITY = 1;
    static constexpr int TP_CHARM = 2;
    static constexpr int TP_UPKEEP = 3;
    static constexpr int TP_MAX = 4;
    static constexpr int PARAMID_PRICE = 0;
    static constexpr int PARAMID_QUALITY = 1;
    static constexpr int PARAMID_CHARM = 2;
    static constexpr int PARAMID_MAX = 3;
    static constexpr int TI_PRICE = 0;
    static constexpr int TI_QUALITY = 1;
    static constexpr int TI_CHARM = 2;
    static constexpr FixedArray<const char16_t*, PARAMID_MAX> TENANTITEM_NAME{u"価格", u"品質", u"魅力"};
    // What items have added to a figure: the record holds it in 16 bits, far above every figure's cap.
    static constexpr int TUSEUP_MAX = 32767;

    static constexpr int TENANTLV_MIN = 1;
    static constexpr int TENANTLV_MAX = 5;
    // Percent added to a price for each adventurer of the matching job: by the FLAG_ROOT_ and by the FLAG_JB_ bits.
    static constexpr int JBBONUS_RATE1 = 20;
    static constexpr int JBBONUS_RATE2 = 10;
    static constexpr int BONUS_ROAD_CHARM = 2;  // for each road cell around a shop
    // The popularity for the month's first building of a kind.
    static constexpr int BUILDTP_TENANT = 20;
    static constexpr int BUILDTP_PLANT = 30;
    static constexpr int COST_DESTRUCT = 0;
    static constexpr int COST_MOVE = 300;
    // Ticks of a stay at an inn, and of the recovery animation at its end.
    static constexpr int INN_USETIME = 200;
    static constexpr int INN_RECOVERTIME = 30;

    // How an item suits a shop. TICOMBI_ALL0: it changed nothing.
    static constexpr int TICOMBI_ALL0 = -1;
    static constexpr int TICOMBI_NORMAL = 0;
    static constexpr int TICOMBI_FAIL = 1;
    static constexpr int TICOMBI_SUCCESS = 2;
    static constexpr float COMBIRATE_SUCCESS = 2.0f;
    static constexpr float COMBIRATE_FAIL = 0.5f;

    static constexpr int EQUIPSTOCK_WEAPON = 0;
    static constexpr int EQUIPSTOCK_ARMOUR = 1;
    static constexpr int EQUIPSTOCK_ACCESSORY = 2;

    // The two entries of the build list that are no facility. They never go into tenantBuildId.
    static constexpr int TENANTID_DESTRUCT = -1;
    static constexpr int TENANTID_MOVE = -2;

    // Modes of the build cursor: B builds, D demolishes, M moves; 1 chooses the first cell and 2 the second.
    static constexpr int TBMODE_B_TENANT = 0;
    static constexpr int TBMODE_B_ROAD1 = 1;
    static constexpr int TBMODE_B_ROAD2 = 2;
    static constexpr int TBMODE_D_TENANT = 3;
    static constexpr int TBMODE_D_ROAD1 = 4;
    static constexpr int TBMODE_D_ROAD2 = 5;
    static constexpr int TBMODE_M_TENANT1 = 6;
    static constexpr int TBMODE_M_TENANT2 = 7;
    static constexpr FixedArray<const char16_t*, 8> TBMODE_HELPMSGS{
        u"どこに建てますか",     u"どこから敷きますか",   u"どこまで敷きますか", u"どこを撤去しますか",
        u"どこから撤去しますか", u"どこまで撤去しますか", u"どれを移動しますか", u"どこに移動しますか"};
    static constexpr const char16_t* TBMODE_HELPMSG_BUILD = u"建設しました";
    static constexpr const char16_t* TBMODE_HELPMSG_BUILD_ROAD = u"道を敷きました";
    static constexpr const char16_t* TBMODE_HELPMSG_DESTRUCT = u"撤去しました";
    static constexpr const char16_t* TBMODE_HELPMSG_EXISTTENANT = u"建設物があります";
    static constexpr const char16_t* TBMODE_HELPMSG_OUTTOWN = u"街内を選択してください";
    static constexpr const char16_t* TBMODE_HELPMSG_EXISTBEHIND = u"奥に建設物があります";
    // The prompt of a plan of more than one cell says which cells it takes, by mapchipPattern_.
    static constexpr FixedArray<const char16_t*, 3> TBMODE_HELPMSG_CELLS{u"", u"枠と奥の1マスに建つ",
                                                                         u"枠と奥の3マスに建つ"};

    // Footprints, by mapchipPattern_ and inversion: the number of cells, their offsets from the base address, their
    // sprite frames, and the offsets of the ring around them.
    static constexpr FixedArray<int, 3> SETMAPCHIP_SIZE{1, 2, 4};
    static const Table<Array<Int2>, 3, 2> SETMAPCHIP_ADDRESS;
    static const Table<Array<int>, 3, 2> SETPATTERN_MAPCHIP;
    static const Table<Array<Int2>, 3, 2> CHMAPCHIP_ADDRESS;
    // Where an agent stands at a facility, in pixels, by distinctionIndex_.
    static constexpr Table<int, 4, 2> TENANT_POS_OFFSET{{0, 0}, {36, -21}, {31, 17}, {22, -14}};

    // Records that the rules need by name; UserData::Setting finds them.
    static inline Ref<TenantData> tenantData_road;
    static inline Ref<TenantData> tenantData_plain;
    static inline Ref<TenantData> tenantData_sea;
    static inline Ref<TenantData> tenantData_canon;
    static inline Ref<TenantData> tenantData_gateLeft;
    static inline Ref<TenantData> tenantData_entranceLeft;
    static inline Vector<Ref<TenantData>> tenantData_dungeons;
    static inline Vector<Ref<TenantData>> tenantData_myhomes;

    // The build cursor.
    static inline int tenantBuildId = 0;
    static inline int tenantBuildMode = TBMODE_B_TENANT;
    static inline int tenantBuildInversion = 0;
    static inline Int2 firstSelectAddress;  // where a line starts, or the building to move
    static inline String tbmode_helpMsg;
    static inline int tbmode_helpMsgCnt = 0;  // frames left for a passing message
    static inline Int2 effect_pos;            // where the building under the cursor was last drawn

    // What SetTenantItemParam and SetTenantLvUpParam leave for the menus.
    static inline Table<int, 3, PARAMID_MAX> tenantItemParam;  // rows of before, after and the difference
    static inline FixedArray<int, TP_MAX> tenantItemTUserUp;
    static inline int tenantItemCombi = TICOMBI_NORMAL;

    TenantData() { LinkSingletons(); }
    explicit TenantData(const String& src);

    void Init();
    void Load(const String& src);
    static void Load2() {}
    void NewGame();
    void ChangeState(int state);
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    bool IsNew() const { return new_; }

    // Parameters and levels

    // Derives tenantParam_ from the level, these item bonuses and the adventurers' jobs.
    void UpdateTenantParam(ArrayView<int> tenantParamTUserUp);
    void UpdateTenantParam() { UpdateTenantParam(tenantParamTUseUp_); }
    static void UpdateAllTenantParam();
    int GetTenantParam(int index) const { return tenantParam_[index]; }
    int GetTenantParamLimit(int index) const;
    // With what the neighbours of that building add.
    int GetTenantParamAndBonus(int index, const Ref<Tenant>& tenant) const;
    int GetNextLvUpNum() const;
    void AddTenantUserNum();
    void LvUp();
    void SetLv(int lv);
    int GetBuildCost() const;

    // Stock and homes

    // One more, or one fewer, in the player's stock.
    static void GetTenant(int tenantDataId);
    static void ReleaseTenant(int tenantDataId);
    // The adventurers who wish for their first home.
    static void EnumerateMyHomeChara(Vector<Ref<CharacterData>>& out_list);
    static void SetMyHomeParam(const Ref<Tenant>& myHome, const Ref<CharacterData>& charaData);
    // The resident moves out, and a house returns to the stock.
    static void RemoveMyHomeParam(const Ref<Tenant>& myHome);

    // The build cursor

    static void ChangeTBMode(int nextMode);
    static bool IsDemolishing() { return tenantBuildMode >= TBMODE_D_TENANT && tenantBuildMode <= TBMODE_D_ROAD2; }
    static void SetHelpMsgInit();
    // The mode's own prompt, which says how many cells a facility being placed takes.
    static String ModePrompt();
    static void SetHelpMsg(const String& helpMsg);
    // A refusal stays longer than a report, for the player to read why nothing happened.
    static void SetRefusalMsg(const String& helpMsg);
    static void UpdateHelpMsg();
    static void BuildRoadFirstSelect(Int2 address) { firstSelectAddress = address; }
    static void DestructRoadFirstSelect(Int2 address) { firstSelectAddress = address; }
    static void MoveTenantFirstSelect(Int2 address) { firstSelectAddress = address; }
    // Drawn by the game screen with its build cursor.
    static void Draw_roadDestructLine(Graphics& g, Int2 address_end);
    // The straight line from `start` towards `end`: its last cell is `end` moved onto the row or the column of `start`,
    // whichever keeps the line longer (a tie gives the column); its cells, on the map or not, run in ascending order.
    static Int2 RoadLineEnd(Int2 start, Int2 end);
    static Vector<Int2> RoadLineCells(Int2 start, Int2 end);

    // Changing the map. Money, popularity and residents are the caller's business.

    // `processBuild` is for the player's own building: construction, and the neighbours' bonuses with their balloons.
    static Ref<Tenant> Build(Int2 address, int tenantDataId, int inversion, bool mapRefresh, bool processBuild);
    static void BuildBackObj(Int2 address, int tenantDataId, bool mapRefresh = true);
    // Both work on the straight line from firstSelectAddress and return the number of cells changed.
    static int BuildRoad(Int2 address_end, int tenantDataId, bool mapRefresh = true, bool isOutOK = false);
    static int DestructRoad(Int2 address_end);
    static void DestructTenant(Int2 address, bool effect);
    // A move is a removal and a rebuilding: the first of these notes who the building was, the second restores it.
    static void ProcMoveTenant1(const Ref<Tenant>& src_tenant);
    static void ProcMoveTenant2(const Ref<Tenant>& dst_tenant);
    static void MoveTenant(Int2 /*address_start*/, Int2 /*address_end*/) {}

    // Bonuses and popularity

    // Recomputes what every shop gets from its neighbours; `effect` announces the changes with balloons.
    static void UpdateTenantAroundBonus(bool effect);
    static void SetTenantItemParam(const Ref<TenantData>& tenantData, const Ref<ItemData>& itemData,
                                   const Ref<Tenant>& tenant);
    static void SetTenantLvUpParam(const Ref<TenantData>& tenantData, const Ref<Tenant>& tenant);
    static void SetNewEquipStock(int equipStock_id);
    static void SetBuildTownPopular(const Ref<Tenant>& tenant, const Ref<TenantData>& tenantData);
    static void SetDestructTownPopular(const Ref<Tenant>& tenant);
    // Each month every kind is worth its full popularity again.
    static void UpdateTownPopular();

    // The table's columns

    int icon_ = 0;
    int type_ = TYPE_ELSE;
    int role_ = ROLE_OBJ;
    int distinctionIndex_ = 0;
    int specialEffect_ = 0;
    int specialValue_ = 0;
    int category_ = CATEGORY_TENANT;
    int mapchipDataId_ = 0;
    int mapchipPattern_ = 0;
    int mapchipIndex_ = 0;  // the variant, such as the side of a gate
    int buyCost_ = 0;       // town points
    int buildCost_ = 0;
    int buildTime_ = 0;
    Table<int, TP_MAX, 2> xls_tenantParam_;  // at level 1 and at level 5
    FixedArray<int, 2> lvUpNum_;             // uses for a level-up, at level 1 and at level 5
    int useTime_ = 0;                        // ticks
    Array<int> effectAroundTenantType_;      // the parameters that it raises in the shops around it
    Array<int> effectAroundTenantValue_;
    Array<int> effectTUseType_;  // what a visit does to an adventurer
    Array<int> effectTUseValue_;
    String explain_;
    Array<int> serviceData_;
    int sellTownRank_ = 0;  // the village rank from which it is on sale; -1 for never
    EventScript execsScript_;
    Array<int> presentItemType_;  // a TICOMBI_ value, by ItemData::type2_

    // The state of one game

    int lv_ = 0;
    int haveNum_ = 0;  // 0 to HAVE_MAX
    FixedArray<int, TP_MAX> tenantParam_;
    FixedArray<int, TP_MAX> tenantParamTUseUp_;  // from items given to the shop, up to TUSEUP_MAX
    int tenantUserNum_ = 0;                      // uses towards the next level
    bool isLvUp_ = false;                        // a level-up is due
    bool isResident_ = false;
    int build_townPopular = 0;  // what the next building of this kind adds
    bool isShopSee = false;
    bool isBuildNow = false;  // one stands in the village
    int tenantNum_ = 0;       // a running number for lists; not saved

private:
    int ApplyJobBonuses(int price) const;
};
