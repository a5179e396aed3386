/*
 * Runs one parameterised test over a table whose rows pair a window type with a function that
 * prepares the village and supplies the window. The helpers ahead of the table fill in a window's
 * subject: a facility, an adventurer, a quest or a reward. The test builds the village or the
 * title first, then calls the row's function, clears the talks, runs the animation, turns the
 * pages and closes what is open. Shots is called at each stage and also does the stepping that
 * lets an animation run out. A second test holds the table against the number of types, so a new
 * type fails until it has a row or is listed as idle.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <tuple>

#include "game/agent/Character2.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"
#include "platform/Files.h"
#include "support/game/GameHarness.h"

// Every window type that does something is opened on a village in its second year, run to the end of its animation,
// paged through and closed by the keys, and no error may be swallowed on the way. With GLOAMVALE_SHOTS=DIR set, each
// page of each window that shows on top is written to DIR as a picture.
namespace {

using S = SubForm;
using platform::Key;

// What a window expects from its opener. The set-up either returns the window, which is then pushed, or pushes it
// itself and returns null.
struct WindowCase {
    // Ends up in the test's name and in the picture files, so it may hold letters, digits and
    // underscores alone. It also has to tell apart the rows that share a type, such as those for
    // the kinds of reward.
    const char* name;
    // Must be the type of the window that `open` brings up: the test waits for this type when it
    // gets null, and checks that it is on top.
    int type;
    // Called once the village or the title stands, so it may use residents, quests and facilities,
    // and may press keys.
    std::function<Ref<SubForm>(GameHarness&)> open;
    bool closesItself = false;  // shows for a moment at most
    bool onTitle = false;       // belongs to the title, not to the village
};

AppData& App() {
    return GameHarness::App();
}
UserData& Village() {
    return GameHarness::Village();
}

Ref<SubForm> Window(int type) {
    return New<SubForm>(type);
}

Ref<SubForm> Window(int type, int value1) {
    return New<SubForm>(type, value1);
}

// A window of the magic pot that shows the first recipe.
Ref<SubForm> RecipeWindow(int type) {
    const Ref<SubForm> window = Window(type);
    window->magicPotRecipe_ = App().magicPotRecipe_[0];
    return window;
}

// A window that shows the first village event.
Ref<SubForm> VillageEventWindow(int type) {
    const Ref<SubForm> window = Window(type);
    window->asEventData_ = App().asEventData_[0];
    return window;
}

// Pushed by the game's own call; the window is then found on top.
Ref<SubForm> ByTheGame(const std::function<void()>& open) {
    open();
    // Null tells the test to wait for the window by its type instead of opening one.
    return nullptr;
}

const Ref<Character2>& FirstResident() {
    // An empty village ends the case with a message here, before the list is indexed.
    if (App().humans_.IsEmpty()) throw std::runtime_error("nobody lives in the village");
    return App().humans_[0];
}

Ref<CharacterData> FirstAdventurer() {
    return FirstResident()->GetCharacterData();
}

// Takes the first item in list order with a stock above zero. It gives nothing to the village, so
// the weeks played beforehand must have brought one in; otherwise the case ends with the
// exception.
Ref<ItemData> HeldItem() {
    for (const Ref<ItemData>& item : App().itemData_) {
        if (item->haveNum_ > 0) return item;
    }
    throw std::runtime_error("no item is held");
}

// A negative distinction accepts any facility of the role, while 0 is a real value to match:
// Facility(ROLE_TENANT) gives the first facility of that role, Facility(ROLE_TENANT, 0) the first
// whose distinctionIndex_ is 0 as well.
Ref<Tenant> Facility(int role, int distinction = -1) {
    for (const Ref<Tenant>& facility : Village().tenantList_) {
        const Ref<TenantData> kind = facility->GetTenantData();
        if (kind->role_ == role && (distinction < 0 || kind->distinctionIndex_ == distinction)) return facility;
    }
    throw std::runtime_error("no such facility in the village");
}

// The facility and its kind are set together from one source, so the window's two fields cannot
// disagree.
Ref<SubForm> ForFacility(int type, const Ref<Tenant>& facility) {
    const Ref<SubForm> window = Window(type);
    window->tenant_ = facility;
    window->tenantData_ = facility->GetTenantData();
    return window;
}

// Both fields describe the same person, since FirstAdventurer takes its data from FirstResident.
Ref<SubForm> ForAdventurer(int type) {
    const Ref<SubForm> window = Window(type);
    window->chara_ = FirstResident();
    window->charaData_ = FirstAdventurer();
    return window;
}

// A quest of the type that is there already is used again, so a second is generated only when none
// is found. Generating can fail and give null, which ends the case here rather than in the window
// that would get the null quest.
Ref<Quest> QuestOnBoard(int type) {
    for (const Ref<Quest>& quest : App().quests_) {
        if (quest->GetQuestData()->type_ == type) return quest;
    }
    const Ref<Quest> quest = Village().GenerateQuest(type, Village().GetStartQuest(type));
    if (!quest) throw std::runtime_error("the map has no place for a quest");
    return quest;
}

// The residents set out on the quest.
Ref<Quest> QuestUnderWay(int type) {
    const Ref<Quest> quest = QuestOnBoard(type);
    // Cleared first, so that nobody who was in the list before is entered twice. The list holds
    // the ids of the character data, not the characters.
    Village().joinQuestList_.Clear();
    for (const Ref<Character2>& resident : App().humans_) Village().joinQuestList_.Add(resident->charaDataId_);
    Village().selectQuest_ = quest;
    return quest;
}

// Takes the quest as an argument, so whatever QuestOnBoard or QuestUnderWay changes in the village
// is done before the window is constructed.
Ref<SubForm> ForQuest(int type, const Ref<Quest>& quest) {
    const Ref<SubForm> window = Window(type);
    window->quest_ = quest;
    window->questData_ = quest->GetQuestData();
    return window;
}

// `kind` is also the index into ITEMGETTYPE_VALUE, from which the sample value comes, so it must
// be one of the ITEMGETTYPE constants that the table covers. A caller that needs another value
// overwrites it afterwards.
Ref<SubForm> Reward(int type, int kind) {
    const Ref<SubForm> window = Window(type);
    window->charaData_ = FirstAdventurer();
    window->getObjType_ = kind;
    window->getObjValue_ = S::ITEMGETTYPE_VALUE[kind];
    return window;
}

// Places a list beside the main menu, whose own row opens it at (0, 25). Row 1 therefore starts
// one MENU_ROW_HEIGHT below the menu's top, at 25 + MENU_ROW_HEIGHT, and row 4 four heights below
// it.
Ref<SubForm> SubMenu(int type, int row) {
    return New<SubForm>(type, 68 + S::MAINMENUBAR_ADD, 25 + S::MENU_ROW_HEIGHT * row);
}

// The kinds of reward, each a row of its own: their captions differ.
Ref<SubForm> RewardOfKind(int kind) {
    return Reward(S::TYPE_GET_OBJ, kind);
}

// The table is built at the first call and shared by the parameterised test and the check of the
// types. Its rows hold functions, so building it opens no window and needs no running game.
const std::vector<WindowCase>& Cases() {
    static const std::vector<WindowCase> cases = {
        {"Talk", S::TYPE_TALK, [](GameHarness&) { return S::MakeTalkForm(1, std::nullopt); }},
        {"Dialog", S::TYPE_DIALOG,
         [](GameHarness&) { return S::MakeDialog(u"勲章授与式を中止しますか", S::BUTTONSTR_HAI_IIE); }},
        {"DialogChara", S::TYPE_DIALOG_CHARA,
         [](GameHarness&) {
             const Ref<SubForm> dialog = S::MakeDialog(u"勲章授与式を中止しますか", S::BUTTONSTR_HAI_IIE);
             // Changing the type after the dialog is made lets this row reuse the question and the
             // buttons of a plain dialog.
             dialog->type_ = S::TYPE_DIALOG_CHARA;
             return dialog;
         }},
        {"MainMenu", S::TYPE_MAIN_MENU, [](GameHarness&) { return New<SubForm>(S::TYPE_MAIN_MENU, 0, 25); }},
        {"AdventureMenu", S::TYPE_ADVENTURE_MENU, [](GameHarness&) { return SubMenu(S::TYPE_ADVENTURE_MENU, 1); }},
        {"ActionMenu", S::TYPE_ACTION_MENU, [](GameHarness&) { return SubMenu(S::TYPE_ACTION_MENU, 2); }},
        {"InfoMenu", S::TYPE_INFO_MENU, [](GameHarness&) { return SubMenu(S::TYPE_INFO_MENU, 3); }},
        {"SystemMenu", S::TYPE_SYSTEM_MENU, [](GameHarness&) { return SubMenu(S::TYPE_SYSTEM_MENU, 4); }},
        {"Event", S::TYPE_EVENT,
         [](GameHarness&) { return ByTheGame([] { App().ExecEvent(AppData::EVENT_TEST_EVENTMSG1); }); }},
        {"EventSad", S::TYPE_EVENT,
         [](GameHarness&) { return ByTheGame([] { App().ExecEvent(AppData::EVENT_TEST_EVENTMSG1 + 1); }); }},
        {"Config", S::TYPE_CONFIG, [](GameHarness&) { return Window(S::TYPE_CONFIG); }},
        {"Manual", S::TYPE_MANUAL, [](GameHarness&) { return Window(S::TYPE_MANUAL); }},
        {"Save", S::TYPE_SAVE, [](GameHarness&) { return Window(S::TYPE_SAVE); }},
        {"News", S::TYPE_NEWS,
         [](GameHarness&) { return ByTheGame([] { App().ExecEvent(AppData::EVENT_TEST_NEWS); }); }},
        {"Wait", S::TYPE_WAIT, [](GameHarness&) { return S::MakeWait(30); }, true},
        {"ClearPoint", S::TYPE_CLEARPOINT, [](GameHarness&) { return Window(S::TYPE_CLEARPOINT); }},
        {"SaveMenu", S::TYPE_SAVE_MENU, [](GameHarness&) { return New<SubForm>(S::TYPE_SAVE_MENU, 136, 97); }, false,
         true},
        {"Build", S::TYPE_BUILD, [](GameHarness&) { return Window(S::TYPE_BUILD); }},
        {"QuestSelect", S::TYPE_QUEST_SELECT,
         [](GameHarness&) {
             // One quest of each type is ensured before the window is made, so that the selection
             // has both a dungeon and a monster to deal with. The results are dropped because the
             // window is given no quest of its own.
             QuestOnBoard(QuestData::TYPE_DUNGEON);
             QuestOnBoard(QuestData::TYPE_MONSTER);
             return Window(S::TYPE_QUEST_SELECT);
         }},
        {"QuestGather", S::TYPE_QUEST_GATHER,
         [](GameHarness&) { return ForQuest(S::TYPE_QUEST_GATHER, QuestOnBoard(QuestData::TYPE_DUNGEON)); }},
        {"QuestGatherAnime", S::TYPE_QUEST_GATHERANIME,
         [](GameHarness&) { return ForQuest(S::TYPE_QUEST_GATHERANIME, QuestOnBoard(QuestData::TYPE_DUNGEON)); }},
        {"QuestGatherList", S::TYPE_QUEST_GATHERLIST,
         [](GameHarness&) {
             const Ref<Quest> quest = QuestOnBoard(QuestData::TYPE_MONSTER);
             // Fills the party in the same way as QuestUnderWay, but leaves selectQuest_ as it
             // was.
             Village().joinQuestList_.Clear();
             for (const Ref<Character2>& resident : App().humans_) Village().joinQuestList_.Add(resident->charaDataId_);
             return ForQuest(S::TYPE_QUEST_GATHERLIST, quest);
         }},
        {"QuestGatherListSelecting", S::TYPE_QUEST_GATHERLIST_SELECTING,
         [](GameHarness&) {
             // QuestUnderWay is an argument, so the party and selectQuest_ are in place before the
             // window exists.
             return ForQuest(S::TYPE_QUEST_GATHERLIST_SELECTING, QuestUnderWay(QuestData::TYPE_MONSTER));
         }},
        {"QuestGatherListAdd", S::TYPE_QUEST_GATHERLIST_ADD,
         [](GameHarness&) { return ForQuest(S::TYPE_QUEST_GATHERLIST_ADD, QuestOnBoard(QuestData::TYPE_MONSTER)); }},
        {"QuestStart", S::TYPE_QUEST_START,
         [](GameHarness&) {
             const Ref<Quest> quest = QuestOnBoard(QuestData::TYPE_DUNGEON);
             Village().joinQuestList_.Clear();
             for (const Ref<Character2>& resident : App().humans_) Village().joinQuestList_.Add(resident->charaDataId_);
             // At page 0 this window is left by the select key, which Steer presses for it.
             return ForQuest(S::TYPE_QUEST_START, quest);
         }},
        {"QuestInfo", S::TYPE_QUEST_INFO,
         [](GameHarness&) { return ForQuest(S::TYPE_QUEST_INFO, QuestOnBoard(QuestData::TYPE_MONSTER)); }},
        {"QuestFinish", S::TYPE_QUEST_FINISH,
         [](GameHarness&) {
             const Ref<SubForm> window = ForQuest(S::TYPE_QUEST_FINISH, QuestUnderWay(QuestData::TYPE_DUNGEON));
             window->value1_ = 1250;
             return window;
         }},
        {"QuestFinishMonster", S::TYPE_QUEST_FINISH_MONSTER,
         [](GameHarness&) { return ForQuest(S::TYPE_QUEST_FINISH_MONSTER, QuestUnderWay(QuestData::TYPE_MONSTER)); }},
        {"QuestFinishDungeon", S::TYPE_QUEST_FINISH_DUNGEON,
         [](GameHarness&) { return ForQuest(S::TYPE_QUEST_FINISH_DUNGEON, QuestUnderWay(QuestData::TYPE_DUNGEON)); }},
        {"QuestContinueMonster", S::TYPE_QUEST_CONTINUE,
         [](GameHarness&) {
             // This row and the next share a type and differ in the quest, a monster here and a
             // dungeon there. The check of the types counts them as one.
             const Ref<SubForm> window = ForQuest(S::TYPE_QUEST_CONTINUE, QuestUnderWay(QuestData::TYPE_MONSTER));
             window->value1_ = 300;
             return window;
         }},
        {"QuestContinueDungeon", S::TYPE_QUEST_CONTINUE,
         [](GameHarness&) {
             const Ref<SubForm> window = ForQuest(S::TYPE_QUEST_CONTINUE, QuestUnderWay(QuestData::TYPE_DUNGEON));
             window->value1_ = 300;
             return window;
         }},
        {"InfoTown", S::TYPE_INFO_TOWN, [](GameHarness&) { return Window(S::TYPE_INFO_TOWN); }},
        {"InfoMemberList", S::TYPE_INFO_MEMBERLIST, [](GameHarness&) { return Window(S::TYPE_INFO_MEMBERLIST); }},
        {"InfoIncome", S::TYPE_INFO_INCOME, [](GameHarness&) { return Window(S::TYPE_INFO_INCOME); }},
        {"InfoItem", S::TYPE_INFO_ITEM, [](GameHarness&) { return Window(S::TYPE_INFO_ITEM); }},
        {"InfoEquip", S::TYPE_INFO_EQUIP, [](GameHarness&) { return Window(S::TYPE_INFO_EQUIP); }},
        {"InfoTenant", S::TYPE_INFO_TENANT, [](GameHarness&) { return Window(S::TYPE_INFO_TENANT); }},
        {"MemberPresent", S::TYPE_MEMBER_PRESENT, [](GameHarness&) { return Window(S::TYPE_MEMBER_PRESENT); }},
        {"MagicPotTop", S::TYPE_DEVELMP_TOP, [](GameHarness&) { return Window(S::TYPE_DEVELMP_TOP); }},
        {"MagicPotItemSelect", S::TYPE_DEVELMP_ITEMSELECT,
         [](GameHarness&) { return Window(S::TYPE_DEVELMP_ITEMSELECT); }},
        {"MagicPotRecipeSelect", S::TYPE_DEVELMP_RECIPESELECT,
         [](GameHarness&) { return Window(S::TYPE_DEVELMP_RECIPESELECT); }},
        {"MagicPotAnime", S::TYPE_DEVELMP_ANIME1,
         [](GameHarness& play) {
             play.Open(Window(S::TYPE_DEVELMP_ITEMSELECT));
             // Talks that come up over the list have to go first, or the select key would reach
             // them and not the list.
             play.DismissTalks();
             play.PressSelect();  // throws the first item into the pot
             // The key press makes the game open the animation's window, so there is none to hand
             // back and the test waits for its type.
             return nullptr;
         }},
        {"MagicPotOpenParam", S::TYPE_DEVELMP_OPEN_PARAM,
         [](GameHarness&) { return Window(S::TYPE_DEVELMP_OPEN_PARAM); }},
        {"MagicPotGetRecipe", S::TYPE_DEVELMP_GETRECIPE,
         [](GameHarness&) { return RecipeWindow(S::TYPE_DEVELMP_GETRECIPE); }},
        {"MagicPotCreate", S::TYPE_DEVELMP_CREATE, [](GameHarness&) { return RecipeWindow(S::TYPE_DEVELMP_CREATE); }},
        {"RankUpTown", S::TYPE_AS_RANKUP_TOWN, [](GameHarness&) { return Window(S::TYPE_AS_RANKUP_TOWN, 1); }},
        {"RankUpTownAuto", S::TYPE_AS_RANKUP_TOWN_AUTO,
         [](GameHarness&) { return Window(S::TYPE_AS_RANKUP_TOWN_AUTO); }},
        {"RankUpTownAnime", S::TYPE_AS_RANKUP_TOWN_ANIME,
         [](GameHarness&) { return Window(S::TYPE_AS_RANKUP_TOWN_ANIME); }},
        {"AsEventSelect", S::TYPE_AS_EVENT_SELECT, [](GameHarness&) { return Window(S::TYPE_AS_EVENT_SELECT); }},
        {"AsEventInfo", S::TYPE_AS_EVENT_INFO, [](GameHarness&) { return VillageEventWindow(S::TYPE_AS_EVENT_INFO); }},
        {"AsEventAnime", S::TYPE_AS_EVENT_ANIME,
         [](GameHarness&) { return VillageEventWindow(S::TYPE_AS_EVENT_ANIME); }},
        {"AsEventAfter", S::TYPE_AS_EVENT_AFTER,
         [](GameHarness&) {
             const Ref<SubForm> window = VillageEventWindow(S::TYPE_AS_EVENT_AFTER);
             // Names two residents by the ids of their data, the first and the last in the list.
             // With a single resident both values would be the same.
             window->value1_ = FirstAdventurer()->id_;
             window->value2_ = App().humans_[App().humans_.Size() - 1]->charaDataId_;
             return window;
         }},
        {"CameraMoveMa", S::TYPE_CAMERAMOVE_MA,
         [](GameHarness& play) {
             // The goal of the camera is kept on the screen and not in the window, so it is set
             // before the window is made.
             play.Screen().cameraMoveGoalSpos = FirstResident()->screen_pos_;
             return Window(S::TYPE_CAMERAMOVE_MA);
         },
         true},
        {"CameraMoveMaa", S::TYPE_CAMERAMOVE_MAA, [](GameHarness&) { return Window(S::TYPE_CAMERAMOVE_MAA); }, true},
        {"CameraMoveDungeon", S::TYPE_CAMERAMOVE_DUNGEON,
         [](GameHarness&) {
             // Only the quest's presence matters here: the window receives no reference to it.
             QuestOnBoard(QuestData::TYPE_DUNGEON);
             return Window(S::TYPE_CAMERAMOVE_DUNGEON);
         },
         true},
        {"CameraMoveSelectQuest", S::TYPE_CAMERAMOVE_SELECTQUEST,
         [](GameHarness&) {
             QuestUnderWay(QuestData::TYPE_MONSTER);
             return Window(S::TYPE_CAMERAMOVE_SELECTQUEST);
         },
         true},
        {"ManyAppearHuman", S::TYPE_MANYAPPEAHUMAN,
         [](GameHarness&) { return Window(S::TYPE_MANYAPPEAHUMAN, FirstAdventurer()->id_); }},
        {"CharaInfo", S::TYPE_CHARA_INFO,
         [](GameHarness&) {
             const Ref<SubForm> window = ForAdventurer(S::TYPE_CHARA_INFO);
             window->charaInfoChase = S::CHARAINFO_CHASE_OK;
             return window;
         }},
        {"JobChangeList", S::TYPE_CHARA_JOBCHANGE_LIST,
         [](GameHarness&) { return ForAdventurer(S::TYPE_CHARA_JOBCHANGE_LIST); }},
        {"JobChangeInfo", S::TYPE_CHARA_JOBCHANGE_INFO,
         [](GameHarness&) {
             const Ref<SubForm> window = ForAdventurer(S::TYPE_CHARA_JOBCHANGE_INFO);
             // Offers the job that the adventurer has already, whereas the animation's row takes
             // one from the list of jobs.
             window->jobData_ = window->charaData_->GetJob();
             return window;
         }},
        {"JobChangeAnime", S::TYPE_CHARA_JOBCHANGE_ANIME,
         [](GameHarness&) {
             const Ref<SubForm> window = ForAdventurer(S::TYPE_CHARA_JOBCHANGE_ANIME);
             window->jobData_ = App().jobData_[1];
             return window;
         }},
        {"PresentItemSelect", S::TYPE_CHARA_PRESENT_ITEMSELECT,
         [](GameHarness&) { return ForAdventurer(S::TYPE_CHARA_PRESENT_ITEMSELECT); }},
        {"PresentItemInfo", S::TYPE_CHARA_PRESENT_ITEMSELECT_INFO,
         [](GameHarness& play) {
             const Ref<SubForm> list = ForAdventurer(S::TYPE_CHARA_PRESENT_ITEMSELECT);
             play.Open(list);
             // As with the magic pot, the list must be on top when the key is pressed; the window
             // under test is the one that the game then opens.
             play.DismissTalks();
             play.PressSelect();  // offers the first weapon
             return nullptr;
         }},
        {"PresentAnime", S::TYPE_CHARA_PRESENT_ANIME,
         [](GameHarness&) {
             const Ref<SubForm> window = ForAdventurer(S::TYPE_CHARA_PRESENT_ANIME);
             window->itemData_ = HeldItem();
             window->presentEva_ = 2;
             // The message is looked up with the same 2 that presentEva_ holds, so the two have to
             // be changed together.
             window->presentMsg_ = UserData::GetUpParamMsg(2);
             return window;
         }},
        {"PutUpBonus", S::TYPE_CHARA_PUTUP_BONUS,
         [](GameHarness&) {
             const Ref<SubForm> window = UserData::SetMedalParam(FirstAdventurer(), 0, 100);
             // SetMedalParam may give no window. Null is then passed on, and the test waits for
             // the type as it does for a window that the game pushed.
             if (window) window->charaData_ = FirstAdventurer();
             return window;
         }},
        {"EquipEffect", S::TYPE_CHARA_EQUIP_EFFECT,
         [](GameHarness&) {
             const Ref<SubForm> window = ForAdventurer(S::TYPE_CHARA_EQUIP_EFFECT);
             // Here 0 goes with the id of a weapon in value2_, as it does in EquipInfoFromPresent;
             // an id from another list would not fit it.
             window->value1_ = 0;
             window->value2_ = App().weaponData_[1]->id_;
             return window;
         }},
        {"ItemEffect", S::TYPE_CHARA_ITEM_EFFECT,
         [](GameHarness&) {
             const Ref<SubForm> window = ForAdventurer(S::TYPE_CHARA_ITEM_EFFECT);
             window->itemData_ = HeldItem();
             return window;
         }},
        {"LvMax", S::TYPE_CHARA_LVMAX, [](GameHarness&) { return ForAdventurer(S::TYPE_CHARA_LVMAX); }},
        {"EquipInfo", S::TYPE_EQUIP_INFO, [](GameHarness&) { return ForAdventurer(S::TYPE_EQUIP_INFO); }},
        {"EquipInfoFromTenant", S::TYPE_EQUIP_INFO_FROM_TENANT,
         [](GameHarness&) {
             const Ref<SubForm> window = Window(S::TYPE_EQUIP_INFO_FROM_TENANT, 0);
             window->value2_ = App().weaponData_[0]->id_;
             return window;
         }},
        {"EquipInfoFromPresent", S::TYPE_EQUIP_INFO_FROM_PRESENT,
         [](GameHarness&) {
             const Ref<SubForm> window = ForAdventurer(S::TYPE_EQUIP_INFO_FROM_PRESENT);
             window->value1_ = 0;
             window->value2_ = App().weaponData_[0]->id_;
             return window;
         }},
        {"TenantInfoShop", S::TYPE_TENANT_INFO,
         [](GameHarness&) {
             // Asks for a weapon shop in particular, so the village that was played must have one,
             // or Facility throws.
             return ForFacility(S::TYPE_TENANT_INFO, Facility(TenantData::ROLE_TENANT, TenantData::DISTINCTION_WEAPON));
         }},
        {"TenantInfoInn", S::TYPE_TENANT_INFO,
         [](GameHarness&) { return ForFacility(S::TYPE_TENANT_INFO, Facility(TenantData::ROLE_INN)); }},
        {"TenantInfoPreview", S::TYPE_TENANT_INFO,
         [](GameHarness&) { return S::MakeTenantPreview(Facility(TenantData::ROLE_TENANT)->GetTenantData()); }},
        {"TenantItemSelect", S::TYPE_TENANT_ITEMSELECT,
         [](GameHarness&) { return ForFacility(S::TYPE_TENANT_ITEMSELECT, Facility(TenantData::ROLE_TENANT, 0)); }},
        {"TenantAnime1", S::TYPE_TENANT_ANIME1,
         [](GameHarness&) {
             const Ref<SubForm> window = ForFacility(S::TYPE_TENANT_ANIME1, Facility(TenantData::ROLE_TENANT, 0));
             window->itemData_ = HeldItem();
             return window;
         }},
        {"TenantAnime2", S::TYPE_TENANT_ANIME2,
         [](GameHarness&) {
             const Ref<SubForm> window = ForFacility(S::TYPE_TENANT_ANIME2, Facility(TenantData::ROLE_TENANT, 0));
             window->itemData_ = HeldItem();
             return window;
         }},
        {"TenantEquipList", S::TYPE_TENANT_EQUIPLIST,
         [](GameHarness&) { return Window(S::TYPE_TENANT_EQUIPLIST, TenantData::DISTINCTION_WEAPON); }},
        {"TenantResidentList", S::TYPE_TENANT_RESIDENT_LIST,
         [](GameHarness&) {
             const Ref<CharacterData> seeker = FirstAdventurer();
             // Sets the first adventurer's niconicoValue_ to exactly the value in
             // needMyHomeHeart_. This changes the village itself and comes before the window is
             // made, so that the two are equal when the list looks at them.
             seeker->niconicoValue_ = seeker->needMyHomeHeart_;
             return ForFacility(S::TYPE_TENANT_RESIDENT_LIST, Facility(TenantData::ROLE_TENANT));
         }},
        {"TenantLvUpAnime", S::TYPE_TENANT_LVUP_ANIME,
         [](GameHarness&) { return ForFacility(S::TYPE_TENANT_LVUP_ANIME, Facility(TenantData::ROLE_INN)); }},
        {"TenantStrenBonus", S::TYPE_TENANT_STREN_BONUS,
         [](GameHarness&) {
             const Ref<SubForm> window = ForFacility(S::TYPE_TENANT_STREN_BONUS, Facility(TenantData::ROLE_TENANT, 0));
             window->value1_ = 0;
             return window;
         }},
        {"ShoppingTop", S::TYPE_SHOPPING_TOP, [](GameHarness&) { return Window(S::TYPE_SHOPPING_TOP); }},
        {"ShoppingBuy", S::TYPE_SHOPPING_ITEMSELECT,
         [](GameHarness&) { return Window(S::TYPE_SHOPPING_ITEMSELECT, 0); }},
        {"ShoppingSell", S::TYPE_SHOPPING_ITEMSELECT,
         [](GameHarness&) { return Window(S::TYPE_SHOPPING_ITEMSELECT, 1); }},
        {"ShoppingTenant", S::TYPE_SHOPPING_TENANT, [](GameHarness&) { return Window(S::TYPE_SHOPPING_TENANT); }},
        {"ShoppingActAfter", S::TYPE_SHOPPING_ACT_AFTER,
         [](GameHarness&) {
             const Ref<SubForm> window = Window(S::TYPE_SHOPPING_ACT_AFTER, 0);
             window->itemData_ = HeldItem();
             return window;
         },
         true},
        {"MedalList", S::TYPE_MEDAL_LIST, [](GameHarness&) { return Window(S::TYPE_MEDAL_LIST); }},
        {"MedalCeremony", S::TYPE_MEDAL_CELEMONY, [](GameHarness&) { return ForAdventurer(S::TYPE_MEDAL_CELEMONY); }},
        {"MonsterNewAppear", S::TYPE_MONSTER_NEWAPPEAR,
         [](GameHarness&) {
             const Ref<SubForm> window = Window(S::TYPE_MONSTER_NEWAPPEAR);
             window->monsterData_ = App().monsterData_[0];
             return window;
         }},
        {"MyHomeTax", S::TYPE_MYHOME_TAX, [](GameHarness&) { return Window(S::TYPE_MYHOME_TAX); }},
        {"NewGame", S::TYPE_NEWGAME, [](GameHarness&) { return Window(S::TYPE_NEWGAME); }, false, true},
        {"MonsterInfo", S::TYPE_MONSTER_INFO,
         [](GameHarness&) {
             const Ref<SubForm> window = Window(S::TYPE_MONSTER_INFO);
             window->monsterData_ = App().monsterData_[1];
             return window;
         }},
        {"GetMoney", S::TYPE_GET_OBJ, [](GameHarness&) { return RewardOfKind(S::ITEMGETTYPE_MONEY); }},
        {"GetTownPoint", S::TYPE_GET_OBJ, [](GameHarness&) { return RewardOfKind(S::ITEMGETTYPE_TOWNPOINT); }},
        {"GetChara", S::TYPE_GET_OBJ, [](GameHarness&) { return RewardOfKind(S::ITEMGETTYPE_CHARA); }},
        {"GetTenant", S::TYPE_GET_OBJ, [](GameHarness&) { return RewardOfKind(S::ITEMGETTYPE_TENANT); }},
        {"GetJob", S::TYPE_GET_OBJ, [](GameHarness&) { return RewardOfKind(S::ITEMGETTYPE_JOB); }},
        {"GetWeapon", S::TYPE_GET_OBJ, [](GameHarness&) { return RewardOfKind(S::ITEMGETTYPE_WEAPON); }},
        {"GetArmour", S::TYPE_GET_OBJ, [](GameHarness&) { return RewardOfKind(S::ITEMGETTYPE_ARMOUR); }},
        {"GetAccessory", S::TYPE_GET_OBJ, [](GameHarness&) { return RewardOfKind(S::ITEMGETTYPE_ACCESSORY); }},
        {"GetItem", S::TYPE_GET_OBJ, [](GameHarness&) { return RewardOfKind(S::ITEMGETTYPE_ITEM); }},
        {"GetTenantMove", S::TYPE_GET_OBJ, [](GameHarness&) { return RewardOfKind(S::ITEMGETTYPE_TENANTMOVE); }},
        {"GetMedal", S::TYPE_GET_OBJ, [](GameHarness&) { return RewardOfKind(S::ITEMGETTYPE_MEDAL); }},
        {"GetAsEvent", S::TYPE_GET_OBJ, [](GameHarness&) { return RewardOfKind(S::ITEMGETTYPE_ASEVENT); }},
        {"GetObjFromChara", S::TYPE_GET_OBJ_FROM_CHARA,
         [](GameHarness&) {
             const Ref<SubForm> window = Reward(S::TYPE_GET_OBJ_FROM_CHARA, S::ITEMGETTYPE_JOB);
             // Replaces the sample value that Reward looked up by the id of a job from the list.
             // The gender in the second value is that of the adventurer whom Reward put into
             // charaData_, so the two belong to one person.
             window->getObjValue_ = App().jobData_[1]->id_;
             window->getObjValue2_ = window->charaData_->gender_;
             return window;
         }},
        {"GetObjFromAward", S::TYPE_GET_OBJ_FROM_AWARD,
         [](GameHarness&) { return Reward(S::TYPE_GET_OBJ_FROM_AWARD, S::ITEMGETTYPE_MONEY); }},
        {"GetMyHome", S::TYPE_GET_MYHOME,
         [](GameHarness&) {
             const Ref<SubForm> window = ForAdventurer(S::TYPE_GET_MYHOME);
             // The window needs the kind of a home as well as the adventurer, and takes the first
             // of the list of homes.
             window->tenantData_ = TenantData::tenantData_myhomes.FirstElement();
             return window;
         }},
        {"TpLockOff", S::TYPE_TP_LOCKOFF, [](GameHarness&) { return Window(S::TYPE_TP_LOCKOFF); }, true},
        {"TaxIncome", S::TYPE_TAX_INCOME, [](GameHarness&) { return Window(S::TYPE_TAX_INCOME); }, true},
        {"BossAppear", S::TYPE_BOSS_APPEAR,
         [](GameHarness&) {
             const Ref<SubForm> window = Window(S::TYPE_BOSS_APPEAR);
             // Takes the last monster in the list, at index Length() - 1, so the row follows the
             // data when monsters are added.
             window->monsterData_ = App().monsterData_[App().monsterData_.Length() - 1];
             return window;
         }},
        {"ManyMonsterAppear", S::TYPE_MANYMONSTER_APPEAR,
         [](GameHarness&) {
             const Ref<SubForm> window = Window(S::TYPE_MANYMONSTER_APPEAR);
             window->monsterData_ = App().monsterData_[5];
             return window;
         }},
    };
    return cases;
}

// A village in its second year, with money to spend.
void MidGameVillage(GameHarness& play) {
    play.StartNewGame();
    // A year has 48 weeks: WholeGameTest finds year 1 after that many. So 60 weeks end 12 weeks
    // beyond that point, long enough for the residents, items and facilities that the helpers look
    // for.
    play.PlayWeeks(60);
    play.DismissWindows();
    // Set after the weeks have been played, so that nothing in them can spend it or add to it.
    play.Money() = 500000;
}

// Lets the window's animation run out: until it waits for a key, or at most this many frames. A window that closes
// itself at the end is caught in its last picture that shows.
constexpr int ANIMATION_FRAMES = 240;
// 240 / 20 gives at most 12 rounds for one page. The rounds write to one file, so the last picture
// that shows the window is the one that stays.
constexpr int SHOT_EVERY = 20;

// A window that another one covers is alive but does not count as showing. The comparison is by
// address, so a second window of the same type does not pass for this one.
bool IsShowing(const SubForm& window) {
    return window.IsAlive() && GameHarness::TopWindow().Get() == &window;
}

// The party list has no way back: it is left by setting out, for which the departure is confirmed.
bool Steer(GameHarness& play, const SubForm& top) {
    // True means that a key was pressed here for the window on top, false that nothing was done.
    if (top.type_ == S::TYPE_QUEST_GATHERLIST) {
        play.PressRightSoftKey();
        return true;
    }
    // Tied to page 0: on a later page the window gets no key from here, so that the departure is
    // confirmed once and not again.
    if (top.type_ == S::TYPE_QUEST_START && top.page_ == 0) {
        play.PressSelect();
        return true;
    }
    return false;
}

// Steps a window through its animation and, if a folder is given, keeps a picture of it. The
// stepping happens without a folder too, so a run that writes no pictures takes the windows
// through the same frames rule. One object serves one case.
class Shots {
public:
    explicit Shots(const std::string& name) : name_(name) {
        // With the variable unset folder_ stays empty, which Take reads as a wish for no pictures.
        if (const char* folder = std::getenv("GLOAMVALE_SHOTS")) folder_ = folder;
    }

    // Once it is closed, what follows is no longer its business.
    void Follow(const Ref<SubForm>& subject) { subject_ = subject; }

    // Each window and page once; the final score goes by steps of its own.
    void Take(GameHarness& play, const SubForm& window) {
        // Until Follow has been called there is no subject, and any window is taken, such as the
        // talks that precede the one under test.
        if (subject_ && !subject_->IsAlive()) return;
        // A page seen before returns at once, without stepping a frame. This keeps repeated calls
        // from the onWindow callback cheap, and they would otherwise wait out the animation each
        // time.
        if (!seen_.insert({&window, window.type_, window.page_, window.clearPoint_mode}).second) return;
        // The number counts windows and pages, not rounds. The third thing taken, page 1 of a
        // window of type 40, ends in _2_t40p1.png.
        const std::string path = folder_ + "/" + name_ + "_" + std::to_string(count_++) + "_t" +
                                 std::to_string(window.type_) + "p" + std::to_string(window.page_) + ".png";
        // Frames are counted from here and not from the window's opening, so a page that is turned
        // to later gets its own 240.
        const int start = window.frame2_;
        // Two limits work together. The difference in frame2_ ends the loop when the window's time
        // is up; the number of shots ends it after 12 rounds even if frame2_ stands still. A
        // window that closes or is covered ends it as well.
        for (int shot = 0;
             shot * SHOT_EVERY < ANIMATION_FRAMES && IsShowing(window) && window.frame2_ - start < ANIMATION_FRAMES;
             ++shot) {
            if (!folder_.empty()) {
                const platform::Picture picture = play.Screenshot();
                // Asked again after the screenshot: if the window has gone by then, the picture
                // shows something else and would overwrite the last good one.
                if (IsShowing(window)) platform::files::Write(path, picture.EncodePng());
            }
            // Ends before the 20 frames are over when the window stops showing or its 240 frames
            // are reached, so that nothing is stepped past that point.
            play.StepUntilWithinFrames([&] { return !IsShowing(window) || window.frame2_ - start >= ANIMATION_FRAMES; },
                                       SHOT_EVERY);
        }
    }

private:
    std::string name_;
    std::string folder_;
    // Holds a reference of its own, so that the window can still be asked whether it is alive
    // after it has closed.
    Ref<SubForm> subject_;
    // The pointer serves as a key alone and is not followed. Type and page are part of the key
    // because one window object can show several pages.
    std::set<std::tuple<const SubForm*, int, int, int>> seen_;
    int count_ = 0;
};

// GoogleTest finds this by its name and prints the row's name in messages, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowTable : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowTable, OpensRunsPagesAndCloses) {
    const WindowCase& c = GetParam();
    GameHarness play;
    // A row for the title skips the 60 weeks and finds no village, so its function must not call
    // the helpers that look for residents or facilities.
    if (c.onTitle) {
        play.BootToTitle();
    } else {
        MidGameVillage(play);
    }
    // Built like CaseName, so the picture files of a case begin with the same words as its test's
    // parameter.
    Shots shots(std::to_string(c.type) + "_" + c.name);

    Ref<SubForm> window = c.open(play);
    if (window) {
        play.Open(window);
    } else {
        // The set-up has pushed its window itself or caused the game to do so; two frames let that
        // take effect before the talks are handled.
        play.Step(2);
    }
    // What the set-up's events say comes first; the window of a talk is itself one.
    const bool isTalk =
        c.type == S::TYPE_TALK || c.type == S::TYPE_EVENT || c.type == S::TYPE_NEWS || c.type == S::TYPE_WAIT;
    // For these types the window under test is itself what DismissTalks would close, so the step
    // is left out.
    if (!isTalk) {
        // Set before the talks are dismissed, so that the windows met on the way are run and
        // pictured too.
        play.onWindow = [&](SubForm& top) {
            shots.Take(play, top);
            return Steer(play, top);
        };
        play.DismissTalks();
    }
    if (!window) window = play.AwaitWindow(c.type);
    // Comes after the talks, which are thereby taken without regard to the subject. From here on,
    // Take does nothing once this window has closed.
    shots.Follow(window);
    // A window that shows for a moment may have gone during the steps above, so its place on top
    // is not demanded.
    if (!c.closesItself) {
        ASSERT_TRUE(play.IsOnTop(c.type)) << play.Screens();
        ASSERT_EQ(window, play.TopWindow());
    }

    // The animation, then every page that the keys reach.
    shots.Take(play, *window);
    // At most 20 turns, which bounds a window whose pages go round: three pages would come up
    // again and again, and Take passes over those it has seen. The loop also ends when a key
    // closes the window or opens another on top.
    for (int turns = 0; turns < 20 && window->IsAlive() && play.TopWindow() == window; ++turns) {
        // Pages go by the right key; the adventurer's tabs go by the down key.
        const int page = window->page_;
        play.PressKey(Key::RightArrow);
        // The down key is tried only if the right key left the page as it was and the window still
        // shows; otherwise it would skip a page or go to another window.
        if (window->page_ == page && IsShowing(*window)) play.PressKey(Key::DownArrow);
        // Neither key changed the page, so there is nothing further to reach.
        if (window->page_ == page) break;
        shots.Take(play, *window);
    }

    // Closed by the keys, with a picture of each page and each window it opens on the way.
    play.onWindow = [&](SubForm& top) {
        // Set again for the closing, and for the talk types it is the first time, since they
        // passed over the block above.
        shots.Take(play, top);
        return Steer(play, top);
    };
    play.DismissWindows();
    // The callback refers to `shots`, which is declared after `play` and so destroyed before it.
    // Clearing it keeps the harness from holding a callback to an object that is gone.
    play.onWindow = nullptr;
    // Two separate conditions: the window itself has closed, and no window that it opened on the
    // way is left.
    EXPECT_FALSE(window->IsAlive());
    EXPECT_FALSE(play.TopWindow()) << play.Screens();
}

// GoogleTest needs a distinct name for each row. The type alone would repeat, for instance for the
// two quest windows of TYPE_QUEST_CONTINUE.
std::string CaseName(const testing::TestParamInfo<WindowCase>& info) {
    return std::to_string(info.param.type) + "_" + info.param.name;
}

// A single row can be picked by filter as EveryType/WindowTable.OpensRunsPagesAndCloses/ followed
// by its type, an underscore and its name.
INSTANTIATE_TEST_SUITE_P(EveryType, WindowTable, testing::ValuesIn(Cases()), CaseName);

// The types that do nothing have no row: 5, 6 and 8 have no entries, 18 and 78 neither logic nor drawing.
TEST(WindowTypes, EveryTypeWithBehaviourHasARow) {
    // A set, so that the many rows of one type count once.
    std::set<int> covered;
    for (const WindowCase& c : Cases()) covered.insert(c.type);
    const std::set<int> idle = {S::TYPE_DEVELOP_MENU,  S::TYPE_SHOPPING_MENU, S::TYPE_SETTING_MENU, S::TYPE_ENDING, 19,
                                S::TYPE_TENANT_SERVICE};
    for (int type = 0; type < S::TYPE_COUNT; ++type) {
        // Two truth values that must differ, so the test fails in both directions: a type in
        // neither set gives false and false, and an idle type that is given a row gives true and
        // true until it leaves the idle list.
        EXPECT_NE(covered.contains(type), idle.contains(type)) << type;
    }
}

}  // namespace
