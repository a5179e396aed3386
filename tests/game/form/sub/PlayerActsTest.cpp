// The player's main acts, played through keys only: what each costs and what it changes, and that a refusal shows its
// message and changes nothing.
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "framework/app/Canvas.h"
#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/surface/GameView.h"
#include "game/village/RecordSearch.h"
#include "game/world/Camera.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "support/game/GameHarness.h"

using platform::Key;

namespace {

// Holds the arrow keys a frame at a time until the map cursor stands on the cell.
void SteerTo(GameHarness& play, Int2 address) {
    // The middle of the cell, as 2 * n + 1 lies halfway between the edges 2 * n and 2 * n + 2:
    // cell 3 runs from 6 to 8 and its middle is 7. Aiming at the middle keeps the cursor off the
    // border with the next cell.
    const Int2 goal =
        Camera::ConvertGlobalToScreen(Camera::ConvertAddress2ToGlobal(2 * address[0] + 1, 2 * address[1] + 1));
    // The limit ends a walk that never arrives, and the assertion after the loop then reports
    // where the cursor stopped.
    for (int step = 0; step < 600 && Camera::camera_address != address; ++step) {
        const Int2 at = Camera::camera_spos;
        if (goal[0] != at[0]) play.Input().SetKey(goal[0] > at[0] ? Key::RightArrow : Key::LeftArrow, true);
        // The vertical screen position grows upward here, so a goal with the larger value needs
        // the up key.
        if (goal[1] != at[1]) play.Input().SetKey(goal[1] > at[1] ? Key::UpArrow : Key::DownArrow, true);
        play.Step();
        // All four keys are let go after each frame, since the next pass may need the opposite
        // direction, or none on one axis.
        for (const Key key : {Key::RightArrow, Key::LeftArrow, Key::UpArrow, Key::DownArrow}) {
            play.Input().SetKey(key, false);
        }
        play.Step();
    }
    // A failed ASSERT leaves only this function, and the test that called it runs on. It also
    // needs a void return type, which is why the function hands nothing back.
    ASSERT_EQ(Camera::camera_address, address);
}

// The catalogue from the main menu, with its cursor on the entry.
Ref<SubForm> OpenCatalogueAt(GameHarness& play, int entry) {
    // Needs the village screen with no window open, because the right soft key means something
    // else in build mode, where it leaves the mode. The first entry of the main menu leads to the
    // catalogue.
    play.PressRightSoftKey();
    play.AwaitWindow(SubForm::TYPE_MAIN_MENU);
    play.PressSelect();
    play.DismissTalks();
    const Ref<SubForm> catalogue = play.AwaitWindow(SubForm::TYPE_BUILD);
    // Finds the entry in the window's own lists, then walks there by keys from page 0, row 0. An
    // entry on page 2 in row 3 takes two presses right and three down. The page comes first, since
    // the rows belong to the page shown.
    for (int page = 0; page < catalogue->buildList_.Length(); ++page) {
        for (int row = 0; row < catalogue->buildList_[page].Size(); ++row) {
            if (catalogue->buildList_[page][row].As<int>() != entry) continue;
            for (int i = 0; i < page; ++i) play.PressKey(Key::RightArrow);
            for (int i = 0; i < row; ++i) play.PressKey(Key::DownArrow);
            return catalogue;
        }
    }
    // Throwing ends the calling test at once, which an ASSERT could not do in a function that
    // returns a value.
    throw std::runtime_error("the catalogue lacks the entry");
}

class PlayerActs : public testing::Test {
protected:
    PlayerActs() {
        play.StartNewGame();
        play.DismissWindows();
    }

    static AppData& App() { return GameHarness::App(); }
    static UserData& Village() { return GameHarness::Village(); }
    // How often an event has run so far. The tests compare two readings, or ask for at least one
    // run, to tell that a message was shown.
    static int Runs(int event) { return App().eventNum_[event]; }

    void SteerTo(Int2 address) { ::SteerTo(play, address); }
    Ref<SubForm> OpenCatalogueAt(int entry) { return ::OpenCatalogueAt(play, entry); }

    // The first shop kind that the player holds at the start, so one that the catalogue can offer.
    static Ref<TenantData> ShopKind() {
        for (const Ref<TenantData>& kind : App().tenantData_) {
            if (kind->type_ == TenantData::TYPE_TENANT && kind->state_ == TenantData::STATE_HAVE) return kind;
        }
        throw std::runtime_error("no shop is held");
    }

    // The id of the facility's kind on the cell, or -1 on a cell without one, so that a demolished
    // or vacated lot can be compared like a built one.
    static int FacilityAt(Int2 address) {
        const Ref<Tenant> tenant = Map::CellAt(address).tenant_;
        return tenant ? tenant->tenantDataId_ : -1;
    }

    // A shop that already stands: kinds with a distinction are left out, and so is one still being
    // built.
    static Ref<Tenant> PlacedShop() {
        for (const Ref<Tenant>& tenant : Village().tenantList_) {
            const TenantData& kind = *App().tenantData_[tenant->tenantDataId_];
            if (kind.type_ == TenantData::TYPE_TENANT && kind.distinctionIndex_ == 0 &&
                tenant->state_ != Tenant::STATE_BUILD) {
                return tenant;
            }
        }
        throw std::runtime_error("no shop stands in the village");
    }

    // Only this item is held, as many as `count`.
    static void HoldOnly(const Ref<ItemData>& item, int count) {
        // The loop empties the wanted item too, so its count has to be set afterwards.
        for (const Ref<ItemData>& other : App().itemData_) other->haveNum_ = 0;
        item->haveNum_ = count;
    }

    // An adventurer who walks in the village, with the window that a second press on them opens.
    Ref<SubForm> OpenAdventurer() {
        // Adventurers arrive with the passing of time, so the game runs until one is there, for 20
        // weeks at most. Windows that opened meanwhile are closed before the adventurer's own is
        // opened.
        play.PlayUntil([] { return !App().humans_.IsEmpty(); }, 20 * GameHarness::TICKS_PER_WEEK);
        play.DismissWindows();
        const Ref<Character2> walker = App().humans_.FirstElement();
        const Ref<SubForm> window = New<SubForm>(SubForm::TYPE_CHARA_INFO);
        // The window is made by hand, so the walker and the walker's data are filled in before it
        // opens. Both are needed: the tests read the data, and the hurt adventurer's test sets the
        // health of the walker.
        window->chara_ = walker;
        window->charaData_ = walker->GetCharacterData();
        window->charaInfoChase = SubForm::CHARAINFO_CHASE_OK;
        play.Open(window);
        play.DismissTalks();
        EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_CHARA_INFO)) << GameHarness::Screens();
        return window;
    }

    // Reads on through the windows that an act opens, until `window` is on top again.
    void ReturnTo(const Ref<SubForm>& window) {
        // The 20 frames after each press let the next window come up before the top is looked at
        // again. The loop stops as soon as `window` is on top, so no press reaches it by accident;
        // 60 presses are the limit.
        for (int press = 0; press < 60 && GameHarness::TopWindow() != window; ++press) {
            play.PressSelect();
            play.Step(20);
        }
        ASSERT_EQ(GameHarness::TopWindow(), window) << GameHarness::Screens();
    }

    GameHarness play;
};

// One shop goes through the three acts in turn, each started from the catalogue, and the money is
// compared after each of them.
TEST_F(PlayerActs, AShopIsBuiltMovedAndDemolishedForItsCosts) {
    Village().OnEventFlg(UserData::EVENTFLG_TENANTMOVE);
    const Ref<TenantData> shop = ShopKind();
    const Int2 lot = GameHarness::FreeLot();
    GameHarness::Money() = 10'000;

    OpenCatalogueAt(shop->id_);
    play.PressSelect();
    play.DismissTalks();
    ASSERT_EQ(play.Screen().state_, GameForm::STATE_BUILD);
    SteerTo(lot);
    play.PressSelect();
    EXPECT_EQ(FacilityAt(lot), shop->id_);
    EXPECT_EQ(GameHarness::Money(), 10'000 - shop->GetBuildCost());
    // Build mode stays on after a shop is placed, ready for another. The catalogue is reached from
    // the main state, so the mode is left first.
    play.PressRightSoftKey();
    ASSERT_EQ(play.Screen().state_, GameForm::STATE_MAIN);

    const Int2 newLot = GameHarness::FreeLot(lot);
    const int64_t beforeMove = GameHarness::Money();
    OpenCatalogueAt(TenantData::TENANTID_MOVE);
    play.PressSelect();
    play.DismissTalks();
    // A move takes two presses, one to pick the shop up and one to set it down. The cost is
    // charged once for both.
    SteerTo(lot);
    play.PressSelect();
    SteerTo(newLot);
    play.PressSelect();
    EXPECT_EQ(FacilityAt(lot), -1);
    EXPECT_EQ(FacilityAt(newLot), shop->id_);
    EXPECT_EQ(GameHarness::Money(), beforeMove - TenantData::COST_MOVE);
    play.PressRightSoftKey();

    OpenCatalogueAt(TenantData::TENANTID_DESTRUCT);
    play.PressSelect();
    play.DismissTalks();
    SteerTo(newLot);
    play.PressSelect();
    EXPECT_EQ(FacilityAt(newLot), -1);
    // Counted from before the move, so both costs are taken off. A move charged twice, or a
    // demolition for nothing, would show here.
    EXPECT_EQ(GameHarness::Money(), beforeMove - TenantData::COST_MOVE - TenantData::COST_DESTRUCT);
}

// The mirror key belongs to the building in hand: it is offered to move only one that may be mirrored, whatever was
// last built, and a building that may not is never mirrored by a press where the key would be.
TEST_F(PlayerActs, TheMirrorKeyIsOfferedOnlyForABuildingThatMayBeMirrored) {
    Village().OnEventFlg(UserData::EVENTFLG_TENANTMOVE);
    const Ref<TenantData> shop = ShopKind();
    // The test needs one kind of each sort, a shop that may be mirrored and a plot that may not.
    // If the game's data changes, it stops here rather than failing further down for no clear
    // reason.
    ASSERT_TRUE(shop->Check(TenantData::FLAG_INVERSION));
    const Ref<TenantData> plot =
        FindFirst(App().tenantData_, [](const TenantData& kind) { return kind.type_ == TenantData::TYPE_RESIDENT; });
    ASSERT_TRUE(plot);
    ASSERT_FALSE(plot->Check(TenantData::FLAG_INVERSION));
    const Int2 plotLot = GameHarness::FreeLot();
    // Placed by a direct call and not through the catalogue, so that the shop stays the last
    // building made by keys when the plot is picked up.
    TenantData::Build(plotLot, plot->id_, 0, true, false);
    const Int2 shopLot = GameHarness::FreeLot(plotLot);
    GameHarness::Money() = 10'000;
    // Whether the left soft key shows the mirror label at this moment, which is how the player
    // sees the offer.
    const auto mirrorOffered = [] {
        return Canvas::GetInstance().GetSoftLabelL() == AppData::softLabels_[AppData::SOFT_INVERSION];
    };
    const auto inversionAt = [](Int2 address) { return Map::CellAt(address).tenant_->inversion_; };

    OpenCatalogueAt(shop->id_);
    play.PressSelect();
    play.DismissTalks();
    EXPECT_TRUE(mirrorOffered());
    // Pressed before the shop is set down: the mirroring is chosen for the building in hand and
    // written to the cell's facility on placing, as 1.
    play.PressLeftSoftKey();
    SteerTo(shopLot);
    play.PressSelect();
    ASSERT_EQ(FacilityAt(shopLot), shop->id_);
    EXPECT_EQ(inversionAt(shopLot), 1);
    play.PressRightSoftKey();
    ASSERT_EQ(play.Screen().state_, GameForm::STATE_MAIN);

    OpenCatalogueAt(TenantData::TENANTID_MOVE);
    play.PressSelect();
    play.DismissTalks();
    EXPECT_FALSE(mirrorOffered()) << "nothing is picked yet";
    SteerTo(plotLot);
    play.PressSelect();
    // The plot is in hand and waits for its new place. This state matters for the next check,
    // since the key is missing before a pick as well.
    ASSERT_EQ(TenantData::tenantBuildMode, TenantData::TBMODE_M_TENANT2);
    EXPECT_FALSE(mirrorOffered());
    // Presses the key although it is not offered. The plot must still be set down with an
    // inversion of 0, although the shop built before it was mirrored.
    play.PressLeftSoftKey();
    const Int2 plotLot2 = GameHarness::FreeLot(plotLot);
    SteerTo(plotLot2);
    play.PressSelect();
    ASSERT_EQ(FacilityAt(plotLot2), plot->id_);
    EXPECT_EQ(inversionAt(plotLot2), 0);
    EXPECT_FALSE(mirrorOffered());

    // Move mode is still on after the plot is set down, so the shop can be picked up without
    // another visit to the catalogue.
    SteerTo(shopLot);
    play.PressSelect();
    EXPECT_TRUE(mirrorOffered());
    // The shop stands mirrored from its building, so this press turns it from 1 to 0. A press that
    // set the value to 1 instead of turning it would fail below.
    play.PressLeftSoftKey();
    const Int2 shopLot2 = GameHarness::FreeLot(shopLot);
    SteerTo(shopLot2);
    play.PressSelect();
    ASSERT_EQ(FacilityAt(shopLot2), shop->id_);
    EXPECT_EQ(inversionAt(shopLot2), 0) << "turned back";
}

TEST_F(PlayerActs, AnItemGivenToAShopRaisesItAndLeavesTheStock) {
    const Ref<Tenant> shop = PlacedShop();
    const Ref<TenantData> kind = App().tenantData_[shop->tenantDataId_];
    // Looks for the first item that raises one of two of a shop's values. An item that raises
    // neither would leave the values as they were, and the comparison after the gift would fail.
    int index = 0;
    while (App().itemData_[index]->tenantItemUp_[TenantData::TP_PRICE] <= 0 &&
           App().itemData_[index]->tenantItemUp_[1] <= 0) {
        ++index;
    }
    const Ref<ItemData> item = App().itemData_[index];
    // Two are held so that both outcomes are seen: after the first gift one is left and the list
    // stays, after the second none is left and the list closes.
    HoldOnly(item, 2);
    const FixedArray<int, TenantData::TP_MAX> before = kind->tenantParamTUseUp_;

    SteerTo(shop->baseAddress_);
    play.PressSelect();
    play.DismissTalks();
    const Ref<SubForm> info = play.AwaitWindow(SubForm::TYPE_TENANT_INFO);
    play.PressSelect();
    const Ref<SubForm> items = play.AwaitWindow(SubForm::TYPE_TENANT_ITEMSELECT);
    play.PressSelect();
    EXPECT_EQ(item->haveNum_, 1);
    // The raised values belong to the kind of shop, while the count of gifts on the next line
    // belongs to this one shop.
    EXPECT_NE(kind->tenantParamTUseUp_, before);
    EXPECT_EQ(shop->strenBonusData[Tenant::TSTRENBONUS_ITEM], 1);
    ReturnTo(items);

    // The last one given closes the list.
    play.PressSelect();
    EXPECT_EQ(item->haveNum_, 0);
    play.DismissWindows();
    EXPECT_FALSE(items->IsAlive());
}

TEST_F(PlayerActs, ItemsAreBoughtAtTheirPriceAndSoldForHalf) {
    const Ref<SubForm> lantern = New<SubForm>(SubForm::TYPE_SHOPPING_TOP);
    play.Open(lantern);
    play.DismissTalks();
    play.PressSelect();  // buy
    const Ref<SubForm> goods = play.AwaitWindow(SubForm::TYPE_SHOPPING_ITEMSELECT);
    // The goods on the first row, where the cursor stands when the list opens. The counts are read
    // before the purchase, as the game sets them and not the test.
    const Ref<ItemData> item = goods->ary1[0].As<ItemData>();
    const int held = item->haveNum_;
    const int stock = item->restNum_;
    GameHarness::Money() = 10'000;
    // A single press buys one piece without asking, so the money, the stock held and the shop's
    // rest change together.
    play.PressSelect();
    EXPECT_EQ(GameHarness::Money(), 10'000 - item->price_);
    EXPECT_EQ(item->haveNum_, held + 1);
    EXPECT_EQ(item->restNum_, stock - 1);
    ReturnTo(goods);
    play.PressSelect();  // dismisses the receipt
    play.PressRightSoftKey();
    ASSERT_EQ(GameHarness::TopWindow(), lantern);

    // With only this item held, it is the first row of the selling list, and selling it leaves
    // nothing to sell.
    HoldOnly(item, 1);
    play.PressKey(Key::DownArrow);
    play.PressSelect();  // sell
    play.AwaitWindow(SubForm::TYPE_SHOPPING_ITEMSELECT);
    play.PressSelect();
    EXPECT_EQ(item->haveNum_, 0);
    // The half is a whole-number division, rounded down: at a price of 25 the sale brings 12, and
    // 9,987 of the 10,000 are left.
    EXPECT_EQ(GameHarness::Money(), 10'000 - item->price_ + item->price_ / 2);
    // Nothing is left to sell: that is said, and the counter closes.
    play.DismissTalks();
    EXPECT_GE(Runs(AppData::EVENT_SHOP_NONE_SELL), 1);
}

// The same weapon is offered three times: declined, then paid for with none in stock, then taken
// from stock.
TEST_F(PlayerActs, APresentComesFromStockOrIsPaidForOnceItIsConfirmed) {
    const Ref<SubForm> info = OpenAdventurer();
    const Ref<CharacterData> adventurer = info->charaData_;
    GameHarness::Money() = 100'000;
    play.PressSelect();  // on the condition tab: presents, from the weapons
    play.DismissTalks();
    const Ref<SubForm> presents = play.AwaitWindow(SubForm::TYPE_CHARA_PRESENT_ITEMSELECT);
    ASSERT_EQ(presents->page_, CharacterData::PRESENT_WEAPON);
    const WindowList& weapons = presents->arys[presents->page_];
    const int worn = adventurer->equipDataId_[CharacterData::EPID_WEAPOM];
    // Skips the weapon already worn. Giving that one would change nothing that the checks below
    // could see.
    int row = 0;
    while (weapons[row].As<WeaponData>()->id_ == worn) ++row;
    const Ref<WeaponData> weapon = weapons[row].As<WeaponData>();
    for (int i = 0; i < row; ++i) play.PressKey(Key::DownArrow);

    // With none in stock the present has to be paid for, so declining it is tested where money is
    // at stake.
    weapon->haveNum_ = 0;
    const int price = weapon->GetPresentPrice();
    ASSERT_GT(price, 0);
    play.PressSelect();
    play.AwaitWindow(SubForm::TYPE_CHARA_PRESENT_ITEMSELECT_INFO);
    play.PressRightSoftKey();  // declined
    ASSERT_EQ(GameHarness::TopWindow(), presents);
    EXPECT_EQ(GameHarness::Money(), 100'000);
    EXPECT_NE(adventurer->equipDataId_[CharacterData::EPID_WEAPOM], weapon->id_);

    struct Case {
        int held;
        int64_t cost;
    };
    int64_t money = 100'000;
    // With none held the price is paid; with one held the money stays and the stock falls from 1
    // to 0. At a price of 300 the money would be 99,700 after both passes.
    for (const Case& c : {Case{0, price}, Case{1, 0}}) {
        SCOPED_TRACE(c.held);
        weapon->haveNum_ = c.held;
        // Puts the old weapon back before each pass. Otherwise the second pass would find the new
        // one already worn and prove nothing.
        adventurer->equipDataId_[CharacterData::EPID_WEAPOM] = worn;
        play.PressSelect();
        play.AwaitWindow(SubForm::TYPE_CHARA_PRESENT_ITEMSELECT_INFO);
        play.PressSelect();  // confirmed
        money -= c.cost;
        EXPECT_EQ(GameHarness::Money(), money);
        EXPECT_EQ(weapon->haveNum_, 0);
        EXPECT_EQ(adventurer->equipDataId_[CharacterData::EPID_WEAPOM], weapon->id_);
        ReturnTo(presents);
    }
}

// A hurt adventurer's window opens the items with the cursor on as many rows as there are held items before the
// catalogue's first recovery item, held or not; here that row is not the held recovery item.
TEST_F(PlayerActs, AHurtAdventurersItemCursorCountsTheItemsBeforeTheFirstRecoveryOne) {
    const Array<Ref<ItemData>>& items = App().itemData_;
    // Clears the whole catalogue, so that only the items named below are held or restore health.
    for (const Ref<ItemData>& item : items) item->recoverValue_ = item->haveNum_ = 0;
    constexpr int HELD_BEFORE = 2, FIRST_RECOVERY = 5, HELD_BETWEEN = 6, HELD_RECOVERY = 8;
    items[FIRST_RECOVERY]->recoverValue_ = items[HELD_RECOVERY]->recoverValue_ = 10;
    // The rows shown are items 2, 6 and 8. Only item 2 is held before item 5, the first recovery
    // item, so the cursor starts on row 1, which is item 6. Item 8, the recovery item that is
    // held, is on row 2.
    for (const int held : {HELD_BEFORE, HELD_BETWEEN, HELD_RECOVERY}) items[held]->haveNum_ = 1;

    const Ref<SubForm> info = OpenAdventurer();
    // Has to come before the press, because the cursor's place is chosen when the list opens.
    info->chara_->SetHp(1);
    play.PressSelect();
    play.DismissTalks();
    const Ref<SubForm> presents = play.AwaitWindow(SubForm::TYPE_CHARA_PRESENT_ITEMSELECT);
    EXPECT_EQ(presents->page_, CharacterData::PRESENT_ITEM);
    EXPECT_EQ(presents->select_, 1);
    // Confirms that row 1 is item 6, so the check on the cursor means what the numbers above say.
    EXPECT_EQ(presents->arys[CharacterData::PRESENT_ITEM][1].As<ItemData>(), items[HELD_BETWEEN]);
}

TEST_F(PlayerActs, AJobIsChangedForTownPoints) {
    const Ref<SubForm> info = OpenAdventurer();
    const Ref<CharacterData> adventurer = info->charaData_;
    // Opens up every common job except the adventurer's own, so the list has one to change to
    // whatever the adventurer's gender. The medals asked are set to the same number for all jobs,
    // so it does not matter which row is taken.
    for (const Ref<JobData>& job : App().jobData_) {
        if (job->genderType_ == JobData::GENDER_TYPE_COMMON && job->id_ != adventurer->jobId_) {
            job->state_ = BaseData::STATE_FINDED;
        }
        job->jobChangeMedalNum_ = 3;
    }
    adventurer->medalNum_ = 3;  // just as many as the job asks
    Village().townPoint_ = 500;

    // Down changes the tab of the adventurer's window, and on tab 1 the decide key leads to the
    // jobs instead of the presents.
    play.PressKey(Key::DownArrow);
    ASSERT_EQ(info->page_, 1);
    play.PressSelect();
    play.DismissTalks();
    const Ref<SubForm> jobs = play.AwaitWindow(SubForm::TYPE_CHARA_JOBCHANGE_LIST);
    // The current job may be in the list as well, and it is stepped over.
    int row = 0;
    while (jobs->ary1[row].As<JobData>()->id_ == adventurer->jobId_) ++row;
    const Ref<JobData> job = jobs->ary1[row].As<JobData>();
    for (int i = 0; i < row; ++i) play.PressKey(Key::DownArrow);
    play.PressSelect();
    play.AwaitWindow(SubForm::TYPE_CHARA_JOBCHANGE_INFO);
    // Choosing a job only opens its description. The points are taken by the next press, which
    // confirms.
    EXPECT_EQ(Village().townPoint_, 500);
    play.PressSelect();
    EXPECT_EQ(Village().townPoint_, 500 - job->jobChangeCost_);
    ReturnTo(info);
    EXPECT_FALSE(jobs->IsAlive());
    EXPECT_EQ(adventurer->jobId_, job->id_);
    // The count is kept for each job, and this first change into the job makes it 1.
    EXPECT_EQ(adventurer->jobChangeNum_[job->id_], 1);
}

TEST_F(PlayerActs, AResidentChosenForAPlotPaysAndMovesIntoAHomeThere) {
    // The loop does not stop at a match, so it ends with the last kind marked as a resident's
    // plot.
    Ref<TenantData> plot;
    for (const Ref<TenantData>& kind : App().tenantData_) {
        if (kind->distinctionIndex_ == TenantData::DISTINCTION_RESIDENT) plot = kind;
    }
    ASSERT_TRUE(plot);
    const Int2 lot = GameHarness::FreeLot();
    TenantData::Build(lot, plot->id_, 0, true, false);
    // Someone who is known to the village and has no home yet. As with the plot, the last match is
    // taken.
    Ref<CharacterData> seeker;
    for (const Ref<CharacterData>& adventurer : App().characterData_) {
        if (adventurer->state_ != BaseData::STATE_UNFINDED &&
            adventurer->myHouse_[CharacterData::MHP_STATE] == CharacterData::MYHOME_STATE_YET) {
            seeker = adventurer;
        }
    }
    ASSERT_TRUE(seeker);
    // Lifts the value to what this adventurer asks for before seeking a home, and leaves it alone
    // if it is higher already. Below that the list would not show them.
    seeker->niconicoValue_ = std::max(seeker->niconicoValue_, seeker->needMyHomeHeart_);
    GameHarness::Money() = 100'000;

    SteerTo(lot);
    play.PressSelect();
    play.DismissTalks();
    play.AwaitWindow(SubForm::TYPE_TENANT_INFO);
    play.PressSelect();
    const Ref<SubForm> seekers = play.AwaitWindow(SubForm::TYPE_TENANT_RESIDENT_LIST);
    // The row depends on who else seeks a home, so it is looked up. IndexOf gives a negative
    // number when the adventurer is missing, and the assertion stops the test before any key is
    // pressed.
    const int row = seekers->ary1.IndexOf(WindowItem(seeker));
    ASSERT_GE(row, 0);
    for (int i = 0; i < row; ++i) play.PressKey(Key::DownArrow);
    play.PressSelect();
    play.DismissTalks();

    EXPECT_EQ(GameHarness::Money(), 100'000 - seeker->needMyHomeCost_);
    // Read from the cell again after the choice, since a home now stands where the plot was.
    const Ref<Tenant> home = Map::CellAt(lot).tenant_;
    ASSERT_TRUE(home);
    EXPECT_EQ(App().tenantData_[home->tenantDataId_]->type_, TenantData::TYPE_MYHOME);
    EXPECT_EQ(home->myHomeCharaDataId_, seeker->id_);
    EXPECT_EQ(seeker->myHouse_[CharacterData::MHP_STATE], CharacterData::MYHOME_STATE_HAVE);
    EXPECT_EQ(GameHarness::TopWindow(), nullptr) << GameHarness::Screens();
}

// Each refusal runs its event, leaves the money, the points and what was offered as they were, and keeps its window
// open, or closes it when it has nothing to show.
TEST_F(PlayerActs, ARefusalShowsItsMessageAndChangesNothing) {
    // One refusal: `prepare` brings about the shortage, `open` makes the window, and `stays` tells
    // whether the window waits for a press before it refuses or refuses and closes as it opens.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<Ref<SubForm>()> open;  // the window that the decide key is pressed in
        int event;
        bool stays;
        std::function<void()> after;  // more that must not have changed
    };
    play.PlayUntil([] { return !App().humans_.IsEmpty(); }, 20 * GameHarness::TICKS_PER_WEEK);
    play.DismissWindows();
    const Ref<CharacterData> adventurer = App().humans_.FirstElement()->GetCharacterData();
    // Taken once before the cases, so that `after` can tell whether a refused present or job was
    // given all the same.
    const int job = adventurer->jobId_;
    const int weapon = adventurer->equipDataId_[CharacterData::EPID_WEAPOM];
    const auto window = [](int type, int value = 0) {
        const Ref<SubForm> made = New<SubForm>(type, value);
        made->charaData_ = GameHarness::App().humans_.FirstElement()->GetCharacterData();
        return made;
    };
    // Takes the first common job other than the current one, whatever it costs, and makes it
    // known. The cost is raised to 1 if need be, so that one point less is still not below zero.
    const auto cheapestJob = [&] {
        for (const Ref<JobData>& other : App().jobData_) {
            if (other->genderType_ == JobData::GENDER_TYPE_COMMON && other->id_ != job) {
                other->state_ = BaseData::STATE_FINDED;
                other->jobChangeCost_ = std::max(other->jobChangeCost_, 1);
                return other;
            }
        }
        throw std::runtime_error("no other job");
    };
    const Ref<JobData> other = cheapestJob();
    const Ref<Tenant> shop = PlacedShop();

    // The cases share one game and run in this order, so what one has set, such as no money or no
    // items, still holds in the next. Each must prepare whatever it depends on.
    const Case cases[] = {
        {"a shop too dear to build", [] { GameHarness::Money() = 0; }, [] { return New<SubForm>(SubForm::TYPE_BUILD); },
         AppData::EVENT_NONE_MONEY, true, [] {}},
        {"an item too dear to buy", [] { GameHarness::Money() = 0; },
         [] { return New<SubForm>(SubForm::TYPE_SHOPPING_ITEMSELECT, 0); }, AppData::EVENT_NONE_MONEY, true, [] {}},
        {"nothing to sell",
         [] {
             for (const auto& item : GameHarness::App().itemData_) item->haveNum_ = 0;
         },
         [] { return New<SubForm>(SubForm::TYPE_SHOPPING_ITEMSELECT, 1); }, AppData::EVENT_ITEM_NONE, false, [] {}},
        {"a facility that costs more points", [] { GameHarness::Village().townPoint_ = 0; },
         [] { return New<SubForm>(SubForm::TYPE_SHOPPING_TENANT); }, AppData::EVENT_NONE_TOWNPOINT, true, [] {}},
        {"nothing to give a shop",
         [] {
             for (const auto& item : GameHarness::App().itemData_) item->haveNum_ = 0;
         },
         [&] {
             const Ref<SubForm> made = New<SubForm>(SubForm::TYPE_TENANT_ITEMSELECT);
             made->tenant_ = shop;
             made->tenantData_ = App().tenantData_[shop->tenantDataId_];
             return made;
         },
         AppData::EVENT_ITEM_NONE, false, [] {}},
        {"nobody seeks a home",
         [] {
             for (const auto& seeker : GameHarness::App().characterData_) seeker->niconicoValue_ = 0;
         },
         [] { return New<SubForm>(SubForm::TYPE_TENANT_RESIDENT_LIST); }, AppData::EVENT_RESIDENT_NONE, false, [] {}},
        {"a present too dear",
         [&] {
             GameHarness::Money() = 0;
             for (const auto& piece : GameHarness::App().weaponData_) piece->haveNum_ = 0;
         },
         [&] { return window(SubForm::TYPE_CHARA_PRESENT_ITEMSELECT, 0); }, AppData::EVENT_NONE_MONEY, true,
         [&] { EXPECT_EQ(adventurer->equipDataId_[CharacterData::EPID_WEAPOM], weapon); }},
        {"a job that costs more points", [&] { GameHarness::Village().townPoint_ = other->jobChangeCost_ - 1; },
         [&] { return window(SubForm::TYPE_CHARA_JOBCHANGE_LIST); }, AppData::EVENT_NONE_TOWNPOINT, true,
         [&] { EXPECT_EQ(adventurer->jobId_, job); }},
        {"a job that wants more medals",
         [&] {
             // Exactly enough points, so that the missing medal is the only reason left for the
             // refusal.
             GameHarness::Village().townPoint_ = other->jobChangeCost_;
             other->jobChangeMedalNum_ = adventurer->medalNum_ + 1;
         },
         [&] {
             const Ref<SubForm> made = window(SubForm::TYPE_CHARA_JOBCHANGE_INFO);
             made->jobData_ = other;
             return made;
         },
         AppData::EVENT_MEDAL_SHORT, true, [&] { EXPECT_EQ(adventurer->jobId_, job); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const Ref<SubForm> opened = c.open();
        play.Open(opened);
        if (c.stays) {
            play.DismissTalks();  // a first visit's explanation
            ASSERT_EQ(GameHarness::TopWindow(), opened) << GameHarness::Screens();
        }
        // The points were set to fall short of this one job, so the cursor has to stand on it. A
        // cheaper job on the first row might be granted.
        if (opened->IsAlive() && opened->type_ == SubForm::TYPE_CHARA_JOBCHANGE_LIST) {
            while (opened->ary1[opened->select_].As<JobData>() != other) play.PressKey(Key::DownArrow);
        }
        // Read after the window has opened, so that what `prepare` changed does not count and only
        // the press is measured.
        const int64_t money = GameHarness::Money();
        const int points = Village().townPoint_;
        const int runs = Runs(c.event);
        // A window that has closed gets no press, as the key would go to the village screen
        // beneath it.
        if (opened->IsAlive()) play.PressSelect();
        // A window that stays runs its event on the press, one more than before. One that closes
        // has run it while opening, before `runs` was read, so the number must not grow; the check
        // below makes sure that it ran at all.
        EXPECT_EQ(Runs(c.event), runs + (c.stays ? 1 : 0));
        if (!c.stays) {
            EXPECT_GE(Runs(c.event), 1);  // already at the opening
        }
        play.DismissTalks();
        EXPECT_EQ(opened->IsAlive(), c.stays) << GameHarness::Screens();
        EXPECT_EQ(GameHarness::Money(), money);
        EXPECT_EQ(Village().townPoint_, points);
        c.after();
        play.DismissWindows();
    }
}

}  // namespace

namespace {

// The first kind of the given type that the player holds. It throws if there is none, so callers
// may use the result without a check.
Ref<TenantData> HeldKind(int type) {
    for (const Ref<TenantData>& kind : GameHarness::App().tenantData_) {
        if (kind->type_ == type && kind->state_ == TenantData::STATE_HAVE) return kind;
    }
    throw std::runtime_error("no such kind is held");
}

// A new player's first minutes, by keys and taps only: the village and its first adventurer are named, the other
// gender is chosen, a road and a shop are built, the game is saved by hand and left. Loaded again from the title,
// all is as it was left.
TEST(FirstMinutes, ANewVillageKeepsItsNamesGenderMoneyAndBuildingsThroughASaveAndALoad) {
    // The folder is made outside both runs and outlives the first, so the second finds the save
    // there.
    const TempDir saves;
    // Saving and loading run apart, so nothing left in memory can stand in for the save. What the
    // second run must compare with goes through small files in the same folder.
    InOwnProcess([&] {
        GameHarness play({.dataFolder = saves.Path()});
        play.OpenNewGameWindow();
        // The answer is set before the press, because the press opens the name box that takes it.
        play.dialogs.EnterText("Mossbrook");
        play.PressSelect();
        play.Step(3);
        play.PressKey(Key::DownArrow);
        play.dialogs.EnterText("Wren");
        play.PressSelect();
        play.Step(3);
        play.TapArea(GameView::ID_ARROW, GameView::KEYID_LEFT);
        const Ref<CharacterData> founder = GameHarness::App().characterData_[0];
        ASSERT_EQ(founder->gender_, JobData::GENDER_WOMAN);
        // Each name box tells how long a name it takes.
        ASSERT_EQ(play.dialogs.textBoxes.size(), 2U);
        // The number in the title is checked against the limit that the box was really given, so
        // the two cannot drift apart.
        for (const platform::TextRequest& box : play.dialogs.textBoxes) {
            EXPECT_THAT(box.title, testing::HasSubstr(std::to_string(box.maxLength)));
        }
        play.PressKey(Key::DownArrow);
        play.PressKey(Key::DownArrow);
        play.PressSelect();
        play.Await("the village", [] { return GameHarness::Screen().IsAlive(); });

        play.DismissWindows();
        const Int2 lot = GameHarness::FreeLot();
        // The road's two cells are neighbours, two columns from the shop's lot: for a lot at (5,
        // 5) they are (7, 5) and (7, 6).
        const Int2 roadFrom = {lot[0] + 2, lot[1]}, roadTo = {lot[0] + 2, lot[1] + 1};
        const int64_t startingMoney = GameHarness::Money();
        OpenCatalogueAt(play, HeldKind(TenantData::TYPE_ROAD)->id_);
        play.PressSelect();
        play.DismissTalks();
        // A road takes two presses, one for its first cell and one for its last. The right soft
        // key then leaves build mode, so that the catalogue can be opened again for the shop.
        SteerTo(play, roadFrom);
        play.PressSelect();
        SteerTo(play, roadTo);
        play.PressSelect();
        play.PressRightSoftKey();
        const Ref<TenantData> shop = HeldKind(TenantData::TYPE_TENANT);
        OpenCatalogueAt(play, shop->id_);
        play.PressSelect();
        play.DismissTalks();
        SteerTo(play, lot);
        play.PressSelect();
        play.PressRightSoftKey();
        ASSERT_EQ(Map::CellAt(roadTo).state_, Mapchip::STATE_ROAD);
        ASSERT_EQ(Map::CellAt(lot).tenant_->tenantDataId_, shop->id_);
        ASSERT_LT(GameHarness::Money(), startingMoney) << "the road and the shop are paid for";

        play.PlayUntil([] { return !GameHarness::App().humans_.IsEmpty(); }, 20 * GameHarness::TICKS_PER_WEEK);
        play.DismissWindows();
        const Ref<Character2> first = GameHarness::App().humans_.FirstElement();
        // The adventurer named in the new game's window must also be the first to arrive, with the
        // chosen gender both in the data and on the walker.
        EXPECT_EQ(first->GetCharacterData(), founder);
        EXPECT_EQ(founder->GetName(), u"Wren");
        EXPECT_EQ(founder->gender_, JobData::GENDER_WOMAN);
        EXPECT_EQ(first->gender_, JobData::GENDER_WOMAN);

        // The village's news may come between the last window closed and the key.
        for (int tries = 0; tries < 20 && !GameHarness::IsOnTop(SubForm::TYPE_SAVE); ++tries) {
            // Clears whatever has just opened and tries the key again, until the save window is on
            // top or 20 tries are used up.
            play.DismissWindows();
            play.PressLeftSoftKey();
        }
        const Ref<SubForm> save = play.AwaitWindow(SubForm::TYPE_SAVE);
        // Saving goes on over several frames. Only when this text is shown is the save complete,
        // and only then may the window be closed and the game left.
        play.Await("the save", [&] { return save->text_ == u"ゲームセーブ完了"; });
        play.PressSelect();
        // The money is written down after the save is done and before more time is played, so it
        // is the amount that the load must bring back.
        saves.Write("money", std::to_string(GameHarness::Money()));
        saves.Write("shop", std::to_string(shop->id_));
        saves.Write("cells", std::to_string(lot[0]) + " " + std::to_string(lot[1]) + " " + std::to_string(roadFrom[0]) +
                                 " " + std::to_string(roadFrom[1]) + " " + std::to_string(roadTo[0]) + " " +
                                 std::to_string(roadTo[1]));
        play.Quit();
    });
    InOwnProcess([&] {
        GameHarness play({.dataFolder = saves.Path()});
        play.ContinueGame();
        ASSERT_TRUE(GameHarness::Screen().IsAlive()) << GameHarness::Screens();
        const CharacterData& founder = *GameHarness::App().characterData_[0];
        EXPECT_EQ(founder.GetName(), u"Wren");
        EXPECT_EQ(founder.gender_, JobData::GENDER_WOMAN);
        // The village's name is stored with a \b after the letters typed, while the hero's name
        // comes back without one.
        EXPECT_EQ(GameHarness::App().save_->strs[AppData::SAVES_NAME], u"Mossbrook\b");
        EXPECT_EQ(GameHarness::Money(), std::stoll(saves.Read("money")));

        std::istringstream cells(saves.Read("cells"));
        Int2 lot, roadFrom, roadTo;
        // The numbers come back in the order in which the first run wrote them: the lot, then the
        // road's first and last cell.
        cells >> lot[0] >> lot[1] >> roadFrom[0] >> roadFrom[1] >> roadTo[0] >> roadTo[1];
        const Ref<Tenant> standing = Map::CellAt(lot).tenant_;
        ASSERT_TRUE(standing);
        EXPECT_EQ(standing->tenantDataId_, std::stoi(saves.Read("shop")));
        EXPECT_EQ(Map::CellAt(roadFrom).state_, Mapchip::STATE_ROAD);
        EXPECT_EQ(Map::CellAt(roadTo).state_, Mapchip::STATE_ROAD);
    });
}

}  // namespace
