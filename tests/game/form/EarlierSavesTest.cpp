// Saves that an earlier build wrote, before our tables grew.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/io/RecordStore.h"
#include "framework/util/Property.h"
#include "game/data/AsEventData.h"
#include "game/data/CharacterData.h"
#include "game/data/PopularBonus.h"
#include "game/data/TenantData.h"
#include "game/form/sub/SubForm.h"
#include "game/village/RecordSearch.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/Tenant.h"
#include "support/TempDir.h"
#include "support/game/GameHarness.h"
#include "support/game/OlderSaves.h"
#include "support/game/SaveSummary.h"

namespace {

TEST(EarlierSaves, ASaveFromBeforeEveryTableGrewLoadsAndPlaysAMonth) {
    const TempDir data;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        play.PlayWeeks(2);
        AppData& game = play.App();
        game.SaveGame(true);
        Property older = *game.save_;
        older.bins = older.bins.Clone();
        older.pros = {New<Property>(*older.pros[AppData::SAVEP_EVENT_NUM])};
        DropLastRows(game, older);
        RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_AUTO1, older.ToByteArray());
        play.Quit();
    });

    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        Property stored(AppData::defSaveP_, AppData::defSaveI_, AppData::defSaveL_, AppData::defSaveS_,
                        AppData::defSaveB_);
        stored.Load(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_AUTO1));
        ASSERT_EQ(stored.bins[AppData::SAVEB_JOB].Length(), 3 * (play.App().jobData_.Length() - 1));

        play.ContinueGame(0, true);
        ASSERT_TRUE(play.Screen().IsAlive()) << play.Screens();
        EXPECT_TRUE(play.dialogs.messages.empty());
        play.PlayWeeks(4);
        EXPECT_FALSE(play.game.HasFailed());
        EXPECT_TRUE(play.Screen().IsAlive()) << play.Screens();
        play.Quit();
    });
}

// The town's rectangles have grown since some saves were written. A village saved within smaller walls comes back
// within today's: the old fence and gate are gone from the ground that is now inside, the gate and fence stand on the
// new edge, and everything that stood is still there.
TEST(EarlierSaves, AVillageSavedWithinSmallerWallsLoadsWithinTodays) {
    const TempDir data;
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.StartNewGame();
        play.PlayWeeks(1);
        play.DismissWindows();
        const Map::Rect today = Map::TOWN_ADDRESS[1];
        // The middle town of an earlier build: a column narrower on each side and a row lower.
        Map::TOWN_ADDRESS[1] = {{today[0][0] + 2, today[0][1] - 1}, {today[1][0] - 2, today[1][1]}};
        Map::SetTownExtend(1);
        // A shop built after the gate moved, which comes after it in the save, with a mark on its record.
        const Ref<Tenant> first = *std::ranges::find_if(play.Village().tenantList_.List(), [](const Ref<Tenant>& t) {
            return t->GetTenantData()->type_ == TenantData::TYPE_TENANT;
        });
        TenantData::Build(GameHarness::FreeLot(), first->tenantDataId_, 0, true, false);
        play.Village().tenantList_.LastElement()->tenantUId_ = 4242;
        play.App().SaveGame(true);
        play.Quit();
    });

    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.ContinueGame(0, true);
        ASSERT_TRUE(play.Screen().IsAlive()) << play.Screens();
        ASSERT_EQ(UserData::townAddressIndex, 1);
        const Map::Rect& today = Map::TownRect();
        EXPECT_TRUE(std::ranges::any_of(play.Village().tenantList_.List(),
                                        [](const Ref<Tenant>& t) { return t->tenantUId_ == 4242; }));
        EXPECT_TRUE(play.dialogs.messages.empty());
        const int left = today[0][0], top = today[0][1], right = today[1][0];
        const int gate = Map::doorPosList.FirstElement()[0];
        // Inside today's edge: neither the old fence and gate nor the woods that stood outside them.
        for (int y = today[1][1] + 1; y < top; ++y) {
            for (int x = left + 1; x < right; ++x) {
                const int kind = Map::CellAt({x, y}).state_;
                EXPECT_NE(kind, Mapchip::STATE_FENCE) << x << "," << y;
                EXPECT_NE(kind, Mapchip::STATE_ENTRANCE2) << x << "," << y;
                EXPECT_NE(kind, Mapchip::STATE_BACKOBJ) << x << "," << y;
            }
        }
        EXPECT_EQ(Map::CellAt({gate, top}).state_, Mapchip::STATE_ENTRANCE2);
        EXPECT_EQ(Map::CellAt({gate + 1, top}).state_, Mapchip::STATE_ENTRANCE2);
        EXPECT_EQ(Map::CellAt({gate + 3, top}).state_, Mapchip::STATE_FENCE);
        play.PlayWeeks(2);
        EXPECT_FALSE(play.game.HasFailed());
        play.Quit();
    });
}

bool IsScenery(const Tenant& tenant) {
    const TenantData& kind = *tenant.GetTenantData();
    return kind.Check(TenantData::FLAG_OUTTOWN) && kind.type_ != TenantData::TYPE_ENTRANCE2 &&
           kind.type_ != TenantData::TYPE_DUNGEON;
}

std::vector<Ref<Tenant>> ListedOf(int type) {
    std::vector<Ref<Tenant>> found;
    for (const Ref<Tenant>& tenant : UserData::GetInstance().tenantList_) {
        if (tenant->GetTenantData()->type_ == type) found.push_back(tenant);
    }
    return found;
}

std::multiset<std::string> SceneryPlaces() {
    std::multiset<std::string> places;
    for (const Ref<Tenant>& tenant : UserData::GetInstance().tenantList_) {
        if (IsScenery(*tenant)) {
            places.insert(std::to_string(tenant->tenantDataId_) + "@" + std::to_string(tenant->baseAddress_[0]) + "," +
                          std::to_string(tenant->baseAddress_[1]));
        }
    }
    return places;
}

bool IsOnWall(Int2 cell) {
    return Map::IsInTownFence(cell) && !Map::IsInTown(cell);
}

// Only the gate and the way in stand on today's wall, the gate is listed, and no other gate stands anywhere.
void ExpectWholeOnTodaysWall() {
    const Map::Rect& town = Map::TownRect();
    const int gate = Map::doorPosList.FirstElement()[0], top = town[0][1];
    const std::vector<Ref<Tenant>> wings = ListedOf(TenantData::TYPE_ENTRANCE2);
    ASSERT_EQ(wings.size(), 2u);
    std::set<std::pair<int, int>> places;
    for (const Ref<Tenant>& wing : wings) places.emplace(wing->baseAddress_[0], wing->baseAddress_[1]);
    EXPECT_EQ(places, (std::set<std::pair<int, int>>{{gate, top}, {gate + 1, top}}));
    for (int y = 0; y < Map::MAPCHIP_HNUM; ++y) {
        for (int x = 0; x < Map::MAPCHIP_WNUM; ++x) {
            const Mapchip& cell = Map::CellAt(x, y);
            const bool isGate = y == top && (x == gate || x == gate + 1);
            if (!isGate) {
                EXPECT_NE(cell.state_, Mapchip::STATE_ENTRANCE2) << x << "," << y;
            }
            if (!cell.tenant_ || !IsOnWall({x, y})) continue;
            const int type = cell.tenant_->GetTenantData()->type_;
            EXPECT_TRUE(type == TenantData::TYPE_ENTRANCE1 || type == TenantData::TYPE_ENTRANCE2)
                << cell.tenant_->GetTenantData()->name_.ToUtf8() << " stands on the wall at " << x << "," << y;
        }
    }
}

// The serial numbers of the gate's wings in a save that lists it, by which its adventurers know it.
constexpr int GATE_SERIAL = 9001;

// A village at the town of `index`, with the rectangles as an earlier map file had them: a column narrower on each side
// and a row lower. The scenery just above the largest town stood a row lower too, on what is now its wall.
void WriteEarlierVillage(const std::string& dataFolder, int index, bool listsGate) {
    GameHarness play({.dataFolder = dataFolder});
    play.StartNewGame();
    play.PlayWeeks(1);
    play.DismissWindows();
    const int todaysTop = Map::TOWN_ADDRESS[Map::TOWN_ADDRESS.Length() - 1][0][1];
    for (int i = 0; i <= index; ++i) {
        const Map::Rect today = Map::TOWN_ADDRESS[i];
        Map::TOWN_ADDRESS[i] = {{today[0][0] + 1, today[0][1] - 1}, {today[1][0] - 1, today[1][1]}};
    }
    std::vector<Ref<Tenant>> scenery;
    for (const Ref<Tenant>& tenant : play.Village().tenantList_) {
        if (IsScenery(*tenant) && tenant->baseAddress_[1] == todaysTop + 1) scenery.push_back(tenant);
    }
    ASSERT_FALSE(scenery.empty());
    for (const Ref<Tenant>& piece : scenery) {
        const Int2 below = {piece->baseAddress_[0], todaysTop};
        TenantData::DestructTenant(piece->baseAddress_, false);
        TenantData::Build(below, piece->tenantDataId_, 0, true, false);
    }
    Map::SetTownExtend(index);
    int serial = GATE_SERIAL;
    for (const Ref<Tenant>& wing : ListedOf(TenantData::TYPE_ENTRANCE2)) {
        if (listsGate) wing->uid_ = serial++;
        else play.Village().tenantList_.RemoveElement(wing);
    }
    play.App().SaveGame(true);
    play.Quit();
}

// Today's map file has the town's rectangles a row taller than some earlier ones, and the scenery above the top row a
// row higher. A village saved within the earlier walls lists today's gate, keeps its scenery off today's wall, and
// both hold when the walls move on. So does one that an earlier load of such a save left with no gate in its list.
TEST(EarlierSaves, AVillageSavedWithinLowerWallsListsTodaysGateAndKeepsItsSceneryOffTheWall) {
    struct Case {
        const char* what;
        int index;
        bool listsGate;
    };
    for (const auto& [what, index, listsGate] :
         {Case{"the largest town", 2, true}, Case{"the middle town", 1, true}, Case{"the smallest town", 0, true},
          Case{"a list without its gate", 1, false}}) {
        SCOPED_TRACE(what);
        const TempDir data;
        InOwnProcess([&] { WriteEarlierVillage(data.Path(), index, listsGate); });
        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            play.BootToTitle();
            const std::multiset<std::string> todaysScenery = SceneryPlaces();
            play.ContinueGame(0, true);
            ASSERT_TRUE(play.Screen().IsAlive()) << play.Screens();
            ASSERT_EQ(UserData::townAddressIndex, index);
            EXPECT_TRUE(play.dialogs.messages.empty());
            ExpectWholeOnTodaysWall();
            if (listsGate) {
                std::set<int> gateSerials;
                for (const Ref<Tenant>& wing : ListedOf(TenantData::TYPE_ENTRANCE2)) gateSerials.insert(wing->uid_);
                EXPECT_EQ(gateSerials, (std::set<int>{GATE_SERIAL, GATE_SERIAL + 1}));
            }
            EXPECT_EQ(SceneryPlaces(), todaysScenery);
            std::set<int> serials;  // by which the adventurers know each facility
            for (const Ref<Tenant>& tenant : play.Village().tenantList_) {
                EXPECT_TRUE(serials.insert(tenant->uid_).second) << tenant->uid_;
            }

            Map::SetNestTownExtend();
            ExpectWholeOnTodaysWall();
            play.PlayWeeks(2);
            EXPECT_FALSE(play.game.HasFailed());
            play.Quit();
        });
    }
}

// A village of today's build, saved in each of the town sizes with a mirrored shop built after the walls moved, comes
// back from its save as it went in: every section that the load writes again is the one it read.
TEST(EarlierSaves, ATodaysVillageLoadsAsItWasSavedInEachTownSize) {
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const TempDir data;
        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            play.StartNewGame();
            play.PlayWeeks(2);
            play.DismissWindows();
            Map::SetTownExtend(index);
            const Ref<Tenant> shop = *std::ranges::find_if(play.Village().tenantList_.List(), [](const Ref<Tenant>& t) {
                return t->GetTenantData()->type_ == TenantData::TYPE_TENANT;
            });
            TenantData::Build(GameHarness::FreeLot(), shop->tenantDataId_, 1, true, false);
            play.PlayWeeks(2);
            play.DismissWindows();
            play.App().SaveGame(true);
            play.Quit();
        });
        InOwnProcess([&] {
            GameHarness play({.dataFolder = data.Path()});
            play.BootToTitle();
            Property stored(AppData::defSaveP_, AppData::defSaveI_, AppData::defSaveL_, AppData::defSaveS_,
                            AppData::defSaveB_);
            stored.Load(RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_AUTO1));
            ASSERT_GT(stored.bins[AppData::SAVEB_TENANT].Length(), 0);
            play.App().LoadGame(0, true);
            ASSERT_EQ(UserData::townAddressIndex, index);
            for (int section = 0; section < AppData::SAVEB_END; ++section) {
                const Bytes again = play.App().SaveSection(section);
                const Bytes& read = stored.bins[section];
                EXPECT_TRUE(std::ranges::equal(again, read)) << "section " << section << ": " << read.Length()
                                                             << " bytes read, " << again.Length() << " written";
            }
            play.Quit();
        });
    }
}

// Saves that earlier builds wrote in play, each in a folder beside what the build that wrote it read from it
// (written.txt, in the words of support/game/SaveSummary.h). Every change of content or format meets them.
const std::filesystem::path KEPT = KEPT_SAVES;

std::vector<std::string> KeptSaveNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(KEPT)) names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

constexpr std::string_view FACILITY = "facility ";

// Facility lines by kind, each with its places.
std::map<std::string, std::multiset<std::string>> PlacesByKind(const std::vector<std::string>& lines) {
    std::map<std::string, std::multiset<std::string>> kinds;
    for (const std::string& line : lines) {
        if (!line.starts_with(FACILITY)) continue;
        const size_t space = line.rfind(' ');
        kinds[line.substr(FACILITY.size(), space - FACILITY.size())].insert(line.substr(space + 1));
    }
    return kinds;
}

std::string KindOf(const Tenant& tenant) {
    return tenant.GetTenantData()->name_.ToUtf8() + "#" + std::to_string(tenant.tenantDataId_);
}

std::string PlaceOf(Int2 address) {
    return std::to_string(address[0]) + "," + std::to_string(address[1]);
}

void CopyKeptSave(const std::filesystem::path& folder, const TempDir& data) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename() != "written.txt") {
            std::filesystem::copy(entry.path(), data.Path(entry.path().filename()),
                                  std::filesystem::copy_options::recursive);
        }
    }
}

class KeptSaves : public testing::TestWithParam<std::string> {};

// Each loads with all that its build read from it. Only the ground may differ: the gate stands on today's top row and
// scenery stands where today's map file puts it, each kind as many times as before; nothing stands on the wall, nor
// once the walls move on. Then it plays on for eight weeks.
TEST_P(KeptSaves, LoadAsTheirBuildReadThemOnTodaysGroundAndPlayEightWeeks) {
    const std::filesystem::path folder = KEPT / GetParam();
    const std::vector<std::string> written = ReadLines(folder / "written.txt");
    ASSERT_FALSE(written.empty());
    const TempDir data;
    CopyKeptSave(folder, data);
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.BootToTitle();
        std::map<std::string, std::set<std::string>> todaysScenery;
        for (const Ref<Tenant>& tenant : play.Village().tenantList_) {
            if (IsScenery(*tenant)) todaysScenery[KindOf(*tenant)].insert(PlaceOf(tenant->baseAddress_));
        }
        // What the load itself makes of the save, before the village plays a tick, as the writing build's was taken.
        play.App().LoadGame(0, true);
        const std::vector<std::string> loaded = savesummary::Describe();

        const auto withoutFacilities = [](const std::vector<std::string>& lines) {
            std::vector<std::string> rest;
            std::ranges::copy_if(lines, std::back_inserter(rest),
                                 [](const std::string& l) { return !l.starts_with(FACILITY); });
            return rest;
        };
        EXPECT_EQ(withoutFacilities(loaded), withoutFacilities(written));
        const auto before = PlacesByKind(written), now = PlacesByKind(loaded);
        const int gate = Map::doorPosList.FirstElement()[0], top = Map::TownRect()[0][1];
        const std::set<std::string> gateRow = {PlaceOf({gate, top}), PlaceOf({gate + 1, top})};
        for (const auto& [kind, places] : now) {
            SCOPED_TRACE(kind);
            ASSERT_TRUE(before.contains(kind));
            EXPECT_EQ(places.size(), before.at(kind).size());
            for (const std::string& place : places) {
                if (before.at(kind).contains(place)) continue;
                const bool onTodaysGround =
                    todaysScenery[kind].contains(place) || (kind.starts_with("Gate#") && gateRow.contains(place));
                EXPECT_TRUE(onTodaysGround) << place << " is neither where it was nor where today's map puts it";
            }
        }
        EXPECT_EQ(now.size(), before.size());
        ExpectWholeOnTodaysWall();
        {
            SCOPED_TRACE("with the walls moved on to the largest town");
            Map::SetTownExtend(Map::TOWN_ADDRESS.Length() - 1);
            ExpectWholeOnTodaysWall();
        }

        play.ContinueGame(0, true);
        ASSERT_TRUE(play.Screen().IsAlive()) << play.Screens();
        EXPECT_TRUE(play.dialogs.messages.empty());
        play.PlayWeeks(8);
        EXPECT_FALSE(play.game.HasFailed());
        EXPECT_TRUE(play.Screen().IsAlive()) << play.Screens();
        play.Quit();
    });
}

// Continues a kept save in a process of its own and hands the running game to the test, which must leave it free of
// errors.
void PlayKeptSave(const std::string& name, const std::function<void(GameHarness&)>& test) {
    const TempDir data;
    CopyKeptSave(KEPT / name, data);
    InOwnProcess([&] {
        GameHarness play({.dataFolder = data.Path()});
        play.ContinueGame(0, true);
        ASSERT_TRUE(play.Screen().IsAlive()) << play.Screens();
        test(play);
        EXPECT_FALSE(play.game.HasFailed());
        play.Quit();
    });
}

// The record of that name in one of the game's tables, or none.
template <typename Record>
Ref<Record> Named(const Array<Ref<Record>>& records, const String& name) {
    const auto found =
        std::ranges::find_if(records, [&](const Ref<Record>& record) { return record && record->name_ == name; });
    return found == records.end() ? Ref<Record>() : *found;
}

// An earlier build brought Lucan at popularity 6,000 and a medal at 6,500; today's data brings a medal at 6,000 and
// Lucan at 6,500. A village saved between the two has met him, sees no second arrival when it passes 6,500, and is
// given the medal there that its build would have given.
TEST(EarlierSaves, LucanWhoCameAtAnEarlierPopularityComesNoSecondTimeAndLeavesTheMedal) {
    PlayKeptSave("03d323b-seed1-year9", [](GameHarness& play) {
        AppData& game = play.App();
        const Ref<CharacterData> lucan = Named(game.characterData_, u"Lucan");
        ASSERT_TRUE(lucan);
        ASSERT_NE(lucan->state_, CharacterData::STATE_UNFINDED);
        const auto bonus = std::ranges::find_if(game.popularBonus_,
                                                [](const Ref<PopularBonus>& b) { return b && b->termValue_ == 6500; });
        ASSERT_NE(bonus, game.popularBonus_.end());
        const int popularity = play.Village().townPopuarPoint_;
        ASSERT_TRUE(popularity >= 6000 && popularity < 6500) << popularity;

        std::set<int> arrivals;
        std::set<const SubForm*> medals;  // each window is offered once a press
        play.onWindow = [&](SubForm& window) {
            if (window.type_ == SubForm::TYPE_MANYAPPEAHUMAN) arrivals.insert(window.value1_);
            if (window.type_ == SubForm::TYPE_GET_OBJ_FROM_AWARD && window.getObjType_ == SubForm::ITEMGETTYPE_MEDAL)
                medals.insert(&window);
            return false;
        };
        // The bonuses come one a change: those below 6,500 first.
        play.Village().AddTownPopularPointNow(6500 - popularity, true);
        const auto nextBonus = [&] {
            return *std::ranges::find_if(game.popularBonus_, [](const Ref<PopularBonus>& b) { return !IsFound(*b); });
        };
        for (int earlier = 0; nextBonus() != *bonus && earlier < 5; ++earlier) {
            play.DismissWindows();
            play.Village().AddTownPopularPointNow(0, true);
        }
        play.DismissWindows();
        ASSERT_EQ(nextBonus(), *bonus);
        medals.clear();
        const int medalsHeld = play.Village().medalNum_;
        play.Village().AddTownPopularPointNow(0, true);
        play.DismissWindows();
        EXPECT_EQ(medals.size(), 1u);
        EXPECT_EQ(play.Village().medalNum_, medalsHeld + 1);
        play.PlayWeeks(2);
        EXPECT_GE(play.Village().townPopuarPoint_, 6500);
        EXPECT_NE((*bonus)->state_, BaseData::STATE_UNFINDED);
        EXPECT_FALSE(arrivals.contains(lucan->id_));
    });
}

// An earlier build brought the Market Hall at popularity 9,200, today's data brings it at 6,400: a village saved
// between the two has passed today's place of it, and is given it at 9,200 as its build would have.
TEST(EarlierSaves, TheMarketHallThatAnEarlierBuildBroughtLaterStillComes) {
    PlayKeptSave("03d323b-seed1-year10", [](GameHarness& play) {
        AppData& game = play.App();
        const Ref<TenantData> market = Named(game.tenantData_, u"Market Hall");
        ASSERT_TRUE(market);
        ASSERT_FALSE(IsFound(*market));
        const int popularity = play.Village().townPopuarPoint_;
        ASSERT_TRUE(popularity > 6400 && popularity < 9200) << popularity;

        // The bonuses come one a change.
        play.Village().AddTownPopularPointNow(9200 - popularity, true);
        const auto passed9200 = [&] {
            return std::ranges::none_of(
                game.popularBonus_, [](const Ref<PopularBonus>& b) { return b->termValue_ <= 9200 && !IsFound(*b); });
        };
        for (int bonus = 0; !passed9200() && bonus < 40; ++bonus) {
            play.DismissWindows();
            EXPECT_FALSE(IsFound(*market)) << "before 9,200";
            play.Village().AddTownPopularPointNow(0, true);
        }
        play.DismissWindows();
        ASSERT_TRUE(passed9200());
        EXPECT_TRUE(IsFound(*market));
        play.PlayWeeks(1);
    });
}

// An earlier build handed over the Fireworks at popularity 6,400; today's data hands them over in year 14, and year
// 15's news unlocks them for a village that missed year 14's. A village that holds them already is handed them in
// neither.
TEST(EarlierSaves, FireworksThatTheVillageHoldsAreNotHandedOverAgain) {
    PlayKeptSave("03d323b-seed1-year10", [](GameHarness& play) {
        const Ref<AsEventData> fireworks = Named(play.App().asEventData_, u"Fireworks");
        ASSERT_TRUE(fireworks);
        ASSERT_EQ(fireworks->state_, BaseData::STATE_FINDED);

        // Each window is offered once a press; the year-15 news brings the chronicler as well.
        const Ref<CharacterData> quill = Named(play.App().characterData_, u"Quill");
        ASSERT_TRUE(quill);
        ASSERT_EQ(quill->state_, CharacterData::STATE_UNFINDED);
        std::set<const SubForm*> fireworksHandedOver;
        play.onWindow = [&](SubForm& window) {
            if (window.type_ != SubForm::TYPE_GET_OBJ_FROM_AWARD) return false;
            if (window.getObjType_ == SubForm::ITEMGETTYPE_ASEVENT && window.getObjValue_ == fireworks->id_) {
                fireworksHandedOver.insert(&window);
            }
            return false;
        };
        for (const auto& [year, month] : {std::pair{14, 6}, std::pair{15, 4}}) {
            GameHarness::SetDate(year, month, 3);
            play.PlayWeeks(3);
        }
        EXPECT_NE(quill->state_, CharacterData::STATE_UNFINDED) << "the year-15 news did not run";
        EXPECT_TRUE(fireworksHandedOver.empty());
    });
}

INSTANTIATE_TEST_SUITE_P(EarlierBuilds, KeptSaves, testing::ValuesIn(KeptSaveNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::ranges::replace(name, '-', '_');
                             return name;
                         });

}  // namespace
