// What the game derives from its data tables, the start of a new game, and what that keeps from the last ending.
#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "framework/text/Font.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "framework/util/StreamUtil.h"
#include "game/agent/Character2.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/data/MapchipData.h"
#include "game/data/MonsterData.h"
#include "game/data/PopularBonus.h"
#include "game/data/QuestData.h"
#include "game/data/RankUpTerm.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "game/world/ItemObj.h"
#include "game/world/MAA.h"
#include "game/world/Map.h"
#include "game/world/MissibleObj.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

namespace {

// Without a match the field keeps its value.
template <class Record, class Test>
void AssignFirst(Ref<Record>& field, const Array<Ref<Record>>& table, Test test) {
    // The first match in table order wins, so the order of the rows decides between several that
    // pass.
    if (const Ref<Record> record = FindFirst(table, test)) field = record;
}

void IndexAdventurersAndJobs(const AppData& game) {
    const auto ofBattleType = [&](int type) {
        // Sorts by the job an adventurer has at the moment of the call, so the job table must be
        // loaded and each adventurer must have a job. The lists do not follow a later change of
        // job.
        return Select(game.characterData_, [=](const CharacterData& c) { return c.GetJob()->battleType_ == type; });
    };
    CharacterData::nightList_ = ofBattleType(JobData::BATTLETYPE_NIGHT);
    CharacterData::magicList_ = ofBattleType(JobData::BATTLETYPE_MAGIC);

    AssignFirst(JobData::magicJobData, game.jobData_,
                [](const JobData& job) { return job.Check(JobData::FLAG_MAGIC); });
    AssignFirst(JobData::adventureJobData, game.jobData_,
                [](const JobData& job) { return job.Check(JobData::FLAG_ADVENTURE); });

    // A mastery bonus from 10 on teaches the spell of its last digit.
    JobData::magicJob_.RemoveAllElements();
    // A bonus of 12 teaches spell 2, while 9 teaches none. A spell that no job teaches adds no
    // entry, so a position in magicJob_ is not always the spell number: if only spell 1 has no
    // teacher, the job for spell 2 is at index 1.
    for (int spell = 0; spell < CharacterData::MP_MAX; ++spell) {
        const auto teaches = [=](const JobData& job) {
            return job.masterBonusType_ > 9 && job.masterBonusType_ % 10 == spell;
        };
        if (const Ref<JobData> job = FindFirst(game.jobData_, teaches)) JobData::magicJob_.AddElement(job);
    }
}

void IndexFacilities(const Array<Ref<TenantData>>& table) {
    constexpr int LEFT_SIDE = 2;
    // Returns a test for one type. The inner lambda copies the type, because it is used after the
    // outer call has returned.
    const auto ofType = [](int type) { return [=](const TenantData& kind) { return kind.type_ == type; }; };
    AssignFirst(TenantData::tenantData_road, table, ofType(TenantData::TYPE_ROAD));
    AssignFirst(TenantData::tenantData_plain, table, ofType(TenantData::TYPE_PLAIN));
    AssignFirst(TenantData::tenantData_sea, table, ofType(TenantData::TYPE_SEA));
    AssignFirst(TenantData::tenantData_canon, table,
                [](const TenantData& kind) { return kind.distinctionIndex_ == TenantData::DISTINCTION_CANNON; });
    // The gate is found by its role and the entrance below by its type; in both cases the mapchip
    // index picks out the left one.
    AssignFirst(TenantData::tenantData_gateLeft, table, [](const TenantData& kind) {
        return kind.role_ == TenantData::ROLE_OUTTOWN && kind.mapchipIndex_ == LEFT_SIDE;
    });
    AssignFirst(TenantData::tenantData_entranceLeft, table, [](const TenantData& kind) {
        return kind.type_ == TenantData::TYPE_ENTRANCE1 && kind.mapchipIndex_ == LEFT_SIDE;
    });
    TenantData::tenantData_dungeons = Select(table, ofType(TenantData::TYPE_DUNGEON));
    TenantData::tenantData_myhomes = Select(table, ofType(TenantData::TYPE_MYHOME));
}

void IndexMonsters(const Array<Ref<MonsterData>>& table) {
    // Each call walks the whole table again, which is fine for a setup step but not for use in
    // every frame.
    const auto ofSize = [&](int size) { return Select(table, [=](const MonsterData& m) { return m.size_ == size; }); };
    for (int size = 0; size < MonsterData::SIZE_NUM; ++size) Character2::ENEMY_SIZE_NUM[size] = ofSize(size).Size();
    MonsterData::monsters_s = ofSize(MonsterData::SIZE_S);
    MonsterData::monsters_m = ofSize(MonsterData::SIZE_M);
    MonsterData::monsters_l = ofSize(MonsterData::SIZE_L);
    MonsterData::monsters_ll = ofSize(MonsterData::SIZE_LL);
    // The length of monsters_rank decides how many ranks are listed; a monster whose rank lies
    // outside it appears in none of these lists.
    for (int rank = 0; rank < MonsterData::monsters_rank.Length(); ++rank) {
        MonsterData::monsters_rank[rank] = Select(table, [=](const MonsterData& m) { return m.monsterRank_ == rank; });
    }
}

void IndexQuests(const Array<Ref<QuestData>>& table) {
    // The two lists are chosen independently, so a quest with both flags is in both.
    const auto flagged = [&](int flag) {
        return Select(table, [=](const QuestData& quest) { return quest.Check(flag); });
    };
    QuestData::BOSS_QUESTS = flagged(QuestData::FLAG_QUEST_BOSS);
    QuestData::MANYMONSTER_QUESTS = flagged(QuestData::FLAG_QUEST_MANYMONSTER);
}

void SetAgentPhysics() {
    Character2::HIT_POS = {};
    Character2::NOCKBACK_VY = 10.0f;
    // Speed and gravity belong together, because their quotient is the number of gravity steps
    // until a rise ends: 10 / (10/3) = 3 here, 7 for the glad jump and 30 for the cannon. Changing
    // one alone changes the time in the air. The .0f matters as well: in whole numbers -8 / 29
    // would be 0.
    Character2::GRAVITY = -10.0f / 3;
    Character2::JAMPGLAD_VY = 14.0f / 3;
    Character2::GRAVITY_JAMPGALD = -2.0f / 3;
    Character2::CANNON_VY = 240.0f / 29;
    Character2::CANNON_GRAVITY = -8.0f / 29;
    Character2::DUNGEONOUT_GRAVITY = -40.0f / 153;

    // A new array on each call, so that a second setup does not add to the old sums.
    Character2::ACT_WEIGHTS_SUM = Array<float>(Character2::ACT_WEIGHTS.Length());
    for (int i = 0; i < Character2::ACT_WEIGHTS.Length(); ++i) {
        for (const float weight : Character2::ACT_WEIGHTS[i]) Character2::ACT_WEIGHTS_SUM[i] += weight;
    }
}

Ref<Character2> MakeDisplayCharacter(int objType) {
    const Ref<Character2> chara = New<Character2>();
    chara->Init(objType, 0, 0);
    // Set after Init, so that nothing Init does can replace it.
    chara->uid_ = -1;
    return chara;
}

// Clears what moves or happens in the world. The map and the village's tenants are not touched.
void EmptyWorld(AppData& game) {
    game.humans_.RemoveAllElements();
    game.monsters_.RemoveAllElements();
    game.monsterAppearAreas_.RemoveAllElements();
    game.missibleObjs_.RemoveAllElements();
    game.itemObjs_.RemoveAllElements();
    game.quests_.RemoveAllElements();
}

void MeasureBalloons(Canvas& canvas, const ResourceManager& common) {
    // Without a graphics context the text widths keep their earlier values; the sprite widths
    // below need no context and are measured either way.
    if (const Graphics* g = canvas.BeginPaint()) {
        const Font font = g->GetFont();
        for (int i = 0; i < Character2::FUKIDASHI_STR.Length(); ++i) {
            Character2::FUKIDASHI_W[i] = font.StringWidth(Character2::FUKIDASHI_STR[i]);
        }
    }

    const Array<Array<int>>& frames = UserData::Jp() ? Character2::CF_STR_PARAM_SEB : Character2::CF_STR_PARAM_SEB_EN;
    const Ref<Seb> sheet = common.seb[AppData::RESCOM_SEB_FUKIDASHI];
    // Has the same shape as the frame table, so a remark and position that pick a frame there pick
    // its width here.
    Character2::CF_STR_PARAM_LEN = Array<Array<int>>(frames.Length());
    for (int remark = 0; remark < frames.Length(); ++remark) {
        const Array<int> widths(frames[remark].Length());
        for (int i = 0; i < widths.Length(); ++i) widths[i] = sheet->GetSprite(frames[remark][i], 0)[Seb::SP_W];
        Character2::CF_STR_PARAM_LEN[remark] = widths;
    }
}

// The body hops forward during a slash. Facings 2 and 3 look to the left.
void SetSlashOffsets() {
    // The number of ticks comes from the slash animation, so the offsets follow when its length is
    // changed. The second dimension of body_off_slash must have room for them.
    const int ticks = Character2::HUMAN_ANIME[Character2::SEB_H_SLASH][2];
    Character2::body_off_slash = {};
    for (int tick = 0; tick < ticks; ++tick) {
        // Whole-number division makes the hop a single pixel halfway through: with 8 ticks, x is 0
        // for ticks 0 to 3 and 1 for ticks 4 to 7. It never reaches 2.
        const int x = 2 * tick / ticks;
        // Negative because y grows downwards on the screen.
        const int y = -ToInt(GameUtil::GetParabolaValue(2.0f, ticks, tick));
        for (int direct = 0; direct < 4; ++direct) Character2::body_off_slash[direct][tick] = {direct < 2 ? x : -x, y};
    }
}

// A monster leaps at its target, and sinks to the ground in the first half of its way back.
void SetLungeHeights() {
    auto& out = Character2::MONSTER_CHARGE_MOTION_PY1;
    auto& back = Character2::MONSTER_CHARGE_MOTION_PY2;
    for (int tick = 0; tick < out.Length(); ++tick) out[tick] = GameUtil::GetParabolaPos(20.0f, out.Length() + 1, tick);

    constexpr int HALF = Character2::MONSTER_CHARGE_MOTION_PY2.Length() / 2;
    // HALF is the divisor below, so a table of fewer than two ticks must not compile.
    static_assert(HALF > 0);
    const float top = out[out.Length() - 1];
    // Starts at the last height of the leap, so the monster does not jump between the two tables.
    // With a top of 20 and a HALF of 4 the heights are 20, 15, 10, 5, 0, and then 0 to the end.
    for (int tick = 0; tick < back.Length(); ++tick) back[tick] = tick > HALF ? 0 : top + tick * -top / HALF;
}

// Every record is reset before any starts its new game, since a record's start reads others: an adventurer's discovery
// prices the shops by the jobs of all found adventurers. Else it would read what the last game, or a load that failed
// part-way, left in the records after it.
template <class... Tables>
void StartNewGame(const Tables&... tables) {
    // The lambdas are generic because each table holds another type of record. The folds below
    // take the tables from left to right, so the argument order is also the order in which they
    // start.
    const auto reset = [](const auto& table) {
        for (const auto& record : table) record->Init();
    };
    const auto start = [](const auto& table) {
        for (const auto& record : table) record->NewGame();
    };
    (reset(tables), ...);
    (start(tables), ...);
}

void SetStartingLevels(CharacterData& adventurer, int jobNum) {
    adventurer.lv_ = Array<int>(jobNum);
    // Levels are indexed by job. With ten jobs and an initLv_ of {3, 5}, job 3 starts at level 5
    // and the other nine at LV_MIN.
    adventurer.lv_.Fill(CharacterData::LV_MIN);
    // The job number must be below jobNum; if a job is listed twice, the later pair wins.
    for (const Int2& jobAndLevel : adventurer.initLv_) adventurer.lv_[jobAndLevel[0]] = jobAndLevel[1];
    // Comes last, so that the battle values are worked out with the new levels in place.
    adventurer.UpdateBattleParam();
}

// One 16-bit number for each record, in table order.
template <class Record, class Field>
Bytes PackColumn(const Array<Ref<Record>>& table, Field field) {
    ByteArrayOutputStream os;
    // A record is known only by its position, so 40 records make 80 bytes. Rows may be added at
    // the end of a table, but a reordered table would give old values to the wrong records.
    for (const Ref<Record>& record : table) StreamUtil::WriteShort(os, (*record).*field);
    return os.ToByteArray();
}

// An empty block means that no game has ended yet. One written before the table grew lacks its last rows, which keep
// what the new game gave them; the rows of a later version that this one does not know are left out.
template <class Record, class Apply>
void UnpackColumn(const Bytes& block, const Array<Ref<Record>>& table, Apply apply) {
    ByteArrayInputStream stream(block);
    for (const Ref<Record>& record : table) {
        // With an 80-byte block and a table of 45 rows, the first 40 get their values and the loop
        // ends at the 41st. A single byte left over is ignored.
        if (stream.Available() < 2) return;
        apply(*record, StreamUtil::ReadShort(stream));
    }
}

}  // namespace

void UserData::Setting() {
    flg_procDamage = flg_procHumanNockBack = flg_procMonsterNockBack = 1;
    // These steps read the data tables, which must be loaded before Setting is called.
    IndexAdventurersAndJobs(*apdat_);
    IndexFacilities(apdat_->tenantData_);
    IndexMonsters(apdat_->monsterData_);
    MonsterData::SetMonsterChargeData();
    SetCollisionPos();
    SetAgentPhysics();

    dispHuman_ = MakeDisplayCharacter(Character2::OBJTYPE_HUMAN);
    dispHuman_->jobId_ = 3;
    dispMonster_ = MakeDisplayCharacter(Character2::OBJTYPE_MONSTER);
    EmptyWorld(*apdat_);

    MeasureBalloons(*canvas_, *apdat_->resCom_);
    SetSlashOffsets();
    SetLungeHeights();

    // There is no break, so the last sky chip in the table wins, unlike with AssignFirst.
    for (const Ref<MapchipData>& chip : apdat_->mapchipData_) {
        if (chip->Check(MapchipData::FLAG_SKY)) MapchipData::skyMapchipData = chip;
    }
    AssignFirst(WeaponData::initQuestWeapon, apdat_->weaponData_,
                [](const WeaponData& weapon) { return weapon.Check(WeaponData::FLAG_INIT_QUEST); });
    TenantData::UpdateTownPopular();
    IndexQuests(apdat_->questData_);
}

void UserData::CreateMap() {
    // The map is made for a new game, whatever size the last village had grown to. A loaded game brings its own.
    townAddressIndex = 0;
    try {
        Map::CreateMap();
        // Cleared only once the map has been made. A failure is not passed on to the caller; it
        // shows only in damagedData_, which then names the map's file.
        apdat_->damagedData_ = {};
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
        apdat_->damagedData_ = Map::PackagedFileName();
    }
}

void UserData::NewGame() {
    Init();
    AppData& game = *apdat_;
    // The new-game window has named the first adventurer and chosen the gender; the reset must not take them back.
    const Ref<CharacterData> founder = game.characterData_.Length() > 0 ? game.characterData_[0] : nullptr;
    // Read before StartNewGame, whose Init would overwrite them. With an empty table there is no
    // founder, and nothing is put back later.
    const String founderName = founder ? founder->name_ : String();
    const int founderGender = founder ? founder->gender_ : 0;
    StartNewGame(game.accessoryData_, game.armourData_, game.asEventData_, game.characterData_, game.itemData_,
                 game.jobData_, game.magicPotRecipe_, game.monsterData_, game.popularBonus_, game.questData_,
                 game.rankUpTerm_, game.tenantData_, game.weaponData_);
    if (founder) {
        founder->name_ = founderName;
        founder->gender_ = founderGender;
    }
    TenantData::UpdateTownPopular();
    // Must follow StartNewGame, which resets the adventurers, and needs the job table for the
    // number of levels.
    for (const Ref<CharacterData>& adventurer : game.characterData_)
        SetStartingLevels(*adventurer, game.jobData_.Length());

    try {
        // Lays the kept values over the fresh records, so it has to run after the reset, which
        // would wipe them. If it throws, the new game goes on, and the rows already applied keep
        // their kept values.
        ReflectContinueGameData();
    } catch (const std::exception& e) {
        Log::Info(e);
        Swallow(e);
    }

    // The tenants themselves stay in the list; only their balloons are dropped.
    for (const Ref<Tenant>& tenant : tenantList_) tenant->tenantFukidashi.RemoveAllElements();
    EmptyWorld(game);
}

void UserData::SetContinueGameData() {
    const Array<Bytes>& blocks = apdat_->sysSave_->bins;
    // Each block is replaced as a whole, and SaveSystem comes after both so that it stores the new
    // ones. A column packed here needs its counterpart in ReflectContinueGameData, in the same
    // slot.
    blocks[AppData::SYSSAVEB_TENANT_LV] = PackColumn(apdat_->tenantData_, &TenantData::lv_);
    blocks[AppData::SYSSAVEB_JOB_STATE] = PackColumn(apdat_->jobData_, &JobData::state_);
    apdat_->SaveSystem();

    if (Config::DEBUG_CMD) {
        Log::Info(Concat(u"■UserData setContinueGameData() 引き継ぎのデータサイズのﾁｪｯｸ 合計 = ",
                         blocks[AppData::SYSSAVEB_CHARA_PARAM].Length()));
        Log::Info(Concat(u"■施設のLV SIZE = ", blocks[AppData::SYSSAVEB_TENANT_LV].Length()));
    }
}

void UserData::ReflectContinueGameData() {
    const Array<Bytes>& blocks = apdat_->sysSave_->bins;
    UnpackColumn(blocks[AppData::SYSSAVEB_TENANT_LV], apdat_->tenantData_, [](TenantData& kind, int lv) {
        kind.lv_ = lv;
        // The level alone is not enough: the values that depend on it have to be brought up to
        // date for each kind.
        kind.UpdateTenantParam();
    });
    UnpackColumn(blocks[AppData::SYSSAVEB_JOB_STATE], apdat_->jobData_,
                 [](JobData& job, int state) { job.state_ = state; });
}
