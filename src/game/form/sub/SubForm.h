#pragma once

#include "framework/compat/Types.h"
#include "game/data/WindowItem.h"
#include "game/form/MyFormBase.h"
#include "game/form/sub/SubFormTables.h"

class AccessoryData;
class ArmourData;
class AsEventData;
class CharacterData;
class ItemData;
class JobData;
class MagicPotRecipe;
class MonsterData;
class QuestData;
class TenantData;
class TextLayout;
class TouchOption;
class UserData;
class WeaponData;

// Every in-game window. The opener makes one of a TYPE_, fills the fields that this type reads and pushes it; the
// window leaves its answer in result_. Each family of windows has a source file of its own in this folder.
class SubForm : public MyFormBase, public SubFormTables {
public:
    static constexpr int FORM_ID = 4;
    // Most lists show this many rows at a time.
    static constexpr int LIST_ROWS = 5;
    // The value of frame_ from which the text of a notice is fully uncovered.
    static constexpr int REVEAL_END = 40;

    SubForm();
    explicit SubForm(int type);
    SubForm(int type, int value1);
    SubForm(int type, int x, int y);

    // A speaker kind or index of -1 keeps the one that the talk record names.
    static Ref<SubForm> MakeTalkForm(int msgId, const std::optional<String>& arg, int change_charaType = -1,
                                     int change_charaIndex = -1);
    static Ref<SubForm> MakeTalkForm(int characterIndex, const String& text, const std::optional<String>& arg);
    // The captions are separated by tabs; none gives a single OK button.
    static Ref<SubForm> MakeDialog(const String& text, const String& buttons = {}, int defaultSelect = 0);
    static Ref<SubForm> MakeEvent(const String& var_event, const std::optional<String>& arg);
    // Without an argument the placeholder is the village's name.
    static Ref<SubForm> MakeNews(int id, const std::optional<String>& arg);
    static Ref<SubForm> MakeWait(int wait);
    // The information on a kind of facility, without anything that can be done to it.
    static Ref<SubForm> MakeTenantPreview(const Ref<TenantData>& tenantData);

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    bool Resume() override { return true; }
    bool Finish() override { return true; }
    bool CheckMainWindow() override { return false; }
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    bool OnTouchEvent(TouchEvent& e) override;
    String ToString() const override;

    // The forms of MyFormBase would write its dialog_ and result_, which this class hides.
    using FormBase::Pop;
    using FormBase::Push;

    bool IsMenu() const;
    // The window on top of the screen stack; null when that is another kind of screen.
    static Ref<SubForm> GetTopWindow();
    void InitDialog(const String& text, const String& buttons);
    // Offers the information key if this entry of the build list has a page to show.
    void UpdateSoftKeyBuildWIndow(int tenantDataId);

    // The merchant's line under the item list. `index` is 0 for buying and 1 for selling.
    static void SetHelpMsgInit(int index);
    static void UpdateHelpMsg(int index);
    static void SetHelpMsg(const String& helpMsg, int price);
    static inline String shopMode_helpMsg;
    static inline int shopMode_helpMsgCnt = 0;  // frames left for a passing text
    static inline int shopMode_helpMsgMoney = 0;

    // The clock of the one gathering that can run at a time: when the last volunteer has set out, and when it ends.
    static inline int DUNGEONGATHER_ANIME_TIME = 0;
    static inline int DUNGEONGATHER_ANIME_END = 0;
    static inline int dungen_nameCnt = 0;  // frames left for the name card
    static inline int dungen_listCnt = 0;  // name cards shown so far

    // What many windows do alike.

    // Takes a press of the decide key. Developer builds also accept a held 6, to hurry through windows.
    bool IsDecidePushed();
    // True within half a second of `time`, or before it; false for 0.
    static bool IsTouchInvalidSince(int64_t time);
    // Takes a press of the soft key that shows the back label.
    bool IsBackPushed();
    // Step `value` through a ring of `count` places by the repeating keys, first back and then forward, and tell
    // whether a key acted. An empty ring does not move.
    bool StepByUpDown(int& value, int count);
    bool StepByLeftRight(int& value, int count);
    // Scrolls just far enough to show the row of select_.
    void ScrollToCursor(int rows = LIST_ROWS);
    // Also brings select_ back into the list, and leaves no empty rows below a long list.
    void Update_scrollValue(const WindowList& list, int disp_max);
    // A press of the decide key before frame `end` skips there, which uncovers the whole text; true for a later press.
    bool IsDecidedAfterReveal(int end = REVEAL_END);
    // How much of a text `height` high is uncovered in this frame.
    int RevealHeight(int height = 48) const;
    // Ends a window that finds at its set-up that it has nothing to show.
    bool CloseWithEvent(int eventId);
    // Tells the player why not. The result is false, so that the event's window runs in the same frame.
    bool RefuseWithEvent(int eventId, const std::optional<String>& args = std::nullopt);
    // For a panel::CountUp with this timing: a press skips to the end of the count, and one after its last frame is
    // true.
    bool IsDecidedAfterCount(ArrayView<int> timing);
    // Between these frames the gains of a count-up jump in, one row after the other. Hurries past the rows without one.
    void SkipIdleRows(int begin, int end, ArrayView<int> gains);
    // Shows other labels on the soft keys: two of AppData::SOFT_.
    void OfferSoftKeys(int left, int right);
    // Makes a tap outside every other touch area press the decide key.
    void AddTouchAnywhere();

    // The drawing kit. Its icons, figures and signs are WindowArt's, which panels outside the windows use too.

    // A line centred in the window; while selected, a tap on it presses the decide key.
    static void Draw_btmMsg(Graphics& g, const String& str, int dy, bool flgSelect = true, bool flgCursor = true);
    // A line centred on dx, without a touch area.
    static void Draw_btmMsg(Graphics& g, const String& str, int dx, int dy, bool flgSelect = true,
                            bool flgCursor = true);
    // A button centred on dx: a tap sets select_ to its index and presses the decide key.
    static void Draw_btmMsg_touch(Graphics& g, const String& str, int dx, int dy, bool flgSelect, bool flgCursor,
                                  int touchSelectIndex, const Ref<TouchOption>& tp = nullptr);
    // The blinking mark that asks for the decide key.
    void Draw_btmCursor(Graphics& g, int dx, int dy, int frame);
    void Draw_btmCursor(Graphics& g, int dx, int dy) { Draw_btmCursor(g, dx, dy, frame_); }
    void Draw_btmCursor(Graphics& g, int f) { Draw_btmCursor(g, 212, 204, f); }
    void Draw_btmCursor(Graphics& g) { Draw_btmCursor(g, frame_); }
    void Draw_btmCursor2(Graphics& g, int f) { Draw_btmCursor(g, 204, 204, f); }
    void Draw_btmCursor2(Graphics& g) { Draw_btmCursor2(g, frame_); }
    // The same mark with a slower blink.
    void Draw_waitMark(Graphics& g, int dx, int dy);
    void Draw_titleBarArrow(Graphics& g, int windowW, int windowH);
    // Two arrows that hold the left and the right key down while they are touched.
    static void Draw_pageArrows(Graphics& g, int leftX, int rightX, int y);
    void DrawCommand(Graphics& g, const String& str, int x, int y, bool active, bool cursor);
    void DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, bool cursor);
    void DrawCommand(Graphics& g, const String& str, int x, int y, int anchor, bool active, int margin, bool cursor);
    void DrawInputValue(Graphics& g, int right, int top, int value, bool inputMode, bool active, int color, int fig);

    static bool En();
    // These two act only in English, and remember one size, not a stack. EnglishFontSize is the scoped form.
    static void SetFontSize(Graphics& g, int size);
    static void ResetFontSize(Graphics& g);

    // The phase and the drawing step that are running, for the crash log.
    String err_method;
    int err_line = 0;

    UserData* udat_ = nullptr;
    int type_ = TYPE_TALK;
    bool untilActiveHide_ = true;  // nothing is drawn before the first update
    int x_ = 0;
    int y_ = 0;
    int select_ = 0;
    int scrollValue_ = 0;  // the first row shown
    int page_ = 0;
    int pagesNum_ = 0;
    int loopCounter_ = 0;
    int frame_ = 0;                 // restarts with each phase of an animation
    int frame2_ = 0;                // never restarts
    int wait_ = 0;                  // frames in which the window neither acts nor shows
    int udArrowCnt = 200;           // frames for which the up and down hints still show
    int64_t touchInvalidTime_ = 0;  // touches are ignored for half a second from this time; 0 for none
    int inputFig_ = 0;

    // Set by the opener; what they mean depends on the type.
    int value1_ = 0;
    int value2_ = 0;
    Ref<Character2> chara_;
    Ref<CharacterData> charaData_;
    Ref<Tenant> tenant_;
    Ref<Tenant> dungeon_;
    Ref<TenantData> tenantData_;
    Ref<JobData> jobData_;
    Ref<Quest> quest_;
    Ref<QuestData> questData_;
    Ref<ItemData> itemData_;
    Ref<WeaponData> weaponData_;
    Ref<ArmourData> armourData_;
    Ref<AccessoryData> accessoryData_;
    Ref<AsEventData> asEventData_;
    Ref<MagicPotRecipe> magicPotRecipe_;
    Ref<MonsterData> monsterData_;
    int getObjType_ = ITEMGETTYPE_MONEY;
    int getObjValue_ = 0;
    int getObjValue2_ = 0;
    int charaInfoChase = CHARAINFO_CHASE_NG;

    // Children whose result_ this window reads when it is on top again, and its own answer.
    Ref<SubForm> dialog_;
    Ref<SubForm> dialog2_;
    Ref<SubForm> subForm_;
    int dialogId_ = -1;
    int result_ = -1;

    // Texts
    String name_;
    String text_;
    Ref<TextLayout> textLay_;
    Array<String> selectButtons_;
    Array<String> textAry_;  // the pages of a talk record
    int textIdx_ = 0;
    int nextIndex_ = 0;  // the talk record that follows, -1 for none
    std::optional<String> talkArg_;
    int humanCharaType_ = TALK_TYPE_SPCHARA;
    int humanCharaIndex_ = 0;
    Array<int> eventIds_;
    Array<String> eventTexts_;

    // Lists
    Vector<int> menus_;  // MENU_ ids
    WindowList ary1;
    WindowList ary2;
    Array<WindowList> arys;
    Array<WindowList> buildList_;

    // The state of single windows
    int saveState_ = 0;
    int presentEva_ = 0;
    String presentMsg_;
    bool firstMedalList = false;
    bool changeName = false;
    int twoFaceChara1_ = 0;
    int twoFaceChara2_ = 0;
    int questCommentIndex_ = 0;
    int clearPoint_mode = CLEARPOINT_MODE_INIT;
    int clearPoint_cnt = 0;
    int clearPoint_index = 0;
    int64_t clearPoint_score = 0;
    int64_t clearPoint_highScore = 0;

private:
    static inline int fontSize = 12;

    void InitCommon();
    bool Init2();
    // False while the window waits.
    bool UpdateCommon();
    bool Update2();
    bool IsVisible() const;
    void _draw(Graphics& g);
    void _draw1_1(Graphics& g);
    void _draw1_2(Graphics& g);
    void _draw1_3(Graphics& g);
    void _draw2(Graphics& g);
    void _draw2_1(Graphics& g);
    void _draw2_2(Graphics& g);
    void _draw2_3(Graphics& g);
    void _draw2_4(Graphics& g);

    // Talks, dialogs and messages
    bool Update_talk();
    void Draw_talk(Graphics& g);
    bool Update_dialog();
    void Draw_dialog(Graphics& g);
    bool Update_event();
    void Draw_event(Graphics& g);
    bool Update_news();
    void Draw_news(Graphics& g);
    bool Update_wait();

    // Command menus
    void AddMenu(int menuId);
    // The entry chosen in this frame, if any.
    std::optional<int> FrameMenu(int backResult = -1);
    // Pushes a window in place of all open menus.
    bool LeaveMenusFor(const Ref<FormBase>& window);
    bool OpenSubMenu(int type);
    bool AskYesNo(const String& question, int defaultSelect);
    // Whether the question was just answered with yes. Forgets the answer.
    bool TakeYes();
    bool Init_mainMenu();
    bool Update_mainMenu();
    bool Init_adventureMenu();
    bool Update_adventureMenu();
    bool Init_actionMenu();
    bool Update_actionMenu();
    bool Init_infoMenu();
    bool Update_infoMenu();
    bool Init_systemMenu();
    bool Update_systemMenu();
    bool Init_saveMenu();
    bool Update_saveMenu();
    void Draw_menu(Graphics& g);
    void DrawMenu2(Graphics& g, int kind);

    // Settings, manual, saving and the final score
    bool Update_config();
    void DrawConfig_jp(Graphics& g);
    void DrawConfig_en(Graphics& g);
    bool Init_manual();
    bool Update_manual();
    void Draw_manual(Graphics& g);
    bool Init_save();
    bool Update_save();
    bool Init_clearPoint();
    bool Update_clearPoint();
    void Draw_clearPoint(Graphics& g);

    // Building and facilities
    bool Init_build();
    bool Update_build();
    void Draw_build(Graphics& g);
    bool Init_tenantInfo();
    bool Update_tenantInfo();
    void Draw_tenantInfo(Graphics& g);
    bool Init_tenantItemSelect();
    bool Update_tenantItemSelect();
    void Draw_tenantItemSelect(Graphics& g);
    bool Init_tenantAnime1();
    bool Update_tenantAnime1();
    void Draw_tenantAnime1(Graphics& g);
    bool Update_tenantAnime2();
    void Draw_tenantAnime2(Graphics& g);
    bool Init_tenantEquipList();
    bool Update_tenantEquipList();
    void Draw_tenantEquipList(Graphics& g);
    bool Init_tenantResidentList();
    bool Update_tenantResidentList();
    void Draw_tenantResidentList(Graphics& g);
    bool Init_tenantLvUpAnime();
    bool Update_tenantLvUpAnime();
    void Draw_tenantLvUpAnime(Graphics& g);
    bool Init_tenantStrenBonus();
    bool Update_tenantStrenBonus();
    void Draw_tenantStrenBonus(Graphics& g);

    // Quests and camera moves
    bool Init_questSelect();
    bool Update_questSelect();
    void Draw_questSelect(Graphics& g);
    bool Update_questGather();
    void Draw_questGather(Graphics& g);
    bool Init_questGatherAnime();
    bool Update_questGatherAnime();
    void Draw_questGatherAnime(Graphics& g);
    void UpdateQuestGatherList();
    bool Init_questGatherList();
    bool Update_questGatherList();
    void Draw_questGatherList(Graphics& g);
    bool Init_questGatherListAdd();
    bool Update_questGatherListAdd();
    void Draw_questGatherListAdd(Graphics& g);
    bool Init_questStart();
    bool Update_questStart();
    void Draw_questStart(Graphics& g);
    bool Update_questInfo();
    void Draw_questInfo(Graphics& g);
    bool Update_questFinish();
    void Draw_questFinish(Graphics& g);
    bool Init_questFinishMonster();
    bool Update_questFinishMonster();
    void Draw_questFinishMonster(Graphics& g);
    bool Update_questFinishDungeon();
    void Draw_questFinishDungeon(Graphics& g);
    bool Init_questContinue();
    bool Update_questContinue();
    void Draw_questContinue(Graphics& g);
    bool Update_cameraMoveMa();
    bool Update_cameraMoveMaa();
    bool Update_cameraMoveDungeon();
    bool Update_cameraMoveSelectQuest();
    bool Init_manyAppearHuman();
    bool Update_manyAppearHuman();
    void Draw_manyAppearHuman(Graphics& g);

    // Information
    bool Update_infoTown();
    void Draw_infoTown(Graphics& g);
    bool Init_infoMemberList();
    bool Update_infoMemberList();
    void Draw_infoMemberList(Graphics& g);
    bool Update_infoIncome();
    void Draw_infoIncome(Graphics& g);
    bool Init_infoItem();
    bool Update_infoItem();
    void Draw_infoItem(Graphics& g);
    bool Init_infoEquip();
    bool Update_infoEquip();
    void Draw_infoEquip(Graphics& g);
    bool Init_infoTenant();
    bool Update_infoTenant();
    void Draw_infoTenant(Graphics& g);
    bool Init_memberPresent();

    // The magic pot
    bool Init_magicPotTop();
    bool Update_magicPotTop();
    void Draw_magicPotTop(Graphics& g);
    bool Init_magicPotItemSelect();
    bool Update_magicPotItemSelect();
    void Draw_magicPotItemSelect(Graphics& g);
    bool Init_magicPotRecipeSelect();
    bool Update_magicPotRecipeSelect();
    void Draw_magicPotRecipeSelect(Graphics& g);
    bool Update_magicPotAnime1();
    void Draw_magicPotAnime1(Graphics& g);
    bool Update_magicPotOpenParam();
    void Draw_magicPotOpenParam(Graphics& g);
    bool Update_magicPotRecipe();
    void Draw_magicPotRecipe(Graphics& g);

    // Rank-up and village events
    bool Init_asRankUpTown();
    bool Update_asRankUpTown();
    void Draw_asRankUpTown(Graphics& g);
    bool Init_asRankUpTownAnime();
    bool Update_asRankUpTownAnime();
    void Draw_asRankUpTownAnime(Graphics& g);
    // True when no event can be held.
    bool Update_asEventList();
    bool Init_asEventSelect();
    bool Update_asEventSelect();
    void Draw_asEventSelect(Graphics& g);
    bool Update_asEventInfo();
    void Draw_asEventInfo(Graphics& g);
    bool Update_asEventAnime();
    void Draw_asEventAnime(Graphics& g);
    bool Init_asEventAfter();
    bool Update_asEventAfter();
    void Draw_asEventAfter(Graphics& g);

    // Adventurers and equipment
    bool Init_charaInfo();
    bool Update_charaInfo();
    void Draw_charaInfo(Graphics& g);
    bool Init_charaJobChangeList();
    bool Update_charaJobChangeList();
    void Draw_charaJobChangeList(Graphics& g);
    bool Init_charaJobChangeInfo();
    bool Update_charaJobChangeInfo();
    void Draw_charaJobChangeInfo(Graphics& g);
    bool Init_charaJobChangeAnime();
    bool Update_charaJobChangeAnime();
    void Draw_charaJobChangeAnime(Graphics& g);
    // Gives the selected present, and opens the windows that show what came of it.
    void SetPresentParam();
    bool Init_charaPresentItemSelect();
    bool Update_charaPresentItemSelect();
    void Draw_charaPresentItemSelect(Graphics& g);
    bool Update_charaPresentItemSelectInfo();
    void Draw_charaPresentItemSelectInfo(Graphics& g);
    bool Update_charaPresentAnime();
    void Draw_charaPresentAnime(Graphics& g);
    bool Update_charaPutUpBonus();
    void Draw_charaPutUpBonus(Graphics& g);
    bool Update_charaEquipEffect();
    void Draw_charaEquipEffect(Graphics& g);
    bool Update_charaItemEffect();
    void Draw_charaItemEffect(Graphics& g);
    bool Update_charaLvMax();
    void Draw_charaLvMax(Graphics& g);
    bool Init_equipInfo();
    bool Update_equipInfo();
    void Draw_equipInfo(Graphics& g);
    bool Init_equipInfoOfKind();

    // Shopping and medals
    bool Update_shoppingTop();
    void Draw_shoppingTop(Graphics& g);
    bool Init_shoppingItemSelect();
    bool Update_shoppingItemSelect();
    void Draw_shoppingItemSelect(Graphics& g);
    bool Init_shoppingTenant();
    bool Update_shoppingTenant();
    void Draw_shoppingTenant(Graphics& g);
    bool Init_medalList();
    bool Update_medalList();
    void Draw_medalList(Graphics& g);
    bool Update_medalCeremony();
    void Draw_medalCeremony(Graphics& g);

    // Notices, rewards and the new game
    bool Update_monsterNewAppear();
    void Draw_monsterNewAppear(Graphics& g);
    bool Init_myHomeTax();
    bool Update_myHomeTax();
    void Draw_myHomeTax(Graphics& g);
    bool Update_newGame();
    void Draw_newGame(Graphics& g);
    bool Update_monsterInfo();
    void Draw_monsterInfo(Graphics& g);
    bool Update_getObj();
    void Draw_getObj(Graphics& g);
    bool Update_getMyHome();
    void Draw_getMyHome(Graphics& g);
    bool Update_tpLockOff();
    bool Update_taxIncome();
    bool Update_bossAppear();
    void Draw_bossAppear(Graphics& g);
    bool Init_manyMonsterAppear();
    bool Update_manyMonsterAppear();
    void Draw_manyMonsterAppear(Graphics& g);
};
