/*
 * Gives the windows one shared vocabulary: numbers for kinds of window, menu entries and rewards,
 * along with captions, sizes and animation tables. It holds constants and no state, and inheriting
 * the art and time constants puts them all within reach under one name. Several tables are read by
 * the position of a constant, so a number and its table entry have to change together. The kinds
 * of window and of reward also steer behaviour, as windows compare them to choose their giver,
 * text and grant. Only the phases of the celebration are declared here without their values.
 */
#pragma once

#include "framework/compat/Array.h"
#include "framework/compat/FixedArray.h"
#include "framework/graphics/Graphics.h"
#include "game/draw/SceneTimes.h"
#include "game/draw/WindowArt.h"

// The window types of SubForm, and the constants and tables that several windows share. The colours, icon sets and
// figures come from WindowArt, the clocks of the animations from SceneTimes.
struct SubFormTables : WindowArt, SceneTimes {
    // The type passed when a window is created. The numbers run from 0 to 100 and are separate
    // from the MENU_ numbers below, so the same value means different things in the two groups.
    static constexpr int TYPE_TALK = 0;
    static constexpr int TYPE_DIALOG = 1;
    static constexpr int TYPE_DIALOG_CHARA = 2;
    static constexpr int TYPE_MAIN_MENU = 3;
    static constexpr int TYPE_ADVENTURE_MENU = 4;
    static constexpr int TYPE_DEVELOP_MENU = 5;
    static constexpr int TYPE_SHOPPING_MENU = 6;
    static constexpr int TYPE_ACTION_MENU = 7;
    static constexpr int TYPE_SETTING_MENU = 8;
    static constexpr int TYPE_INFO_MENU = 9;
    static constexpr int TYPE_SYSTEM_MENU = 10;
    static constexpr int TYPE_EVENT = 11;
    static constexpr int TYPE_CONFIG = 12;
    static constexpr int TYPE_MANUAL = 13;
    static constexpr int TYPE_SAVE = 14;
    static constexpr int TYPE_NEWS = 15;
    static constexpr int TYPE_WAIT = 16;
    static constexpr int TYPE_CLEARPOINT = 17;
    static constexpr int TYPE_ENDING = 18;
    // The numbering passes over 19. Keep the gap in mind when a table is indexed by type.
    static constexpr int TYPE_SAVE_MENU = 20;
    static constexpr int TYPE_BUILD = 21;
    static constexpr int TYPE_QUEST_SELECT = 22;
    static constexpr int TYPE_QUEST_GATHER = 23;
    static constexpr int TYPE_QUEST_GATHERANIME = 24;
    static constexpr int TYPE_QUEST_GATHERLIST = 25;
    static constexpr int TYPE_QUEST_GATHERLIST_SELECTING = 26;
    static constexpr int TYPE_QUEST_GATHERLIST_ADD = 27;
    static constexpr int TYPE_QUEST_START = 28;
    static constexpr int TYPE_QUEST_INFO = 29;
    static constexpr int TYPE_QUEST_FINISH = 30;
    static constexpr int TYPE_QUEST_FINISH_MONSTER = 31;
    static constexpr int TYPE_QUEST_FINISH_DUNGEON = 32;
    static constexpr int TYPE_QUEST_CONTINUE = 33;
    static constexpr int TYPE_INFO_TOWN = 34;
    static constexpr int TYPE_INFO_MEMBERLIST = 35;
    static constexpr int TYPE_INFO_INCOME = 36;
    static constexpr int TYPE_INFO_ITEM = 37;
    static constexpr int TYPE_INFO_EQUIP = 38;
    static constexpr int TYPE_INFO_TENANT = 39;
    static constexpr int TYPE_MEMBER_PRESENT = 40;
    static constexpr int TYPE_DEVELMP_TOP = 41;
    static constexpr int TYPE_DEVELMP_ITEMSELECT = 42;
    static constexpr int TYPE_DEVELMP_RECIPESELECT = 43;
    static constexpr int TYPE_DEVELMP_ANIME1 = 44;
    static constexpr int TYPE_DEVELMP_OPEN_PARAM = 45;
    static constexpr int TYPE_DEVELMP_GETRECIPE = 46;
    static constexpr int TYPE_DEVELMP_CREATE = 47;
    static constexpr int TYPE_AS_RANKUP_TOWN = 48;
    static constexpr int TYPE_AS_RANKUP_TOWN_AUTO = 49;
    static constexpr int TYPE_AS_RANKUP_TOWN_ANIME = 50;
    static constexpr int TYPE_AS_EVENT_SELECT = 51;
    static constexpr int TYPE_AS_EVENT_INFO = 52;
    static constexpr int TYPE_AS_EVENT_ANIME = 53;
    static constexpr int TYPE_AS_EVENT_AFTER = 54;
    static constexpr int TYPE_CAMERAMOVE_MA = 55;
    static constexpr int TYPE_CAMERAMOVE_MAA = 56;
    static constexpr int TYPE_CAMERAMOVE_DUNGEON = 57;
    static constexpr int TYPE_CAMERAMOVE_SELECTQUEST = 58;
    static constexpr int TYPE_MANYAPPEAHUMAN = 59;
    static constexpr int TYPE_CHARA_INFO = 60;
    static constexpr int TYPE_CHARA_JOBCHANGE_LIST = 61;
    static constexpr int TYPE_CHARA_JOBCHANGE_INFO = 62;
    static constexpr int TYPE_CHARA_JOBCHANGE_ANIME = 63;
    static constexpr int TYPE_CHARA_PRESENT_ITEMSELECT = 64;
    static constexpr int TYPE_CHARA_PRESENT_ITEMSELECT_INFO = 65;
    static constexpr int TYPE_CHARA_PRESENT_ANIME = 66;
    static constexpr int TYPE_CHARA_PUTUP_BONUS = 67;
    static constexpr int TYPE_CHARA_EQUIP_EFFECT = 68;
    static constexpr int TYPE_CHARA_ITEM_EFFECT = 69;
    static constexpr int TYPE_CHARA_LVMAX = 70;
    static constexpr int TYPE_EQUIP_INFO = 71;
    static constexpr int TYPE_EQUIP_INFO_FROM_TENANT = 72;
    static constexpr int TYPE_EQUIP_INFO_FROM_PRESENT = 73;
    static constexpr int TYPE_TENANT_INFO = 74;
    static constexpr int TYPE_TENANT_ITEMSELECT = 75;
    static constexpr int TYPE_TENANT_ANIME1 = 76;
    static constexpr int TYPE_TENANT_ANIME2 = 77;
    static constexpr int TYPE_TENANT_SERVICE = 78;
    static constexpr int TYPE_TENANT_EQUIPLIST = 79;
    static constexpr int TYPE_TENANT_RESIDENT_LIST = 80;
    static constexpr int TYPE_TENANT_LVUP_ANIME = 81;
    static constexpr int TYPE_TENANT_STREN_BONUS = 82;
    // The counters of the merchant company. From here the player goes on to
    // TYPE_SHOPPING_ITEMSELECT or TYPE_SHOPPING_TENANT.
    static constexpr int TYPE_SHOPPING_TOP = 83;
    // One type for both buying and selling; value1_ tells them apart, 0 for buying and 1 for
    // selling.
    static constexpr int TYPE_SHOPPING_ITEMSELECT = 84;
    static constexpr int TYPE_SHOPPING_TENANT = 85;
    // Opened on top of the item list after a trade, with the same value1_ and the traded item in
    // itemData_.
    static constexpr int TYPE_SHOPPING_ACT_AFTER = 86;
    static constexpr int TYPE_MEDAL_LIST = 87;
    static constexpr int TYPE_MEDAL_CELEMONY = 88;
    static constexpr int TYPE_MONSTER_NEWAPPEAR = 89;
    static constexpr int TYPE_MYHOME_TAX = 90;
    static constexpr int TYPE_NEWGAME = 91;
    static constexpr int TYPE_MONSTER_INFO = 92;
    // This type and the next two share one window and differ in the giver. Without a giver, no
    // figure is drawn and only the reward kinds 0 to 8 are granted.
    static constexpr int TYPE_GET_OBJ = 93;
    // Needs charaData_, which supplies the giver's figure and, for a job, the name in the text.
    static constexpr int TYPE_GET_OBJ_FROM_CHARA = 94;
    // Drawn with the award figure as the giver. Unlike TYPE_GET_OBJ it has no limit on the kind of
    // reward.
    static constexpr int TYPE_GET_OBJ_FROM_AWARD = 95;
    static constexpr int TYPE_GET_MYHOME = 96;
    static constexpr int TYPE_TP_LOCKOFF = 97;
    static constexpr int TYPE_TAX_INCOME = 98;
    static constexpr int TYPE_BOSS_APPEAR = 99;
    static constexpr int TYPE_MANYMONSTER_APPEAR = 100;
    // One above the highest type, so an array of this length can be indexed by type. It is not the
    // number of types, which is 100 because 19 is missing.
    static constexpr int TYPE_COUNT = 101;

    // Identifies an entry of a menu, not a window: MENU_DEVELOP and TYPE_MAIN_MENU are both 3. The
    // entries run without a gap from 0 to MENU_TITLE at 28.
    static constexpr int MENU_BUILD = 0;
    static constexpr int MENU_ADVENTURE = 1;
    static constexpr int MENU_ACTION = 2;
    static constexpr int MENU_DEVELOP = 3;
    // Not the same entry as MENU_SHOP, which is 11.
    static constexpr int MENU_SHOPPING = 4;
    static constexpr int MENU_INFO = 5;
    static constexpr int MENU_SYSTEM = 6;
    static constexpr int MENU_QUEST = 7;
    static constexpr int MENU_QUEST_QUIT = 8;
    static constexpr int MENU_PRESENT = 9;
    static constexpr int MENU_RANKUP_TOWN = 10;
    static constexpr int MENU_SHOP = 11;
    static constexpr int MENU_ASEVENT = 12;
    static constexpr int MENU_MAGICPOT = 13;
    static constexpr int MENU_INFO_TOWN = 14;
    static constexpr int MENU_INFO_MEMBERLIST = 15;
    static constexpr int MENU_INFO_INCOME = 16;
    static constexpr int MENU_INFO_ITEMLIST = 17;
    static constexpr int MENU_INFO_EQUIPLIST = 18;
    static constexpr int MENU_INFO_JOBLIST = 19;
    static constexpr int MENU_SAVE = 20;
    static constexpr int MENU_CONFIG = 21;
    static constexpr int MENU_TUTORIAL = 22;
    static constexpr int MENU_RANKING = 23;
    static constexpr int MENU_EXIT = 24;
    static constexpr int MENU_CONTINUE = 25;
    static constexpr int MENU_NEWGAME = 26;
    static constexpr int MENU_DELETE = 27;
    static constexpr int MENU_TITLE = 28;
    // From here on the names are measures in pixels and frames, not entries. That this height
    // equals MENU_TITLE is a coincidence of the numbers.
    static constexpr int MENU_ROW_HEIGHT = 28;
    static constexpr int MENU_OPEN_FRAMES = 3;
    static constexpr int MAINMENUBAR_ADD = 28;  // how much wider the main menu is outside Japanese

    // Who speaks in a talk window.
    static constexpr int TALK_TYPE_SPCHARA = 0;
    static constexpr int TALK_TYPE_CHARA = 1;
    static constexpr int TALK_TYPE_MONSTER = 2;

    // The mood of an event message.
    static constexpr int EVENT_HAPPY = 0;
    static constexpr int EVENT_UNHAPPY = 1;
    static constexpr int EVENT_SPECIAL = 2;
    // One past the last mood, and so the number of moods, not a mood itself.
    static constexpr int EVENT_END = 3;

    // Whether the adventurer window offers the chase key.
    static constexpr int CHARAINFO_CHASE_NG = 0;
    static constexpr int CHARAINFO_CHASE_OK = 1;

    static constexpr const char16_t* HISHOKO_NAME = u"秘書のリナ";
    // Written in half-width katakana, which keeps it short in the title bar. The paged title of
    // the shop spells the name out in its own text, so a change has to be made there as well.
    static constexpr const char16_t* LANTERN_NAME = u"ﾗﾝﾀﾝ商会";
    static constexpr const char16_t* AWARD_NAME = u"街協会の大臣";
    // Both answers in one string, yes first, with a tab between them.
    static constexpr const char16_t* BUTTONSTR_HAI_IIE = u"はい\tいいえ";

    // What a reward window hands over. The debug screen reads the captions and sample amounts.
    static constexpr int ITEMGETTYPE_MONEY = 0;
    // For this kind and for money the value is an amount; for the kinds with records it is a
    // record number.
    static constexpr int ITEMGETTYPE_TOWNPOINT = 1;
    static constexpr int ITEMGETTYPE_CHARA = 2;
    // The value is the facility's id, which the reward window also uses as its index in the
    // facility table.
    static constexpr int ITEMGETTYPE_TENANT = 3;
    // The one kind that uses the second value too: it selects the body picture in which the job is
    // shown.
    static constexpr int ITEMGETTYPE_JOB = 4;
    static constexpr int ITEMGETTYPE_WEAPON = 5;
    static constexpr int ITEMGETTYPE_ARMOUR = 6;
    static constexpr int ITEMGETTYPE_ACCESSORY = 7;
    // The last kind that a window without a giver grants. The reward window compares with this
    // number, so the order of the kinds around it matters.
    static constexpr int ITEMGETTYPE_ITEM = 8;
    // Sets an event flag and needs no value, so the sample amount for it is unused.
    static constexpr int ITEMGETTYPE_TENANTMOVE = 9;
    // Adds one medal, whatever the value says.
    static constexpr int ITEMGETTYPE_MEDAL = 10;
    static constexpr int ITEMGETTYPE_ASEVENT = 11;
    // The number of kinds, and the length that both tables below must have. A new kind needs a
    // caption, a sample amount, and cases in the reward window for its picture, text and grant.
    static constexpr int ITEMGETTYPE_MAX = 12;
    static constexpr FixedArray<const char16_t*, 12> ITEMGETTYPE_NAME = {
        u"お金", u"街ﾎﾟｲﾝﾄ", u"キャラ", u"施設",     u"職業", u"武器",
        u"防具", u"ｱｸｾｻﾘｰ",  u"ｱｲﾃﾑ",   u"施設移動", u"勲章", u"イベント開催"};
    // In the order of the kinds: 3000 of money, 500 town points, and facility 30. The 0 for
    // people, jobs, gear, items and events is the first record, not an amount.
    static constexpr FixedArray ITEMGETTYPE_VALUE = {3000, 500, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0};

    // The modes are numbered in the order of their names here, from 0 to 7.
    static constexpr int CLEARPOINT_MODE_INIT = 0;
    static constexpr int CLEARPOINT_MODE_NAME = 1;
    static constexpr int CLEARPOINT_MODE_CPOINT = 2;
    static constexpr int CLEARPOINT_MODE_SCORE = 3;
    static constexpr int CLEARPOINT_MODE_HIGHSCORE = 4;
    static constexpr int CLEARPOINT_MODE_NEXT = 5;
    static constexpr int CLEARPOINT_MODE_RESULT = 6;
    static constexpr int CLEARPOINT_MODE_END = 7;
    // Bronze, silver and gold at 1 to 3 end in a particle, so that a noun can follow them. Entry 4
    // brings its own noun.
    static constexpr FixedArray<const char16_t*, 5> TROPHY_NAME = {u"", u"銅の", u"銀の", u"金の", u"金のﾀﾌﾞﾛ"};

    // The usual window sizes, inside the frame of 240 x 240.
    static constexpr int DEF_WSIZE_W1 = 220;
    // Widths and heights belong together by their final digit. The pair 220 x 168 leaves 20 pixels
    // of the frame's width and 72 of its height.
    static constexpr int DEF_WSIZE_H1 = 168;
    static constexpr int DEF_WSIZE_W2 = 110;
    static constexpr int DEF_WSIZE_H2 = 80;
    // The widest of the sizes, shared with pair 6, leaving 12 of the 240 pixels, or 6 on each side
    // when centred. The two differ only in height, 181 against 176.
    static constexpr int DEF_WSIZE_W3 = 228;
    static constexpr int DEF_WSIZE_H3 = 181;
    static constexpr int DEF_WSIZE_W4 = 220;
    static constexpr int DEF_WSIZE_H4 = 175;
    static constexpr int DEF_WSIZE_W5 = 170;
    static constexpr int DEF_WSIZE_H5 = 125;
    static constexpr int DEF_WSIZE_W6 = 228;
    static constexpr int DEF_WSIZE_H6 = 176;
    static constexpr int DEF_WSIZE_W7 = 220;
    static constexpr int DEF_WSIZE_H7 = 186;
    static constexpr int DEF_WSIZE_W8 = 220;
    static constexpr int DEF_WSIZE_H8 = 128;
    static constexpr int DEF_WSIZE_W9 = 220;
    static constexpr int DEF_WSIZE_H9 = 135;

    // By button: how far its touch area moves left and up, and how much wider and higher it is.
    static constexpr Table<int, 6, 4> DLGSEL_TRECT = {{-20, -20, 40, 40}, {-20, -20, 40, 40}, {-20, -20, 40, 40},
                                                      {-20, -20, 40, 40}, {-20, -20, 40, 40}, {-20, -20, 40, 40}};

    // Read together with INFOTOWN_STR_BACK at the same index: the caption stands before the
    // figure, its unit after it.
    static constexpr FixedArray<const char16_t*, 5> INFOTOWN_STR_FRONT = {u"冒険者数", u"住居数", u"施設数", u"ｸｴｽﾄｸﾘｱ",
                                                                          u"ｲﾍﾞﾝﾄ開催"};
    // Has to keep the order and length of the captions. Entry 0 counts adventurers as people and
    // entry 4 counts events as times held.
    static constexpr FixedArray<const char16_t*, 5> INFOTOWN_STR_BACK = {u"人", u"", u"", u"", u"回"};

    // By phase of the celebration; the last number ends it.
    static const Array<Array<int>> TOWNRANKUP_ANIME_ALL;

    // The places of the celebrating crowd: x, y, the turn in which the place is filled, facing and layer.
    static constexpr FixedArray TROLDER = {6, 3, 0, 4, 7, 8, 1, 2, 5, 9};
    // TROLDER is indexed by place and gives the turn, not the reverse: place 2 has turn 0 and is
    // filled first, then place 6 with turn 1, while place 9 comes last. The values have to stay a
    // permutation of 0 to 9, or two places would share a turn. The places form two rows of five,
    // 14 pixels apart, with layer 0 at y 143 and layer 1 at y 135.
    static constexpr Table<int, 10, 5> TOWNRANKUP_POS = {{109, 143, TROLDER[0], 0, 0}, {123, 143, TROLDER[1], 0, 0},
                                                         {137, 143, TROLDER[2], 3, 0}, {151, 143, TROLDER[3], 3, 0},
                                                         {165, 143, TROLDER[4], 3, 0}, {109, 135, TROLDER[5], 1, 1},
                                                         {123, 135, TROLDER[6], 1, 1}, {137, 135, TROLDER[7], 2, 1},
                                                         {151, 135, TROLDER[8], 2, 1}, {165, 135, TROLDER[9], 2, 1}};

    // The gathering of a party, in frames: the bounds of the arrivals, and how long a name card stays.
    static constexpr int DUNGEONGATHER_ANIME_TIME_MIN = 100;
    // The upper bound has to stay at or above the lower one of 100.
    static constexpr int DUNGEONGATHER_ANIME_TIME_MAX = 200;
    // Short against the arrivals: even the lower bound of 100 frames has room for ten cards one
    // after another.
    static constexpr int DUNGEON_NAMETIME = 10;
};
