#include <limits>

#include "GameScreenFixture.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/world/DelayEvent.h"

using testing::ElementsAre;

namespace {

// Of the events, only those that a test names have not run yet.
class EventDispatchTest : public GameScreenTest {
protected:
    static constexpr int PAID = 9;  // its lines add 100 and then 10 to the money

    EventDispatchTest() {
        app.eventNum_.Fill(1);
        app.eventData_[PAID]->execsScript_ = EventData::ReadScript(u"0,100&0,10");
    }

    void Waiting(int event, const String& terms) {
        app.eventNum_[event] = 0;
        app.eventData_[event]->termsScript_ = EventData::ReadScript(terms);
    }
    void Pause(int line, int wait) {
        app.delayEvents_.AddElement(New<DelayEvent>(PAID, line, wait, -1, 0, u"", nullptr));
    }
    // The game seconds that the tick's clock added.
    int Tick() {
        const int before = SaveInt(AppData::SAVEI_TIME);
        screen._update(0);
        return SaveInt(AppData::SAVEI_TIME) - before;
    }
    std::vector<int> Waits() const {
        std::vector<int> waits;
        for (const auto& paused : app.delayEvents_) waits.push_back(paused->wait_);
        return waits;
    }
};

TEST_F(EventDispatchTest, AnEventStartsOnceAndEndsTheTick) {
    Waiting(5, u"");
    Waiting(6, u"0,1,6000");
    Pause(1, 1);

    EXPECT_EQ(Tick(), 0);
    EXPECT_THAT((FixedArray{Runs(5), Runs(6)}), ElementsAre(1, 0));
    EXPECT_THAT(Waits(), ElementsAre(1));

    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Money(), 5010);
    EXPECT_EQ(Tick(), AppData::FRAME_TIME1);
    EXPECT_EQ(Runs(5), 1);

    Money() = 6000;
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Runs(6), 1);
}

// Between ticks the calendar moves, an event runs outside the dispatch and a record gets new terms: the next tick
// sees each.
TEST_F(EventDispatchTest, TheNextTickSeesTheCalendarTheCountersAndNewTerms) {
    Waiting(5, u"0,3,2");           // from the second year
    Waiting(6, u"0,2,7");           // once event 7 has run
    Waiting(7, u"0,0");             // never through the dispatch
    Waiting(8, u"0,4,3&0,1,6000");  // from the third month, with 6000 in hand
    for (const int event : {5, 6, 7, 8}) app.eventData_[event]->execsScript_ = EventData::ReadScript(u"");
    SaveInt(AppData::SAVEI_YEAR) = 0;
    SaveInt(AppData::SAVEI_MONTH) = 0;

    EXPECT_EQ(Tick(), AppData::FRAME_TIME1);
    SaveInt(AppData::SAVEI_YEAR) = 1;
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Runs(5), 1);

    EXPECT_EQ(Tick(), AppData::FRAME_TIME1);
    app.eventNum_[7] = 1;
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Runs(6), 1);

    SaveInt(AppData::SAVEI_MONTH) = 2;
    EXPECT_EQ(Tick(), AppData::FRAME_TIME1);
    Money() = 6000;
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Runs(8), 1);

    app.eventData_[8]->termsScript_ = EventData::ReadScript(u"0,0");
    app.eventNum_[8] = 0;
    EXPECT_EQ(Tick(), AppData::FRAME_TIME1);
    app.eventData_[8]->termsScript_ = EventData::ReadScript(u"");
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Runs(8), 1);
}

// A wait that a save holds below 0 is over, however far below: the script goes on at the first tick after the load.
TEST_F(EventDispatchTest, AWaitThatASaveHoldsBelowZeroIsDue) {
    for (const int wait : {std::numeric_limits<int>::min(), -1}) {
        SCOPED_TRACE(wait);
        Money() = 5000;
        Pause(1, wait);
        Pause(1, 2);
        app.SaveGame();
        app.LoadGame(0);
        EXPECT_EQ(Tick(), 0);
        EXPECT_EQ(Money(), 5010);
        EXPECT_THAT(Waits(), ElementsAre(2));
        app.delayEvents_.Clear();
    }
}

TEST_F(EventDispatchTest, OneDueScriptGoesOnInATick) {
    Pause(0, 3);
    Pause(1, 0);
    Pause(1, -5);
    app.delayEvents_[0]->rideChara_ = 3;

    EXPECT_EQ(Tick(), 0);
    EXPECT_THAT(Waits(), ElementsAre(2, -5));
    EXPECT_EQ(Money(), 5010);
    EXPECT_EQ(Tick(), 0);
    EXPECT_THAT(Waits(), ElementsAre(1));
    EXPECT_EQ(Tick(), 0);
    EXPECT_EQ(Money(), 5130);
    EXPECT_EQ(SaveInt(AppData::SAVEI_RIDE_TALK_CHARA), 3);
    EXPECT_EQ(Tick(), AppData::FRAME_TIME1);
}

TEST_F(EventDispatchTest, DebtTellsOnceAndThenAsksToSellFromTheFourthYear) {
    app.itemData_ = {New<ItemData>(), New<ItemData>()};
    for (const auto& item : app.itemData_) {
        item->state_ = 1;
        item->haveNum_ = 10;
    }
    // Terms that never hold: only the debt starts them.
    Waiting(AppData::EVENT_MONEY_MINUS, u"0,0");
    Waiting(AppData::EVENT_MONEY_MINUS_ITEM20, u"0,0");
    Money() = -1;

    // The debt's events do not end the tick.
    EXPECT_EQ(Tick(), AppData::FRAME_TIME1);
    EXPECT_THAT((FixedArray{Runs(AppData::EVENT_MONEY_MINUS), Runs(AppData::EVENT_MONEY_MINUS_ITEM20)}),
                ElementsAre(1, 0));
    SaveInt(AppData::SAVEI_YEAR) = 2;
    Tick();
    EXPECT_EQ(Runs(AppData::EVENT_MONEY_MINUS_ITEM20), 0);

    SaveInt(AppData::SAVEI_YEAR) = 3;
    app.itemData_[1]->state_ = 0;
    Tick();
    EXPECT_EQ(Runs(AppData::EVENT_MONEY_MINUS_ITEM20), 0);
    app.itemData_[1]->state_ = 1;
    Tick();
    Tick();
    EXPECT_THAT((FixedArray{Runs(AppData::EVENT_MONEY_MINUS), Runs(AppData::EVENT_MONEY_MINUS_ITEM20)}),
                ElementsAre(1, 1));
}

}  // namespace
