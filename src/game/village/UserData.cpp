/*
 * Creates the single village and gives its fields the values of a new game. The constructor runs
 * only Reset; GetInstance stores the object before it calls Init, so a nested call gets that same
 * object instead of constructing another. The language and font helpers just pass on to Language
 * and ScreenText.
 */
#include "game/village/UserData.h"

#include "framework/graphics/Graphics.h"
#include "framework/text/Language.h"
#include "game/draw/ScreenText.h"
#include "game/world/Quest.h"

UserData::UserData() {
    Reset();
}

UserData& UserData::GetInstance() {
    if (!instance) {
        // Init can come back here by way of AppData.
        instance = new UserData();
        instance->Init();
    }
    return *instance;
}

// townAddressIndex, cntDispBtmBar and effBtmBar are static, so constructing another UserData
// directly resets them for the village in play too.
void UserData::Reset() {
    townPoint_ = 10;
    townPopuarPoint_ = 50;
    townPopuarPointStock_ = 0;
    townPopuarMaxRecord_ = 0;
    addTPPList_.RemoveAllElements();
    nowRank_ = 0;
    townAddressIndex = 0;
    eventActFlg_ = 0;
    medalNum_ = 0;
    asEventNumSeason_ = ASEVENT_SEASON_NUM;
    residentWeekCnt_ = 0;
    appear_rate = 420;

    selectQuest_ = nullptr;
    joinQuestList_.RemoveAllElements();
    questNum_ = 0;
    questDungeonCnt_ = 0;
    questRank_ = 0;
    questPoint_ = 0;
    questActWeekNum_ = 0;
    monsterRank_ = 0;
    dungeon_lastAppear_ = 12;

    mpotParam_ = {};
    // The pot starts at level 1, so this must follow the line that zeroes the whole array.
    mpotParam_[MPOTP_POTLV] = 1;

    ChangeMWState(MWSTATE_NOTDISP);
    monthCnt_ = 0;
    monthDispData_ = {};
    monthDispDataHigh_ = {};
    monthDispDataHighFlg_ = {};
    monthDieDatas.RemoveAllElements();
    monthDieDatasDisp = {};
    records_ = {};
    monthSellTop = 0;

    tpplay_stock = {};
    tpClear_ = {};
    downNum_ = 0;
    itemDiscoverNum_ = 0;
    asEventNum_ = 0;

    cnt_dungeonBar_ = 0;
    isDispBtmBar = false;
    cntDispBtmBar = 0;
    effBtmBar.RemoveAllElements();
}

bool UserData::Jp() {
    return Language::Japanese();
}

bool UserData::En() {
    return Language::English();
}

void UserData::PushFontSize(Graphics& g, int size) {
    ScreenText::PushFontSize(g, size);
}

void UserData::BackFontSize(Graphics& g) {
    ScreenText::BackFontSize(g);
}
