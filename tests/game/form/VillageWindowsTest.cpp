#include <gtest/gtest.h>

#include <algorithm>

#include "framework/cfg/Config.h"
#include "framework/text/Language.h"
#include "game/data/CharacterData.h"
#include "game/data/EventData.h"
#include "game/data/QuestData.h"
#include "game/data/TenantData.h"
#include "game/data/WeaponData.h"
#include "game/surface/GameView.h"
#include "game/world/Tenant.h"
#include "support/game/GameHarness.h"

using platform::Key;

namespace {

class VillageWindows : public testing::Test {
protected:
    VillageWindows() {
        play.StartNewGame();
        play.DismissWindows();
    }

    // A window over the village, after its opening frames.
    Ref<SubForm> Open(const Ref<SubForm>& window) {
        play.Open(window);
        play.Step(3);
        return window;
    }

    // The report of a hunt whose party has `party` members: a list whose rows have no areas of their own.
    Ref<SubForm> OpenHuntReport(int party) {
        Ref<QuestData> hunt;
        for (const Ref<QuestData>& quest : GameHarness::App().questData_) {
            if (quest && quest->type_ == QuestData::TYPE_MONSTER) hunt = quest;
        }
        if (!hunt) {
            ADD_FAILURE() << "the game has no hunt";
            return nullptr;
        }
        GameHarness::Village().joinQuestList_.Clear();
        for (int id = 0; id < party; ++id) GameHarness::Village().joinQuestList_.Add(id);
        const Ref<SubForm> report = New<SubForm>(SubForm::TYPE_QUEST_FINISH_MONSTER);
        report->questData_ = hunt;
        return Open(report);
    }

    // The catalogue, on its longest page with every kind found: a list that scrolls.
    Ref<SubForm> OpenLongCatalogue() {
        for (const Ref<TenantData>& kind : GameHarness::App().tenantData_) {
            if (kind) kind->state_ = BaseData::STATE_FINDED;
        }
        const Ref<SubForm> catalogue = Open(New<SubForm>(SubForm::TYPE_BUILD));
        int longest = 0;
        for (int page = 1; page < catalogue->buildList_.Length(); ++page) {
            if (catalogue->buildList_[page].Size() > catalogue->buildList_[longest].Size()) longest = page;
        }
        while (catalogue->page_ != longest) play.PressKey(Key::RightArrow);
        EXPECT_GT(catalogue->buildList_[longest].Size(), SubForm::LIST_ROWS + 1);
        return catalogue;
    }

    static Ref<Tenant> PlacedShop() {
        for (const Ref<Tenant>& tenant : GameHarness::Village().tenantList_) {
            const TenantData& kind = *GameHarness::App().tenantData_[tenant->tenantDataId_];
            if (kind.type_ == TenantData::TYPE_TENANT && kind.distinctionIndex_ == 0) return tenant;
        }
        return nullptr;
    }

    GameHarness play;
};

TEST_F(VillageWindows, OneTapOnATabArrowOfTheCatalogueStepsOneTab) {
    const Ref<SubForm> catalogue = Open(New<SubForm>(SubForm::TYPE_BUILD));
    play.TapArea(GameView::ID_ARROW, GameView::KEYID_RIGHT);
    EXPECT_EQ(catalogue->page_, 1);
    play.TapArea(GameView::ID_ARROW, GameView::KEYID_LEFT);
    play.TapArea(GameView::ID_ARROW, GameView::KEYID_LEFT);
    EXPECT_EQ(catalogue->page_, 2);
    play.PressKey(Key::RightArrow);
    EXPECT_EQ(catalogue->page_, 0);
}

// The catalogue's rows are chosen by two clicks, also the row that the cursor is on when it opens: the first marks it,
// and the frame of the mark shows round it; the second, after a rest, chooses it.
TEST_F(VillageWindows, TheCataloguesFirstRowIsMarkedByAClickAndChosenByTheNext) {
    play.PressRightSoftKey();  // the menu
    play.Step(10);
    play.TapArea(GameView::ID_MAINMENU, GameView::VALUE_SELECT | 0);
    const Ref<SubForm> catalogue = play.AwaitWindow(SubForm::TYPE_BUILD);
    play.Step(20);
    ASSERT_EQ(catalogue->select_, 0);
    const int road = catalogue->buildList_[0][0].As<int>();
    ASSERT_EQ(GameHarness::App().tenantData_[road]->type_, TenantData::TYPE_ROAD);

    play.TapArea(GameView::ID_SLIST, GameView::VALUE_SELECT | 0);
    play.Step(20);
    EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_BUILD)) << GameHarness::Screens();
    EXPECT_TRUE(GameView::CheckMarker(GameView::ID_SLIST, GameView::VALUE_SELECT | 0));
    play.TapArea(GameView::ID_SLIST, GameView::VALUE_SELECT | 0);
    play.DismissTalks();
    EXPECT_EQ(GameHarness::Screen().state_, GameForm::STATE_BUILD);
    EXPECT_EQ(TenantData::tenantBuildMode, TenantData::TBMODE_B_ROAD1);
}

// With one list of the menu open, a press on another entry of the main menu closes that list and moves the cursor to
// the entry; a press on the entry whose list is open leaves it open. The mouse's release then opens the entry's list.
// A finger's release does not: a screen that closes under a finger takes the rest of its touch away, so the next tap
// opens the list.
TEST_F(VillageWindows, AnotherMainMenuEntryClosesTheOpenListAndTakesTheCursor) {
    constexpr int REST = 20;  // frames between two moves of the player
    for (const bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "a finger" : "the mouse");
        play.PressRightSoftKey();
        play.Step(REST);
        const Ref<SubForm> menu = GameHarness::TopWindow();
        ASSERT_TRUE(menu && menu->type_ == SubForm::TYPE_MAIN_MENU) << GameHarness::Screens();
        const auto rowOf = [&](int entry) {
            for (int row = 0; row < menu->menus_.Size(); ++row) {
                if (menu->menus_[row] == entry) return row;
            }
            ADD_FAILURE() << "no entry " << entry;
            return 0;
        };
        // Where the player sees the entry's caption.
        const auto onEntry = [&](int entry) {
            return Int2{menu->x_ + 40, menu->y_ + SubForm::MENU_ROW_HEIGHT * rowOf(entry) + 14};
        };
        const auto tap = [&](int entry) {
            const Int2 at = onEntry(entry);
            if (finger) play.TouchDown(at);
            else play.PressAt(at);
            play.Step(REST);
            if (finger) play.TouchUp(at);
            else play.ReleaseAt(at);
            play.Step(REST);
        };
        const auto expectOpen = [&](int entry, int list) {
            EXPECT_EQ(menu->select_, rowOf(entry));
            if (finger) {
                EXPECT_EQ(GameHarness::TopWindow(), menu) << GameHarness::Screens();
                tap(entry);
            }
            EXPECT_TRUE(GameHarness::IsOnTop(list)) << GameHarness::Screens();
        };

        tap(SubForm::MENU_SYSTEM);
        ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_SYSTEM_MENU)) << GameHarness::Screens();
        tap(SubForm::MENU_INFO);
        expectOpen(SubForm::MENU_INFO, SubForm::TYPE_INFO_MENU);
        const Ref<SubForm> info = GameHarness::TopWindow();
        tap(SubForm::MENU_INFO);
        EXPECT_EQ(GameHarness::TopWindow(), info) << GameHarness::Screens();
        tap(SubForm::MENU_ADVENTURE);
        expectOpen(SubForm::MENU_ADVENTURE, SubForm::TYPE_ADVENTURE_MENU);
        play.DismissWindows();
    }
}

// Over a list the wheel moves it as a drag of its bar would, and the cursor goes along; it zooms only over the map.
TEST_F(VillageWindows, TheWheelOverAListScrollsItInsteadOfZooming) {
    const Ref<SubForm> catalogue = OpenLongCatalogue();
    const Ref<TouchComponent> row =
        GameView::GetInstance().GetComponent(GameView::ID_SLIST, GameView::VALUE_SELECT | 1);
    ASSERT_TRUE(row);
    const Int2 overRow = {row->x + row->width / 2, row->y + row->height / 2};
    const int zoom = GameHarness::Screen().scale_;

    play.TurnWheel(overRow, -2);  // towards the player
    EXPECT_EQ(catalogue->scrollValue_, 2);
    EXPECT_EQ(catalogue->select_, 2);
    play.TurnWheel(overRow, 5);
    EXPECT_EQ(catalogue->scrollValue_, 0);
    EXPECT_EQ(catalogue->select_, 0);
    EXPECT_EQ(GameHarness::Screen().scale_, zoom);
}

// A press that scrolls the list, from beyond its last row or by its bar, and ends on its last row (one that was not in
// sight when the press began) ends there: its release marks that row, as a tap would.
TEST_F(VillageWindows, APressThatScrollsTheListAndEndsOnARowMarksThatRow) {
    for (const bool byBar : {false, true}) {
        const Ref<SubForm> catalogue = OpenLongCatalogue();
        const GameView& view = GameView::GetInstance();
        const Ref<TouchComponent> last =
            view.GetComponent(GameView::ID_SLIST, GameView::VALUE_SELECT | (SubForm::LIST_ROWS - 1));
        const Ref<TouchComponent> bar = view.GetComponentId(GameView::ID_VSCROLLBAR);
        ASSERT_TRUE(last && bar);
        const Int2 onLast = {last->x + last->width / 2, last->y + last->height / 2};

        if (byBar) {
            const int barX = bar->x + bar->width / 2;
            play.PressAt({barX, bar->y + bar->height - 4});  // on the knob, below the tab arrow
            play.PressAt({barX, last->y + last->height});
        } else {
            play.PressAt(onLast);
            play.PressAt({onLast[0], last->y + last->height + 8});  // held there, the list walks down
        }
        play.PressAt(onLast);
        ASSERT_GT(catalogue->scrollValue_, 0) << "by the bar: " << byBar;
        const int row = catalogue->scrollValue_ + SubForm::LIST_ROWS - 1;
        play.ReleaseAt(onLast);
        EXPECT_EQ(catalogue->select_, row) << "by the bar: " << byBar;
        EXPECT_EQ(view.markComponentKey_, TouchComponent::GetKey(GameView::ID_SLIST, GameView::VALUE_SELECT | row))
            << "by the bar: " << byBar;
        play.DismissWindows();
    }
}

// The report of a hunt lists the party without an area for each row, as the treasure of a dungeon does: the wheel
// over its rows scrolls it all the same, and over the window's heading it does not.
TEST_F(VillageWindows, TheWheelScrollsAListWhoseRowsCannotBeTapped) {
    constexpr int PARTY = SubForm::LIST_ROWS + 2;
    const Ref<SubForm> report = OpenHuntReport(PARTY);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->ary1.Size(), PARTY);

    play.TurnWheel(GameHarness::InWindow(120, 40), -2);  // over the heading
    EXPECT_EQ(report->scrollValue_, 0);
    play.TurnWheel(GameHarness::InWindow(120, 140), -2);  // over the third row, towards the player
    EXPECT_EQ(report->scrollValue_, 2);
    play.TurnWheel(GameHarness::InWindow(40, 100), 1);  // over the first row's face
    EXPECT_EQ(report->scrollValue_, 1);
    EXPECT_TRUE(report->IsAlive());
}

// In a long report the knob is short, but the wheel scrolls the list over all of its rows, far from the knob too.
TEST_F(VillageWindows, TheWheelScrollsALongListWhoseRowsCannotBeTappedOverEachRow) {
    constexpr int PARTY = 20;
    const Ref<SubForm> report = OpenHuntReport(PARTY);
    ASSERT_TRUE(report);
    ASSERT_EQ(report->ary1.Size(), PARTY);

    int scrolled = 0;
    for (const Int2 at : {Int2{120, 180}, Int2{40, 180}, Int2{200, 160}, Int2{120, 100}}) {
        play.TurnWheel(GameHarness::InWindow(at[0], at[1]), -1);  // towards the player
        EXPECT_EQ(report->scrollValue_, ++scrolled) << "at " << at[0] << ", " << at[1];
    }
    play.TurnWheel(GameHarness::InWindow(120, 40), -1);  // over the heading
    EXPECT_EQ(report->scrollValue_, scrolled);
}

TEST_F(VillageWindows, MovingAFacilityNeedsItsFeeButTheCatalogueTakesNothing) {
    GameHarness::Village().OnEventFlg(UserData::EVENTFLG_TENANTMOVE);
    const Ref<SubForm> catalogue = Open(New<SubForm>(SubForm::TYPE_BUILD));
    ASSERT_EQ(catalogue->buildList_[0][2].As<int>(), TenantData::TENANTID_MOVE);
    play.PressKey(Key::DownArrow);
    play.PressKey(Key::DownArrow);

    GameHarness::Money() = TenantData::COST_MOVE - 1;
    play.PressSelect();
    EXPECT_EQ(GameHarness::App().eventNum_[AppData::EVENT_NONE_MONEY], 1);
    play.DismissTalks();
    EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_BUILD));

    GameHarness::Money() = TenantData::COST_MOVE;
    play.PressSelect();
    EXPECT_FALSE(catalogue->IsAlive());
    EXPECT_EQ(GameHarness::Screen().state_, GameForm::STATE_BUILD);
    EXPECT_EQ(TenantData::tenantBuildMode, TenantData::TBMODE_M_TENANT1);
    EXPECT_EQ(GameHarness::Money(), TenantData::COST_MOVE);
}

TEST_F(VillageWindows, AHomeWithoutAResidentShowsTheRestAndTheDecideKeyClosesIt) {
    const Ref<TenantData> home = TenantData::tenantData_myhomes[0];
    const Ref<Tenant> placed = TenantData::Build(GameHarness::FreeLot(), home->id_, 0, true, false);
    placed->myHomeCharaDataId_ = -1;
    const Ref<SubForm> vacant = New<SubForm>(SubForm::TYPE_TENANT_INFO);
    vacant->tenant_ = placed;
    vacant->tenantData_ = home;

    for (const Ref<SubForm>& window : {vacant, SubForm::MakeTenantPreview(home)}) {
        SCOPED_TRACE(window->value1_);
        Open(window);
        play.Screenshot();
        play.PressSelect();
        EXPECT_FALSE(window->IsAlive());
        EXPECT_EQ(GameHarness::TopWindow(), nullptr);
    }
}

TEST_F(VillageWindows, TheDeveloperKeyOnTheBonusPageOfAShopDoesNothing) {
    const Ref<Tenant> shop = PlacedShop();
    ASSERT_NE(shop, nullptr);
    const Ref<SubForm> info = New<SubForm>(SubForm::TYPE_TENANT_INFO);
    info->tenant_ = shop;
    info->tenantData_ = GameHarness::App().tenantData_[shop->tenantDataId_];
    Open(info);
    play.PressKey(Key::RightArrow);
    ASSERT_EQ(info->page_, 1);

    Config::DEBUG_CMD = true;
    play.HoldKey(Key::Keypad6, 3);
    EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_TENANT_INFO));
    EXPECT_EQ(info->page_, 1);
}

TEST_F(VillageWindows, AShopWhoseGoodsAreAllUnknownListsNothingAndStillCloses) {
    for (const Ref<WeaponData>& weapon : GameHarness::App().weaponData_) weapon->state_ = 0;
    const Ref<SubForm> goods = Open(New<SubForm>(SubForm::TYPE_TENANT_EQUIPLIST, TenantData::DISTINCTION_WEAPON));
    ASSERT_TRUE(goods->ary1.IsEmpty());
    for (const Key key : {Key::UpArrow, Key::DownArrow, Key::A, Key::RightArrow}) play.PressKey(key);
    EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_TENANT_EQUIPLIST));
    EXPECT_EQ(goods->select_, 0);
    EXPECT_EQ(goods->page_, 1);
    play.Screenshot();
    play.PressSelect();
    EXPECT_FALSE(goods->IsAlive());
}

TEST_F(VillageWindows, AMedalCeremonyEndsAlsoWhenItsThanksOpenNoWindow) {
    AppData& app = GameHarness::App();
    for (const int thanks : {AppData::EVENT_MEDAL_GET1, AppData::EVENT_MEDAL_GET1 + 1}) {
        app.eventData_[thanks]->execsScript_ = EventData::ReadScript(u"");
    }
    const Ref<SubForm> ceremony = New<SubForm>(SubForm::TYPE_MEDAL_CELEMONY);
    ceremony->charaData_ = app.characterData_[0];
    Open(ceremony);
    play.PressSelect();
    EXPECT_EQ(ceremony->page_, 0);

    play.Await("the award", [&] { return ceremony->frame_ >= SubForm::MC_ANIME_TIME[4]; });
    // The gains count up, then show whole, then the ceremony ends.
    for (int press = 0; press < 2; ++press) {
        play.PressSelect();
        EXPECT_TRUE(ceremony->IsAlive());
    }
    play.PressSelect();
    EXPECT_FALSE(ceremony->IsAlive());
    EXPECT_EQ(GameHarness::TopWindow(), nullptr);
}

TEST_F(VillageWindows, TheCeremonyBringsItsOwnMedalAndEndsOnceItIsAwarded) {
    UserData& village = GameHarness::Village();
    village.medalNum_ = 0;
    const Ref<SubForm> list = Open(New<SubForm>(SubForm::TYPE_MEDAL_LIST));
    EXPECT_EQ(village.medalNum_, 1);
    ASSERT_FALSE(list->ary1.IsEmpty());
    const Ref<CharacterData> first = list->ary1[0].As<CharacterData>();
    const int before = first->medalNum_;

    play.PressSelect();
    play.AwaitWindow(SubForm::TYPE_DIALOG);
    play.PressSelect();
    play.AwaitWindow(SubForm::TYPE_MEDAL_CELEMONY);
    EXPECT_EQ(village.medalNum_, 0);
    EXPECT_EQ(first->medalNum_, before + 1);

    play.DismissWindows();
    EXPECT_FALSE(list->IsAlive());
    EXPECT_EQ(GameHarness::App().eventNum_[AppData::EVENT_MEDAL_NONE], 1);
}

TEST_F(VillageWindows, ARewardIsGrantedAtTheClosingPressOnly) {
    struct Case {
        int type;
        int kind;
        int value;
        int medals;
        int townPoints;
    };
    UserData& village = GameHarness::Village();
    for (const Case& reward : {Case{SubForm::TYPE_GET_OBJ_FROM_AWARD, SubForm::ITEMGETTYPE_MEDAL, 0, 1, 500},
                               Case{SubForm::TYPE_GET_OBJ, SubForm::ITEMGETTYPE_MEDAL, 0, 0, 500},
                               Case{SubForm::TYPE_GET_OBJ, SubForm::ITEMGETTYPE_TOWNPOINT, 600, 0, 999}}) {
        SCOPED_TRACE(testing::Message() << reward.type << " of kind " << reward.kind);
        village.medalNum_ = 0;
        village.townPoint_ = 500;
        const Ref<SubForm> window = New<SubForm>(reward.type);
        window->getObjType_ = reward.kind;
        window->getObjValue_ = reward.value;
        window->charaData_ = GameHarness::App().characterData_[0];
        Open(window);
        play.PressSelect();
        EXPECT_TRUE(window->IsAlive());
        EXPECT_EQ(village.medalNum_, 0);
        EXPECT_EQ(village.townPoint_, 500);

        play.PressSelect();
        EXPECT_FALSE(window->IsAlive());
        EXPECT_EQ(village.medalNum_, reward.medals);
        EXPECT_EQ(village.townPoint_, reward.townPoints);
    }
}

// The bonus page names each neighbour as the list of buildings does, "Flower Bed 1", with a space before its number:
// the name's words and its number stand apart on the screen.
TEST_F(VillageWindows, TheBonusPageNamesANeighbourWithASpaceBeforeItsNumber) {
    constexpr int REST = 20;  // frames between two presses
    Ref<Tenant> shop;
    for (const Ref<Tenant>& tenant : GameHarness::Village().tenantList_) {
        if (!tenant->tenantBonusList_.IsEmpty() && !shop) shop = tenant;
    }
    ASSERT_TRUE(shop) << "no building of the first village has a neighbour";
    const Ref<TenantData> neighbour = GameHarness::App().tenantData_[shop->tenantBonusList_[0][0]];
    const String name = Language::LT(neighbour->name_);
    const int words = 1 + static_cast<int>(std::count(name.begin(), name.end(), u' '));

    const Ref<SubForm> info = New<SubForm>(SubForm::TYPE_TENANT_INFO);
    info->tenant_ = shop;
    info->tenantData_ = GameHarness::App().tenantData_[shop->tenantDataId_];
    Open(info);
    play.Step(REST);
    play.PressKey(Key::RightArrow);
    play.Step(REST);
    ASSERT_EQ(info->page_, 1);

    // The first row's name runs from its icon to the bonus values, in the view's units; the row's touch area, which is
    // the row with a margin, has the row's middle.
    const GameView& view = GameView::GetInstance();
    const Ref<TouchComponent> row = view.GetComponent(GameView::ID_SLIST, GameView::VALUE_SELECT | 0);
    ASSERT_TRUE(row);
    const int middle = row->y + row->height / 2;
    const platform::Picture shot = play.Screenshot();
    const float scale = view.GetScaleRatio() / 100;
    const auto pixels = [&](int units) { return ToInt(static_cast<float>(units) * scale); };
    const int left = view.GetX() + pixels(GameHarness::InWindow(44, 0)[0]);
    const int right = view.GetX() + pixels(GameHarness::InWindow(118, 0)[0]);
    const int top = view.GetY() + pixels(middle - 6);
    const int bottom = view.GetY() + pixels(middle + 6);
    const auto inked = [&](int x) {
        for (int y = top; y < bottom; ++y) {
            const platform::Pixel p = shot.At(x, y);
            if (p.r + p.g + p.b < 240) return true;
        }
        return false;
    };
    // Gaps between words are a space wide; those between letters are narrower.
    const int spaceWidth = ToInt(2.5f * scale);
    int gaps = 0;
    int firstInk = -1;
    int blank = 0;
    for (int x = left; x < right; ++x) {
        if (!inked(x)) {
            ++blank;
            continue;
        }
        if (firstInk >= 0 && blank >= spaceWidth) ++gaps;
        if (firstInk < 0) firstInk = x;
        blank = 0;
    }
    ASSERT_GE(firstInk, 0) << "no name is written";
    EXPECT_EQ(gaps, words) << name.ToUtf8() << ": its number is not set apart";
}

// In the village's Info the names of the counts are written alike: "Quests" as large as "Events" beside it.
TEST_F(VillageWindows, TheVillagesCountsAreNamedInOneSize) {
    Open(New<SubForm>(SubForm::TYPE_INFO_TOWN));
    play.Step(20);
    const platform::Picture shot = play.Screenshot();
    const auto pixel = [&](int x, int y) { return GameHarness::PixelInWindow(shot, x, y); };
    // The width of a row's blue name, in the window's units.
    const auto nameWidth = [&](int row) {
        const int top = 95 + 20 * row - 2;
        int first = -1;
        int last = -1;
        for (int x = 20; x < 105; ++x) {
            for (int y = top; y < top + 16; ++y) {
                const platform::Pixel p = pixel(x, y);
                if (p.b > 180 && p.r < 120) {
                    if (first < 0) first = x;
                    last = x;
                }
            }
        }
        return first < 0 ? 0 : last - first + 1;
    };
    const int quests = nameWidth(3);
    const int events = nameWidth(4);
    ASSERT_GT(events, 10) << "no name is written";
    EXPECT_GE(quests * 10, events * 9) << "Quests is " << quests << " wide and Events " << events;
}

}  // namespace
