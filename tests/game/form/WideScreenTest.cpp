// At 16:9 the view is as high as a window's layout, so the windows lie over the panels at its foot: what of those
// panels must stay in sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/image/Image.h"
#include "framework/image/ResourceManager.h"
#include "framework/text/Language.h"
#include "game/data/TenantData.h"
#include "game/form/BuildPlan.h"
#include "game/surface/GameView.h"
#include "game/world/Map.h"
#include "platform/Files.h"
#include "support/game/GameHarness.h"

namespace {

constexpr platform::WindowSize WIDE = {1280, 720};

// The ribbon of the popularity plate, in the plate's columns and rows: its left end lies under the sprig.
constexpr int RIBBON_LEFT = 13;
constexpr int RIBBON_RIGHT = 64;
constexpr int RIBBON_HEIGHT = 9;

bool IsLetter(const platform::Pixel& pixel) {
    return pixel.r > 200 && pixel.g > 200;
}
bool IsLetter(const platform::Color& colour) {
    return colour.a > 0 && colour.r > 0.78f && colour.g > 0.78f;
}

int LettersInArt(Image& plate) {
    plate.CheckUse();
    int letters = 0;
    for (int y = 0; y < RIBBON_HEIGHT; ++y) {
        for (int x = RIBBON_LEFT; x < RIBBON_RIGHT; ++x) letters += IsLetter(plate.GetPixel(x, y));
    }
    return letters;
}

TEST(WideScreen, TheWidestWindowsLeaveTheWholePopularityWordInSight) {
    GameHarness play({.size = WIDE});
    play.StartNewGame();
    play.PlayTicks(5);
    play.DismissWindows();

    GameView& view = GameView::GetInstance();
    const int scale = ToInt(view.GetScaleRatio() / 100);
    ASSERT_EQ(static_cast<float>(scale * 100), view.GetScaleRatio());  // whole pixels, so that they can be counted
    const int plateLeft = GameForm::VIEW_W - view.GetSideSoftWidth() - 64;
    const int plateTop = GameHarness::Village().GetOyBtmBar(UserData::BTMBAR_TYPE_BAR) - 41;
    const auto letters = [&](const platform::Picture& picture) {
        std::vector<std::pair<int, int>> shown;
        for (int y = plateTop * scale; y < (plateTop + RIBBON_HEIGHT) * scale; ++y) {
            for (int x = (plateLeft + RIBBON_LEFT) * scale; x < (plateLeft + RIBBON_RIGHT) * scale; ++x) {
                const int px = view.GetX() + x, py = view.GetY() + y;
                if (IsLetter(picture.At(px, py))) shown.emplace_back(px, py);
            }
        }
        return shown;
    };

    const platform::Picture bare = play.Screenshot();
    const std::vector<std::pair<int, int>> word = letters(bare);
    // With no window the soft key's frame leaves the whole word.
    EXPECT_EQ(static_cast<int>(word.size()),
              LettersInArt(*play.App().resCom_->img[AppData::RESCOM_IMG_BTMBAR_POPULAR00]) * scale * scale);

    struct Case {
        const char* what;
        Ref<SubForm> window;
    };
    for (const Case& c : {Case{"a village event, the widest", SubForm::MakeEvent(u"2&Fair", std::nullopt)},
                          Case{"a question", SubForm::MakeDialog(u"Quit?", SubForm::BUTTONSTR_HAI_IIE)}}) {
        SCOPED_TRACE(c.what);
        play.Open(c.window);
        const platform::Picture covered = play.Screenshot();
        int hidden = 0;
        for (const auto& [x, y] : word) hidden += covered.RgbAt(x, y) != bare.RgbAt(x, y);
        EXPECT_EQ(hidden, 0);
        play.DismissWindows();
    }
}

// The popularity plate stands against the Menu key, whose frame reaches a little further in than the key: the plate's
// two figures, the popularity and its last change, show whole beside it. Each figure is drawn as 818 and as 881, so
// that its last two digits differ alike; a digit that the frame covers differs in fewer pixels than its neighbour.
TEST(WideScreen, ThePopularityFiguresShowWholeBesideTheMenuKey) {
    GameHarness play({.size = WIDE});
    play.StartNewGame();
    play.PlayTicks(5);
    play.DismissWindows();
    UserData& village = GameHarness::Village();
    village.AddEffectBtmBar(0, 818);
    play.Step(10);
    play.Open(SubForm::MakeDialog(u"Quit?", SubForm::BUTTONSTR_HAI_IIE));  // holds the village still

    GameView& view = GameView::GetInstance();
    const float scale = view.GetScaleRatio() / 100;
    const int plateRight = view.GetX() + ToInt(static_cast<float>(GameForm::VIEW_W - view.GetSideSoftWidth()) * scale);
    const int plateTop =
        view.GetY() + ToInt(static_cast<float>(village.GetOyBtmBar(UserData::BTMBAR_TYPE_BAR) - 41) * scale);
    const int plateLeft = plateRight - ToInt(64 * scale);
    const auto shot = [&](int value) {
        village.townPopuarPoint_ = value;
        village.effBtmBar[0][2] = value;
        return play.Screenshot();
    };
    const platform::Picture first = shot(818), second = shot(881);
    struct Case {
        const char* what;
        int top, bottom;  // rows of the plate
    };
    for (const Case& c : {Case{"the change", 5, 18}, Case{"the popularity", 19, 33}}) {
        SCOPED_TRACE(c.what);
        std::vector<int> columns;
        for (int y = plateTop + ToInt(static_cast<float>(c.top) * scale);
             y < plateTop + ToInt(static_cast<float>(c.bottom) * scale); ++y) {
            for (int x = plateLeft; x < plateRight + ToInt(10 * scale); ++x) {
                if (first.RgbAt(x, y) != second.RgbAt(x, y)) columns.push_back(x);
            }
        }
        ASSERT_FALSE(columns.empty());
        // The two digits are alike, mirrored: the boundary between them lies half-way.
        const auto [leftmost, rightmost] = std::minmax_element(columns.begin(), columns.end());
        const int boundary = (*leftmost + *rightmost + 1) / 2;
        const auto left = std::count_if(columns.begin(), columns.end(), [&](int x) { return x < boundary; });
        EXPECT_EQ(left, static_cast<std::ptrdiff_t>(columns.size()) - left) << "the last digit is cut";
    }
}

// The build mode's prompt lies at the foot of the view, with the secretary at its left end and the popularity gauge at
// the right end of its rows: at a wide size the view reaches the window's lower edge, and at a phone's the gauge leaves
// the line little room. The secretary shows whole, head to feet and inside the window, and the line ends before the
// gauge, whatever it says.
TEST(WideScreen, TheBuildPromptShowsTheSecretaryWholeAndLeavesThePopularityGaugeInSight) {
    constexpr int REST = 10;  // frames between two presses
    constexpr int FIGURE_W = 16, FIGURE_H = 27;
    constexpr int PLATE_W = 64, PLATE_H = 41;
    for (const platform::WindowSize size : {WIDE, platform::WindowSize{480, 800}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        InOwnProcess([&] {
            GameHarness play({.size = size});
            play.StartNewGame();
            play.DismissWindows();
            play.Await("no notice at the foot", [] { return GameHarness::App().popupMessages_.IsEmpty(); });
            play.Step(REST);

            GameView& view = GameView::GetInstance();
            const float scale = view.GetScaleRatio() / 100;
            const auto at = [&](const platform::Picture& shot, int x, int y) -> std::optional<platform::Pixel> {
                const int px = view.GetX() + ToInt((static_cast<float>(x) + 0.5f) * scale);
                const int py = view.GetY() + ToInt((static_cast<float>(y) + 0.5f) * scale);
                if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) return std::nullopt;
                return shot.At(px, py);
            };
            const auto same = [](const std::optional<platform::Pixel>& pixel, const platform::Color& art) {
                const auto near = [](int channel, float value) { return std::abs(channel - ToInt(value * 255)) <= 3; };
                return pixel && near(pixel->r, art.r) && near(pixel->g, art.g) && near(pixel->b, art.b);
            };
            Image& plate = *play.App().resCom_->img[AppData::RESCOM_IMG_BTMBAR_POPULAR00];
            Image& figure = *play.App().resCom_->img[AppData::RESCOM_IMG_CHARA_HISHOKO01];
            plate.CheckUse();
            figure.CheckUse();
            const int plateLeft = GameForm::VIEW_W - view.GetSideSoftWidth() - PLATE_W;
            const int plateTop = GameHarness::Village().GetOyBtmBar(UserData::BTMBAR_TYPE_BAR) - PLATE_H;
            // The opaque pixels of the gauge's plate, as the village shows them with nothing at the foot.
            platform::Picture bare = play.Screenshot();
            const auto plateCovered = [&](const platform::Picture& shot) {
                int covered = 0;
                for (int y = 0; y < PLATE_H; ++y) {
                    for (int x = 0; x < PLATE_W; ++x) {
                        if (plate.GetPixel(x, y).a < 0.99f) continue;
                        const auto before = at(bare, plateLeft + x, plateTop + y);
                        const auto now = at(shot, plateLeft + x, plateTop + y);
                        covered += !before || !now || before->r != now->r || before->g != now->g || before->b != now->b;
                    }
                }
                return covered;
            };
            ASSERT_EQ(plateCovered(bare), 0);

            // Menu, Build, and the road, which is the first plan of the first page.
            play.PressRightSoftKey();
            play.Step(REST);
            play.PressSelect();
            const Ref<SubForm> catalogue = play.AwaitWindow(SubForm::TYPE_BUILD);
            play.Step(REST);
            ASSERT_EQ(
                play.App().tenantData_[catalogue->buildList_[catalogue->page_][catalogue->select_].As<int>()]->type_,
                TenantData::TYPE_ROAD);
            play.PressSelect();
            play.Await("build mode", [] { return GameHarness::Screen().state_ == GameForm::STATE_BUILD; });
            play.Step(REST);
            play.DismissTalks();
            play.Step(REST);
            ASSERT_EQ(TenantData::tenantBuildMode, TenantData::TBMODE_B_ROAD1);

            const platform::Picture shot = play.Screenshot();
            if (const char* folder = std::getenv("GLOAMVALE_SHOTS")) {
                platform::files::Write(std::string(folder) + "/build_prompt_" + std::to_string(size.width) + ".png",
                                       shot.EncodePng());
            }
            const int left = view.GetSideSoftWidth() + 2;
            const int top = view.GetGameHeight() - GameForm::BOTTOM_INFO_BAR - 6;
            int missing = 0;
            for (int y = 0; y < FIGURE_H; ++y) {
                for (int x = 0; x < FIGURE_W; ++x) {
                    const platform::Color art = figure.GetPixel(x, y);
                    if (art.a > 0.99f) missing += !same(at(shot, left + x, top + y), art);
                }
            }
            EXPECT_EQ(missing, 0);
            EXPECT_EQ(plateCovered(shot), 0);

            // Whatever else the line says in build mode and over the quest board.
            std::vector<String> lines(TenantData::TBMODE_HELPMSGS.begin(), TenantData::TBMODE_HELPMSGS.end());
            lines.insert(lines.end(),
                         {TenantData::TBMODE_HELPMSG_BUILD, TenantData::TBMODE_HELPMSG_BUILD_ROAD,
                          TenantData::TBMODE_HELPMSG_DESTRUCT, TenantData::TBMODE_HELPMSG_EXISTTENANT,
                          TenantData::TBMODE_HELPMSG_OUTTOWN, TenantData::TBMODE_HELPMSG_EXISTBEHIND,
                          TenantData::TBMODE_HELPMSG_CELLS[1], TenantData::TBMODE_HELPMSG_CELLS[2],
                          u"ここには建設物があります", u"ここでは誰も入れません", u"クエストを選択してください"});
            // What a plan says of a facility, named at its longest in the player's language and at the highest price.
            const auto namingLines = [] {
                Ref<TenantData> longest;
                int64_t dearest = 0;
                for (const Ref<TenantData>& kind : GameHarness::App().tenantData_) {
                    const int length = Language::TranslateText(kind->name_).Length();
                    if (!longest || length > Language::TranslateText(longest->name_).Length()) longest = kind;
                    dearest = std::max<int64_t>(dearest, kind->GetBuildCost());
                }
                // And of a road straight across the map.
                int64_t roadCost = 0;
                for (const Ref<TenantData>& kind : GameHarness::App().tenantData_) {
                    if (kind->type_ == TenantData::TYPE_ROAD)
                        roadCost = std::max<int64_t>(roadCost, kind->GetBuildCost());
                }
                const int roadCells = std::max(Map::MAPCHIP_WNUM, Map::MAPCHIP_HNUM);
                return std::vector<String>{BuildPlan::BuiltPrompt(*longest, dearest),
                                           BuildPlan::RoadBuiltPrompt(roadCells, roadCells * roadCost),
                                           BuildPlan::CutOffPrompt(*longest, 0), BuildPlan::CutOffPrompt(*longest, 2)};
            };
            // In either language.
            for (const bool japanese : {false, true}) {
                if (japanese) {
                    // The gauge's own words change with the language; an empty line stays clear of them.
                    Language::SetLanguagePack(String(Language::TAVRO_JAPANESE), {}, false);
                    TenantData::SetHelpMsg(u"");
                    play.Step(2);
                    bare = play.Screenshot();
                }
                ASSERT_EQ(Language::Japanese(), japanese);
                std::vector<String> everything = lines;
                for (const String& named : namingLines()) everything.push_back(named);
                for (const String& said : everything) {
                    SCOPED_TRACE(Language::TranslateText(said).ToUtf8());
                    TenantData::SetHelpMsg(said);
                    play.Step(2);
                    EXPECT_EQ(plateCovered(play.Screenshot()), 0);
                }
            }
        });
    }
}

// A menu whose rows would run past the foot of the view is lifted until its last row ends 5 above the foot, and one
// that would run past the right edge moves left to end at it, by the same numbers at every size of the window. At 16:9
// the lowest rows of the System and the Info list then lie over the strip at the foot, as the rule lays them down.
TEST(MenuFit, AMenuEndsFiveAboveTheFootAndAtTheRightEdgeAtEverySize) {
    struct Case {
        platform::WindowSize size;
        Int2 view;    // the game view, in its units
        int pushedX;  // where a System list pushed at (200, 300) draws its rows, which run past the foot
    };
    for (const Case& c : {Case{TestHost::DEFAULT_SIZE, {240, 351}, 150}, Case{WIDE, {426, 240}, 200}}) {
        SCOPED_TRACE(testing::Message() << c.size.width << " x " << c.size.height);
        InOwnProcess([&] {
            GameHarness play({.size = c.size});
            play.StartNewGame();
            play.PlayTicks(5);
            play.DismissWindows();
            const GameView& view = GameView::GetInstance();
            ASSERT_EQ((Int2{view.GetGameWidth(), view.GetGameHeight()}), c.view);
            // Where the list's rows are drawn, top down.
            const auto rows = [&] {
                std::vector<Int2> drawn;
                for (int i = 0; i < view.GetComponentLength(); ++i) {
                    const Ref<TouchComponent> row = view.GetComponent(i);
                    if (row->id == GameView::ID_SUBMENU) drawn.push_back({row->paintX, row->paintY});
                }
                std::ranges::sort(drawn, [](Int2 a, Int2 b) { return a[1] < b[1]; });
                return drawn;
            };
            const auto column = [](Int2 first, int count) {
                std::vector<Int2> tops;
                tops.reserve(count);
                for (int k = 0; k < count; ++k) tops.push_back({first[0], first[1] + SubForm::MENU_ROW_HEIGHT * k});
                return tops;
            };

            const Ref<SubForm> pushed = New<SubForm>(SubForm::TYPE_SYSTEM_MENU, 200, 300);
            play.Open(pushed);
            play.Step(10);
            // However many entries the list has, its last row ends 5 above the foot.
            const int count = pushed->menus_.Size();
            EXPECT_EQ(rows(), column({c.pushedX, c.view[1] - 5 - SubForm::MENU_ROW_HEIGHT * count}, count));
            play.DismissWindows();

            // The lowest entries of the main menu open their lists beside them, low in the view.
            for (const int entry : {SubForm::MENU_SYSTEM, SubForm::MENU_INFO}) {
                SCOPED_TRACE(entry);
                play.PressRightSoftKey();
                play.Step(10);
                const Ref<SubForm> menu = GameHarness::TopWindow();
                ASSERT_TRUE(menu);
                while (menu->menus_[menu->select_] != entry) {
                    play.PressKey(platform::Key::UpArrow);
                    play.Step(10);
                }
                play.PressSelect();
                play.Step(20);
                const Ref<SubForm> list = GameHarness::TopWindow();
                ASSERT_TRUE(list && list != menu);
                if (const char* folder = std::getenv("GLOAMVALE_SHOTS")) {
                    platform::files::Write(std::string(folder) + "/menu_" + std::to_string(entry) + "_" +
                                               std::to_string(c.size.width) + ".png",
                                           play.Screenshot().EncodePng());
                }
                const int height = SubForm::MENU_ROW_HEIGHT * list->menus_.Size();
                const int end = std::min(list->y_ + height, c.view[1] - 5);
                EXPECT_EQ(rows(), column({list->x_, end - height}, list->menus_.Size()));
                play.DismissWindows();
            }
        });
    }
}

}  // namespace

namespace {

// The village as the player sees it at the start, in the world's part of the view: none of it is left black, at the
// extreme sizes that the window allows as at a phone's. (The map's edge is drawn as sky and forest.)
TEST(WideScreen, TheWholeVisibleWorldIsDrawnAtEverySizeOfTheWindow) {
    for (const platform::WindowSize size : {platform::WindowSize{480, 800}, {6000, 240}, {8192, 240}, {240, 8192}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        InOwnProcess([size] {
            GameHarness play({.size = size});
            play.StartNewGame();
            play.DismissWindows();
            const platform::Picture shot = play.Screenshot();
            const GameView& view = GameView::GetInstance();
            const float scale = view.GetScaleRatio() / 100;
            // Below the top bar and above the bottom panels and the soft keys.
            const int top = view.GetY() + ToInt(static_cast<float>(GameForm::VIEW_Y + 10) * scale);
            const int bottom = view.GetY() + ToInt(static_cast<float>(view.GetGameHeight() - 60) * scale);
            int black = 0;
            int all = 0;
            for (int y = top; y < bottom; ++y) {
                for (int x = view.GetX(); x < view.GetX() + view.GetWidth(); ++x) {
                    const platform::Pixel pixel = shot.At(x, y);
                    black += pixel.r == 0 && pixel.g == 0 && pixel.b == 0;
                    ++all;
                }
            }
            ASSERT_GT(all, 0);
            EXPECT_LT(black, all / 100) << black << " of " << all << " pixels are black";
        });
    }
}

}  // namespace
