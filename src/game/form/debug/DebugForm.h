#pragma once

#include "framework/util/Vector3D.h"
#include "game/form/MyFormBase.h"
#include "game/form/debug/DebugPage.h"

class UserData;

// The developer's commands and viewers, in three modes of several pages each. The game screen opens a new one for
// keypad 0, in a debug build. Its rows change the running game directly; the static fields outlive the screen.
class DebugForm : public MyFormBase {
public:
    static constexpr int MODE_PARAM = 0;      // tuning values, viewers and checks
    static constexpr int MODE_GAMEPARAM = 1;  // the calendar, money, points and unlocks
    static constexpr int MODE_WINDOW = 2;     // previews of windows, and the village's history
    // By mode.
    static constexpr FixedArray<int, 3> PAGES = {16, 3, 5};

    DebugForm();

    bool Init() override;
    void Draw(Graphics& g) override;
    bool Update() override;
    bool Resume() override { return true; }
    bool Finish() override { return true; }

    // Jumps to a well-stocked fifth year.
    void OpenGameElement();
    // The statistics of year tpp_index, each with its change from the year before.
    Array<String> GetTPPStr();

    UserData* udat_ = nullptr;
    int mode = MODE_PARAM;
    int state_ = 0;   // the page
    int select_ = 0;  // the row; 0 is the page selector
    int frame_ = 0;

private:
    static constexpr FixedArray<const char16_t*, 4> str_direct = {u"↑", u"→", u"↓", u"←"};
    static constexpr FixedArray<const char16_t*, 2> waku = {u"○", u"×"};
    static constexpr FixedArray<const char16_t*, 2> str_inside = {u"裏", u"表"};
    static constexpr FixedArray<const char16_t*, 2> gender_name = {u"(男)", u"(女)"};

    // Any page
    bool UpdatePage(const DebugPage& page);
    void DrawPage(Graphics& g, const DebugPage& page, const String& selectorText);
    DebugRow SelectorRow();
    // The action, after which this screen closes.
    DebugRow::Action Closing(const DebugRow::Action& action);

    // The modes
    bool Update_param() { return UpdatePage(ParamPage()); }
    bool Update_gameParam() { return UpdatePage(GameParamPage()); }
    bool Update_window() { return UpdatePage(WindowPage()); }
    void Draw_param(Graphics& g) { DrawPage(g, ParamPage(), state_ == PAGES[MODE_PARAM] - 1 ? u"　　　　" : u"   "); }
    void Draw_gameParam(Graphics& g) { DrawPage(g, GameParamPage(), u"    0:window"); }
    void Draw_window(Graphics& g) { DrawPage(g, WindowPage(), u"   "); }
    DebugPage ParamPage();
    DebugPage GameParamPage();
    DebugPage WindowPage();

    // MODE_PARAM: tuning values
    DebugPage SoundPage();
    DebugPage BattlePage();
    DebugPage DuelPage();
    DebugPage StrengthPage();
    static DebugPage ExperiencePage();
    // MODE_PARAM: viewers
    DebugPage AdventurerPage();
    DebugPage MonsterPage();
    DebugPage WorldEffectPage();
    DebugPage FencePage();
    DebugPage DoorPage();
    DebugPage MagicPage();
    void Draw_charaAndWeapon(Graphics& g);
    void Draw_monster(Graphics& g);
    void Draw_fenceAndPlain(Graphics& g);
    void Draw_doorAndPlain(Graphics& g);
    void DrawSorted(Graphics& g, void (DebugForm::*insert)(Graphics&));
    void DrawEffectPreview(Graphics& g);
    static void Proc_effect(int efIndex);
    // MODE_PARAM: the map, and checks
    DebugPage MapPage();
    DebugPage EvaluationPage(int evaMode);
    DebugPage MovementPage();
    DebugPage ChecksPage();
    void Draw_evaMap(Graphics& g, int evaMode);
    void SetChMoveData(Graphics& g, float speed);
    // MODE_GAMEPARAM
    DebugPage ProgressPage();
    DebugPage UnlockPage();
    DebugPage MaximumPage();
    // These two also stand on the checks page.
    DebugRow NewsRow();
    DebugRow TalkRow();
    // MODE_WINDOW
    DebugPage ResultWindowsPage();
    DebugPage NoticeWindowsPage();
    DebugPage StatisticsPage();
    DebugPage RankDatesPage();
    DebugPage QuestWindowsPage();

    // Tuning values
    int ch_bgmIndex = 0;
    int ch_seIndex = 0;
    int ch_bgmVolumeIndex = 0;
    int ch_seVolumeIndex = 0;
    static inline int flg_objReset = 0;
    static inline int humanDataIndex = 0;
    static inline int monsterDataIndex = 0;
    static inline int testCharaEva = 100;
    static inline int testCharaJobAllMax = 0;
    static inline int testCharaAll9999 = 0;
    static inline int testMonsterEva = 0;

    // Viewers
    int human_job = 0;  // twice the job, plus the gender
    int human_weaponIndex = 0;
    int human_direct = 1;
    int human_seb = 0;
    int human_animeIndex = 0;
    int weapon_anime = 0;
    int monster_dataId = 0;
    int monster_direct = 2;
    int monster_seb = 0;
    int monster_animeIndex = 0;
    int monster_anime = 0;
    int efMagicIndex = 0;
    int ef_index = 0;  // a frame of the recovery effects on one page, a kind of effect on another
    static inline int fenceSebIndex = 0;
    static inline int doorFrameIndex = 0;

    // The map, and checks
    static constexpr int MOVE_TEST_STEPS = 40;
    FixedArray<Vector3D, MOVE_TEST_STEPS> chM_pos_x;  // a walk along each axis, in the world and on the screen
    FixedArray<Vector3D, MOVE_TEST_STEPS> chM_pos_z;
    FixedArray<Int2, MOVE_TEST_STEPS> chM_moveData_x;
    FixedArray<Int2, MOVE_TEST_STEPS> chM_moveData_z;
    int fukiIndex_ = 0;
    static inline int flg_loadCheck = 0;
    static inline int ch_news = 0;
    static inline int ch_talks = 0;
    static inline int ch_eventMsgs = 0;
    static inline int ch_popUp = 0;
    static inline int ch_elements = 0;
    static inline int ch_questData = 0;

    // Game parameters. Flipping one of these switches either way runs its command; nothing is undone.
    static inline int appear_humanMany = 0;
    static inline int menu_open = 0;
    static inline int resource_tenant = 0;
    static inline int appear_dungeon = 0;
    static inline int appear_manyMonster = 0;
    static inline int resource_charaData = 0;
    static inline int resource_equip = 0;
    static inline int resource_item = 0;
    static inline int resource_asEvent = 0;
    static inline int resource_mPotRecipe = 0;
    static inline int resource_job = 0;
    static inline int resource_monster = 0;
    static inline int all_chara_niconicoMax = 0;
    static inline int all_chara_putUpMax = 0;
    static inline int all_tenantLvMax = 0;
    static inline int all_mpotParamMax = 0;
    static inline int all_item10 = 0;
    static inline int all_myhome = 0;

    // Window previews
    Array<String> tppStr;
    static inline int chW_itemGet = 0;
    static inline int w_charaMyHomeBonus = 0;
    static inline int w_monsterAppear = 0;
    static inline int w_asevent = 0;
    static inline int w_monster = 0;
    static inline int w_townPopularBonus = 0;
    static inline int w_tenantStrenBonus = 0;
    static inline int w_questContinue = 0;
    static inline int tpp_index = 0;
};
