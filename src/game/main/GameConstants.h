/*
 * Gives shared names to compile-time integers that serve as ids, table positions, record columns,
 * bit positions and limits; it holds no state and no methods. For depth-sorted drawing, an insert
 * files a kind and its values under the GOBJP_ columns, and the drawing pass reads them back by
 * the same names and picks the drawing call from the GOBJTYPE_ kind. The calendar sizes also bound
 * the dates that a loaded save may hold. A number that indexes a table, record or mask is tied to
 * that layout, so the two must change together.
 */
#pragma once

// The general constants of the game; code names them through AppData.
struct GameConstants {
    // What the game tells the score service, and the entries of AppData::CGI.
    static constexpr int APPLI_VERSION = 206;
    static constexpr int PID = 64;
    static constexpr int CGI_RANKING = 1;
    static constexpr int CGI_REGIST_SCORE = 2;
    static constexpr int CGI_GET_SCORE = 3;

    // Screen ids.
    static constexpr int FORMID_BOOT = 0;
    static constexpr int FORMID_TITLE = 1;
    static constexpr int FORMID_SOCCER = 2;
    static constexpr int FORMID_RANK = 3;
    static constexpr int FORMID_SUB = 4;
    static constexpr int FORMID_DEBUG = 5;
    static constexpr int FORMID_TEST = 6;
    static constexpr int FORMID_RACE = 7;
    static constexpr int FORMID_PRINT = 8;
    static constexpr int FORMID_GAME = 9;

    // Soft-key labels: entries of AppData::softLabels_.
    static constexpr int SOFT_NONE = 0;
    // The labels run from 0 to 12 without gaps because each is a position in the label table;
    // inserting one in the middle would shift the text of those after it.
    static constexpr int SOFT_END = 1;
    static constexpr int SOFT_MODORU = 2;
    static constexpr int SOFT_SAVE = 3;
    static constexpr int SOFT_MENU = 4;
    static constexpr int SOFT_SITE = 5;
    static constexpr int SOFT_CHANGE = 6;
    static constexpr int SOFT_INFO = 7;
    static constexpr int SOFT_SCOPE = 8;
    static constexpr int SOFT_INVERSION = 9;
    static constexpr int SOFT_DISCONTINUE = 10;
    static constexpr int SOFT_JOBCHANGE = 11;
    static constexpr int SOFT_START = 12;

    // The calendar. WEEK_SECOND is in game seconds; ONE_DAY_WEEK is the weeks of a month.
    static constexpr int WEEK_SECOND = 10800;
    // Weeks count from 0, so a save's week must be 0 to 3 and its time 0 to 10799. A month is thus
    // 4 * 10800 = 43200 game seconds.
    static constexpr int ONE_DAY_WEEK = 4;
    static constexpr int ENDING_YEAR = 16;
    static constexpr int STAY_WEEK = 2;

    // Evaluation limits.
    static constexpr int EVA_MAX = 1000;
    static constexpr int GAMEEVA_MAX = 100;

    // Kinds of depth-sorted objects.
    static constexpr int GOBJTYPE_PLAYER = 0;
    // A kind is also a bit position in the typeBits given to DrawZSortObjects: this one is 1 << 1
    // = 2, and map chips, kind 3, are 8. Renumbering a kind changes the masks built from it.
    static constexpr int GOBJTYPE_MONSTER = 1;
    // Draws the village's dispHuman_, so the record's id plays no part.
    static constexpr int GOBJTYPE_PLAYER_USERMODE = 2;
    static constexpr int GOBJTYPE_MAPCHIP = 3;
    static constexpr int GOBJTYPE_MAPCHIP_IMG = 4;
    // DrawGameObject has no case for this kind, nor for GOBJTYPE_BALL and GOBJTYPE_TENANT_USE, so
    // such a record takes a slot in its bucket but draws nothing.
    static constexpr int GOBJTYPE_MAPOBJECT = 5;
    static constexpr int GOBJTYPE_COM_SEB = 6;
    static constexpr int GOBJTYPE_COM2_IMG = 7;
    static constexpr int GOBJTYPE_BALL = 8;
    static constexpr int GOBJTYPE_TENANT_USE = 9;
    static constexpr int GOBJTYPE_WEAPON_SEB = 10;
    static constexpr int GOBJTYPE_WEAPON_ARROW = 11;
    static constexpr int GOBJTYPE_EFFECT_SEB = 12;
    static constexpr int GOBJTYPE_FUKIDASHI = 13;
    static constexpr int GOBJTYPE_DUNGEON_SELECT = 14;
    static constexpr int GOBJTYPE_TRESURE = 15;
    // Serves as the upper bound of the kinds that DrawZSortObjects accepts: 0 to 15 pass, while
    // this one and higher are skipped.
    static constexpr int GOBJTYPE_MAPCHIP_COLOR = 16;
    // Bits 0 to 15 set, one for each kind below GOBJTYPE_MAPCHIP_COLOR.
    static constexpr int GOBJTYPEBITS_ALL = 65535;

    // Columns of a depth-sorted record.
    static constexpr int GOBJP_TYPE = 0;
    static constexpr int GOBJP_ID = 1;
    // The bucket less ZSORT_PADDING, which exceeds the requested depth when the record spilled out
    // of a full bucket.
    static constexpr int GOBJP_DEPTH = 2;
    // Holds -1 when the record came through the shorter InsertGameObject, as does GOBJP_LAYER, so
    // kinds that index an image need the longer one.
    static constexpr int GOBJP_IMG = 3;
    static constexpr int GOBJP_SEB = 4;
    static constexpr int GOBJP_FRAME = 5;
    static constexpr int GOBJP_X = 6;
    static constexpr int GOBJP_Y = 7;
    // Stored as 0 or 1; DrawGameObject does not read it.
    static constexpr int GOBJP_DARK = 8;
    static constexpr int GOBJP_LAYER = 9;
    // The number of columns, and so the length of a record. A new column goes before it and also
    // needs its value in InsertGameObject's list, in the same order.
    static constexpr int GOBJP_END = 10;

    // The offset from a depth to its bucket, and the capacity of a bucket.
    static constexpr int ZSORT_PADDING = 120;
    // This is the capacity for a view up to one ZSORT_VIEW_SIDE wide; FitZSortObjects multiplies
    // it for wider views, so code should test zsortParallel_ for a full bucket.
    static constexpr int MAX_Z_PARALLEL = 10;

    // Pop-up messages; the time is in ticks.
    static constexpr int POPUP_ASSIST = 0;
    static constexpr int POPUP_BASETIME = 80;

    // States of the support upload.
    static constexpr int SENDSTATE_WAIT = 0;
    static constexpr int SENDSTATE_CONNECTING = 1;

    // Map projection and window drawing, in pixels.
    static constexpr int STEP_X = 30;
    static constexpr int STEP_Y = 15;
    // Twice STEP_X, whereas SIZE_H is one pixel short of twice STEP_Y: 2 * 15 - 1 = 29.
    static constexpr int SIZE_W = 60;
    static constexpr int SIZE_H = 29;
    static constexpr int FILL_MARGIN_W = 4;
    static constexpr int FILL_MARGIN_H = 1;

    // Columns of a route node.
    static constexpr int NODE_COST = 0;
    static constexpr int NODE_HCOST = 1;
    static constexpr int NODE_X = 2;
    static constexpr int NODE_Y = 3;
    static constexpr int NODE_FROM_X = 4;
    static constexpr int NODE_FROM_Y = 5;
    static constexpr int NODE_FIX = 6;
    static constexpr int NODE_QUEUE = 7;
    // One past the last column, so a node with columns 0 to 7 takes 8 values.
    static constexpr int NODE_END = 8;

    // Kinds of data list.
    static constexpr int DATA_CHIP = 0;
    static constexpr int DATA_EVENT = 1;
    static constexpr int DATA_TALK = 2;
    static constexpr int DATA_FURNITURE = 3;
    static constexpr int DATA_FURNITURESET = 4;

    static constexpr int SYSMSG_TABLESET = 0;
    static constexpr int SYSMSG_TABLESET_SAME = 1;
    static constexpr int SYSMSG_CLERK_TORESTROOM = 2;
    static constexpr int SYSMSG_SET_GOING = 3;

    static constexpr int CHIP_KOUZI = 0;
    static constexpr int CHIP_GROUND = 4;
    static constexpr int CHIP_LOBBY_OUTCOUNTER = 38;
    static constexpr int CHIP_LOBBY_CORRIDOR = 39;
    static constexpr int CHIP_LOBBY_INCOUNTER = 40;
    static constexpr int CHIP_LOBBY_ENTRANCE = 41;

    static constexpr int HM_STOP = 0;
    static constexpr int HM_MOVE = 1;

    static constexpr int CTASK_CHARA = 0;
    static constexpr int CTASK_REPEATER = 1;
    static constexpr int CTASK_WAIT = 2;
    static constexpr int CTASK_END = 3;

    static constexpr int CHARA_MINAKO = 0;
    static constexpr int CHARA_REPORTER = 1;
    static constexpr int CHARA_WAITRESS = 2;
    static constexpr int CHARA_ARCHITECT = 3;
    static constexpr int CHARA_CUSTOMER_START = 4;

    static constexpr int PARAM_MA1 = 10;
    static constexpr int PARAM_MA2 = 7;
};
