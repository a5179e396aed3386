// The debug screen's tuning pages: sound, arrivals and battles, everyone's strength, and the experience display.
#include "framework/image/ResourceManager.h"
#include "framework/sound/SoundPlayer.h"
#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/MonsterData.h"
#include "game/data/WeaponData.h"
#include "game/form/debug/DebugCommands.h"
#include "game/form/debug/DebugForm.h"
#include "game/world/Camera.h"
#include "game/world/MAA.h"
#include "game/world/Map.h"

namespace {

using Row = DebugRow;

// Levels run from 0 to 5, so the loudest setting is 5 * 51 = 255.
constexpr int VOLUME_LEVELS = 6;
constexpr int VOLUME_PER_LEVEL = 51;

// The save slot keeps the level, not the volume sent to the player: level 3 is stored as 3 and
// played at 3 * 51 = 153. Level 0 also mutes the channel, and any other level lifts the mute
// again.
void SetVolume(int saveSlot, int channel, int level) {
    App().sysSave_->ints[saveSlot] = level;
    SoundPlayer& player = SoundPlayer::GetInstance();
    player.SetVolume(channel, level * VOLUME_PER_LEVEL);
    player.SetMute(channel, level == 0);
}

// The file name is read while the row is being built, so index must already lie inside files, and
// files must not be empty.
Row SoundRow(const String& label, int& index, const Array<String>& files) {
    return Row::Ring(label, index, files.Length()).Flush().Showing(files[index]);
}

// Only the two lists are emptied here. The limits on arrivals keep their values, which is what
// sets the reset switch on the battle page apart from RestartWith.
void RemoveAgents() {
    App().humans_.Clear();
    App().monsters_.Clear();
}

// Empties the map, and sets how many may come back.
void RestartWith(int adventurers, int monsters) {
    UserData::HUMAN_MAX = adventurers;
    UserData::MONSTER_MAX = monsters;
    RemoveAgents();
}

// This writes to the data records of all adventurers, not to the figures in humans_.
void WeakenEveryone() {
    for (const Ref<CharacterData>& adventurer : App().characterData_) adventurer->equipParam_[CharacterData::EP_HP] = 1;
}

// One adventurer and one monster, alone in the middle of the map.
void StartDuel(int adventurerId, int monsterId) {
    // Limits of 0 keep others from joining the pair. The two fighters are added to the lists
    // directly, and this must come first because it empties those lists.
    RestartWith(0, 0);
    // Cells are held as {column, row}. The monster's cell is in the same column, two rows further
    // on.
    const Int2 centre = {Map::MAPCHIP_WNUM / 2, Map::MAPCHIP_HNUM / 2};
    const Int2 lair = {centre[0], centre[1] + 2};

    const Ref<Character2> adventurer = UserData::AppearHuman(0, adventurerId);
    UserData::SetInitPosData(centre, adventurer);
    App().humans_.Add(adventurer);

    const Ref<Character2> monster = UserData::AppearMonster(0, monsterId, lair);
    UserData::SetInitPosData(lair, monster);
    monster->ChangeState(Character2::STATE_MONSTER_APPEAR);
    // The count is set after ChangeState, so it stands at 300 whatever the change of state does to
    // it.
    monster->stateCnt_ = 300;
    App().monsters_.Add(monster);

    // MAPCHIP_SPOS is indexed by row first, the reverse of the order inside a cell. Swapping the
    // two indexes would look up the wrong cell.
    const Int2 view = Map::MAPCHIP_SPOS[centre[1]][centre[0]];
    // View and cursor get the same point, so the camera has no distance left between the two.
    Camera::pos.x_ = Camera::cursor_pos.x_ = static_cast<float>(view[0]);
    Camera::pos.y_ = Camera::cursor_pos.y_ = static_cast<float>(view[1]);
}

// The row edits the shared setting in place through the reference, then SetMonsterChargeData runs
// after each change. A new charge setting should go through this helper too, or it would be
// changed without that call.
Row ChargeRow(const String& label, int& distance, int min, int max) {
    return Row::Counter(label, distance, min, max).Indent(u"    ").OnChange(MonsterData::SetMonsterChargeData);
}

// A trained adventurer may hold any job and carry anything.
void OpenJobsAndEquipment() {
    // Jobs are unlocked and equipment is discovered through different helpers, and both act on
    // whole tables. The strength tests run this after their own set-up.
    UnlockAll(App().jobData_);
    DiscoverAll(App().weaponData_);
    DiscoverAll(App().armourData_);
    DiscoverAll(App().accessoryData_);
}

// One handler serves all the timing rows and rebuilds both sums, whichever part was changed. The
// minimum of 1 keeps each part at least one frame long.
Row TimingRow(const String& label, int& frames) {
    return Row::Counter(label, frames, 1, 100).OnChange([] {
        using C = CharacterData;
        // With waits of 20 and 40, a count of 30 and an EXPWAIT of 10, the end time is 20 + 30 +
        // 40 = 90 and the EXP time is 20 + 30 + 10 = 60. Without this step both would keep the
        // sums of the old values.
        C::STOCKEXP_ENDTIME = C::STOCKEXP_WAIT + C::STOCKEXP_CNTANIME + C::STOCKEXP_WAIT2;
        C::STOCKEXP_EXPTIME = C::STOCKEXP_WAIT + C::STOCKEXP_CNTANIME + C::STOCKEXP_EXPWAIT;
    });
}

}  // namespace

// Row 0 of the file name table is the music and row 1 the effects. The volume rows hand their
// level to SetVolume, while the test rows play the chosen entry.
DebugPage DebugForm::SoundPage() {
    const Array<String> music = AppData::SOUND_FILENAME[0];
    const Array<String> effects = AppData::SOUND_FILENAME[1];
    return {{
        Row(u"ユーザー操作モード").OnHold(Closing([] { App().frmGame_->ChangeState(GameForm::STATE_USER); })),
        SoundRow(u"BGM_テスト", ch_bgmIndex, music).OnPress([this] { apdat_->PlayBgm(ch_bgmIndex); }),
        SoundRow(u"SE_テスト", ch_seIndex, effects).OnPress([this, music] {
            // Effects are numbered after the music: with 20 tracks, effect 3 is sound 23. The
            // action holds its own copy of the music list because it runs after this method has
            // returned.
            apdat_->PlaySe(music.Length() + ch_seIndex);
        }),
        Row::Ring(u"BGM音量", ch_bgmVolumeIndex, VOLUME_LEVELS).Flush().OnChange([this] {
            SetVolume(AppData::SYSSAVEI_BGM_LEVEL, SoundBase::TYPE_MUSIC, ch_bgmVolumeIndex);
        }),
        Row::Ring(u"SE音量", ch_seVolumeIndex, VOLUME_LEVELS).Flush().OnChange([this] {
            // The volume is set before the sample plays, so the sample is heard at the new level.
            SetVolume(AppData::SYSSAVEI_SE_LEVEL, SoundBase::TYPE_EFFECT, ch_seVolumeIndex);
            SoundPlayer::GetInstance().Play(apdat_->resSound_->sound[AppData::RESSOUND_SND_06DECIDE]);
        }),
        Row::Switch(u"固定ﾓﾝｽﾀｰALL", MAA::FIXED_MONSTER).Flush().StepsOnPress(),
        // The line that shows the shop sound edits the quest points; the unseen row below it edits the sound.
        Row::Counter(u"SHOP_SE", udat_->questPoint_, 0, 10000, 10).Flush().Showing(apdat_->shopSeIndex),
        Row::Ring(u"", apdat_->shopSeIndex, AppData::SHOP_SE.Length()).Hidden(),
    }};
}

// The two limit counters change only how many may arrive, and leave those already on the map. The
// one-on-one and two-on-two rows set the limits and also empty the map, through RestartWith.
DebugPage DebugForm::BattlePage() {
    return {{
        Row::Counter(u"出現制限_人", UserData::HUMAN_MAX, 0, 100),
        Row::Counter(u"出現制限_ﾓﾝｽﾀｰ", UserData::MONSTER_MAX, 0, 100),
        Row::Switch(u"ﾀﾞﾒｰｼﾞ処理", UserData::flg_procDamage),
        Row::Switch(u"ﾉｯｸﾊﾞｯｸ処理_人", UserData::flg_procHumanNockBack),
        Row::Switch(u"ﾉｯｸﾊﾞｯｸ処理_ﾓﾝｽﾀｰ", UserData::flg_procMonsterNockBack),
        Row::Switch(u"出現キャラのリセット", flg_objReset).OnTurnOn(RemoveAgents),
        Row(u"１対１モード(決定)").OnHold(Closing([] { RestartWith(1, 1); })),
        Row(u"２対２モード(決定)").OnHold(Closing([] { RestartWith(2, 2); })),
        Row::Ring(u"eff_ﾀﾞﾒｰｼﾞﾊﾟﾀｰﾝ", UserData::efDamagePatern, 2),
        Row(u"冒険者のHPを1へ(決定)").OnHold(Closing(WeakenEveryone)),
    }};
}

// The chosen records are static indexes, so the duel action captures nothing and reads them when
// it runs. The last row sets fixed limits of 5 and 4; it does not bring back those in force before
// the duel.
DebugPage DebugForm::DuelPage() {
    const CharacterData& adventurer = *apdat_->characterData_[humanDataIndex];
    // The same value is edited by the row and spelled out in its label, so that row asks for an
    // empty display to avoid showing the number twice.
    int& knockBackRate = Character2::NOCKBACK_HPRATE_HUMAN;
    return {{
        Row(u"１対１モード(決定or1KEY)").OnHold(Closing([] { StartDuel(humanDataIndex, monsterDataIndex); })),
        Row::Ring(u"データ_冒険者", humanDataIndex, apdat_->characterData_.Length())
            .Indent(u"  ")
            .Showing(adventurer.GetJob()->name_, u"(", adventurer.GetWeapon()->name_, u")"),
        Row::Ring(u"データ_ﾓﾝｽﾀｰ", monsterDataIndex, apdat_->monsterData_.Length())
            .Indent(u"  ")
            .Showing(apdat_->monsterData_[monsterDataIndex]->name_),
        ChargeRow(u"ﾓﾝｽﾀｰS_攻撃の範囲", MonsterData::MCL_S, 10, 10000),
        ChargeRow(u"ﾓﾝｽﾀｰM_攻撃の範囲", MonsterData::MCL_M, 10, 10000),
        ChargeRow(u"ﾓﾝｽﾀｰL_攻撃の範囲", MonsterData::MCL_L, 10, 10000),
        ChargeRow(u"ﾓﾝｽﾀｰ_接触の距離", MonsterData::MONSTER_CHARGE_SPACE, 1, 1000),
        Row::Counter(Concat(u"ﾓﾝｽﾀｰ_HPの", knockBackRate, u"%以上のﾀﾞﾒｰｼで吹っ飛び"), knockBackRate, 0, 100).Showing(),
        Row(u"元に戻します").Indent(u"  ").OnHold(Closing([] { RestartWith(5, 4); })),
    }};
}

DebugPage DebugForm::StrengthPage() {
    // Wraps a set-up so that each strength test ends by opening jobs and equipment. The set-up is
    // copied into the inner action, since the reference passed in need not outlive this call.
    const auto test = [this](const Row::Action& setUp) {
        return Closing([setUp] {
            setUp();
            OpenJobsAndEquipment();
        });
    };
    return {{
        Row::Counter(u"test_キャラ評価", testCharaEva, 0, 100, 5).OnHold(test([] {
            // This row gives adventurers and monsters the same rating. The monster row further
            // down uses testMonsterEva and leaves the adventurers as they are.
            UserData::Test_charaParam(testCharaEva, UserData::TEST_BY_DIFFICULTY);
            UserData::Test_monsterParam(testCharaEva, 0);
        })),
        Row::Switch(u"ジョブ全てMAX", testCharaJobAllMax).Flush().OnHold(test([] {
            UserData::Test_charaParam(testCharaEva, UserData::TEST_MASTER);
        })),
        Row::Switch(u"ALL9999", testCharaAll9999).Flush().OnHold(test([] {
            UserData::Test_charaParam(testCharaEva, UserData::TEST_MASTER_WITH_BONUSES);
        })),
        Row::Counter(u"test_ﾓﾝｽﾀｰ評価", testMonsterEva, 0, 100, 5).Flush().OnHold(test([] {
            UserData::Test_monsterParam(testMonsterEva, 0);
        })),
        Row(u"冒険者強い").Flush().OnHold(test([] { UserData::Test_charaParam(100, UserData::TEST_BY_DIFFICULTY); })),
    }};
}

// The four parts have rows, but the two sums made from them do not: TimingRow would overwrite an
// edited sum at the next change.
DebugPage DebugForm::ExperiencePage() {
    return {{
        TimingRow(u"EXP_最初の表示wait", CharacterData::STOCKEXP_WAIT),
        TimingRow(u"EXP_カウントanime", CharacterData::STOCKEXP_CNTANIME),
        TimingRow(u"EXP_ﾒｰﾀｰが残るframe", CharacterData::STOCKEXP_WAIT2),
        TimingRow(u"EXP_EXP消えるまで", CharacterData::STOCKEXP_EXPWAIT),
        Row(u"経路探索logOutTime(決定)").OnPress([] {}),
        Row(u"経路探索logOutCost(決定)").OnPress([] {}),
    }};
}
