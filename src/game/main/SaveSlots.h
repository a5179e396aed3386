#pragma once

// Where things lie in the record stores and in the two save records; code names them through AppData.
struct SaveSlots {
    // Record stores.
    static constexpr int RS_SYSTEM = 0;
    static constexpr int RS_RESOURCE = 1;

    // Records of the system store, and their announced sizes in bytes.
    static constexpr int RSSYS_SYSSAVE = 0;
    static constexpr int RSSYS_SAVE1 = 1;
    static constexpr int RSSYS_SAVE2 = 2;
    static constexpr int RSSYS_AUTO1 = 3;
    static constexpr int RSSYS_AUTO2 = 4;
    static constexpr int RSSYS_SIZE_SYSSAME = 8192;
    static constexpr int RSSYS_SIZE_SAVE1 = 56320;

    static constexpr int GameRecordOf(int slot, bool automatic) {
        return (automatic ? RSSYS_AUTO1 : RSSYS_SAVE1) + slot;
    }

    // Records of the resource store: the packaged archives.
    static constexpr int RSRES_TEST = 0;
    static constexpr int RSRES_COM = 1;
    static constexpr int RSRES_MAPCHIP = 2;
    static constexpr int RSRES_HUMAN = 3;
    static constexpr int RSRES_MONSTER = 4;
    static constexpr int RSRES_WEAPON = 5;
    static constexpr int RSRES_EFFECT = 6;
    static constexpr int RSRES_COM2 = 7;
    static constexpr int RSRES_MAP = 8;
    static constexpr int RSRES_EVENT = 9;
    static constexpr int RSRES_XLS = 10;
    static constexpr int RSRES_TITLE = 11;
    static constexpr int RSRES_SOUND = 12;
    static constexpr int RSRES_END = 13;

    // The system save: nested records and 32-bit slots.
    static constexpr int SYSSAVEP_END = 0;
    static constexpr int SYSSAVEI_VER = 0;
    static constexpr int SYSSAVEI_FLAG = 1;
    static constexpr int SYSSAVEI_DLCNT = 2;
    static constexpr int SYSSAVEI_BGM_LEVEL = 3;
    static constexpr int SYSSAVEI_SE_LEVEL = 4;
    static constexpr int SYSSAVEI_SAVE1_DATE = 6;
    static constexpr int SYSSAVEI_SAVE2_DATE = 7;
    static constexpr int SYSSAVEI_CURRENT_SAVE = 8;
    static constexpr int SYSSAVEI_OPEN_HIGHSPEED = 9;
    static constexpr int SYSSAVEI_TROPHY = 10;
    static constexpr int SYSSAVEI_AUTO1_DATE = 11;
    static constexpr int SYSSAVEI_AUTO2_DATE = 12;
    static constexpr int SYSSAVEI_SCREEN_ORIENTATION = 13;
    static constexpr int SYSSAVEI_CURRENCY = 14;
    static constexpr int SYSSAVEI_PADMODE = 15;
    static constexpr int SYSSAVEI_END = 16;

    // Bits of SYSSAVEI_FLAG.
    static constexpr int SYSSAVE_FLAG_RES_DOWNLOADED = 1;

    // The system save: 64-bit slots.
    static constexpr int SYSSAVEL_HIGHSCORE = 0;
    static constexpr int SYSSAVEL_NET_HIGHSCORE = 1;
    static constexpr int SYSSAVEL_MONEY_HIGHSCORE = 2;
    static constexpr int SYSSAVEL_MONEY_NET_HIGHSCORE = 3;
    static constexpr int SYSSAVEL_END = 4;

    // The system save: texts.
    static constexpr int SYSSAVES_HIGHSCORE_NAME = 0;
    static constexpr int SYSSAVES_MONEY_HIGHSCORE_NAME = 1;
    static constexpr int SYSSAVES_SAVE1_NAME = 2;
    static constexpr int SYSSAVES_SAVE2_NAME = 3;
    static constexpr int SYSSAVES_SAVE1_MONEY = 4;
    static constexpr int SYSSAVES_SAVE2_MONEY = 5;
    static constexpr int SYSSAVES_AUTO1_NAME = 6;
    static constexpr int SYSSAVES_AUTO2_NAME = 7;
    static constexpr int SYSSAVES_AUTO1_MONEY = 8;
    static constexpr int SYSSAVES_AUTO2_MONEY = 9;
    static constexpr int SYSSAVES_ERROR = 10;
    static constexpr int SYSSAVES_ERROR_MATCH = 11;
    static constexpr int SYSSAVES_END = 12;

    // The system save: byte blocks.
    static constexpr int SYSSAVEB_TENANT_LV = 0;
    static constexpr int SYSSAVEB_JOB_STATE = 1;
    static constexpr int SYSSAVEB_CHARA_PARAM = 2;
    static constexpr int SYSSAVEB_TAVROAD = 3;
    static constexpr int SYSSAVEB_SERVICE = 4;  // the online service's blocks; empty in a record of an earlier build
    static constexpr int SYSSAVEB_SERVICE_STARTS = 5;  // starts with the service: a 32-bit count, or empty for none
    static constexpr int SYSSAVEB_END = 6;

    // The game save: nested records.
    static constexpr int SAVEP_EVENT_NUM = 0;
    static constexpr int SAVEP_EVENT_NUM1 = 1;
    static constexpr int SAVEP_EVENT_NUM2 = 2;
    static constexpr int SAVEP_END = 3;

    // The game save: 32-bit slots.
    static constexpr int SAVEI_SAVEVER = 0;
    static constexpr int SAVEI_YEAR = 1;
    static constexpr int SAVEI_MONTH = 2;
    static constexpr int SAVEI_WEEK = 3;
    static constexpr int SAVEI_TIME = 4;
    static constexpr int SAVEI_TIME_OLD = 5;
    static constexpr int SAVEI_GAMESEC = 6;
    static constexpr int SAVEI_CUSTOMER_INSTORE = 7;
    static constexpr int SAVEI_FLAG = 8;
    static constexpr int SAVEI_RIDE_TALK_CHARA = 9;
    static constexpr int SAVEI_MAIN_BGM_GRADE = 10;
    static constexpr int SAVEI_REPORT = 11;
    static constexpr int SAVEI_QUALITY = 12;
    static constexpr int SAVEI_GAME_SPEED = 13;
    static constexpr int SAVEI_ENDING = 14;
    static constexpr int SAVEI_SAVEDATA_VERSION = 15;
    static constexpr int SAVEI_END = 16;

    // Bits of SAVEI_FLAG.
    static constexpr int FLAG_REPORTER = 1;

    // The game save: 64-bit slots.
    static constexpr int SAVEL_MONEY = 0;
    static constexpr int SAVEL_PR = 1;
    static constexpr int SAVEL_VTR = 2;
    static constexpr int SAVEL_END = 3;

    // The game save: texts.
    static constexpr int SAVES_NAME = 0;
    static constexpr int SAVES_END = 1;

    // The game save: sections.
    static constexpr int SAVEB_DELAY_EVENTS = 0;
    static constexpr int SAVEB_ACCESSORY = 1;
    static constexpr int SAVEB_ARMOUR = 2;
    static constexpr int SAVEB_ASEVENT = 3;
    static constexpr int SAVEB_CHARADATA = 4;
    static constexpr int SAVEB_ITEM = 5;
    static constexpr int SAVEB_JOB = 6;
    static constexpr int SAVEB_MPOTRECIPE = 7;
    static constexpr int SAVEB_MONSTER = 8;
    static constexpr int SAVEB_POPULARBONUS = 9;
    static constexpr int SAVEB_QUEST = 10;
    static constexpr int SAVEB_RANKUPTERM = 11;
    static constexpr int SAVEB_TENANTDATA = 12;
    static constexpr int SAVEB_WEAPON = 13;
    static constexpr int SAVEB_CAMERA = 14;
    static constexpr int SAVEB_CHARA_HUMAN = 15;
    static constexpr int SAVEB_CHARA_MONSTER = 16;
    static constexpr int SAVEB_ITEMOBJ = 17;
    static constexpr int SAVEB_MAA = 18;
    static constexpr int SAVEB_MOBJ = 19;
    static constexpr int SAVEB_QUESTOBJ = 20;
    static constexpr int SAVEB_USERDATA = 21;
    static constexpr int SAVEB_TENANT_BASE = 22;
    static constexpr int SAVEB_MAP = 23;
    static constexpr int SAVEB_TENANT = 24;
    static constexpr int SAVEB_SERVICE = 25;  // the online service's blocks; empty in a save of an earlier build
    static constexpr int SAVEB_END = 26;
};
