// What the secretary's hints tell a new player must hold in the game that follows.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "framework/text/Language.h"
#include "framework/text/TextLayout.h"
#include "framework/util/Property.h"
#include "game/data/RankUpTerm.h"
#include "support/game/GameHarness.h"

namespace {

bool GuildOffersQuests(GameHarness& play) {
    const auto guild = New<SubForm>(SubForm::TYPE_ADVENTURE_MENU, 0, 25);
    play.Open(guild);
    bool offers = false;
    for (int i = 0; i < guild->menus_.Size(); ++i) offers = offers || guild->menus_[i] == SubForm::MENU_QUEST;
    play.DismissWindows();
    return offers;
}

// The first star asks for quests long before any is offered. The hint of that term must not send the player to a
// Guild that has none yet: it says when the first comes, and where it is then.
TEST(OpeningHints, TheQuestTermSaysWhenTheFirstQuestComesAndWhereToFindIt) {
    GameHarness play;
    play.StartNewGame();
    play.PlayTicks(5);
    play.DismissWindows();
    ASSERT_FALSE(GuildOffersQuests(play));

    const Ref<SubForm> talk = play.App().ExecEvent(AppData::EVENT_RANKUP_EXPLAIN + RankUpTerm::TERMTYPE_QUESTCLEAR);
    ASSERT_TRUE(talk);
    play.Step(2);
    std::string said;
    for (const String& page : talk->textAry_) said += TextLayout::RemoveColorTag(page).ToUtf8() + " ";
    play.DismissWindows();

    std::smatch month;
    ASSERT_TRUE(std::regex_search(said, month, std::regex("month (\\d+)"))) << said;
    const std::string guild = Language::LT(u"冒険").ToUtf8();
    const std::string quests = Language::LT(u"クエスト").ToUtf8();
    EXPECT_NE(said.find(guild), std::string::npos) << said;
    EXPECT_NE(said.find(quests), std::string::npos) << said;

    // On to the last week before the month named: the first offer comes at its turn.
    GameHarness::SetDate(0, 5, 3);
    play.PlayUntil([&] { return !play.App().quests_.IsEmpty(); }, 3 * GameHarness::TICKS_PER_WEEK);
    EXPECT_EQ(play.App().save_->ints[AppData::SAVEI_MONTH] + 1, std::stoi(month[1])) << said;
    EXPECT_TRUE(GuildOffersQuests(play));
}

}  // namespace
