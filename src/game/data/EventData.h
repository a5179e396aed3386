#pragma once

#include "game/data/BaseData.h"

// A scripted event: one line of events.txt, with the terms that start it and the script that it runs.
class EventData : public BaseData {
public:
    static constexpr int TYPE_SYSTEM = 0;

    // Term codes. A term line is {1 to negate, code, lower bound, upper bound}.
    static constexpr int TERM_NG = 0;
    static constexpr int TERM_MONEY = 1;
    static constexpr int TERM_EVENT = 2;
    static constexpr int TERM_YEAR = 3;
    static constexpr int TERM_MONTH = 4;
    static constexpr int TERM_WEEK = 5;
    static constexpr int TERM_HOUR = 6;
    static constexpr int TERM_RANK = 7;
    static constexpr int TERM_NUM_MATCH = 8;
    static constexpr int TERM_NUM_WIN = 9;
    static constexpr int TERM_NUM_DRAW = 10;
    static constexpr int TERM_NUM_LOSE = 11;
    static constexpr int TERM_NUM_FAN = 12;

    // Opcodes.
    static constexpr int SCR_MONEY = 0;
    static constexpr int SCR_EVENT = 1;
    static constexpr int SCR_TALK = 2;
    static constexpr int SCR_TALK_CHARA = 3;
    static constexpr int SCR_NEWS = 4;
    static constexpr int SCR_EVTMSG = 5;
    static constexpr int SCR_DELAY = 6;
    static constexpr int SCR_WAIT = 7;
    static constexpr int SCR_FLAG_ON = 8;
    static constexpr int SCR_FLAG_OFF = 9;
    static constexpr int SCR_DUNGEON_SELECT = 10;
    static constexpr int SCR_BOSS_APPEAR = 11;
    static constexpr int SCR_FIRST_CHARA = 12;
    static constexpr int SCR_FIRST_MAA = 13;
    static constexpr int SCR_FIRST_DUNGEON = 14;
    static constexpr int SCR_MEALCENEMONY = 15;
    static constexpr int SCR_RANKUP = 16;
    static constexpr int SCR_ASEVENT_GENERIC = 17;
    static constexpr int SCR_ALL_NICONICO_UP = 18;
    static constexpr int SCR_ADVERTISE = 19;
    static constexpr int SCR_TENANT = 20;
    static constexpr int SCR_CHARA = 21;
    static constexpr int SCR_TOWNPOPULAR_STOCK = 22;
    static constexpr int SCR_TOWNPOPULAR = 23;
    static constexpr int SCR_THANKS_TENANT = 24;
    static constexpr int SCR_THANKS_WEAPON = 25;
    static constexpr int SCR_THANKS_ARMOUR = 26;
    static constexpr int SCR_THANKS_ACCESSORY = 27;
    static constexpr int SCR_THANKS_ITEM = 28;
    static constexpr int SCR_MEDAL = 29;
    static constexpr int SCR_GET_TENANTMOVE = 30;
    static constexpr int SCR_GET_JOB_AWARD = 31;
    static constexpr int SCR_GET_MEDAL_AWARD = 32;
    static constexpr int SCR_GET_ASEVENT_AWARD = 33;
    static constexpr int SCR_GET_TENANT_AWARD = 34;
    static constexpr int SCR_TP_LOCKOFF = 35;
    static constexpr int SCR_ADD_SHOP = 36;
    static constexpr int SCR_TAX_INCOME = 37;
    static constexpr int SCR_GET_MONEY_AWARD = 38;
    static constexpr int SCR_GET_TPOINT_AWARD = 39;
    static constexpr int SCR_TENANT_BONUS = 40;
    // Where the view glides for SCR_BOSS_APPEAR, as its argument: the boss (also when the line has none), or back to
    // the village.
    static constexpr int GLIDE_TO_BOSS = 0;
    static constexpr int GLIDE_TO_VILLAGE = 1;

    // Texts that talk and event-message lines pick by index.
    static inline Array<String> stringTable_;

    EventData() = default;
    explicit EventData(const String& line) { Load(line); }

    void Load(const String& line);

    // Parses lines joined by "&", of integers joined by ",".
    static EventScript ReadScript(const String& source);
    // Whether some line has that opcode.
    static bool CheckScript(const EventScript& script, int scrId);
    // The index of the first event with that id, or -1. `events` must have no empty slot.
    static int Search(const Array<Ref<EventData>>& events, int id);
    static void LoadStringTable(const String& src);

    int type_ = TYPE_SYSTEM;
    EventScript termsScript_;
    EventScript execsScript_;
};
