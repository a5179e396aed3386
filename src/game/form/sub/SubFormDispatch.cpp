// Leads each phase of a window's life to the code of its type.
#include "game/form/sub/SubForm.h"

// Sends the setup, the update and the drawing of a window to the functions of its type, with type_
// as the only key. Each phase is a chain of switches: a type that one switch does not know goes on
// through its default to the next, and the last default ends the search quietly. Shared work
// stands at the head of each chain, before the first switch. Types may share a function in one
// phase and part ways in another, so a new type has to be considered for all three.
bool SubForm::Init() {
    InitCommon();
    switch (type_) {
        // The six menus differ in setup and update but share one drawing function, Draw_menu. What
        // sets them apart on screen therefore has to be in the form's fields by the time it draws.
        case TYPE_MAIN_MENU: return Init_mainMenu();
        case TYPE_ADVENTURE_MENU: return Init_adventureMenu();
        case TYPE_ACTION_MENU: return Init_actionMenu();
        case TYPE_INFO_MENU: return Init_infoMenu();
        case TYPE_SYSTEM_MENU: return Init_systemMenu();
        case TYPE_SAVE_MENU: return Init_saveMenu();
        case TYPE_MANUAL: return Init_manual();
        // The save window has its own setup and update but is drawn by Draw_dialog, so Init_save
        // has to fill the same text and button fields as an ordinary dialog.
        case TYPE_SAVE: return Init_save();
        case TYPE_CLEARPOINT: return Init_clearPoint();
        case TYPE_BUILD: return Init_build();
        case TYPE_QUEST_SELECT: return Init_questSelect();
        case TYPE_QUEST_GATHERANIME: return Init_questGatherAnime();
        // Both gather list types run the same code in all three phases. Whatever sets them apart
        // has to be decided inside those functions.
        case TYPE_QUEST_GATHERLIST:
        case TYPE_QUEST_GATHERLIST_SELECTING: return Init_questGatherList();
        case TYPE_QUEST_GATHERLIST_ADD: return Init_questGatherListAdd();
        case TYPE_QUEST_START: return Init_questStart();
        // The monster finish is the only one of the three quest finish windows with a setup of its
        // own; the plain and the dungeon finish go straight to their updates.
        case TYPE_QUEST_FINISH_MONSTER: return Init_questFinishMonster();
        case TYPE_QUEST_CONTINUE: return Init_questContinue();
        case TYPE_INFO_MEMBERLIST: return Init_infoMemberList();
        case TYPE_INFO_ITEM: return Init_infoItem();
        case TYPE_INFO_EQUIP: return Init_infoEquip();
        case TYPE_INFO_TENANT: return Init_infoTenant();
        // Setup is the only phase in which this window and the member list have separate
        // functions. Their update and drawing are shared, so both setups have to leave the form in
        // a state which those two functions can handle.
        case TYPE_MEMBER_PRESENT: return Init_memberPresent();
        case TYPE_DEVELMP_TOP: return Init_magicPotTop();
        case TYPE_DEVELMP_ITEMSELECT: return Init_magicPotItemSelect();
        case TYPE_DEVELMP_RECIPESELECT: return Init_magicPotRecipeSelect();
        // InitCommon has already run by now, and Init2 does not repeat it. Init2 is therefore a
        // continuation of Init and no substitute for it.
        default: return Init2();
    }
}

// Second link of the setup chain. A type that already has a case in Init never gets here, so a
// second case for it would have no effect.
bool SubForm::Init2() {
    switch (type_) {
        // The automatic rank-up goes through the same setup, update and drawing as the ordinary
        // one; the animation that has its own type is separate in all three phases.
        case TYPE_AS_RANKUP_TOWN:
        case TYPE_AS_RANKUP_TOWN_AUTO: return Init_asRankUpTown();
        case TYPE_AS_RANKUP_TOWN_ANIME: return Init_asRankUpTownAnime();
        case TYPE_AS_EVENT_SELECT: return Init_asEventSelect();
        case TYPE_AS_EVENT_AFTER: return Init_asEventAfter();
        case TYPE_MANYAPPEAHUMAN: return Init_manyAppearHuman();
        case TYPE_CHARA_INFO: return Init_charaInfo();
        case TYPE_CHARA_JOBCHANGE_LIST: return Init_charaJobChangeList();
        case TYPE_CHARA_JOBCHANGE_INFO: return Init_charaJobChangeInfo();
        case TYPE_CHARA_JOBCHANGE_ANIME: return Init_charaJobChangeAnime();
        case TYPE_CHARA_PRESENT_ITEMSELECT: return Init_charaPresentItemSelect();
        case TYPE_EQUIP_INFO: return Init_equipInfo();
        // Equipment windows opened from a tenant or from a present are set up differently from the
        // plain one. After that all three run the same update and drawing.
        case TYPE_EQUIP_INFO_FROM_TENANT:
        case TYPE_EQUIP_INFO_FROM_PRESENT: return Init_equipInfoOfKind();
        case TYPE_TENANT_INFO: return Init_tenantInfo();
        case TYPE_TENANT_ITEMSELECT: return Init_tenantItemSelect();
        case TYPE_TENANT_ANIME1: return Init_tenantAnime1();
        case TYPE_TENANT_EQUIPLIST: return Init_tenantEquipList();
        case TYPE_TENANT_RESIDENT_LIST: return Init_tenantResidentList();
        case TYPE_TENANT_LVUP_ANIME: return Init_tenantLvUpAnime();
        case TYPE_TENANT_STREN_BONUS: return Init_tenantStrenBonus();
        case TYPE_SHOPPING_ITEMSELECT: return Init_shoppingItemSelect();
        case TYPE_SHOPPING_TENANT: return Init_shoppingTenant();
        case TYPE_MEDAL_LIST: return Init_medalList();
        case TYPE_MYHOME_TAX: return Init_myHomeTax();
        case TYPE_MANYMONSTER_APPEAR: return Init_manyMonsterAppear();
        // Having no setup is normal, not an error. The dialog is an example: MakeDialog fills its
        // fields when it creates the form, and the settings window has no case here either.
        default: return true;
    }
}

bool SubForm::Update() {
    // When the common part declines, the type's own update is skipped for this call, yet the
    // result is still true, the same as from an update that changed nothing.
    if (!UpdateCommon()) return true;
    switch (type_) {
        case TYPE_TALK: return Update_talk();
        // Both dialog types answer to the same keys, with left and right moving between the
        // buttons and decide or back closing the window.
        case TYPE_DIALOG:
        case TYPE_DIALOG_CHARA: return Update_dialog();
        case TYPE_MAIN_MENU: return Update_mainMenu();
        case TYPE_ADVENTURE_MENU: return Update_adventureMenu();
        case TYPE_ACTION_MENU: return Update_actionMenu();
        case TYPE_INFO_MENU: return Update_infoMenu();
        case TYPE_SYSTEM_MENU: return Update_systemMenu();
        case TYPE_SAVE_MENU: return Update_saveMenu();
        case TYPE_EVENT: return Update_event();
        case TYPE_CONFIG: return Update_config();
        case TYPE_MANUAL: return Update_manual();
        // Does not share Update_dialog, because the save has to pass through its states before a
        // key may close the window.
        case TYPE_SAVE: return Update_save();
        case TYPE_NEWS: return Update_news();
        case TYPE_WAIT: return Update_wait();
        case TYPE_CLEARPOINT: return Update_clearPoint();
        case TYPE_BUILD: return Update_build();
        case TYPE_QUEST_SELECT: return Update_questSelect();
        case TYPE_QUEST_GATHER: return Update_questGather();
        case TYPE_QUEST_GATHERANIME: return Update_questGatherAnime();
        case TYPE_QUEST_GATHERLIST:
        case TYPE_QUEST_GATHERLIST_SELECTING: return Update_questGatherList();
        case TYPE_QUEST_GATHERLIST_ADD: return Update_questGatherListAdd();
        case TYPE_QUEST_START: return Update_questStart();
        case TYPE_QUEST_INFO: return Update_questInfo();
        case TYPE_QUEST_FINISH: return Update_questFinish();
        case TYPE_QUEST_FINISH_MONSTER: return Update_questFinishMonster();
        case TYPE_QUEST_FINISH_DUNGEON: return Update_questFinishDungeon();
        case TYPE_QUEST_CONTINUE: return Update_questContinue();
        case TYPE_INFO_TOWN: return Update_infoTown();
        // One update serves both member windows, so a change to how the list reacts to keys
        // affects the present window as well.
        case TYPE_INFO_MEMBERLIST:
        case TYPE_MEMBER_PRESENT: return Update_infoMemberList();
        case TYPE_INFO_INCOME: return Update_infoIncome();
        case TYPE_INFO_ITEM: return Update_infoItem();
        case TYPE_INFO_EQUIP: return Update_infoEquip();
        case TYPE_INFO_TENANT: return Update_infoTenant();
        case TYPE_DEVELMP_TOP: return Update_magicPotTop();
        case TYPE_DEVELMP_ITEMSELECT: return Update_magicPotItemSelect();
        case TYPE_DEVELMP_RECIPESELECT: return Update_magicPotRecipeSelect();
        case TYPE_DEVELMP_ANIME1: return Update_magicPotAnime1();
        case TYPE_DEVELMP_OPEN_PARAM: return Update_magicPotOpenParam();
        // Getting a recipe and creating from one share their update and their drawing, and neither
        // has a case in the setup chain.
        case TYPE_DEVELMP_GETRECIPE:
        case TYPE_DEVELMP_CREATE: return Update_magicPotRecipe();
        // The remaining types are in Update2. It is reached only after UpdateCommon has agreed, so
        // it does not ask again.
        default: return Update2();
    }
}

// Second link of the update chain, covering the types that Update leaves over. Like Update, it
// passes the result of the type's function on unchanged.
bool SubForm::Update2() {
    switch (type_) {
        case TYPE_AS_RANKUP_TOWN:
        case TYPE_AS_RANKUP_TOWN_AUTO: return Update_asRankUpTown();
        case TYPE_AS_RANKUP_TOWN_ANIME: return Update_asRankUpTownAnime();
        case TYPE_AS_EVENT_SELECT: return Update_asEventSelect();
        case TYPE_AS_EVENT_INFO: return Update_asEventInfo();
        case TYPE_AS_EVENT_ANIME: return Update_asEventAnime();
        case TYPE_AS_EVENT_AFTER: return Update_asEventAfter();
        // The camera moves exist only in the update chain. They have neither a setup case nor a
        // drawing case, so all their work is done here while they put nothing on the screen
        // themselves.
        case TYPE_CAMERAMOVE_MA: return Update_cameraMoveMa();
        case TYPE_CAMERAMOVE_MAA: return Update_cameraMoveMaa();
        case TYPE_CAMERAMOVE_DUNGEON: return Update_cameraMoveDungeon();
        case TYPE_CAMERAMOVE_SELECTQUEST: return Update_cameraMoveSelectQuest();
        case TYPE_MANYAPPEAHUMAN: return Update_manyAppearHuman();
        case TYPE_CHARA_INFO: return Update_charaInfo();
        case TYPE_CHARA_JOBCHANGE_LIST: return Update_charaJobChangeList();
        case TYPE_CHARA_JOBCHANGE_INFO: return Update_charaJobChangeInfo();
        case TYPE_CHARA_JOBCHANGE_ANIME: return Update_charaJobChangeAnime();
        case TYPE_CHARA_PRESENT_ITEMSELECT: return Update_charaPresentItemSelect();
        case TYPE_CHARA_PRESENT_ITEMSELECT_INFO: return Update_charaPresentItemSelectInfo();
        case TYPE_CHARA_PRESENT_ANIME: return Update_charaPresentAnime();
        case TYPE_CHARA_PUTUP_BONUS: return Update_charaPutUpBonus();
        case TYPE_CHARA_EQUIP_EFFECT: return Update_charaEquipEffect();
        case TYPE_CHARA_ITEM_EFFECT: return Update_charaItemEffect();
        case TYPE_CHARA_LVMAX: return Update_charaLvMax();
        // The three ways into the equipment window come together again here, after their different
        // setups.
        case TYPE_EQUIP_INFO:
        case TYPE_EQUIP_INFO_FROM_TENANT:
        case TYPE_EQUIP_INFO_FROM_PRESENT: return Update_equipInfo();
        case TYPE_TENANT_INFO: return Update_tenantInfo();
        case TYPE_TENANT_ITEMSELECT: return Update_tenantItemSelect();
        // The first tenant animation has a setup case and the second has none, though each has its
        // own update and drawing.
        case TYPE_TENANT_ANIME1: return Update_tenantAnime1();
        case TYPE_TENANT_ANIME2: return Update_tenantAnime2();
        case TYPE_TENANT_EQUIPLIST: return Update_tenantEquipList();
        case TYPE_TENANT_RESIDENT_LIST: return Update_tenantResidentList();
        case TYPE_TENANT_LVUP_ANIME: return Update_tenantLvUpAnime();
        case TYPE_TENANT_STREN_BONUS: return Update_tenantStrenBonus();
        case TYPE_SHOPPING_TOP: return Update_shoppingTop();
        case TYPE_SHOPPING_ITEMSELECT: return Update_shoppingItemSelect();
        case TYPE_SHOPPING_TENANT: return Update_shoppingTenant();
        // This window has no function of its own. It takes itself off in the first update that the
        // common part lets through, and it has no drawing case, so it shows nothing in between.
        case TYPE_SHOPPING_ACT_AFTER: return Pop();
        case TYPE_MEDAL_LIST: return Update_medalList();
        case TYPE_MEDAL_CELEMONY: return Update_medalCeremony();
        case TYPE_MONSTER_NEWAPPEAR: return Update_monsterNewAppear();
        case TYPE_MYHOME_TAX: return Update_myHomeTax();
        case TYPE_NEWGAME: return Update_newGame();
        case TYPE_MONSTER_INFO: return Update_monsterInfo();
        // The source of the object makes no difference to the dispatch: all three types share one
        // update and one drawing and have no setup case.
        case TYPE_GET_OBJ:
        case TYPE_GET_OBJ_FROM_CHARA:
        case TYPE_GET_OBJ_FROM_AWARD: return Update_getObj();
        case TYPE_GET_MYHOME: return Update_getMyHome();
        case TYPE_TP_LOCKOFF: return Update_tpLockOff();
        case TYPE_TAX_INCOME: return Update_taxIncome();
        case TYPE_BOSS_APPEAR: return Update_bossAppear();
        case TYPE_MANYMONSTER_APPEAR: return Update_manyMonsterAppear();
        // A type that is in neither switch stays as it is: no key closes it from here, and the
        // result does not tell the caller that nothing was done.
        default: return true;
    }
}

// Head of the drawing chain, which runs through _draw1_1, _draw1_2, _draw1_3, _draw2 and then
// _draw2_1 to _draw2_4. A type from the last link passes through nine functions before its own is
// called.
void SubForm::_draw(Graphics& g) {
    err_method = u"_draw()";
    // This one test covers the whole chain, as the later links are entered from here. A hidden
    // window still gets its updates, because Update makes no such test in this file.
    if (!IsVisible()) return;
    switch (type_) {
        // The drawing functions return nothing; returning their call just leaves the switch at
        // once, so no case can run on into the next.
        case TYPE_TALK: return Draw_talk(g);
        case TYPE_DIALOG:
        // Draw_dialog looks at type_ itself to hold back the button while a save is still going
        // on.
        case TYPE_SAVE: return Draw_dialog(g);
        case TYPE_MAIN_MENU:
        case TYPE_ADVENTURE_MENU:
        case TYPE_ACTION_MENU:
        case TYPE_INFO_MENU:
        case TYPE_SYSTEM_MENU:
        case TYPE_SAVE_MENU: return Draw_menu(g);
        case TYPE_EVENT: return Draw_event(g);
        // The only choice here that depends on the language as well as on the type. The two
        // functions differ in the highlight widths they pass on.
        case TYPE_CONFIG: return En() ? DrawConfig_en(g) : DrawConfig_jp(g);
        case TYPE_MANUAL: return Draw_manual(g);
        case TYPE_NEWS: return Draw_news(g);
        case TYPE_CLEARPOINT: return Draw_clearPoint(g);
        case TYPE_BUILD: return Draw_build(g);
        case TYPE_QUEST_SELECT: return Draw_questSelect(g);
        default: return _draw1_1(g);
    }
}

// Quest windows from the gathering to the finish. Continuing a quest is in the next link, so the
// borders between links do not follow the subjects exactly.
void SubForm::_draw1_1(Graphics& g) {
    switch (type_) {
        case TYPE_QUEST_GATHER: return Draw_questGather(g);
        case TYPE_QUEST_GATHERANIME: return Draw_questGatherAnime(g);
        case TYPE_QUEST_GATHERLIST:
        case TYPE_QUEST_GATHERLIST_SELECTING: return Draw_questGatherList(g);
        case TYPE_QUEST_GATHERLIST_ADD: return Draw_questGatherListAdd(g);
        case TYPE_QUEST_START: return Draw_questStart(g);
        case TYPE_QUEST_INFO: return Draw_questInfo(g);
        case TYPE_QUEST_FINISH: return Draw_questFinish(g);
        case TYPE_QUEST_FINISH_MONSTER: return Draw_questFinishMonster(g);
        case TYPE_QUEST_FINISH_DUNGEON: return Draw_questFinishDungeon(g);
        default: return _draw1_2(g);
    }
}

// A short link between the quest windows and the item windows. The member list and the member
// present window meet here again, as they do in the update.
void SubForm::_draw1_2(Graphics& g) {
    switch (type_) {
        case TYPE_QUEST_CONTINUE: return Draw_questContinue(g);
        case TYPE_INFO_TOWN: return Draw_infoTown(g);
        case TYPE_INFO_MEMBERLIST:
        case TYPE_MEMBER_PRESENT: return Draw_infoMemberList(g);
        case TYPE_INFO_INCOME: return Draw_infoIncome(g);
        default: return _draw1_3(g);
    }
}

// Lists of goods and most of the magic pot windows; the two recipe results follow in the next
// link.
void SubForm::_draw1_3(Graphics& g) {
    switch (type_) {
        case TYPE_INFO_ITEM: return Draw_infoItem(g);
        case TYPE_INFO_EQUIP: return Draw_infoEquip(g);
        case TYPE_INFO_TENANT: return Draw_infoTenant(g);
        case TYPE_DEVELMP_TOP: return Draw_magicPotTop(g);
        case TYPE_DEVELMP_ITEMSELECT: return Draw_magicPotItemSelect(g);
        case TYPE_DEVELMP_RECIPESELECT: return Draw_magicPotRecipeSelect(g);
        case TYPE_DEVELMP_ANIME1: return Draw_magicPotAnime1(g);
        case TYPE_DEVELMP_OPEN_PARAM: return Draw_magicPotOpenParam(g);
        default: return _draw2(g);
    }
}

// Takes what is left of the magic pot, then the rank-up and event windows. Despite its name it is
// the fifth link, not the second.
void SubForm::_draw2(Graphics& g) {
    switch (type_) {
        case TYPE_DEVELMP_GETRECIPE:
        case TYPE_DEVELMP_CREATE: return Draw_magicPotRecipe(g);
        case TYPE_AS_RANKUP_TOWN:
        case TYPE_AS_RANKUP_TOWN_AUTO: return Draw_asRankUpTown(g);
        case TYPE_AS_RANKUP_TOWN_ANIME: return Draw_asRankUpTownAnime(g);
        case TYPE_AS_EVENT_SELECT: return Draw_asEventSelect(g);
        case TYPE_AS_EVENT_INFO: return Draw_asEventInfo(g);
        case TYPE_AS_EVENT_ANIME: return Draw_asEventAnime(g);
        case TYPE_AS_EVENT_AFTER: return Draw_asEventAfter(g);
        case TYPE_MANYAPPEAHUMAN: return Draw_manyAppearHuman(g);
        default: return _draw2_1(g);
    }
}

// The list and the details of a job change are here, but its animation comes one link later, so a
// search for one job window should take in both.
void SubForm::_draw2_1(Graphics& g) {
    switch (type_) {
        case TYPE_CHARA_INFO: return Draw_charaInfo(g);
        case TYPE_CHARA_JOBCHANGE_LIST: return Draw_charaJobChangeList(g);
        case TYPE_CHARA_JOBCHANGE_INFO: return Draw_charaJobChangeInfo(g);
        default: return _draw2_2(g);
    }
}

// Presents and their effects, followed by the equipment window, which is drawn alike for all three
// of its types.
void SubForm::_draw2_2(Graphics& g) {
    switch (type_) {
        case TYPE_CHARA_JOBCHANGE_ANIME: return Draw_charaJobChangeAnime(g);
        case TYPE_CHARA_PRESENT_ITEMSELECT: return Draw_charaPresentItemSelect(g);
        case TYPE_CHARA_PRESENT_ITEMSELECT_INFO: return Draw_charaPresentItemSelectInfo(g);
        case TYPE_CHARA_PRESENT_ANIME: return Draw_charaPresentAnime(g);
        case TYPE_CHARA_PUTUP_BONUS: return Draw_charaPutUpBonus(g);
        case TYPE_CHARA_EQUIP_EFFECT: return Draw_charaEquipEffect(g);
        case TYPE_CHARA_ITEM_EFFECT: return Draw_charaItemEffect(g);
        case TYPE_CHARA_LVMAX: return Draw_charaLvMax(g);
        case TYPE_EQUIP_INFO:
        case TYPE_EQUIP_INFO_FROM_TENANT:
        case TYPE_EQUIP_INFO_FROM_PRESENT: return Draw_equipInfo(g);
        default: return _draw2_3(g);
    }
}

// Tenant windows, except for the level-up and the bonus, which are in the last link.
void SubForm::_draw2_3(Graphics& g) {
    switch (type_) {
        case TYPE_TENANT_INFO: return Draw_tenantInfo(g);
        case TYPE_TENANT_ITEMSELECT: return Draw_tenantItemSelect(g);
        case TYPE_TENANT_ANIME1: return Draw_tenantAnime1(g);
        case TYPE_TENANT_ANIME2: return Draw_tenantAnime2(g);
        case TYPE_TENANT_EQUIPLIST: return Draw_tenantEquipList(g);
        case TYPE_TENANT_RESIDENT_LIST: return Draw_tenantResidentList(g);
        default: return _draw2_4(g);
    }
}

// Last link of the chain. A new type can be added here without disturbing the others, as long as
// no earlier link already has a case for it, since the earlier one would win.
void SubForm::_draw2_4(Graphics& g) {
    switch (type_) {
        case TYPE_TENANT_LVUP_ANIME: return Draw_tenantLvUpAnime(g);
        case TYPE_TENANT_STREN_BONUS: return Draw_tenantStrenBonus(g);
        case TYPE_SHOPPING_TOP: return Draw_shoppingTop(g);
        case TYPE_SHOPPING_ITEMSELECT: return Draw_shoppingItemSelect(g);
        case TYPE_SHOPPING_TENANT: return Draw_shoppingTenant(g);
        case TYPE_MEDAL_LIST: return Draw_medalList(g);
        case TYPE_MEDAL_CELEMONY: return Draw_medalCeremony(g);
        case TYPE_MONSTER_NEWAPPEAR: return Draw_monsterNewAppear(g);
        case TYPE_MYHOME_TAX: return Draw_myHomeTax(g);
        case TYPE_NEWGAME: return Draw_newGame(g);
        case TYPE_MONSTER_INFO: return Draw_monsterInfo(g);
        case TYPE_GET_OBJ:
        case TYPE_GET_OBJ_FROM_CHARA:
        case TYPE_GET_OBJ_FROM_AWARD: return Draw_getObj(g);
        case TYPE_GET_MYHOME: return Draw_getMyHome(g);
        case TYPE_BOSS_APPEAR: return Draw_bossAppear(g);
        case TYPE_MANYMONSTER_APPEAR: return Draw_manyMonsterAppear(g);
        // Types with nothing to show end up here on every draw, among them the wait, the camera
        // moves and the tax income. Their effect comes from the update alone.
        default: return;
    }
}
