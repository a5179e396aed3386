// The player's larger acts, played through the menus with keys and taps only, and what each of them changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "framework/text/Language.h"
#include "framework/text/TextLayout.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/ItemData.h"
#include "game/data/MagicPotRecipe.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/data/RankUpTerm.h"
#include "game/data/TenantData.h"
#include "game/surface/GameView.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Quest.h"
#include "support/game/GameHarness.h"

namespace {

using platform::Key;

class VillageActsTest : public testing::Test {
protected:
    VillageActsTest() {
        play.StartNewGame();
        play.PlayTicks(5);
        play.DismissWindows();
    }

    // From the game screen through the main menu and its sub-menus, one entry each.
    void OpenMenus(std::initializer_list<int> entries) {
        play.PressRightSoftKey();
        play.AwaitWindow(SubForm::TYPE_MAIN_MENU);
        for (const int entry : entries) {
            const Ref<SubForm> menu = play.TopWindow();
            for (int presses = 0; menu->menus_[menu->select_] != entry; ++presses) {
                ASSERT_LT(presses, menu->menus_.Size()) << "no menu entry " << entry;
                play.PressKey(Key::DownArrow);
            }
            play.PressSelect();
            play.Step();
        }
    }

    // Reads through the talks that an act starts, until the window it opens is on top.
    Ref<SubForm> AwaitPastTalks(int type) {
        play.Await("window " + std::to_string(type) + " past the talks", [&] {
            play.DismissTalks();
            return GameHarness::IsOnTop(type);
        });
        return play.TopWindow();
    }

    void AwaitFrame(const Ref<SubForm>& window, int frame) {
        play.Await("frame " + std::to_string(frame), [&] { return window->frame_ >= frame; });
    }

    template <typename Record, typename Wanted>
    static Ref<Record> FindRecord(const Array<Ref<Record>>& table, const Wanted& wanted) {
        for (const Ref<Record>& record : table) {
            if (wanted(*record)) return record;
        }
        throw std::runtime_error("no such record");
    }

    // One-cell shops on free ground in the town, as though built and finished.
    static void BuildShops(int count) {
        const Ref<TenantData> shop = FindRecord(GameHarness::App().tenantData_, [](const TenantData& kind) {
            return kind.type_ == TenantData::TYPE_TENANT && kind.mapchipPattern_ == 0;
        });
        for (int y = 0; y < Map::MAPCHIP_HNUM && count > 0; ++y) {
            for (int x = 0; x < Map::MAPCHIP_WNUM && count > 0; ++x) {
                if (!Map::IsInTown(x, y) || Map::CellAt(x, y).state_ != Mapchip::STATE_PLAIN) continue;
                ASSERT_TRUE(TenantData::Build({x, y}, shop->id_, 0, true, false));
                --count;
            }
        }
        ASSERT_EQ(count, 0) << "no room left in the town";
    }

    int Runs(int event) const { return play.App().eventNum_[event]; }

    static std::vector<Ref<CharacterData>> KnownAdventurers() {
        std::vector<Ref<CharacterData>> known;
        for (const Ref<CharacterData>& adventurer : GameHarness::App().characterData_) {
            if (adventurer->state_ != 0) known.push_back(adventurer);
        }
        return known;
    }

    GameHarness play;
    UserData& village = GameHarness::Village();
};

TEST_F(VillageActsTest, APartyGathersForAFeeSetsOutAndComesBackWithTheQuestCleared) {
    play.PlayUntil([] { return !GameHarness::App().quests_.IsEmpty(); }, 30 * GameHarness::TICKS_PER_WEEK);
    play.DismissWindows();
    OpenMenus({SubForm::MENU_ADVENTURE, SubForm::MENU_QUEST});
    play.AwaitWindow(SubForm::TYPE_QUEST_SELECT);
    play.PressSelect();
    const Ref<SubForm> notice = play.AwaitWindow(SubForm::TYPE_QUEST_GATHER);
    const Ref<Quest> quest = notice->quest_;
    const int fee = quest->GetQuestData()->cost_;
    ASSERT_GT(fee, 0);

    play.Money() = fee - 1;
    play.PressSelect();
    EXPECT_EQ(Runs(AppData::EVENT_NONE_MONEY), 1);
    EXPECT_EQ(AwaitPastTalks(SubForm::TYPE_QUEST_GATHER), notice);
    EXPECT_EQ(play.Money(), fee - 1);

    const int64_t money = play.Money() = 100'000;
    play.PressSelect();
    EXPECT_EQ(play.Money(), money - fee);

    // Whoever answers the call is the party; nobody is left out below the least party.
    const Ref<SubForm> party = AwaitPastTalks(SubForm::TYPE_QUEST_GATHERLIST);
    const int members = village.joinQuestList_.Size();
    EXPECT_GE(members, std::min<int>(QuestData::JOIN_MIN, KnownAdventurers().size()));
    EXPECT_EQ(party->ary1.Size(), members + 1);

    // Up from the first row wraps round to the row that hires one more, for a fee of their own.
    play.PressKey(Key::UpArrow);
    play.PressSelect();
    const Ref<SubForm> hiring = play.AwaitWindow(SubForm::TYPE_QUEST_GATHERLIST_ADD);
    ASSERT_EQ(hiring->ary1.Size(), static_cast<int>(KnownAdventurers().size()) - members);
    const int recruit = hiring->ary1[0].As<int>();
    const int64_t hiringFee = play.App().characterData_[recruit]->questJoinCost_;
    play.PressSelect();
    AwaitPastTalks(SubForm::TYPE_QUEST_GATHERLIST);
    EXPECT_EQ(play.Money(), money - fee - hiringFee);
    EXPECT_EQ(village.joinQuestList_.Size(), members + 1);
    EXPECT_EQ(party->ary1.Size(), members + 2);
    EXPECT_EQ(party->select_, members + 1);

    // With everybody in the party, there is nobody left to ask.
    play.PressSelect();
    EXPECT_EQ(Runs(AppData::EVENT_QUEST_JOIN_NOT), 1);
    AwaitPastTalks(SubForm::TYPE_QUEST_GATHERLIST);
    EXPECT_EQ(village.joinQuestList_.Size(), members + 1);
    EXPECT_EQ(play.Money(), money - fee - hiringFee);

    // The list has no back key: its right key starts the quest. Thinking again leads back to it, and keeps no fee.
    EXPECT_NE(party->rightSoftLabel_, AppData::softLabels_[AppData::SOFT_MODORU]);
    play.PressRightSoftKey();
    play.AwaitWindow(SubForm::TYPE_QUEST_START);
    play.PressKey(Key::RightArrow);
    play.PressSelect();
    EXPECT_EQ(play.AwaitWindow(SubForm::TYPE_QUEST_GATHERLIST), party);
    EXPECT_EQ(play.Money(), money - fee - hiringFee);
    play.PressRightSoftKey();
    play.AwaitWindow(SubForm::TYPE_QUEST_START);
    play.PressSelect();
    play.Await("the departure", [&] { return village.selectQuest_ == quest; });
    EXPECT_FALSE(play.TopWindow());
    EXPECT_EQ(play.Money(), money - fee - hiringFee);
    for (const int id : village.joinQuestList_) {
        EXPECT_TRUE(play.App().characterData_[id]->flag_ & CharacterData::FLAG_JOINQUEST);
    }

    const int cleared = village.questNum_;
    std::set<int> seen;
    play.onWindow = [&](SubForm& window) {
        seen.insert(window.type_);
        return false;
    };
    play.PlayUntil([&] { return !village.selectQuest_; }, 2 * 48 * GameHarness::TICKS_PER_WEEK);
    play.DismissWindows();
    EXPECT_TRUE(seen.contains(SubForm::TYPE_QUEST_FINISH));
    EXPECT_TRUE(seen.contains(quest->GetQuestData()->type_ == QuestData::TYPE_DUNGEON
                                  ? SubForm::TYPE_QUEST_FINISH_DUNGEON
                                  : SubForm::TYPE_QUEST_FINISH_MONSTER));
    EXPECT_EQ(village.questNum_, cleared + 1);
    EXPECT_FALSE(play.App().quests_.Contains(quest));
}

// A boss that nobody has fought gives its quest no count of bouts, and the name stands in a sentence like any other.
TEST_F(VillageActsTest, AQuestUnderWayIsNamedWithoutAStraySpace) {
    const Ref<QuestData> boss = FindRecord(
        play.App().questData_, [](const QuestData& quest) { return quest.Check(QuestData::FLAG_QUEST_BOSS); });
    ASSERT_EQ(play.App().monsterData_[boss->monster_bossData_]->dieCnt_total_, 0);
    village.OnEventFlg(UserData::EVENTFLG_QUEST);  // as once the first quest has been offered
    village.selectQuest_ = Quest::GenerateQuest(boss, {0, 0});
    OpenMenus({SubForm::MENU_ADVENTURE, SubForm::MENU_QUEST});
    play.Await("the talk", [] { return GameHarness::IsOnTop(SubForm::TYPE_TALK); });
    // As the player reads it: without the colour tags.
    String read;
    bool inTag = false;
    for (const char16_t unit : play.TopWindow()->textAry_[0].View()) {
        if (unit == u'<' || unit == u'>') inTag = unit == u'<';
        else if (!inTag) read += std::u16string_view(&unit, 1);
    }
    EXPECT_TRUE(read.Contains(Concat(boss->name_.Replace(u"\u00a0", u""), u". One quest"))) << read.ToUtf8();
    for (const char16_t* stray : {u" .", u"\u00a0.", u"  ", u"\u00a0 "})
        EXPECT_FALSE(read.Contains(stray)) << read.ToUtf8();
}

TEST_F(VillageActsTest, AVillageEventCostsItsTownPointsAndPleasesEveryAdventurer) {
    OpenMenus({SubForm::MENU_ACTION, SubForm::MENU_ASEVENT});
    const Ref<SubForm> list = AwaitPastTalks(SubForm::TYPE_AS_EVENT_SELECT);
    const Ref<AsEventData> event = list->ary1[list->select_].As<AsEventData>();
    ASSERT_EQ(event->efType_, AsEventData::EFTYPE_NICONICO);
    const int seasonLeft = village.asEventNumSeason_;

    village.townPoint_ = event->price_ - 1;
    play.PressSelect();
    EXPECT_EQ(Runs(AppData::EVENT_NONE_TOWNPOINT), 1);
    EXPECT_EQ(AwaitPastTalks(SubForm::TYPE_AS_EVENT_SELECT), list);
    EXPECT_EQ(village.townPoint_, event->price_ - 1);

    std::vector<int> satisfaction;
    for (const Ref<CharacterData>& adventurer : KnownAdventurers()) satisfaction.push_back(adventurer->niconicoValue_);
    village.townPoint_ = event->price_;
    play.PressSelect();
    play.AwaitWindow(SubForm::TYPE_AS_EVENT_INFO);
    play.PressSelect();
    const Ref<SubForm> holding = play.AwaitWindow(SubForm::TYPE_AS_EVENT_ANIME);
    EXPECT_EQ(village.townPoint_, 0);
    EXPECT_EQ(village.asEventNum_, 1);
    EXPECT_EQ(event->actNum_, 1);

    // The season's count goes down only once the holding has been watched to its end.
    play.PressSelect();
    EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_AS_EVENT_ANIME));
    EXPECT_EQ(village.asEventNumSeason_, seasonLeft);
    AwaitFrame(holding, SubForm::ASEVENT_ANIME_TIME[3]);
    play.TapArea(GameView::ID_DLGCMD, 0);
    EXPECT_EQ(village.asEventNumSeason_, seasonLeft - 1);
    const Ref<SubForm> gains = play.AwaitWindow(SubForm::TYPE_AS_EVENT_AFTER);
    EXPECT_EQ(gains->ary1.Size(), static_cast<int>(satisfaction.size()));
    for (size_t i = 0; i < satisfaction.size(); ++i) {
        EXPECT_GT(KnownAdventurers()[i]->niconicoValue_, satisfaction[i]) << i;
    }

    // Back on the list, the event is not offered again this season.
    play.PressSelect();
    play.AwaitWindow(SubForm::TYPE_AS_EVENT_SELECT);
    for (const WindowItem& row : list->ary1) EXPECT_NE(row.As<AsEventData>(), event);

    village.townPoint_ = 999;
    village.asEventNumSeason_ = 0;
    play.PressSelect();
    EXPECT_EQ(Runs(AppData::EVENT_ASEVENT_SEASONEND), 1);
    EXPECT_EQ(AwaitPastTalks(SubForm::TYPE_AS_EVENT_SELECT), list);
    EXPECT_EQ(village.townPoint_, 999);
}

TEST_F(VillageActsTest, TheMagicPotTakesAnItemLearnsARecipeAndMakesItWithItsElements) {
    using Pot = UserData;
    const Ref<ItemData> drop =
        FindRecord(play.App().itemData_, [](const ItemData& item) { return item.mpotValue_[0] > 0; });
    drop->haveNum_ = 1;
    village.OnEventFlg(UserData::EVENTFLG_MPOT);
    auto& pot = village.mpotParam_;
    const auto before = pot;

    OpenMenus({SubForm::MENU_DEVELOP});
    const Ref<SubForm> top = AwaitPastTalks(SubForm::TYPE_DEVELMP_TOP);
    pot[Pot::MPOTP_MATERIAL] = Pot::MPOTP_CAPACITY[pot[Pot::MPOTP_POTLV]];
    play.PressSelect();
    EXPECT_EQ(Runs(AppData::EVENT_MPOT_MATERIALOVER), 1);
    EXPECT_EQ(AwaitPastTalks(SubForm::TYPE_DEVELMP_TOP), top);
    pot[Pot::MPOTP_MATERIAL] = 0;

    play.PressSelect();
    const Ref<SubForm> items = play.AwaitWindow(SubForm::TYPE_DEVELMP_ITEMSELECT);
    for (int presses = 0; items->ary1[items->select_].As<ItemData>() != drop; ++presses) {
        ASSERT_LT(presses, items->ary1.Size());
        play.PressKey(Key::DownArrow);
    }
    const int held = items->ary1.Size();
    play.PressSelect();
    const Ref<SubForm> splash = play.AwaitWindow(SubForm::TYPE_DEVELMP_ANIME1);
    EXPECT_EQ(drop->haveNum_, 0);
    EXPECT_EQ(items->ary1.Size(), held - 1);
    EXPECT_EQ(pot[Pot::MPOTP_MATERIAL], 1);
    for (int element = 0; element < Pot::MPOTP_ELEMENTNUM; ++element) {
        EXPECT_EQ(pot[Pot::MPOTP_M1 + element], before[Pot::MPOTP_M1 + element] + drop->mpotValue_[element]);
    }
    AwaitFrame(splash, SubForm::MPOT_ANIME_TIME1[3]);
    play.PressSelect();
    play.DismissWindows();

    // A week later the pot has digested the item, and its knowledge reveals the first recipe.
    const Ref<MagicPotRecipe> recipe = play.App().magicPotRecipe_[0];
    ASSERT_EQ(recipe->objType_, MagicPotRecipe::TYPE_ITEM);
    EXPECT_EQ(recipe->state_, BaseData::STATE_UNFINDED);
    play.PlayWeeks(1);
    OpenMenus({SubForm::MENU_DEVELOP});
    const Ref<SubForm> report = play.AwaitWindow(SubForm::TYPE_DEVELMP_OPEN_PARAM);
    EXPECT_EQ(pot[Pot::MPOTP_MATERIAL], 0);
    EXPECT_EQ(pot[Pot::MPOTP_KNOWLEDGE], before[Pot::MPOTP_KNOWLEDGE] + 1);
    AwaitFrame(report, SubForm::CHARAPUTUP_ANIME_TIME_OPEN[4]);
    play.PressSelect();
    const Ref<SubForm> notice = play.AwaitWindow(SubForm::TYPE_DEVELMP_GETRECIPE);
    EXPECT_EQ(notice->magicPotRecipe_, recipe);
    AwaitFrame(notice, 7);
    play.PressSelect();
    EXPECT_EQ(recipe->state_, BaseData::STATE_FINDED);

    // The recipe's button is on the right; the first recipe is on the first row.
    AwaitPastTalks(SubForm::TYPE_DEVELMP_TOP);
    play.PressKey(Key::RightArrow);
    play.PressSelect();
    play.AwaitWindow(SubForm::TYPE_DEVELMP_RECIPESELECT);
    const Ref<ItemData> product = play.App().itemData_[recipe->objDataId_];
    const int made = product->haveNum_;
    for (int element = 0; element < Pot::MPOTP_ELEMENTNUM; ++element) {
        pot[Pot::MPOTP_M1 + element] = recipe->mpotParam_[element];
    }
    pot[Pot::MPOTP_M1] = recipe->mpotParam_[0] - 1;
    const auto scarce = pot;
    play.PressSelect();
    AwaitFrame(play.AwaitWindow(SubForm::TYPE_DEVELMP_CREATE), 7);
    play.PressSelect();
    play.AwaitWindow(SubForm::TYPE_DEVELMP_RECIPESELECT);
    EXPECT_EQ(product->haveNum_, made);
    EXPECT_EQ(pot, scarce);

    pot[Pot::MPOTP_M1] = recipe->mpotParam_[0] + 5;
    play.PressSelect();
    AwaitFrame(play.AwaitWindow(SubForm::TYPE_DEVELMP_CREATE), 7);
    play.PressSelect();
    EXPECT_EQ(Runs(AppData::EVENT_MPOT_CREATE), 1);
    EXPECT_EQ(product->haveNum_, made + 1);
    EXPECT_EQ(pot[Pot::MPOTP_M1], 5);
    for (int element = 1; element < Pot::MPOTP_ELEMENTNUM; ++element) EXPECT_EQ(pot[Pot::MPOTP_M1 + element], 0);
}

// Whether a column of a window's layout, between two rows, holds a pixel that `wanted` takes on a screenshot.
bool ColumnHas(const platform::Picture& shot, int x, int top, int bottom,
               const std::function<bool(platform::Pixel)>& wanted) {
    const GameView& view = GameView::GetInstance();
    const float scale = view.GetScaleRatio() / 100;
    for (int y = top; y < bottom; ++y) {
        const Int2 at = GameHarness::InWindow(x, y);
        if (wanted(shot.At(view.GetX() + ToInt((static_cast<float>(at[0]) + 0.5f) * scale),
                           view.GetY() + ToInt((static_cast<float>(at[1]) + 0.5f) * scale)))) {
            return true;
        }
    }
    return false;
}

bool IsInk(platform::Pixel p) {
    return p.r < 200 || p.g < 200 || p.b < 200;
}
// In a rectangle of a window's layout on a screenshot, the last column that holds a pixel of the element names' blue,
// and the first one after the name's start that holds a pixel of the plain digits' brown, in layout units. The icons
// before the names have brown outlines of their own.
struct RowInk {
    int lastName = -1;
    int firstDigit = 1 << 30;
};

RowInk InkOfRow(const platform::Picture& shot, int left, int right, int top, int bottom) {
    const auto pixel = [&](int x, int y) { return GameHarness::PixelInWindow(shot, x, y); };
    const auto isName = [](platform::Pixel p) { return p.b > 200 && p.r < 60 && p.g > 60 && p.g < 140; };
    const auto isDigit = [](platform::Pixel p) { return p.r > 50 && p.r < 100 && p.g < 60 && p.b < 50; };
    int firstName = right;
    RowInk ink;
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (!isName(pixel(x, y))) continue;
            firstName = std::min(firstName, x);
            ink.lastName = x;
        }
    }
    for (int x = firstName + 1; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (isDigit(pixel(x, y))) ink.firstDigit = std::min(ink.firstDigit, x);
        }
    }
    return ink;
}

TEST_F(VillageActsTest, TheMagicPotsEnglishElementNamesLeaveRoomForThreeDigits) {
    using Pot = UserData;
    const Ref<ItemData> drop =
        FindRecord(play.App().itemData_, [](const ItemData& item) { return item.mpotValue_[0] > 0; });
    drop->haveNum_ = 1;
    village.OnEventFlg(UserData::EVENTFLG_MPOT);
    for (int element = 0; element < Pot::MPOTP_ELEMENTNUM; ++element) village.mpotParam_[Pot::MPOTP_M1 + element] = 950;
    const auto expectRoom = [](const platform::Picture& shot, int left, int right, int top, int bottom) {
        const RowInk ink = InkOfRow(shot, left, right, top, bottom);
        ASSERT_GE(ink.lastName, 0) << "no name";
        ASSERT_LT(ink.firstDigit, right) << "no value";
        EXPECT_GE(ink.firstDigit - ink.lastName, 3) << "the name runs into its value";
    };

    // The throw shows the four elements in two columns of two rows.
    OpenMenus({SubForm::MENU_DEVELOP});
    AwaitPastTalks(SubForm::TYPE_DEVELMP_TOP);
    play.PressSelect();
    const Ref<SubForm> items = play.AwaitWindow(SubForm::TYPE_DEVELMP_ITEMSELECT);
    for (int presses = 0; items->ary1[items->select_].As<ItemData>() != drop; ++presses) {
        ASSERT_LT(presses, items->ary1.Size());
        play.PressKey(Key::DownArrow);
    }
    play.PressSelect();
    const Ref<SubForm> splash = play.AwaitWindow(SubForm::TYPE_DEVELMP_ANIME1);
    AwaitFrame(splash, SubForm::MPOT_ANIME_TIME1[3]);
    const platform::Picture thrown = play.Screenshot();
    for (int element = 0; element < Pot::MPOTP_ELEMENTNUM; ++element) {
        SCOPED_TRACE("thrown, element " + std::to_string(element));
        const int x = 103 * (element / 2);
        const int y = 165 + 23 * (element % 2);
        expectRoom(thrown, x + 17, x + 100, y - 3, y + 13);
    }
    play.PressSelect();
    play.DismissWindows();

    // The next report lists them in one column.
    play.PlayWeeks(1);
    OpenMenus({SubForm::MENU_DEVELOP});
    const Ref<SubForm> report = play.AwaitWindow(SubForm::TYPE_DEVELMP_OPEN_PARAM);
    AwaitFrame(report, SubForm::CHARAPUTUP_ANIME_TIME_OPEN[4]);
    const platform::Picture reported = play.Screenshot();
    for (int element = 0; element < Pot::MPOTP_ELEMENTNUM; ++element) {
        SCOPED_TRACE("reported, element " + std::to_string(element));
        const int y = 98 + 18 * element;
        expectRoom(reported, 117, 215, y - 5, y + 11);
    }
    play.DismissWindows();

    // A new recipe's notice gives its costs in two columns of two rows: each element with the dearest recipe of it.
    for (int element = 0; element < Pot::MPOTP_ELEMENTNUM; ++element) {
        SCOPED_TRACE("notice, element " + std::to_string(element));
        Ref<MagicPotRecipe> dearest = play.App().magicPotRecipe_[0];
        for (const Ref<MagicPotRecipe>& recipe : play.App().magicPotRecipe_) {
            if (recipe->mpotParam_[element] > dearest->mpotParam_[element]) dearest = recipe;
        }
        ASSERT_GE(dearest->mpotParam_[element], 100);
        const Ref<SubForm> notice = New<SubForm>(SubForm::TYPE_DEVELMP_GETRECIPE);
        notice->magicPotRecipe_ = dearest;
        play.Open(notice);
        const int x = 97 * (element % 2);
        const int y = 137 + 18 * (element / 2);
        const platform::Picture shot = play.Screenshot();
        expectRoom(shot, x + 51, x + 104, y - 3, y + 13);
        // As wide as a blank at least, counted to the name's last faint pixel.
        int blank = 0;
        for (int column = InkOfRow(shot, x + 51, x + 104, y - 3, y + 13).firstDigit - 1;
             column > x + 51 && !ColumnHas(shot, column, y - 3, y + 13, IsInk); --column) {
            ++blank;
        }
        EXPECT_GE(blank, 3) << "the name crowds its cost";
        play.DismissWindows();
    }
}

bool IsDark(platform::Pixel p) {
    return p.r < 160 && p.g < 130 && p.b < 110;
}

// The blank columns, in layout units, between the last column of a rise's yellow digits (with their dark outline) and
// the first column of dark ink after them: its word. -1 when a row has no digits or no word after them.
int GapAfterDigits(const platform::Picture& shot, int left, int right, int top, int bottom) {
    const auto isDigitFill = [](platform::Pixel p) { return p.r > 200 && p.g > 180 && p.b < 190; };
    int x = right - 1;
    while (x >= left && !ColumnHas(shot, x, top, bottom, isDigitFill)) --x;
    if (x < left) return -1;
    for (++x; x < right && ColumnHas(shot, x, top, bottom, IsDark);) ++x;  // the outline
    const int blankFrom = x;
    while (x < right && !ColumnHas(shot, x, top, bottom, IsDark)) ++x;
    return x < right ? x - blankFrom : -1;
}

TEST_F(VillageActsTest, ThePopularityAnEventWinsStandsApartFromItsWordInEnglish) {
    OpenMenus({SubForm::MENU_ACTION, SubForm::MENU_ASEVENT});
    const Ref<SubForm> list = AwaitPastTalks(SubForm::TYPE_AS_EVENT_SELECT);
    for (int presses = 0; list->ary1[list->select_].As<AsEventData>()->efType_ != AsEventData::EFTYPE_REPUTAION;
         ++presses) {
        ASSERT_LT(presses, list->ary1.Size()) << "no event that raises the popularity";
        play.PressKey(Key::DownArrow);
    }
    const Ref<AsEventData> event = list->ary1[list->select_].As<AsEventData>();
    village.townPoint_ = event->price_;
    const int popularity = village.townPopuarPoint_;
    play.PressSelect();
    play.AwaitWindow(SubForm::TYPE_AS_EVENT_INFO);
    play.PressSelect();
    const Ref<SubForm> holding = play.AwaitWindow(SubForm::TYPE_AS_EVENT_ANIME);
    AwaitFrame(holding, SubForm::ASEVENT_ANIME_TIME[2]);

    // "Popularity: / 20 more!": the rise's line, with the digits first.
    EXPECT_GE(GapAfterDigits(play.Screenshot(), 40, 200, 184, 202), 3) << "the number runs into its word";
    AwaitFrame(holding, SubForm::ASEVENT_ANIME_TIME[3]);
    play.TapArea(GameView::ID_DLGCMD, 0);
    play.DismissWindows();
    play.PlayUntil([&] { return village.townPopuarPoint_ > popularity; }, GameHarness::TICKS_PER_WEEK);
    EXPECT_EQ(village.townPopuarPoint_, popularity + event->efValue_);
}

// The blank columns, in layout units, between the words of a line and the icon after them: back from the first column
// that holds a bright colour, past the icon's outline. -1 when a row has no icon or no words before it.
int GapBeforeIcon(const platform::Picture& shot, int left, int right, int top, int bottom) {
    const auto isBright = [](platform::Pixel p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 100; };
    int x = left;
    while (x < right && !ColumnHas(shot, x, top, bottom, isBright)) ++x;
    if (x == right) return -1;
    while (x >= left && ColumnHas(shot, x, top, bottom, IsInk)) --x;  // the icon's outline
    const int blankTo = x;
    while (x >= left && !ColumnHas(shot, x, top, bottom, IsInk)) --x;
    return x >= left ? blankTo - x : -1;
}

TEST_F(VillageActsTest, AnAbilityEventsEnglishWordsLeaveRoomForTheAbilitysIcon) {
    OpenMenus({SubForm::MENU_ACTION, SubForm::MENU_ASEVENT});
    const Ref<SubForm> list = AwaitPastTalks(SubForm::TYPE_AS_EVENT_SELECT);
    for (int presses = 0; list->ary1[list->select_].As<AsEventData>()->efType_ != AsEventData::EFTYPE_PARAM;
         ++presses) {
        ASSERT_LT(presses, list->ary1.Size()) << "no event that raises an ability";
        play.PressKey(Key::DownArrow);
    }
    // "Everyone's [icon] Life goes up", between the two faces at the ends of the line.
    EXPECT_GE(GapBeforeIcon(play.Screenshot(), 40, 195, 196, 212), 3) << "the list's line";

    village.townPoint_ = list->ary1[list->select_].As<AsEventData>()->price_;
    play.PressSelect();
    play.AwaitWindow(SubForm::TYPE_AS_EVENT_INFO);
    play.PressSelect();
    const Ref<SubForm> holding = play.AwaitWindow(SubForm::TYPE_AS_EVENT_ANIME);
    AwaitFrame(holding, SubForm::ASEVENT_ANIME_TIME[2]);
    // "Everyone's [icon] Life / has gone up!"
    EXPECT_GE(GapBeforeIcon(play.Screenshot(), 20, 220, 161, 177), 3) << "the result";
}

TEST_F(VillageActsTest, TheVillageRanksUpOnlyWithEveryTermMet) {
    const RankUpTerm& terms = *play.App().rankUpTerm_[0];
    ASSERT_EQ(std::vector<int>(terms.terms_.begin(), terms.terms_.end()),
              (std::vector<int>{RankUpTerm::TERMTYPE_TOWNPOPULAR, RankUpTerm::TERMTYPE_TENANTNUM,
                                RankUpTerm::TERMTYPE_QUESTCLEAR, RankUpTerm::TERMTYPE_MONTHSELL}));
    village.OnEventFlg(UserData::EVENTFLG_RANKUP);
    village.townPopuarPoint_ = terms.termValues_[0];
    village.questNum_ = terms.termValues_[2];
    village.monthSellTop = terms.termValues_[3];
    RankUpTerm::ChRankUpTerm(0);
    BuildShops(terms.termValues_[1] - RankUpTerm::rankUpTerm_value[1] - 1);

    OpenMenus({SubForm::MENU_ACTION, SubForm::MENU_RANKUP_TOWN});
    play.AwaitWindow(SubForm::TYPE_AS_RANKUP_TOWN);
    play.PressSelect();
    EXPECT_EQ(Runs(AppData::EVENT_RANKUP_YET_REST1), 1);
    AwaitPastTalks(SubForm::TYPE_AS_RANKUP_TOWN);
    EXPECT_EQ(village.nowRank_, 0);
    play.PressRightSoftKey();

    BuildShops(1);
    const Ref<AsEventData> newEvent =
        FindRecord(play.App().asEventData_, [](const AsEventData& event) { return event.townRank_ == 1; });
    EXPECT_EQ(newEvent->state_, BaseData::STATE_UNFINDED);
    OpenMenus({SubForm::MENU_ACTION, SubForm::MENU_RANKUP_TOWN});
    play.AwaitWindow(SubForm::TYPE_AS_RANKUP_TOWN);
    play.PressSelect();
    EXPECT_EQ(village.nowRank_, 1);
    EXPECT_EQ(Runs(AppData::EVENT_RANKUP_ACHIEVE_ONESELF), 1);
    EXPECT_EQ(newEvent->state_, BaseData::STATE_FINDED);
    EXPECT_TRUE(newEvent->new_);

    const Ref<SubForm> celebration = AwaitPastTalks(SubForm::TYPE_AS_RANKUP_TOWN_ANIME);
    play.Await("the cheering crowd", [&] { return celebration->page_ == 2 && celebration->frame_ >= 140; });
    play.TapArea(GameView::ID_DLGCMD, 0);
    play.DismissWindows();
    EXPECT_FALSE(celebration->IsAlive());
    EXPECT_EQ(village.nowRank_, 1);
    EXPECT_FALSE(RankUpTerm::ChRankUpTerm(village.nowRank_));
}

// Reads on through what opens, as the player does, for as many frames; gives the talks' text without its tags.
String ReadOn(GameHarness& play, int frames) {
    String read;
    for (int frame = 0; frame < frames; ++frame) {
        if (GameHarness::IsOnTop(SubForm::TYPE_TALK)) {
            const String page = Language::TranslateText(play.TopWindow()->textLay_->GetText());
            bool inTag = false;
            for (const char16_t unit : page.View()) {
                if (unit == u'<' || unit == u'>') inTag = unit == u'<';
                else if (!inTag) read += std::u16string_view(&unit, 1);
            }
            read += u" ";
        }
        if (GameHarness::TopWindow()) play.PressSelect();
        else play.Step();
    }
    return read;
}

// The fifth star is the last. The minister who hands it over says where to ask what is left, and there, where the
// terms of the next star stood, he names it: the last boss, the largest plans with the catalogue's two entries that
// make room for them, and the medals of the best jobs.
TEST_F(VillageActsTest, AtTheLastStarTheMinisterSaysWhatIsLeftToReach) {
    village.nowRank_ = RankUpTerm::RANK_MAX - 1;
    village.OnEventFlg(UserData::EVENTFLG_RANKUP);
    UserData::rankup_ok = 1;  // every term met
    OpenMenus({SubForm::MENU_ACTION, SubForm::MENU_RANKUP_TOWN});
    play.AwaitWindow(SubForm::TYPE_AS_RANKUP_TOWN);
    play.PressSelect();
    const String handedOver = ReadOn(play, 600);
    UserData::rankup_ok = 0;
    ASSERT_EQ(village.nowRank_, RankUpTerm::RANK_MAX);
    const String where = Language::TranslateText(u"街のﾗﾝｸｱｯﾌﾟ");
    EXPECT_TRUE(handedOver.Contains(where)) << where.ToUtf8() << " in " << handedOver.ToUtf8();

    OpenMenus({SubForm::MENU_ACTION, SubForm::MENU_RANKUP_TOWN});
    play.Await("the minister", [] { return GameHarness::IsOnTop(SubForm::TYPE_TALK); });
    const String left = ReadOn(play, 40);
    ASSERT_FALSE(QuestData::BOSS_QUESTS.IsEmpty());
    const Ref<QuestData> lastBoss = QuestData::BOSS_QUESTS.ElementAt(QuestData::BOSS_QUESTS.Size() - 1);
    for (const String& named : {lastBoss->name_.Replace(u"\u00a0", u""), Language::TranslateText(u"撤去"),
                                Language::TranslateText(u"配置替え"), String(u"four cells"), String(u"medals")}) {
        EXPECT_TRUE(left.Contains(named)) << named.ToUtf8() << " in " << left.ToUtf8();
    }
    EXPECT_FALSE(GameHarness::TopWindow());
    EXPECT_EQ(village.nowRank_, RankUpTerm::RANK_MAX);
    EXPECT_EQ(Runs(AppData::EVENT_RANKUP_MAX), 1);
}

// A star that asks for a building whose plans the village already holds: the secretary's hint of that term sends
// the player to Build, where the building waits, and not only to the shop of plans.
TEST_F(VillageActsTest, TheTermOfABuildingWhosePlansAreHeldSaysItWaitsUnderBuild) {
    village.nowRank_ = 1;
    village.OnEventFlg(UserData::EVENTFLG_RANKUP);
    const RankUpTerm& terms = *play.App().rankUpTerm_[village.nowRank_];
    const auto asked = std::ranges::find(terms.terms_, RankUpTerm::TERMTYPE_TENANT);
    ASSERT_NE(asked, terms.terms_.end());
    const int term = static_cast<int>(asked - terms.terms_.begin());
    const Ref<TenantData> building =
        FindRecord(play.App().tenantData_, [&](const TenantData& kind) { return kind.id_ == terms.termValues_[term]; });
    building->state_ = TenantData::STATE_HAVE;

    OpenMenus({SubForm::MENU_ACTION, SubForm::MENU_RANKUP_TOWN});
    const Ref<SubForm> stars = play.AwaitWindow(SubForm::TYPE_AS_RANKUP_TOWN);
    play.Step(30);  // the player reads the terms
    play.TapArea(GameView::ID_SLIST, GameView::VALUE_SELECT | (term + 1));
    play.Await("the secretary", [] { return GameHarness::IsOnTop(SubForm::TYPE_TALK); });
    String hint;
    while (GameHarness::IsOnTop(SubForm::TYPE_TALK)) {
        const Ref<SubForm> talk = play.TopWindow();
        play.Step(30);
        hint = Concat(hint, TextLayout::RemoveColorTag(Language::TranslateText(talk->textLay_->GetText())), u" ");
        play.PressSelect();
        play.Step(10);
    }
    const String build = Language::TranslateText(u"建設");
    EXPECT_TRUE(hint.Contains(build)) << build.ToUtf8() << " in " << hint.ToUtf8();
    EXPECT_TRUE(stars->IsAlive());
    EXPECT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_AS_RANKUP_TOWN));
}

}  // namespace
