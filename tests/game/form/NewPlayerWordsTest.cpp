// The words at which a new player stopped in the first half hour, and what they now read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/panel/MainPanel.h"
#include "framework/text/Language.h"
#include "framework/text/TextLayout.h"
#include "framework/util/Property.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/draw/CommonArt.h"
#include "game/form/TitleForm.h"
#include "game/surface/GameView.h"
#include "game/village/RecordSearch.h"
#include "game/world/Quest.h"
#include "platform/Files.h"
#include "support/game/GameHarness.h"

namespace {

using platform::Key;

constexpr int REST = 10;  // frames between two presses

void SaveShot(GameHarness& play, const std::string& name) {
    if (const char* folder = std::getenv("GLOAMVALE_SHOTS")) {
        platform::files::Write(std::string(folder) + "/" + name + ".png", play.Screenshot().EncodePng());
    }
}

// The pixels of a rectangle of the game view, in view units.
std::vector<platform::Pixel> Patch(const platform::Picture& shot, int left, int top, int width, int height) {
    const GameView& view = GameView::GetInstance();
    const float scale = view.GetScaleRatio() / 100;
    std::vector<platform::Pixel> pixels;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            pixels.push_back(shot.At(view.GetX() + ToInt((static_cast<float>(x) + 0.5f) * scale),
                                     view.GetY() + ToInt((static_cast<float>(y) + 0.5f) * scale)));
        }
    }
    return pixels;
}

bool Same(const std::vector<platform::Pixel>& a, const std::vector<platform::Pixel>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
    }
    return true;
}

// Over an empty slot the title's save-slot window says, at its top and at its foot, that select starts a new game, not
// that it loads one.
TEST(NewPlayerWords, TheSlotWindowOverAnEmptySlotOffersANewGame) {
    GameHarness play;
    play.BootToTitle();
    const TitleForm& title = *play.App().frmTitle_;
    if (title.selMenu_ != TitleForm::MENU_START) play.PressKey(Key::UpArrow);
    play.Step(REST);
    play.PressSelect();
    play.Step(REST);
    ASSERT_EQ(title.state_, TitleForm::STATE_SAVESLOT);
    ASSERT_EQ(title.selectSaveType_, TitleForm::SAVETYPE_SAVE);
    SaveShot(play, "title_slots");
    EXPECT_EQ(Language::TranslateText(title.SlotWindowHeading()), u"New Game");
    EXPECT_EQ(Language::TranslateText(title.SlotWindowFoot()), u"Start a new village here.");

    // The foot's line, as drawn over the empty slot and then over one that a save fills.
    const int top = (GameView::GetInstance().GetGameHeight() - 240) / 2 + 174;
    const int left = (GameView::GetInstance().GetGameWidth() - 240) / 2 + 24;
    const auto foot = [&] { return Patch(play.Screenshot(), left, top, 192, 16); };
    const std::vector<platform::Pixel> overEmpty = foot();
    Property& system = *play.App().sysSave_;
    system.ints[AppData::SYSSAVEI_SAVE1_DATE + title.selectSave_] = 0;
    system.strs[AppData::SYSSAVES_SAVE1_NAME + title.selectSave_] = u"Brookmere";
    system.strs[AppData::SYSSAVES_SAVE1_MONEY + title.selectSave_] = u"500";
    play.Step(REST);
    EXPECT_EQ(Language::TranslateText(title.SlotWindowFoot()), u"Choose a save.");
    EXPECT_FALSE(Same(foot(), overEmpty)) << "the foot says what select does on the slot that it shows";
}

// A village's name as wide as a name may be (a language pack's, fitted by width, may be longer than a typed one)
// shrinks into its field and leaves the hand beside it whole.
TEST(NewPlayerWords, AVillageNameAtTheLimitLeavesTheHandBesideItWhole) {
    GameHarness play;
    play.OpenNewGameWindow();
    play.Step(REST);
    // Where the hand beside the village's field lies at this size, in view units.
    const auto hand = [&](const platform::Picture& shot) { return Patch(shot, 94, 186, 24, 24); };
    const platform::Picture plain = play.Screenshot();

    String longest;
    while (tfw::MainPanel::Fits(Concat(longest, u"W"), TitleForm::VILLAGE_NAME_LENGTH)) longest = Concat(longest, u"W");
    ASSERT_GE(longest.Length(), 10);
    play.App().frmTitle_->newGameName_ = longest;
    play.Step(REST);
    SaveShot(play, "village_name_at_limit");
    // The hand moves: one of its poses must show as it did beside the short name.
    const int poses = CommonSheet(AppData::RESCOM_SEB_FINGER_R)->GetMaxFrame();
    bool whole = false;
    for (int frame = 0; frame <= 2 * poses + 2 && !whole; ++frame) whole = Same(hand(plain), hand(play.Screenshot()));
    EXPECT_TRUE(whole);
}

// The month's warning of a boss names it in words, beside its face.
TEST(NewPlayerWords, TheBossWarningNamesTheBoss) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    const Ref<QuestData> boss = FindFirst(
        play.App().questData_, [](const QuestData& quest) { return quest.Check(QuestData::FLAG_QUEST_BOSS); });
    ASSERT_TRUE(boss);
    play.App().quests_.AddElement(Quest::GenerateQuest(boss, {0, 0}));
    GameHarness::SetDate(0, 4, 1, GameHarness::TICKS_PER_WEEK - 5);  // the warning comes with the third week
    play.PlayUntil([&] { return play.App().ChExistPopup(UserData::PUPID_BOSS_EXIST); }, 20);
    const Ref<PopupMessage> warning = FindFirst(
        play.App().popupMessages_, [](const PopupMessage& popup) { return popup.kind == UserData::PUPID_BOSS_EXIST; });
    ASSERT_TRUE(warning);
    play.Step(REST);
    SaveShot(play, "boss_warning");
    const String read = TextLayout::RemoveColorTag(warning->text->GetText());
    const String name = play.App().monsterData_[boss->monster_bossData_]->name_;
    EXPECT_TRUE(read.StartsWith(Concat(name, u" runs wild!"))) << read.ToUtf8();
}

// What the village's windows call things, as a new player reads them.
TEST(NewPlayerWords, TheWordsThatStoppedANewPlayerAreSaidInFull) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    struct Case {
        const char16_t* source;
        const char16_t* english;
    };
    for (const Case& c : {Case{u"春", u"Spring:"}, Case{u"冬", u"Winter:"}, Case{u"値段", u"Held, or price"},
                          Case{u"ｻｲﾄ", u"Web"}, Case{u"種類", u"On sale"}}) {
        EXPECT_EQ(Language::LT(c.source), c.english);
    }
    EXPECT_EQ(Language::LT(u"<0>を販売しています", Language::LT(u"武器")), u"Sells adventurers Weapon gear");
}

// The opening's talk names the Menu key while its corner is still blank: it says that the key comes once the talk ends,
// and so it does.
TEST(NewPlayerWords, TheOpeningSaysWhenTheMenuKeyComes) {
    GameHarness play;
    play.StartNewGame();
    bool told = false;
    for (int page = 0; page < 50 && GameHarness::IsOnTop(SubForm::TYPE_TALK); ++page) {
        const String said = Language::TranslateText(GameHarness::TopWindow()->textLay_->GetText());
        if (said.Contains(u"Menu")) {
            EXPECT_TRUE(Canvas::GetInstance().GetSoftLabelR().value_or(u"").IsEmpty());
            told = told || said.Contains(u"After this talk");
        }
        play.PressSelect();
        play.Step(2);
    }
    EXPECT_TRUE(told);
    play.DismissWindows();
    play.Step(REST);
    EXPECT_EQ(Language::TranslateText(Canvas::GetInstance().GetSoftLabelR().value_or(u"")), u"Menu");
}

// The talks that teach how to change the catalogue's tab and the present's shelf say what to click, not only which keys
// to press: the player may have only the mouse.
TEST(NewPlayerWords, TheTalksAboutTabsAndShelvesSayWhatToClick) {
    GameHarness play;
    play.StartNewGame();
    std::vector<String> said;
    const auto readTalk = [&] {
        for (int page = 0; page < 50 && GameHarness::IsOnTop(SubForm::TYPE_TALK); ++page) {
            const String line = Language::TranslateText(GameHarness::TopWindow()->textLay_->GetText());
            if (said.empty() || said.back() != line) said.push_back(line);
            play.PressSelect();
            play.Step(REST);
        }
    };
    readTalk();
    play.DismissWindows();
    play.Step(REST);
    play.PressRightSoftKey();  // Menu
    play.Step(REST);
    play.PressKey(Key::DownArrow);  // Guild
    play.PressKey(Key::RightArrow);
    play.Step(REST);
    play.PressSelect();  // Present, the Guild's only entry before the first dungeon
    play.Step(REST);
    readTalk();

    int taught = 0;
    for (const String& line : said) {
        if (!line.Contains(u" tab") && !line.Contains(u"shelf")) continue;
        ++taught;
        EXPECT_TRUE(line.Contains(u"lick")) << line.ToUtf8();
    }
    EXPECT_EQ(taught, 2) << "the talks about the tab and the shelf were not both read";
}

// A job that wants more medals than the hero has is refused in words that say what the medals are and where they come
// from, so that a player who has never held one knows what to do. Several jobs want a single medal, and the words read
// right for one.
TEST(NewPlayerWords, AJobThatWantsMedalsSaysWhereTheyComeFrom) {
    GameHarness play;
    play.StartNewGame();
    play.DismissWindows();
    play.PlayUntil([] { return !GameHarness::App().humans_.IsEmpty(); }, 20 * GameHarness::TICKS_PER_WEEK);
    play.DismissWindows();
    const Ref<CharacterData> hero = GameHarness::App().humans_.FirstElement()->GetCharacterData();
    Ref<JobData> wanted;
    for (const Ref<JobData>& job : GameHarness::App().jobData_) {
        if (!wanted && job->genderType_ == JobData::GENDER_TYPE_COMMON && job->id_ != hero->jobId_) wanted = job;
    }
    ASSERT_TRUE(wanted);
    wanted->state_ = BaseData::STATE_FINDED;
    hero->medalNum_ = 0;
    wanted->jobChangeMedalNum_ = 1;
    GameHarness::Village().townPoint_ = wanted->jobChangeCost_;

    const Ref<SubForm> job = New<SubForm>(SubForm::TYPE_CHARA_JOBCHANGE_INFO);
    job->charaData_ = hero;
    job->jobData_ = wanted;
    play.Open(job);
    play.DismissTalks();  // a first visit's explanation
    play.Step(REST);
    play.PressSelect();
    play.Step(REST);
    ASSERT_TRUE(GameHarness::IsOnTop(SubForm::TYPE_TALK)) << GameHarness::Screens().ToUtf8();
    SaveShot(play, "medals_wanted");
    const String said = Language::TranslateText(GameHarness::TopWindow()->textLay_->GetText());
    EXPECT_TRUE(said.Contains(u"needs: 1.")) << said.ToUtf8();
    EXPECT_FALSE(said.Contains(u"1 medals")) << said.ToUtf8();
    EXPECT_TRUE(said.Contains(u"own")) << said.ToUtf8();
    EXPECT_TRUE(said.Contains(u"ceremony")) << said.ToUtf8();
    play.DismissTalks();
    EXPECT_NE(hero->jobId_, wanted->id_);
}

}  // namespace
