#pragma once

// The named numbers of the village, by family. UserData inherits them: write UserData::TPPID_CHARA.
struct UserDataConstants {
    // Limits.
    static constexpr int TOWNPOINT_MAX = 999;
    static constexpr int QUESTRANK_MAX = 5;
    static constexpr int QUESTACTWEEK_CONTINUE = 12;  // weeks before the player is asked whether to go on
    static constexpr int MPPARAM_MAX = 999;
    static constexpr int EVA_MAX = 1000;
    static constexpr int TOWNPOPULARPOINT_MAX = 100;  // one filling of the popularity gauge
    static constexpr int ITEMEXPLAIN_NUM = 10;

    // Quest points for a clear, and the total that brings a boss.
    static constexpr int QUESTP_DUNGEON = 50;
    static constexpr int QUESTP_MONSTER = 100;
    static constexpr int QUEST_BOSS = 500;

    // Other amounts.
    static constexpr int CHARADOWN_POINT = -3;
    static constexpr int MYHOMETAX = 30;
    static constexpr int ASEVENT_SEASON_NUM = 3;      // village events in a season
    static constexpr int TPPLAY_STOCK_NUM = 30;       // years of statistics
    static constexpr int DISPBTMBAR_ANIME = 6;        // ticks in which the info bar slides in
    static constexpr int EFFBTMBAR_POPULAR = 50;      // ticks for which a popularity change shows
    static constexpr int DUNGEONSEARCH_EFF_TIME = 8;  // ticks of a spark on the dungeon bar

    // Sizes of the collision shapes, in world units.
    static constexpr float COLLISION_H = 4.0f;
    static constexpr float COLLISION_H_BATTLE = 30.0f;
    static constexpr float COLLISION_M = 4.0f;
    static constexpr float COLLISION_MONSTER_S = 30.0f;
    static constexpr float COLLISION_MONSTER_M = 30.0f;
    static constexpr float COLLISION_MONSTER_L = 30.0f;
    static constexpr float COLLISION_MONSTER_LL = 40.0f;
    static constexpr float COLLISION_WEAPON00 = 60.0f;
    static constexpr float COLLISION_W_ARROW_W = 30.0f;
    static constexpr float COLLISION_W_ARROW_H = 20.0f;
    static constexpr float COLLISION_W_MAGIC = 240.0f;

    // Rows of COLLISION_DATA.
    static constexpr int COLLISIONID_PLAYER = 0;
    static constexpr int COLLISIONID_PLAYER_BATTLE = 1;
    static constexpr int COLLISIONID_MOVEPOINT = 2;
    static constexpr int COLLISIONID_MONSTER_S = 3;
    static constexpr int COLLISIONID_MONSTER_M = 4;
    static constexpr int COLLISIONID_MONSTER_L = 5;
    static constexpr int COLLISIONID_MONSTER_LL = 6;
    static constexpr int COLLISIONID_WEAPON00 = 7;
    static constexpr int COLLISIONID_W_ARROW = 8;
    static constexpr int COLLISIONID_W_MAGIC = 9;
    static constexpr int COLLISIONID_END = 10;

    // Slots of mpotParam_. M1 to M4 are fire, ice, thunder and dark; _ADD is an element's pending gain.
    static constexpr int MPOTP_KNOWLEDGE = 0;
    static constexpr int MPOTP_MATERIAL = 1;
    static constexpr int MPOTP_LOSTMATERIAL = 2;
    static constexpr int MPOTP_M1 = 3;
    static constexpr int MPOTP_M2 = 4;
    static constexpr int MPOTP_M3 = 5;
    static constexpr int MPOTP_M4 = 6;
    static constexpr int MPOTP_M1_ADD = 7;
    static constexpr int MPOTP_M2_ADD = 8;
    static constexpr int MPOTP_M3_ADD = 9;
    static constexpr int MPOTP_M4_ADD = 10;
    static constexpr int MPOTP_POTLV = 11;
    static constexpr int MPOTP_LASTSEE = 12;
    static constexpr int MPOTP_MAX = 13;
    static constexpr int MPOTP_ELEMENTNUM = 4;
    static constexpr int MPOTLV_MAX = 3;

    // Columns of mpParam: the elements, then knowledge.
    static constexpr int TI_M1 = 0;
    static constexpr int TI_M2 = 1;
    static constexpr int TI_M3 = 2;
    static constexpr int TI_M4 = 3;
    static constexpr int TI_KL = 4;

    // The pot is drawn in its room, or alone.
    static constexpr int MP_MODE_NORMAL = 0;
    static constexpr int MP_MODE_ITEM = 1;

    // Bits of eventActFlg_: the features that have opened.
    static constexpr int EVENTFLG_MPOT = 1;
    static constexpr int EVENTFLG_MPOT_NEW = 2;
    static constexpr int EVENTFLG_QUEST = 4;
    static constexpr int EVENTFLG_RANKUP = 8;
    static constexpr int EVENTFLG_SHOP = 16;
    static constexpr int EVENTFLG_TENANTMOVE = 32;
    static constexpr int EVENTFLG_INITBUILD_ROAD = 64;
    static constexpr int EVENTFLG_INITBUILD_TENANT = 128;

    // Columns of tpplay_stock.
    static constexpr int TPPLAY_ID_TOWNRANK = 0;
    static constexpr int TPPLAY_ID_POPULAR = 1;
    static constexpr int TPPLAY_ID_CHARANUM = 2;
    static constexpr int TPPLAY_ID_TENANTNUM = 3;
    static constexpr int TPPLAY_ID_QUESTNUM = 4;
    static constexpr int TPPLAY_ID_DOWNNUM = 5;
    static constexpr int TPPLAY_ID_MPOTNUM = 6;
    static constexpr int TPPLAY_ID_INCOME_TENANT = 7;
    static constexpr int TPPLAY_ID_INCOME_MONSTER = 8;
    static constexpr int TPPLAY_ID_INCOME_CHARA = 9;
    static constexpr int TPPLAY_ID_END = 10;

    // First index of tpClear_: village rank or quest rank.
    static constexpr int TPCLEAR_TRANK = 0;
    static constexpr int TPCLEAR_QRANK = 1;
    static constexpr int TPCLEAR_MAX = 2;

    // Pop-up messages: indexes of PUP_STR and PUP_WAIT.
    static constexpr int PUPID_LVUP = 0;
    static constexpr int PUPID_GET_TOWNPOINT = 1;
    static constexpr int PUPID_GET_ITEM = 2;
    static constexpr int PUPID_KEEPCOST = 3;
    static constexpr int PUPID_GET_MYHOME = 4;
    static constexpr int PUPID_CHARA = 5;
    static constexpr int PUPID_ASEVENT = 6;
    static constexpr int PUPID_ADVERTISE = 7;
    static constexpr int PUPID_TENANT = 8;
    static constexpr int PUPID_GET_NICONICO = 9;
    static constexpr int PUPID_GET_WEAPON = 10;
    static constexpr int PUPID_GET_ARMOUR = 11;
    static constexpr int PUPID_GET_ACCESSRY = 12;
    static constexpr int PUPID_QUEST_DUNGEON = 13;
    static constexpr int PUPID_QUEST_MONSTER = 14;
    static constexpr int PUPID_QUEST_START = 15;
    static constexpr int PUPID_SHOP_STOCK = 16;
    static constexpr int PUPID_SHOP_NEW = 17;
    static constexpr int PUPID_SHOP_TENANT = 18;
    static constexpr int PUPID_BUILD_RESIDENT = 19;
    static constexpr int PUPID_RESIDENT_UP = 20;
    static constexpr int PUPID_GET_MEDAL = 21;
    static constexpr int PUPID_TOWNPOPULAR = 22;
    static constexpr int PUPID_ADD_SHOP = 23;
    static constexpr int PUPID_QUEST_MONSTER_START = 24;
    static constexpr int PUPID_QUEST_CONTINUE = 25;
    static constexpr int PUPID_QUEST_CONTINUE_NOT = 26;
    static constexpr int PUPID_QUEST_REST_1MONTH = 27;
    static constexpr int PUPID_TAXINCOME = 28;
    static constexpr int PUPID_BOSS_APPEAR1 = 29;
    static constexpr int PUPID_BOSS_APPEAR2 = 30;
    static constexpr int PUPID_BOSS_APPEAR3 = 31;
    static constexpr int PUPID_BOSS_EXIST = 32;
    static constexpr int PUPID_GET_JOB = 33;
    static constexpr int PUPID_GET_MONEY = 34;

    // States of the month window.
    static constexpr int MWSTATE_NOTDISP = 0;
    static constexpr int MWSTATE_MONSTER = 1;
    static constexpr int MWSTATE_INCOME = 2;
    static constexpr int MWSTATE_NEXTSEASON = 3;

    // Figures of the month window: monsters beaten, their town points, income, expenses, balance, adventurer shown.
    static constexpr int MDISP_MNUM = 0;
    static constexpr int MDISP_MPOINT = 1;
    static constexpr int MDISP_ADD = 2;
    static constexpr int MDISP_SUB = 3;
    static constexpr int MDISP_SUM = 4;
    static constexpr int MDISP_CHARADATAID = 5;
    static constexpr int MDISP_END = 6;

    // What money is booked under, and the two columns of a record.
    static constexpr int RECORD_ID_TENANT = 0;
    static constexpr int RECORD_ID_MONSTER = 1;
    static constexpr int RECORD_ID_CHARA = 2;
    static constexpr int RECORD_ID_SHOP = 3;
    static constexpr int RECORD_ID_ELSE = 4;
    static constexpr int RECORD_ID_END = 5;
    static constexpr int RECORD_INCOME = 0;
    static constexpr int RECORD_EXPENSE = 1;

    // Slots of a queued popularity change: ticks left, amount, 1 when it shows on the gauge.
    static constexpr int TPP_CNT = 0;
    static constexpr int TPP_ADD = 1;
    static constexpr int TPP_EFF = 2;
    static constexpr int TPP_MAX = 3;

    // Where a popularity change comes from: indexes of TPP_WAIT.
    static constexpr int TPPID_CHARA = 0;
    static constexpr int TPPID_TENANT_BUILD = 1;
    static constexpr int TPPID_TENANT_DESTRUCT = 2;
    static constexpr int TPPID_BOSSQUEST = 3;
    static constexpr int TPPID_ASE_NICONICO = 4;
    static constexpr int TPPID_ASE_POPULAR = 5;
    static constexpr int TPPID_TSTREN_BONUS = 6;
    static constexpr int TPPID_CHARA_DOWN = 7;
    static constexpr int TPPID_EVENT_STOCK = 8;
    static constexpr int TPPID_EVENT = 9;

    // Kinds and states of the objects in a dungeon.
    static constexpr int OBJMODE_TREASURE = 0;
    static constexpr int OBJMODE_MONSTER = 1;
    static constexpr int OBJSTATE_NORMAL = 0;
    static constexpr int OBJSTATE_FADEOUT = 1;
    static constexpr int OBJSTATE_ITEM_OPEN1 = 2;
    static constexpr int OBJSTATE_ITEM_OPEN2 = 3;
    static constexpr int OBJSTATE_BACKJAMP = 4;

    // Slots of a dungeon object. The last two depend on its kind.
    static constexpr int DP_EVENT_CNT = 0;  // position along the dungeon, 0 to 100
    static constexpr int DP_MODE = 1;
    static constexpr int DP_STATE = 2;
    static constexpr int DP_STATECNT = 3;
    static constexpr int DP_ITEM_TYPE = 4;
    static constexpr int DP_ITEM_DATA = 5;
    static constexpr int DP_MONSTER_DATA = 4;
    static constexpr int DP_MONSTER_HP = 5;

    // The dungeon bar and its track, in pixels.
    static constexpr int DUNGEONBAR_H = 18;
    static constexpr int BACK_LEFT = -8;
    static constexpr int BACK_RIGHT = 153;
    static constexpr int MONSTER_AX = 7;
    static constexpr int TREASURE_AX = 7;

    // Rows of medalParam, mpParam and the other tables that a window counts up.
    static constexpr int CHANGE_BEFORE = 0;
    static constexpr int CHANGE_AFTER = 1;
    static constexpr int CHANGE_GAIN = 2;

    // Columns of medalParam: satisfaction and effort.
    static constexpr int M_NICONICO = 0;
    static constexpr int M_PUTUP = 1;

    // Kinds of bottom-bar message, and the panels that ask for the bottom edge.
    static constexpr int BTMBARMSG_MODE_ARRIVE = 0;
    static constexpr int BTMBARMSG_MODE_DEPART = 1;
    static constexpr int BTMBAR_TYPE_QUEST = 0;
    static constexpr int BTMBAR_TYPE_BAR = 1;
    static constexpr int BTMBAR_TYPE_POPUP = 2;

    // Kinds of quest reward.
    static constexpr int GETID_ITEM = 0;
    static constexpr int GETID_WEAPON = 1;
    static constexpr int GETID_ARMOUR = 2;
    static constexpr int GETID_ACCESSORY = 3;
    static constexpr int GETID_MONEY = 4;
    static constexpr int GETID_MAX = 5;

    // How well a present suits a job, and the weights of its score.
    static constexpr int EOT00 = 0;
    static constexpr int EOT01 = 50;
    static constexpr int EOT02 = 100;
    static constexpr float w_upRank = 0.8f;
    static constexpr float w_type = 0.2f;
    static constexpr float w_combi = 0.5f;
    static constexpr float w_itemRank = 0.5f;

    // Rows of clear_point, and the points for one of each.
    static constexpr int CP_TOWNPOPULAR = 0;
    static constexpr int CP_QUEST_NUM = 1;
    static constexpr int CP_TENANTDISCOVER_NUM = 2;
    static constexpr int CP_LV_SUM = 3;
    static constexpr int CP_MYHOME_NUM = 4;
    static constexpr int CP_PUTUP_SUM = 5;
    static constexpr int CP_MAX = 6;
    static constexpr float M_TOWNPOPULAR = 5.0f;
    static constexpr float M_QUEST_NUM = 300.0f;
    static constexpr float M_TENANTDISCOVER_NUM = 500.0f;
    static constexpr float M_LV_SUM = 50.0f;
    static constexpr float M_MYHOME_NUM = 1000.0f;
    static constexpr float M_PUTUP_SUM = 10.0f;

    // Columns and values of BOSS_ANIME_DATA.
    static constexpr int BA_ACT = 0;
    static constexpr int BA_SEB = 1;
    static constexpr int BA_DIRECT = 2;
    static constexpr int BA_FROM_X = 3;
    static constexpr int BA_TO_X = 4;
    static constexpr int BA_TIME = 5;
    static constexpr int BANIME_ACT_WAIT = 0;
    static constexpr int BANIME_ACT_MOVE = 1;
    static constexpr int BANIME_ACT_JAMP = 2;
    static constexpr int BANIME_PX_LEFT = 74;
    static constexpr int BANIME_PX_CENTER = 120;
    static constexpr int BANIME_PX_RIGHT = 166;
    static constexpr int BANIME_TIME_WAIT = 5;
    static constexpr int BANIME_TIME_MOVE = 12;
    static constexpr int BANIME_TIME_JAMP = 12;
    static constexpr int BANIME_DIS_JAMP = 8;

    // Columns and values of MOVE_DATA.
    static constexpr int MOA_DIRECT = 0;
    static constexpr int MOA_FROM_X = 1;
    static constexpr int MOA_TO_X = 2;
    static constexpr int MOA_TIME = 3;
    static constexpr int MANIME_TIME_WAIT = 20;
    static constexpr int MANIME_TIME_MOVE = 30;
    static constexpr int MANIME_PX_LEFT = 75;
    static constexpr int MANIME_PX_RIGHT = 98;

    // Columns, values and states of a row of ma_data. Positions and speeds are in hundredths of a pixel.
    static constexpr int MA_PX = 0;
    static constexpr int MA_GOAL_PX = 1;
    static constexpr int MA_DIRECT = 2;
    static constexpr int MA_CNT = 3;
    static constexpr int MA_TIME = 4;
    static constexpr int MA_AREA_LEFT = 5;
    static constexpr int MA_AREA_RIGHT = 6;
    static constexpr int MA_STATE = 7;
    static constexpr int MA_VX = 8;
    static constexpr int MA_MAX = 9;
    static constexpr int MA_START_LEFT = 2000;
    static constexpr int MA_START_RIGHT = 22000;
    static constexpr int MA_VX_MIN = 30;
    static constexpr int MA_VX_MAX = 200;
    static constexpr int MA_AREA_LEN = 6000;
    static constexpr int MA_WAIT_MIN = 5;
    static constexpr int MA_WAIT_MAX = 60;
    static constexpr int MA_STATE_WAIT_NOTDISP = 0;
    static constexpr int MA_STATE_WAIT = 1;
    static constexpr int MA_STATE_MOVE = 2;
};
