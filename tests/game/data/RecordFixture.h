/*
 * Builds a small game in memory before each test body runs: an AppData reached through the game's
 * own static pointer, the village singleton, and tables parsed from text rows by the same record
 * constructors and table parser that the tests exercise. The constructor first sets up random
 * numbers, save arrays and events, then parses the tables in a fixed order, and lastly calls
 * NewGame on four of them. Derived fixtures add to this state, and tests change the records
 * directly. GoogleTest makes a new fixture object for each test, so the tables start afresh, while
 * static members of the game's classes keep their values unless something sets them again.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/cfg/Config.h"
#include "framework/compat/ByteArrayInputStream.h"
#include "framework/compat/ByteArrayOutputStream.h"
#include "framework/compat/JRandom.h"
#include "framework/text/Language.h"
#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/AccessoryData.h"
#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/DataTable.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/MonsterData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "support/TestApplication.h"
#include "support/game/OneGameAProcess.h"

// A bare AppData, in Japanese and without screens, that holds a few records of each kind. Events are counted but empty.
class RecordTest : public testing::Test {
protected:
    // The enumerators double as row ids: ARCHER is 1, as is the archer's line in jobData_ below. A
    // row inserted or moved there needs the same change here, because tests index the tables with
    // these names. Facility works the same way for tenantData_.
    enum Job { PORTER, ARCHER, TRADER, FARMER };
    enum Facility { GROUND, ROAD, SHOP, FLOWERS, HOUSE, HALL, ARMOURY, BOARDWALK };

    RecordTest() {
        // Else the game's random numbers start from the clock, and a test that counts their draws would depend on it.
        GameUtil::random.SetSeed(1);
        AppData::udat_ = &village;
        app.save_ = New<Property>();
        app.save_->ints = Array<int>(AppData::SAVEI_END);
        app.save_->strs = Array<String>(AppData::SAVES_END);
        // The highest event id used is itself an index, hence the + 1. eventData_ takes its length
        // from this array, so a counted event also has a record to look up.
        app.eventNum_ = Array<int>(AppData::EVENT_NEWS_POPULAR20000 + 1);
        app.eventData_ = Array<Ref<EventData>>(app.eventNum_.Length());
        for (int id = 0; id < app.eventData_.Length(); ++id)
            app.eventData_[id] = Parse<EventData>(Concat(id, u"|e|0||"));

        // In the order of the boot, on which the adventurers' records depend.
        app.tenantData_ = ParseAll<TenantData>({
            u"0|Ground|0|7|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|||||||-1|||0",
            u"1|Road|0|6|0|0|0|0|0|0|0|0|0|10|0|0|0|0|0|0|0|0|0|0|0|0|||||||-1|||1",
            u"2|Shop|0|3|1|0|0|0|0|0|0|0|0|500|0|100|300|10|50|5|10|27|67|10|50|0|||||||-1||0&1&2|69",
            u"3|Flowers|0|2|0|0|0|0|1|0|0|0|0|1000|0|0|0|0|0|0|0|0|0|0|0|0|0&2&7|5&3&9|||||-1|||4",
            u"4|House|0|12|9|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|||||||-1|||0",
            u"5|Hall|0|3|1|0|0|0|0|0|2|0|0|0|0|100|300|10|50|5|90|0|0|0|0|0|1|4|||||-1|||0",
            u"6|Armoury|0|3|1|1|0|0|0|0|1|0|0|0|0|100|300|10|50|5|10|0|0|0|0|0|||||||-1|||0",
            u"7|Boardwalk|0|6|0|0|0|0|0|0|0|0|0|10|0|0|0|0|0|0|0|0|0|0|0|0|||||||-1|||0",
        });
        app.jobData_ = ParseAll<JobData>({
            u"0|Porter|0|3|4|-1|0|0|7|90&45|100&100&100&100&100&100|105|1005|40|80|0|0||0|0|0|0||1",
            u"1|Archer|0|5|6|-1|3|0|3|0&18|120&150&100&100&100&99|100|1000|40|80|0|0||10|0|2|0||0",
            u"2|Trader|0|0|0|-1|0|0|0||100&100&100&100&100&100|0|0|0|0|0|0||11|0|7|0||0",
            u"3|Farmer|0|0|0|-1|0|0|8||100&100&100&100&100&100|0|0|0|0|0|0||0|0|0|0||0",
        });
        app.weaponData_ = ParseAll<WeaponData>({
            u"0|Stick|0|0|0|1|0|100|1|20|5|101|0|10|0|0|0|0|1",
            u"1|Sword|0|0|0|2|0|100|1|20|5|200|0|20|0|0|0|0|0",
            u"2|Cleaver|0|0|0|4|3|100|1|20|5|400|0|40|0|0|0|0|32",
            u"3|Claymore|0|0|0|5|3|100|1|20|5|500|0|50|0|0|0|0|32",
        });
        app.characterData_ = ParseAll<CharacterData>({
            u"0|Ann|1|0|||25|50|300|||0&-1&-1&-1|100&20&15&10&5&3|1",
            u"1|Bo|0|1|0&1|5&10|0|50|300|||1&0&1&0|100&20&15&10&5&3|0",
            u"2|Cy|0|2|||0|50|300|||0&-1&-1&-1|9000&20&15&10&5&3|0",
            u"3|Di|1|3|||0|50|300|||0&-1&-1&-1|100&20&15&10&5&3|0",
        });
        app.monsterData_ = ParseAll<MonsterData>({
            u"0|Grub|0|0|0|0|0|10|2|1|10|1|5|7|||0",
            u"1|Warden|1|0|11|0|0|900|20|10|90|9|50|70|||4",
        });
        app.armourData_ = ParseAll<ArmourData>({
            u"0|Vest|2|0|2|100|7|0|4|0|0|0|0",
            u"1|Cap|0|0|1|50|0|0|2|0|0|0|0",
            u"2|Smock|2|0|1|30|0|0|1|0|0|0|0",
            u"3|Buckler|1|0|2|80|0|0|3|0|0|0|0",
        });
        app.accessoryData_ = ParseAll<AccessoryData>({u"0|Ring|3|0|3|70|0|0|0|6|0|0|0"});

        // NewGame runs once the tables are complete, since a record's starting state may refer to
        // rows of another table. Monsters, armour and accessories are left as parsed.
        for (const auto& record : app.characterData_) record->NewGame();
        for (const auto& record : app.jobData_) record->NewGame();
        for (const auto& record : app.tenantData_) record->NewGame();
        for (const auto& record : app.weaponData_) record->NewGame();
        // These are handles to the rows in the tables, not copies: a change made through `shop` is
        // also seen by code that looks up app.tenantData_[SHOP].
        ann = app.characterData_[0];
        bo = app.characterData_[1];
        shop = app.tenantData_[SHOP];
    }

    // The lines are written with bars in place of tabs.
    template <class Record>
    static Ref<Record> Parse(const String& line) {
        // Turns "0|e|0||" into tab-separated fields, the form the record constructors read. The
        // replacement covers the whole line, so a bar can't appear inside a text field.
        return New<Record>(line.Replace(u"|", u"\t"));
    }
    template <class Record>
    static Array<Ref<Record>> ParseAll(const Array<String>& lines) {
        // The loop writes through to the array's own elements although the parameter is const, so
        // an array passed by name would come back with tabs. The tables above pass temporaries.
        for (String& line : lines) line = line.Replace(u"|", u"\t");
        return ParseDataTable<Record>(lines, u"table.txt");
    }

    // Sets just the adventurer and the job, both as they are at the time of the call. A later job
    // change on the record doesn't reach the agent.
    static Ref<Character2> AgentOf(const Ref<CharacterData>& chara) {
        const auto agent = New<Character2>();
        agent->charaDataId_ = chara->id_;
        agent->jobId_ = chara->jobId_;
        return agent;
    }

    // Members are built in the order they are declared and destroyed in reverse. The claim on the
    // process therefore comes before the host application, the host before AppData, and all of
    // them before the constructor's body. Keep that order when adding members.
    const OneGameAProcess claim_;
    TestApplication host{[] {
        Config::LANGUAGE = Language::JAPANESE;
        Config::MUTE_SE = false;
    }};
    // The assignment publishes the new object through instance_ and yields the same pointer, so
    // `app` and the game's static lookups reach one AppData.
    AppData& app = *(AppData::instance_ = new AppData);
    UserData& village = UserData::GetInstance();
    Ref<CharacterData> ann;  // a porter with a stick, there from the start
    Ref<CharacterData> bo;   // a master archer in full gear, not found yet
    Ref<TenantData> shop;
};
