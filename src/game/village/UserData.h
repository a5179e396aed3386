#pragma once

#include "framework/compat/Types.h"
#include "game/village/UserDataTables.h"

class AppData;
class Canvas;
class Character2;
class CharacterData;
class FormManager;
class Graphics;
class InputStream;
class ItemData;
class MagicPotRecipe;
class MonsterData;
class OutputStream;
class Quest;
class QuestData;
class SubForm;
class Tenant;
class TenantData;
class Vector3D;
class WindowItem;
using WindowList = Vector<WindowItem>;

// The player's village: its points, ranks, quests, records and magic pot, the tick that moves its world, and the panels
// that show it. Main thread only. Each group of operations below has a source file of its own; those that draw a
// screen's bars and lists or work its screen stack are screen code, defined in form/ (UserDataBottomBar.cpp,
// UserDataDungeonBar.cpp, UserDataScreens.cpp, sub/UserDataPresentList.cpp).
class UserData : public UserDataTables {
public:
    // Left and top as offsets from the agent, width and depth: x runs right from the left, z down from the top.
    using CollisionBox = FixedArray<int, 4>;

    // The game has one village, GetInstance. One made directly is as at a new game, but not linked to the application.
    UserData();
    static UserData& GetInstance();
    void Init();

    static bool Jp();
    static bool En();
    static void PushFontSize(Graphics& g, int size);
    static void BackFontSize(Graphics& g);

    // Set-up, new game, and what a new game keeps from the last ending.
    void Setting();
    void CreateMap();
    void NewGame();
    void SetContinueGameData();
    void ReflectContinueGameData();

    // The village's section of the game save. Deserialize2 runs when all other sections have been read.
    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    void Deserialize2();

    // The world tick.
    void Update();

    // Quests. `quest_type` is a QuestData::TYPE_.
    Ref<QuestData> GetStartQuest(int quest_type);
    Ref<Quest> GenerateQuest(int quest_type, const Ref<QuestData>& questData);  // null when the map has no place
    Ref<Quest> GenerateQuest(int quest_type);
    void SetSelectQuest(const Ref<Quest>& quest);
    bool IsSelectQuest() const { return static_cast<bool>(selectQuest_); }
    void Quit_quest();
    void UpQuestRank();
    int GetQuestJoinCommentIndex(const Ref<QuestData>& questData) const;
    static int GetQuestContinueCommentIndex(const Ref<Quest>& quest, const Ref<QuestData>& questData);
    static int GetGameStartWeekNum();
    static void RefreshNewQuest();

    // Dungeons. A treasure is {GETID_ kind, record id}.
    Array<Int2> GetQuestItemList(int treasureLv, int treasureNum) const;
    Ref<Tenant> Proc_buildDungeon(const Ref<QuestData>& questData, int treasureLv, Int2 appear_address);

    // Arrivals. `charaIndex` is the new agent's unique id; the caller adds the agent to its list.
    void Update_appear();
    // A rush of arrivals: the next adventurer comes at once, and the others quickly for MANYAPPEARHUMAN_TIME ticks.
    void StartManyAppearHuman();
    bool TakeManyAppearHumanTick();  // counts the rush down by one tick; false when none is on
    bool IsManyAppearHuman() const;  // a rush is on, or the debug screen forces one
    static int GetAppearCharaId();   // -1 when nobody can come
    static Ref<Character2> AppearHuman(int charaIndex, int characterDataId);
    static Ref<Character2> AppearMonster(int charaIndex, int monsterDataId, Int2 appear_address);
    static void SetInitPosData(Int2 appearAddress, const Ref<Character2>& chara);

    // Town points and popularity. `popular` shows the change on the gauge; `fromId`, a TPPID_, sets its delay.
    void AddTownPopularPoint(int add, bool popular, int fromId);
    void Update_addTPP();
    void AddTownPopularPointNow(int add, bool popular);
    void StockTownPopularPoint(int add);
    void AddTownPoint(int add);
    void SubTownPoint(int sub);
    bool ChPayTownPoint(int value) const;

    // The monthly settlement, its window, and the money records.
    static bool IsSettlementTick(int monthCnt);  // the one tick of a month on which the window opens
    void UpdateMonthWindow(int monthCnt);
    void SetMWData();
    void ChangeMWState(int state);
    void RecordAddMoney(int recordId, int value);
    void RecordSubMoney(int recordId, int value);
    void RecordReset();
    void RegistMonthDieMData(const Ref<MonsterData>& monsterData);
    void RefreshMonthDieMData();
    static int GetMyHomeTax();

    // Collisions between fighters.
    static void Collision();
    static void Collision_proc(const Ref<Character2>& p1, const Ref<Character2>& p2);  // only p1 moves
    static CollisionBox GetCollisionData(int collisionId);
    static CollisionBox GetCollisionDataWeapon(int collisionId, const Ref<Character2>& human);
    static void SetCollisionPos();
    static void StartHitEffect(const Vector3D& charger_pos, const Vector3D& target_pos,
                               const Ref<Character2>& ef_chara);

    // The item shop. An item that runs out leaves the list; the caller checks the money.
    void StockShopItem();
    static void BuyItem(const Ref<ItemData>& buyItem, WindowList& buyList);
    static void SellItem(const Ref<ItemData>& sellItem, WindowList& sellList);
    static void PresentItem(const Ref<ItemData>& presentItem, WindowList& presentList);
    static bool IsExistShopSeeItem();
    bool IsExistShopSeeTenant() const;
    static bool IsHaveRecoverItem();

    // The "new" marks of the menus.
    static void RefreshNewItem();
    static void RefreshNewEquipParts(int id);  // a TenantData::DISTINCTION_
    static void RefreshNewEquip();
    void RefreshNewTenantData();
    void SetIsExistBuildNew();
    static bool IsExistBuildNew();
    static bool IsExistQuestNew();
    static bool IsExistEquipNew();
    static bool IsExistAsEventNew();
    static bool IsExistCharaNew();
    static bool IsExistItemNew();

    // Features. `id` is a mask of EVENTFLG_ bits.
    void OnEventFlg(int id) { eventActFlg_ |= id; }
    void OffEventFlg(int id) { eventActFlg_ &= ~id; }
    bool ChEventFlg(int id) const { return (eventActFlg_ & id) != 0; }

    // Raises satisfaction and effort. When the effort enters a new ten, returns the bonus window for the caller to
    // show.
    static Ref<SubForm> SetMedalParam(const Ref<CharacterData>& charaData, int up_niconico, int up_putup,
                                      bool medalCelemony = false);
    void Update_residentFlg(bool popUp);

    // Statistics and the clear score.
    void SetClearPoint();
    void RotateTestPlayParam();
    void AddTestPlayerParam(int tppId, int addValue);
    int GetTenantRootNum();

    // Developer tools. `eva` is a difficulty in per cent.
    enum { TEST_BY_DIFFICULTY, TEST_MASTER, TEST_MASTER_WITH_BONUSES };  // the modes
    static void Test_charaParam(int eva, int mode);
    static void Test_monsterParam(int eva, int mode);
    static void PrintOut();
    static void Update_45v1();
    static void Update_78v2();
    static void Update_12v3();

    // The magic pot.
    static void SetMPotParam(const Ref<ItemData>& itemData);
    int IsOpenMPotDevelWindow() const;  // the materials that a development would digest, or 0 if it raises nothing
    void OpenMPotDevelWindow();
    void OpenMPotDevelWindowSetParam(ArrayView<int> upParam, int useMaterialNum);
    bool ChPayMagicPotPoint(const Ref<MagicPotRecipe>& mpotRecipe) const;
    void SubMagicPotPoint(const Ref<MagicPotRecipe>& mpotRecipe);

    // Presents. `eva` is the score of a present, 0 to 100.
    static int GetUpParamEva(int nowRank, int nextRank, int jobType, int objType);
    static int GetUpParamEva_Item(int combi, int itemRank);
    static FixedArray<int, 2> GetUpParamutUpAndNicoNico(int eva);  // the gains in satisfaction and effort
    static String GetUpParamMsg(int eva);
    static int GetUpParamIndex(int eva);
    // `arys` holds the records of each of the five pages; `form` is the calling window.
    static void Draw_presentSelectItem(Graphics& g, int select, int page, const Ref<CharacterData>& charaData,
                                       const Array<WindowList>& arys, int scrollValue, SubForm& form);

    // The info bar and the popularity changes at the bottom of the view.
    int GetOyBtmBar(int type) const;  // the bottom edge that is free for a BTMBAR_TYPE_
    void SetDispBtmBar(bool isStart);
    void Draw_btmBarMsg(Graphics& g) const;
    void Regist_btmBarMsg(int mode, int charaDataId);
    void Update_btmBarMsg();
    static void AddEffectBtmBar(int wait, int value);
    static void Update_effectBtmBar();
    static void DrawEffectBtmBar(Graphics& g, int oy);
    static void Draw_btmCursor(Graphics& g, int dx, int dy, int frame);
    static void Draw_btmCursor(Graphics& g, int f);
    static void Draw_btmCursor2(Graphics& g, int f);

    // The dungeon bar.
    static void SetDungeonBarChargeEff(const Ref<Character2>& chara);
    void DungeonBar_update();
    void DungeonBar_draw(Graphics& g);
    static void Draw_dungeonBarRightBack(Graphics& g, int dx, int dy, int w);

    // The popularity gauge and the month window.
    void Draw_townPopular(Graphics& g) const;
    void DrawMonthWindow(Graphics& g) const;

    // The world layer, and the developer mode in which the keys walk the display adventurer.
    void Draw(Graphics& g);
    void Draw_afterZSort(Graphics& g);
    static void PlaySeMain(int se, Int2 cpos);  // silent when the on-view position is out of sight
    static void Draw_userPlayerMode(Graphics& g, int frame);
    static void Set_userPlayerMode();
    void Update_userPlayerMode();

    // Figures outside the map: set up a display character, then draw it with its feet at (x, y).
    static void SetDispPlayerData(int seb, int bodyImg, int animeIndex, int direct, int updateCnt);
    static void SetDispMonsterData(int seb, int bodyImg, int animeIndex, int direct, int updateCnt);
    static void DrawDispPlayerZSort(Graphics& g, int x, int y);
    static void DrawDispPlayer(Graphics& g, int x, int y, int weaponId = -1, int animeIndex = 0);
    static void DrawDispMonster(Graphics& g, int x, int y, int animeIndex = 0);

    // The announcements of a monster outbreak and of a boss.
    static void Init_ma();
    static void Update_ma();
    static void ChangeMAState(int index, int state);
    static void Draw_ma(Graphics& g, const Ref<MonsterData>& monsterData, int frame);
    static void Draw_bossAppear(Graphics& g, const Ref<MonsterData>& monsterData, int frame);

    // The rank-up celebration. `frame` restarts with each page; `frame2` runs on. Each of the `crowd` is five
    // numbers: adventurer id, x, y, facing, layer.
    void Draw_townRankUp(Graphics& g, int frame, int frame2, int page, const WindowList& crowd) const;
    static void DispCurryHumans(Graphics& g, int layer, const WindowList& crowd, int frame, int frame2);

    // Adventurer panels. `chara` is null for one who is not in the village.
    static void Draw_charaInfoChara(Graphics& g, const Ref<Character2>& chara, const Ref<CharacterData>& charaData,
                                    int frame);
    static void Draw_charaPowerBarToSubForm(Graphics& g, int dx, int dy, const Ref<ItemData>& itemData,
                                            const Ref<Character2>& chara, bool eff, int frame);
    void Draw_mentalUp(Graphics& g, int page, int pageCnt, const Ref<CharacterData>& charaData) const;
    // `index` is 0 for an effort bonus and 1 for a change of equipment; `type` is the parameter that the item raises.
    static void Draw_charaPutUpBonus(Graphics& g, const Ref<CharacterData>& charaData, int frame, int index);
    static void Draw_charaItemBonus(Graphics& g, const Ref<CharacterData>& charaData, int frame, int type);
    static void Draw_twoFaceCharaIcon(Graphics& g, int dx1, int dx2, int dy, int data1, int data2);
    static Ref<Character2> GetCharaInTownFromCharaInfoWindow(const Ref<CharacterData>& charaData);
    bool ProcChaseCommandFromInfoWindow(const Ref<CharacterData>& charaData);

    // Facility panels. A negative frame draws only the pictures; `fans` are adventurer records.
    static void Draw_tenantStrength(Graphics& g, const Ref<TenantData>& tenantData, int frame, bool dispCombi);
    static bool ChTenantStrenBonusWindow(const Ref<Tenant>& tenant);
    static void Draw_tenantStrenBonus(Graphics& g, const Ref<TenantData>& tenantData, const WindowList& fans, int frame,
                                      int frame2, int page);

    // Magic pot scenes. `mpId` is the pot level; a `speed` other than 0 makes the fire flicker faster.
    static void Draw_magicPot(Graphics& g, int ox, int oy, int mpId, int updateFrame, int speed, int mode);
    void Draw_mpotAnime(Graphics& g, const Ref<ItemData>& itemData, int frame1, int frame2) const;
    static void Draw_mporThrow(Graphics& g, int frame);
    static void Draw_develMPot(Graphics& g, int frame);

    inline static UserData* instance = nullptr;
    inline static AppData* apdat_ = nullptr;
    Canvas* canvas_ = nullptr;
    FormManager* formMan_ = nullptr;

    // The saved state. Init gives the values of a new game.
    int townPoint_ = 0;             // 0 to TOWNPOINT_MAX
    int townPopuarPoint_ = 0;       // never below -50
    int townPopuarPointStock_ = 0;  // set aside until an event script releases it
    int townPopuarMaxRecord_ = 0;
    Ref<Quest> selectQuest_;     // the quest under way, or null
    Vector<int> joinQuestList_;  // adventurer ids of its party
    int monsterRank_ = 0;
    int medalNum_ = 0;
    int nowRank_ = 0;  // village rank, 0 to 5
    int dungeon_lastAppear_ = 0;
    FixedArray<int, MPOTP_MAX> mpotParam_;
    inline static int townAddressIndex = 0;  // which of the map's town rectangles the village has grown to
    int cnt_dungeonBar_ = 0;                 // ticks since the quest was chosen
    int asEventNumSeason_ = 0;               // village events that may still be held this season
    int monthWindowState_ = MWSTATE_NOTDISP;
    int monthWindowStateCnt_ = 0;
    int monthCnt_ = 0;  // ticks into the month
    int eventActFlg_ = 0;
    int questNum_ = 0;         // quests cleared
    int questDungeonCnt_ = 0;  // ordinary dungeons cleared since a rare one was offered
    int questRank_ = 0;
    int questActWeekNum_ = 0;
    FixedArray<Table<int, RECORD_ID_END, 2>, 12> records_;  // [month][RECORD_ID_][income, expense]
    int monthSellTop = 0;                                   // the best monthly income
    int appear_rate = 0;                                    // ticks until the next adventurer comes
    int manyAppearHumanCnt_ = 0;                            // ticks left of a rush; the game screen's Init ends it
    Table<int, TPPLAY_STOCK_NUM, TPPLAY_ID_END> tpplay_stock;
    int downNum_ = 0;
    int itemDiscoverNum_ = 0;
    int asEventNum_ = 0;
    int questPoint_ = 0;
    int residentWeekCnt_ = 0;                            // weeks since the last reminder that someone wants a home
    Vector<FixedArray<int, TPP_MAX>> addTPPList_;        // pending popularity changes, newest first
    FixedArray<Table<int, 7, 2>, TPCLEAR_MAX> tpClear_;  // the year and month in which each rank was left
    FixedArray<int, MDISP_END> monthDispData_;
    FixedArray<int, MDISP_END> monthDispDataHigh_;
    FixedArray<bool, MDISP_END> monthDispDataHighFlg_;  // this month beat an earlier best
    Vector<int> monthDieDatas;                          // monster ids, in the order they fell this month
    FixedArray<int, 5> monthDieDatasDisp;               // the first of them; -1 ends the list

    // State that is not saved here.
    Vector<Ref<Tenant>> tenantList_;  // every placed facility, in build order
    int loadData_selectQuest_ = 0;
    Vector<int> loadData_joinQuestList_;
    bool townPopularBarLock_ = false;  // the gauge stays full while a popularity bonus is announced
    bool isExistInn_ = false;
    int frame_ = 0;
    Table<int64_t, CP_MAX, 2> clear_point;         // the counted value and its points
    inline static FixedArray<bool, 3> isBuildNew;  // by build category: a known facility has not been built yet

    // The bottom of the view.
    Vector<Array<int>> btmBarMsgList_;  // element 1 of the first counts the ticks it has been shown
    bool isDispBtmBar = false;
    inline static int cntDispBtmBar = 0;                    // ticks since the info bar was shown or hidden
    inline static Vector<FixedArray<int, 3>> effBtmBar;     // popularity changes: kind, age, value
    inline static Vector<FixedArray<int, 3>> db_chargeEff;  // sparks on the dungeon bar: age, x, y
    inline static int DBAR_OY = 222;

    // What the latest medal, throw or development changed, for its window. The rows are CHANGE_ constants.
    inline static Table<int, 3, 2> medalParam;
    inline static Table<int, 3, 5> mpParam;
    inline static FixedArray<int, MPOTP_ELEMENTNUM> mpotOpenUpParam;
    inline static String MPOT_FUKIDASHI;

    // The display characters, and the monsters that wander through an outbreak's announcement.
    inline static Ref<Character2> dispHuman_;
    inline static Ref<Character2> dispMonster_;
    inline static Table<int, 8, MA_MAX> ma_data;

    // The corners of each collision shape: in the world, on the screen, and on the screen for a weapon by facing.
    static Table<Vector3D, COLLISIONID_END, 4> COLLISION_GPOS;
    inline static Table<Int2, COLLISIONID_END, 4> COLLISION_SPOS;
    inline static FixedArray<Table<Int2, 4, 4>, COLLISIONID_END> COLLISION_WEAPON_SPOS;

    // Tuning values and the switches of the debug screen.
    inline static int HUMAN_MAX = 20;
    inline static int HUMAN_MAX2 = 20;                // while many adventurers arrive
    static constexpr int MANYAPPEARHUMAN_TIME = 500;  // ticks
    int test_manyAppearHuman = 0;                     // 1 keeps arrivals at the rush's short intervals
    inline static int MONSTER_MAX = 4;
    FixedArray<int, 2> APPEAR_RATE2 = {5, 20};     // least and most ticks between arrivals while many arrive
    FixedArray<int, 2> APPEAR_RATE3 = {100, 250};  // and at other times
    inline static int flg_procDamage = 0;
    inline static int flg_procHumanNockBack = 0;
    inline static int flg_procMonsterNockBack = 0;
    inline static int efDamagePatern = 1;
    inline static int rankup_ok = 0;  // 1 passes every rank-up check
    inline static int DEBUG_DISPFPS = 0;
    inline static int TEST_VALUE1 = 0;
    inline static int TEST_VALUE2 = 0;
    inline static int TEST_VALUE3 = 0;

private:
    void Reset();
    bool IsDungeonQuestSelected() const;
};
