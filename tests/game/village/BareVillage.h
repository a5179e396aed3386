/*
 * Gives each test its own AppData and UserData, joined through their static pointers, which static
 * village functions need as well. The random seed is fixed, so draws repeat from run to run.
 */
#pragma once

#include <gtest/gtest.h>

#include "framework/compat/JRandom.h"
#include "framework/util/Property.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"

// A village without screens, map or packaged data. A test fills the tables that it needs.
class BareVillage : public testing::Test {
protected:
    BareVillage() {
        AppData::instance_ = UserData::apdat_ = &game;
        UserData::instance = AppData::udat_ = &village;
        game.save_ = New<Property>();
        // Reaches just to SAVEI_WEEK; a test that uses a higher index must enlarge it.
        game.save_->ints = Array<int>(AppData::SAVEI_WEEK + 1);
        GameUtil::random.SetSeed(1);
    }
    ~BareVillage() override {
        // Both objects end with the fixture, so the static pointers must not keep their addresses.
        AppData::instance_ = UserData::apdat_ = nullptr;
        UserData::instance = AppData::udat_ = nullptr;
    }

    template <class Record>
    static Array<Ref<Record>> MakeTable(int length) {
        const Array<Ref<Record>> table(length);
        for (int id = 0; id < length; ++id) {
            table[id] = New<Record>();
            // The id equals the index, so tests can name a record by its place.
            table[id]->id_ = id;
        }
        return table;
    }

    void SetDate(int year, int month, int week) {
        game.save_->ints[AppData::SAVEI_YEAR] = year;
        game.save_->ints[AppData::SAVEI_MONTH] = month;
        game.save_->ints[AppData::SAVEI_WEEK] = week;
    }

    AppData game;
    UserData village;
};
