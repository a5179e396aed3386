#pragma once

#include "framework/compat/Types.h"
#include "framework/util/Vector3D.h"
#include "game/agent/AgentBattleRules.h"
#include "game/agent/AgentEffectKinds.h"
#include "game/agent/AgentErrands.h"
#include "game/agent/AgentPoses.h"
#include "game/agent/AgentRemarks.h"
#include "game/agent/AgentStates.h"

class CharacterData;
class Graphics;
class InputStream;
class ItemObj;
class JobData;
class MAA;
class MAAGroup;
class Mapchip;
class MonsterData;
class OutputStream;
class QuestData;
class Tenant;
class TenantData;
class WeaponData;

// An agent on the map: an adventurer or a monster. In every tick it decides (Control) and then moves (Update); timed
// actions run from a queue of commands.
class Character2 : public RefTarget,
                   public AgentStates,
                   public AgentErrands,
                   public AgentBattleRules,
                   public AgentPoses,
                   public AgentEffectKinds,
                   public AgentRemarks {
public:
    // --- Life cycle ---

    // `objIndex` becomes the uid; `charaDataId` names a character record or a monster record.
    void Init(int objType, int objIndex, int charaDataId);
    // Drops the links to agents and nests when the agent leaves the world.
    void Detach() {
        rescueChara_ = monsterBoss_ = nearEnemy_ = nullptr;
        maa_ = nullptr;
        maaGroup_ = nullptr;
    }
    static int GetHumanUniqueId();
    static int GetMonsterUniqueId();

    bool IsHuman() const { return objType_ == OBJTYPE_HUMAN; }
    bool IsMonster() const { return objType_ == OBJTYPE_MONSTER; }
    // Whether any of these FLG_ bits is set.
    bool Check(int bits) const { return (flag_ & bits) != 0; }
    void FlagOn(int bits) { flag_ |= bits; }
    void FlagOff(int bits) { flag_ &= ~bits; }
    bool IsCarrying() const { return haveObj_ != HAVEOBJ_NONE; }
    // Whether the adventurer belongs to the party of a quest.
    bool JoinsQuest() const;
    // The cell that it is heading for.
    Int2 GetGoalAddress() const { return {useTenant_[USET_AX], useTenant_[USET_AY]}; }

    // The records in the game's tables, which outlive every agent: a reference, since the tick asks for them often.
    const Ref<CharacterData>& GetCharacterData() const;
    const Ref<MonsterData>& GetMonsterData() const;
    const Ref<JobData>& GetJobData() const;
    const Ref<WeaponData>& GetWeaponData() const;

    int GetHp() const;
    void SetHp(int hp);
    int GetHpMax() const;
    // Changes the hit points at once, and lets the bar follow.
    void StartPowerBar(int addValue);
    void Update_powerBar();

    // Both clear the command queue.
    void ChangeState(int next_state);
    // Goes back to moveState_. `from` names the state that is left, and changes nothing.
    void ChangeMoveState(int from);

    // --- The tick. Control and Update return true when the agent is to be removed. ---

    bool Control();
    bool Update();
    void SetFirstParam();
    void UpdateSearchRescue();
    void UpdateSearchItem();
    void Update_appearMonster();
    bool Proc_monsterAct();

    // --- The command queue ---

    // Runs commands until one has to wait; true when the agent is to be removed.
    bool Script();
    // Null when the queue is empty.
    Array<int> GetFirstScript() const;
    void ClearScript();
    void AddCommand(const Array<int>& script);
    void AddCommandMoveGoalPos(int goalPos_x, int goalPos_z);
    // Without flg_disp the agent hides, and stays hidden after the wait.
    void AddCommandWait(int wait, bool flg_disp = true);
    // Waits in a frozen pose.
    void AddCommandWaitStop(int wait);
    void AddCommandChangeState(int state);
    void AddCommandChangeSeb(int seb);
    void AddCommandChangeDirect(int direct);
    void AddCommandFlag(int flag);
    void AddCommandFlagOn(int bits);
    void AddCommandFlagOff(int bits);
    void AddCommandGoTenant(int mode);
    void AddCommandGoOutTown();
    void AddCommandOutWalk(int walkMode);
    void AddCommandOutWalk_toPlace();
    void AddCommandOutWalkMonster();
    void AddCommandMonsterBossAround();
    void AddCommandHumanCharge();
    void AddCommandHumanMagic();
    void AddCommandHumanRecover();
    void AddCommandMonsterCharge();
    void AddCommandCharaFukidashi(int charaFukidashiId, int wait = 0);
    void AddCommandEfTenantUse(int wait, int efTenantUseType, int efTenantUseValue);
    void AddCommandGetRankUpPoint(int rankUpActId);
    void AddCommandTenantUse();
    // Holds the agent at this height for `cnt` ticks.
    void AddCommandSetPosY(int posy, int cnt);
    void AddCommandSetParabolaData();
    void AddCommandFinishTenantUse();
    void AddCommandRecoverEffect(int recover);
    void AddCommandReturnTown();
    void AddCommandChangeWeaponEffect(int now_weaponId, int next_weaponId);
    void AddCommandChangeWeapon(int nextWeaponId);
    void AddCommandChangeArmourEffect(int effId, int next_armourId);
    void AddCommandChangeArmour(int slot, int next_armourId);
    void AddCommandGetNicoValue(int frame);
    void AddCommandSetJAMPGLADVY();
    void AddCommandItemOpenSe();

    // --- Saving ---

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);
    // Resolves the links, once all agents and nests are loaded.
    void Deserialize2();

    // --- Choosing a destination. The lists hold the route search's candidates, cheapest first. ---

    // Picks a goal and takes over the route to it; false when there is none.
    bool SetGoTenant(int goMode);
    Ref<Mapchip> DecideNextPoint(const Vector<Ref<Mapchip>>& nextPointList, int goMode);
    // Draws a kind of place by weight, then a cell of that kind.
    Ref<Mapchip> GetMapchip2(int goMode, const Vector<Ref<Mapchip>>& nextPointList);
    // A cell of this TenantData::ROLE_, of which there are numElement; role -1 takes any cell.
    Ref<Mapchip> GetMapchip(int role, int numElement, const Vector<Ref<Mapchip>>& mapchipList);
    int GetGoRatePoint(int useId) const;
    // Draws whether the adventurer is willing to leave town.
    bool IsUserOutTown() const;
    void SetCharaUseTenantData(const Ref<Mapchip>& goal);
    // Whether this cell is the goal and still holds the facility that was chosen.
    bool IsPurposeTenant(int address_x, int address_y) const;

    // --- Walking ---

    // True when a monster has reached the place where it leaves the map.
    bool Proc_moveRoute();
    // One step toward a cell or a point; true once it is reached.
    bool Proc_move(int address_x, int address_y);
    bool Proc_move(const Vector3D& goalPos);
    void Move(const Vector3D& go_pos);
    void ResetRouteData();
    bool ChIsInMoveArea() const;
    static int GetDirect(const Ref<Character2>& from, const Ref<Character2>& to);
    static int GetDirect(Int2 spos1, Int2 spos2);

    // --- Using facilities ---

    // Counts the visit and pays.
    void Arrive(const Ref<Tenant>& tenant, const Ref<TenantData>& tenantData);
    // Queues the commands of the use. `methodParam` is an ACTAFTERARRIVE_PARAM_ value.
    bool ActAfterArrive(const Ref<TenantData>& tenantData);
    bool ActAfterArrive(const Ref<TenantData>& tenantData, int methodParam);
    void Proc_finishTenantUse();
    // The facility under the agent if that is its goal, or null.
    Ref<Tenant> GetUsingTenant() const;
    // Whether the cell is one of the map's entry points.
    static bool ArriveEntrance(Int2 address);

    // --- Outside the town ---

    void GoHome();
    // Each queues one step of a stroll, and then itself again.
    void SetOutWalk(int walkMode);
    void SetOutWalkMonster();
    void SetMoveBossAround();
    // True when the monster leaves the map.
    bool ActAfterArriveMonster(const Ref<TenantData>& tenantData);
    // Throws the adventurer out of the dungeon on this cell.
    void SetDungeonOutParabolaParam(Int2 appear_address);
    // The monster record that comes out of a nest next.
    static int GetAppearMonsterDataId();
    static int GetAppearMonsterDataId_Quest(const Ref<QuestData>& questData, bool boss);

    // --- Entering a battle, and finding what is near. The searches write each candidate's temp_dis. ---

    bool ChBattlePrepareStart();
    bool ChBattleStart();
    bool ChBattleEnd() const;
    Ref<Character2> GetNearEnemy2();
    Ref<MAA> GetNearMAA();
    Ref<Character2> GetNearDownChara();
    Ref<ItemObj> GetNearItem();
    static bool IsBattleChara(const Ref<Character2>& chara);
    static bool IsInFightArea2(const Ref<Character2>& enemy, Int2 charger_address2);
    // On the ground, in world units.
    static float GetDis(const Ref<Character2>& c1, const Ref<Character2>& c2);
    // |dx| + |dy|
    static int GetAddressDis(Int2 address1, Int2 address2);
    static int GetAddressDis(int address1_x, int address1_y, int address2_x, int address2_y);
    bool IsCharging() const;
    Ref<MAA> GetMAA() const { return maa_; }
    void SetMAA(const Ref<MAA>& maa) { maa_ = maa; }
    Ref<MAAGroup> GetMAAGroup() const { return maaGroup_; }
    void SetMAAGroup(const Ref<MAAGroup>& maaGroup) { maaGroup_ = maaGroup; }
    void AddActNum() { ++actNum_; }
    void ResetActNum() { actNum_ = 0; }

    // --- Deciding in battle ---

    void Proc_battleAct();
    // An adventurer's choice at its strike, and between strikes.
    void DecideCharge();
    void DecideMove();
    // One step toward the best half cell around, or the evasive step toward the safest.
    void SetMove(const Vector3D& enemy_pos);
    void SetMove_bossMonster(const Vector3D& enemy_pos);

    // --- Attacking and healing. Each Proc_ plays one tick of its action and returns true at its end. ---

    void SetCharge(const Ref<Character2>& enemy);
    void SetMagic(const Ref<Character2>& enemy);
    // The healer finds its patient itself.
    void SetRecover(const Ref<Character2>& enemy);
    bool Proc_humanCharge();
    bool Proc_humanMagic();
    bool Proc_humanRecover();
    bool Proc_monsterCharge();
    // Draws a MAGICID_ value; -1 when the adventurer knows no attack spell.
    int GetMagicIndex() const;
    static int GetMagicDamage(int magicIndex, const Ref<Character2>& charger);
    Ref<Character2> GetRecoverChara() const;
    int GetRecover(const Ref<Character2>& chara) const;
    // Returns the target's new hit points.
    static int AddRecover(int recoverValue, const Ref<Character2>& target);
    static void AddRecoverDown(const Ref<Character2>& target, int recover);

    // A monster's lunge: where it is, whether the blow may land now, and whether it is over.
    void SetMonsterMotionParam();
    bool IsInChargeJudge() const;
    bool IsInSebEnd() const;

    // --- Damage and defeat ---

    static int GetDamage(const Ref<Character2>& charger, const Ref<Character2>& target);
    // False for a miss.
    static bool AddDamage(const Ref<Character2>& charger, const Ref<Character2>& target, int damage);
    // Scales a value by how often the kind was beaten. Root 0 is for strength, 1 for rewards, 2 gives the level shown.
    static int GetDieRateValue(const Ref<MonsterData>& monsterData, int value, int root);
    static int GetDieRateBossValue(const Ref<MonsterData>& monsterData, int value, int root);
    // Drops the carried adventurer, or hands it over at a facility. The result, a bonus on the price, is always 0.
    void DownHaveObj();
    int DownHaveObj(const Ref<Tenant>& tenant, const Ref<TenantData>& tenantData);

    // --- Speech balloons ---

    // Shows a CF_ID_ remark if its chance allows.
    void Regist_charaFukidashi(int charaFukidashiId, int wait = 0);
    void AddEffectCharaFukidashi(int wait, int fukidashiTime, int charaFukidashiId, int charaFukidashiIndex);
    void AddEffectCharaEfTenantUse(int wait, int efTenantUseType, int efTenantUseValue);
    // A line of CF_STR, a line of CF_STR2, a label of FUKIDASHI_STR, and a parameter's gain.
    static void Draw_charaFukidasi_cpos(Graphics& g, int dx, int dy, int fukidashiId, int fukidashiIndex);
    static void Draw_charaFukidasi_cpos(Graphics& g, int dx, int dy, int fukidashiId);
    static void Draw_fukidasi_cpos(Graphics& g, int fukidashiId, int dx, int dy);
    static void Draw_charaEfTUse(Graphics& g, int dx, int dy, int efType, int efValue);

    // --- Drawing ---

    // Enters the agent's pieces into the depth-sorted pool. `index` is its place in its list.
    void Draw(Graphics& g, int index);
    // Choose the body's sprite into draw_param.
    int SetDrawParam();
    int SetDrawParam(int body_id, int seb, int animeIndex, int updateCnt);
    static int GetAnimeIndex(int anime, int frame);
    static int GetWeaponAnimeIndex(int seb);
    // Points into WeaponData's live tables, which the debug screen tunes; null for a pose without a weapon.
    static Int2* GetWeponOffset(int seb, int weaponType, int direct, int animeIndex);
    // Whether this is a monster that is drawn at monsterChargePos_.
    bool UserMonsterSpPos() const;
    // With zsort the weapon goes into the pool, otherwise it is painted at once.
    static void Draw_weapon(Graphics& g, int dx, int dy, int direct, int seb, int weaponId, int animeIndex,
                            int weaponAnimeIndex, bool zsort);
    // Paint the body and what rides on it.
    void Draw_human(Graphics& g, int x, int y, int layer_id);
    void Draw_monster(Graphics& g, int x, int y, int layer_id);
    void Draw_powerBar(Graphics& g, int dx, int dy);
    void Draw_stateInfo(Graphics& g, int dx, int dy);
    void Draw_actInfo(Graphics& g, int dx, int dy);

    // --- Effects. `wait` delays one by so many ticks; sx and sy are screen coordinates. ---

    // `state` picks the digits.
    void AddEffectDamage3(int wait, int value, int state);
    void AddEffectMagicStart(int sx, int sy);
    void AddEffectExplosion(int sx, int sy);
    void AddEffectRecover1(int wait, int sx, int sy);
    void AddEffectRecover1(int sx, int sy);
    // The position is an offset from the body, in pixels.
    void AddEffectRecover2(int wait, int x, int y);
    void AddEffectRecover2(int sx, int sy);
    void AddEffectSatSmoke(int effId, int wait, int sx, int sy);
    void AddEffectNormal(int effectId, int wait, int sx, int sy);
    // A `human` other than 0 picks the second picture.
    void AddEffectCharge(int sx, int sy, int human);
    void AddEffectLvUp(int wait);
    void AddEffectChangeWeapon(int pri_weaponId, int next_weaponId);
    void AddEffectMagic(int efMagicIndex, int wait, int sx, int sy);
    void AddEffectgetArmour(int eff_id, int dataId);
    void AddEffectExpUp(int wait, int value);
    // Plays a MAGICID_ spell with its sound.
    void SetMagicEffect(int efMagicIndex, int sx, int sy);
    void UpdateEffect();
    void RemoveEffect(int effId);
    void RemoveAllEffect();
    void DrawEffect(Graphics& g, int dx, int dy);

    // The floating damage total. `mode` is 0 on an adventurer and 1 on a monster.
    void RegistEffMiss();
    void RegistEffDamage(int addDamage);
    void UpdateEffDamage();
    void DrawEffDamage(Graphics& g, int dx, int dy, int mode);

    // --- Shared by all agents ---

    static inline int E_LINE = 0;  // logged when Control fails
    // The last move-area test: its probes, and 0 inside, 1 off the map, 2 not walkable, 3 too far from the nest.
    static inline FixedArray<Vector3D, 4> HIT_POS;
    static inline int CH_LINE = 0;

    // --- Identity ---

    int objType_ = OBJTYPE_HUMAN;
    int uid_ = 0;  // unique within its own list, and reused
    int charaDataId_ = 0;
    int gender_ = GENDER_MAN;
    int jobId_ = 0;
    int weaponId_ = 0;
    // Bought in a shop, and put on when the visit ends.
    int weaponIdNext_ = 0;
    int armourIdNext_ = 0;
    int accessoryIdNext_ = 0;
    int objSize_ = 0;
    int bodyImg_ = 0;
    int actType_ = 0;  // a MonsterData::ACTTYPE_ value

    // --- Looks ---

    int seb_ = 0;  // a SEB_H_ or SEB_M_ value
    int sebCnt_ = 0;
    int animeIndex_ = 0;
    int direct_ = 0;  // an index of GameUtil::DIRECT; in the picture right-up, right-down, left-down, left-up
    FixedArray<int, 11> draw_param;
    Int2 effect_pos;  // where the body was last painted
    Int2 camera_pos;
    int actInfo_ = 0;
    int notBattleStartReason = 0;

    // --- Position ---

    Vector3D pos_;
    Vector3D old_pos;  // at the start of the tick
    Vector3D v_;
    Vector3D goalPos_;
    Vector3D goalPos2_;
    Vector3D shadowPos_;
    Vector3D monsterChargePos_;  // where a monster is drawn while it lunges, appears or dies
    Int2 address_;
    Int2 address2_;
    Int2 screen_pos_;
    Int2 old_screen_pos_;
    int nonGravityCnt_ = 0;
    static constexpr int MOVEDIRECTDATA_MAX = 15;
    FixedArray<int, MOVEDIRECTDATA_MAX> moveDirectBox;
    FixedArray<int, 5> direct_dis_free = {2, 10, 15, 20, 20};
    Vector<Int2> walkAreaList;  // the cells that the present step of a stroll chose from
    Vector3D walkAreaPos;

    // --- State ---

    int state_ = STATE_GOTENANT;
    int stateCnt_ = 0;
    int stateValue_ = 0;              // 1 in STATE_MONSTER_DIE: it vanishes without reward
    int moveState_ = STATE_GOTENANT;  // what it goes back to after an interruption
    int flag_ = 0;
    bool isInTown_ = false;
    FixedArray<bool, 2> isInMoveArea;  // at the start of the tick, and after gravity
    Vector<Array<int>> script_;        // each command is an SCR_ opcode and its arguments

    // --- Destination ---

    Vector<Int2> routeData_;  // from the first step to the goal
    int routeIndex_ = 0;
    FixedArray<int, USET_MAX> useTenant_;
    FixedArray<int, USE_MAX> cntUsePlace_;
    int lastUseTenantUID_ = 0;
    int cntUseTenant_ = 0;
    int cntInTownWalk_ = 0;
    int cntOutWalk_ = 0;

    // --- Rescue ---

    int haveObj_ = 0;
    Ref<Character2> rescueChara_;  // carrier and carried name each other
    bool isRecoverChara_ = false;  // below half of its hit points

    // --- Battle ---

    Ref<MAA> maa_;
    Ref<MAAGroup> maaGroup_;
    Ref<Character2> monsterBoss_;
    Ref<Character2> nearEnemy_;
    float nearEnemyDis_ = 0;
    float temp_dis = 0;  // from whoever last searched for it
    bool chargeMiss_ = false;
    int chargeLoopNum_ = 0;
    int chargeLoopMax_ = 0;
    bool chargeRoll_ = false;  // the present swing can still hit
    int chargeTime_ = 0;       // the tick of the group's turn on which it strikes
    int actNum_ = 0;
    int lastChargeFrame_ = 0;
    int data_nockBackDamage_ = 0;
    int monsterActPolicy_ = MACTPOLICY_M_C;
    int cancelMoveAreaCnt_ = 0;
    int damageCnt = 0;
    int effD_damage = 0;
    int effD_hitNum = 0;
    int effD_hitTime = 0;
    bool effD_miss = false;
    FixedArray<int, PB_END> powerBar_;

    // --- In a dungeon ---

    int dungeonProgress_ = 0;
    int dungeonProgressPri_ = 0;
    int dungeonProgressEva_ = 0;  // in percent
    int dungeonChargeNum_ = 0;    // strikes left
    int dungeonState_ = DUNGEONSTATE_SEARCH;
    int dungeonStateCnt_ = 0;
    bool dungeonFrontChara = false;  // held up by the one ahead

    // --- Effects ---

    Vector<Array<int>> effect_;                      // an EFF_ kind, a counter that starts at -wait, and the rest
    Vector<FixedArray<int, 4>> effectMagicAddList_;  // bursts to come: spell, wait, sx, sy

    // --- Ticks in a row in the situations that send a stuck agent away ---

    int moveStopCnt_ = 0;
    int entrance_time_ = 0;
    int goHomeStopCnt2_ = 0;
    int goHomeStopCnt3_ = 0;
    int isInMoveAreaFalseCnt_ = 0;

    // --- Only for saves ---

    int loadUid_rescueChara_ = 0;
    int loadUid_monsterBoss_ = 0;
    int loadUid_maa_ = 0;
    int coliState_ = 0;
    int coliBallState_ = 0;
    int campCnt_ = 0;
    int monsterArmyDataId_ = 0;
    bool flg_tmepBoss = false;

private:
    // What an adventurer could do to its enemy now.
    struct Options {
        bool weapon = false;
        bool attackMagic = false;
        bool healing = false;

        bool AnyMagic() const { return attackMagic || healing; }
        // The row of ACT_TYPE.
        int Situation() const { return weapon ? 2 : AnyMagic() ? 1 : 0; }
    };
    // How a command leaves the run of the queue.
    enum class Run { NEXT, STOP, LEAVE_WORLD };

    // Steps that several topics share.
    void StartSeb(int seb);
    void SetOff(int goMode);
    void MarchOnTown();
    void LeaveFacility();
    void QueueCannonShot();
    bool Touches(const Vector3D& point, int collisionId) const;
    void Face(const Character2& other) { direct_ = GetDirect(screen_pos_, other.screen_pos_); }
    void PlaySeHere(int se);
    int ScaleStrength(int value) const;
    static int Scatter(int value);
    static bool IsEnemyArea(Int2 address);

    // Changes of state
    void Celebrate();
    void PrepareForBattle();

    // Control
    void UpdateRescueLink();
    void ControlBattle();
    void ControlBattlePrepare();
    void ControlDown();
    bool ControlDying();
    void PayBounty();
    void ControlOutWalk();
    bool IsTiredOfWalking() const;
    void ControlAppear();
    void ControlGoItem();
    void OpenTreasure(ItemObj& box);
    void ControlGetItem();
    void ControlGoRescue();
    void ControlRescued();
    void ControlTenantUse();
    void ControlCannonFlight();
    void ControlDungeonOut();
    void Land();

    // Update
    void UpdateTimers();
    void Fall();
    void KeepInMoveArea();
    void UpdateAddress();
    bool HasLingered();
    void SendHomeIfAstray();

    // Commands
    Run RunCommand(const Array<int>& command);
    bool RunTimedCommand(const Array<int>& command);
    void RunInstantCommand(const Array<int>& command);
    bool RunWait(const Array<int>& command);
    Run RunGoTenant(int goMode);
    void AimCannon();

    // Destinations, routes and facilities
    bool TraceRoute(const Ref<Mapchip>& start, const Ref<Mapchip>& goal);
    void FaceFirstStep();
    Ref<Mapchip> FindUrgentGoal(const Vector<Ref<Mapchip>>& candidates, int goMode);
    Ref<Mapchip> ChooseErrand(const Vector<Ref<Mapchip>>& candidates);
    Ref<Mapchip> ChooseOuting(const Vector<Ref<Mapchip>>& candidates);
    Ref<Mapchip> ChooseWayHome() const;
    void JoinBattle();
    bool ReachGoal();
    void CountVisit(const TenantData& data);
    std::optional<int> ChoosePurchase(int distinction);
    void Pay(Tenant& tenant, int amount);
    void EnterFacility();
    void QueueFortRest();
    void StepOutOf(const Tenant& tenant);
    void LeaveShop(const Ref<Tenant>& shop);
    void QueueNewWeapon();
    void QueueNewArmour(int effId, int slot, int id);
    bool QueueStrollMove();
    void QueueStroll();

    // Battle
    bool BindToNest();
    bool OpenQuestBattle();
    void ActAsMonster(const Ref<Character2>& target, bool isStrike);
    Options GetOptions() const;
    void CastSpell(const Options& options);
    bool BeginStep();
    void StepTo(int block);
    void AimLunge(const Character2& enemy);
    void PlanSwings();
    void BeginAction();
    void QueueActionEnd();
    bool Strike(const Ref<Character2>& target);
    Ref<Character2> FindLungeVictim() const;
    bool FinishSpell();
    void Die(const Ref<Character2>& slayer);
    void GoDown(const Character2& monster);

    // Drawing
    void SubmitAppearing(int index, int depth);
    void SubmitPinchMark(int depth) const;
    void SubmitAura(int index, int depth) const;
    Int2 GetBodyOffset() const { return {draw_param[DRAW_BODY_OX], draw_param[DRAW_BODY_OY]}; }
    Int2 GetBodyPos() const;
    void DrawOverlays(Graphics& g, int x, int y);
};
