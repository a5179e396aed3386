// The windows that show what happened to an adventurer: when a press skips their animation and when it closes them,
// what the mastery of a job grants, and which pieces the equipment windows page through.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/ArmourData.h"
#include "game/data/CharacterData.h"
#include "game/data/JobData.h"
#include "game/data/WeaponData.h"
#include "support/game/GameHarness.h"

using platform::Key;

namespace {

class AdventurerOutcomeWindows : public testing::Test {
protected:
    AdventurerOutcomeWindows() {
        play.StartNewGame();
        play.DismissWindows();
        for (const Ref<CharacterData>& record : App().characterData_) {
            if (record->state_ != 0) {
                adventurer = record;
                break;
            }
        }
        if (!adventurer) throw std::runtime_error("no adventurer is known");
    }

    static AppData& App() { return GameHarness::App(); }

    Ref<SubForm> Make(int type, int value1 = 0) {
        const Ref<SubForm> window = New<SubForm>(type, value1);
        window->charaData_ = adventurer;
        return window;
    }

    // The press reaches the window in the first frame after `frame`.
    void PressSelectAt(const Ref<SubForm>& window, int frame) {
        window->frame_ = frame;
        play.PressSelect();
    }

    Ref<JobData> OtherJob() const {
        for (const Ref<JobData>& job : App().jobData_) {
            if (job->id_ != adventurer->jobId_) return job;
        }
        throw std::runtime_error("only one job");
    }

    GameHarness play;
    Ref<CharacterData> adventurer;
};

// A press first ends the part of the animation that it may skip; only a press after the end closes the window.
TEST_F(AdventurerOutcomeWindows, APressSkipsToTheEndOfTheCountAndThenCloses) {
    struct Press {
        int frame;       // before the press
        int frameAfter;  // one frame after the press, unless it closed the window
    };
    struct Case {
        const char* what;
        int type;
        std::vector<Press> presses;
    };
    CharacterData::SetCharaPutUpParam(adventurer, 39, 41);
    const std::vector<Case> cases = {
        {"present", SubForm::TYPE_CHARA_PRESENT_ANIME, {{10, 41}, {60, 62}, {99, 152}, {151, -1}}},
        {"effort bonus", SubForm::TYPE_CHARA_PUTUP_BONUS, {{50, 68}, {69, 71}, {72, -1}}},
        {"item effect", SubForm::TYPE_CHARA_ITEM_EFFECT, {{20, 40}, {42, 44}, {44, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<SubForm> window = Make(c.type);
        window->weaponData_ = App().weaponData_[0];
        window->itemData_ = c.type == SubForm::TYPE_CHARA_ITEM_EFFECT ? App().itemData_[0] : nullptr;
        window->value1_ = 39;
        window->value2_ = 41;
        play.Open(window);
        for (const Press& press : c.presses) {
            SCOPED_TRACE(press.frame);
            PressSelectAt(window, press.frame);
            ASSERT_EQ(window->IsAlive(), press.frameAfter >= 0);
            if (press.frameAfter >= 0) {
                EXPECT_EQ(window->frame_, press.frameAfter);
            }
        }
    }
}

TEST_F(AdventurerOutcomeWindows, TheJobChangesHalfWayAndTheEndResetsTheExperience) {
    const Ref<JobData> job = OtherJob();
    adventurer->exp_ = 7;
    adventurer->stockExp_ = 5;
    const Ref<SubForm> change = Make(SubForm::TYPE_CHARA_JOBCHANGE_ANIME);
    change->jobData_ = job;
    play.Open(change);
    play.Await("the switch", [&] { return change->frame_ >= 56; });
    EXPECT_EQ(adventurer->jobId_, job->id_);
    PressSelectAt(change, 190);
    ASSERT_TRUE(change->IsAlive());
    EXPECT_EQ(adventurer->exp_, 7);
    PressSelectAt(change, 196);
    EXPECT_FALSE(change->IsAlive());
    EXPECT_EQ(adventurer->exp_, 0);
    EXPECT_EQ(adventurer->stockExp_, 0);
}

// An ability bonus is added only by the last press; a spell adds nothing here. Then the job list opens or not.
TEST_F(AdventurerOutcomeWindows, AMasteryGrantsItsBonusAndOffersTheJobList) {
    struct Case {
        int bonusType;
        bool changeJob;
        int gained;
    };
    App().eventNum_[AppData::EVENT_FIRST_LVMAX_JOBCHANGE] = 1;
    const Ref<JobData> job = adventurer->GetJob();
    job->masterBonusValue_ = 5;
    for (const Case& c : {Case{2, false, 5}, Case{11, true, 0}}) {
        SCOPED_TRACE(c.bonusType);
        job->masterBonusType_ = c.bonusType;
        const int before = adventurer->tenantAddParam_[2];
        const Ref<SubForm> mastery = Make(SubForm::TYPE_CHARA_LVMAX);
        play.Open(mastery);
        PressSelectAt(mastery, 10);
        EXPECT_EQ(mastery->page_, 0) << "the first press ends the text";
        for (int page = 1; page <= 2; ++page) {
            PressSelectAt(mastery, 50);
            ASSERT_EQ(mastery->page_, page);
        }
        EXPECT_EQ(mastery->select_, 0) << "the choice starts on changing job";
        if (!c.changeJob) play.PressKey(Key::RightArrow);
        EXPECT_EQ(adventurer->tenantAddParam_[2], before);
        PressSelectAt(mastery, 50);
        EXPECT_FALSE(mastery->IsAlive());
        EXPECT_EQ(adventurer->tenantAddParam_[2], before + c.gained);
        const Ref<SubForm> top = GameHarness::TopWindow();
        if (c.changeJob) {
            ASSERT_TRUE(top && top->type_ == SubForm::TYPE_CHARA_JOBCHANGE_LIST) << GameHarness::Screens();
            EXPECT_EQ(top->charaData_, adventurer);
        } else {
            EXPECT_EQ(top, nullptr) << GameHarness::Screens();
        }
        play.DismissWindows();
    }
}

// The mastery opens by itself in play, often while a press meant for another window is still down. That press is no
// press of the mastery's: held and let go, it neither ends the text nor turns a page. Only the player's own presses
// lead to the choice, which starts on changing job.
TEST_F(AdventurerOutcomeWindows, APressBegunBeforeTheMasteryOpenedIsNotItsOwn) {
    App().eventNum_[AppData::EVENT_FIRST_LVMAX_JOBCHANGE] = 1;
    const int job = adventurer->jobId_;
    const Ref<SubForm> mastery = Make(SubForm::TYPE_CHARA_LVMAX);
    App().Push(mastery);
    play.Input().SetKey(Key::Return, true);  // in the very frame in which the window opens
    play.Step(3);
    play.Input().SetKey(Key::Return, false);
    play.Step(2);
    ASSERT_TRUE(mastery->IsAlive()) << GameHarness::Screens();
    EXPECT_EQ(mastery->page_, 0);
    EXPECT_LT(mastery->frame_, 10) << "the text goes on showing at its pace";

    for (int page = 1; page <= 2; ++page) {
        PressSelectAt(mastery, 50);
        ASSERT_EQ(mastery->page_, page);
    }
    EXPECT_EQ(mastery->select_, 0);
    play.PressKey(Key::RightArrow);
    PressSelectAt(mastery, 50);
    EXPECT_FALSE(mastery->IsAlive());
    const Ref<SubForm> top = GameHarness::TopWindow();
    ASSERT_FALSE(top && top->type_ == SubForm::TYPE_CHARA_JOBCHANGE_LIST) << GameHarness::Screens();
    EXPECT_EQ(adventurer->jobId_, job);
}

// The mastery comes up by itself while the player clicks about the village. A double click as it opens ends the text
// and leaves the first page, the hero's name and the job's, in sight as it stands when nobody touches it; only a click
// after a rest turns the page.
TEST(MasteryWindow, ADoubleClickAsItOpensLeavesTheHeroAndTheJobInSight) {
    constexpr int DOUBLE_CLICK = 4;  // frames between the two clicks: a fifth of a second
    constexpr int REST = 20;
    for (const platform::WindowSize size : {platform::WindowSize{480, 800}, platform::WindowSize{1280, 720}}) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        InOwnProcess([&] {
            GameHarness play({.size = size});
            play.StartNewGame();
            play.DismissWindows();
            AppData& game = GameHarness::App();
            game.eventNum_[AppData::EVENT_FIRST_LVMAX_JOBCHANGE] = 1;
            Ref<CharacterData> hero;
            for (const Ref<CharacterData>& record : game.characterData_) {
                if (!hero && record->state_ != 0) hero = record;
            }
            ASSERT_TRUE(hero);
            // The two lines' rows of the window, left of the blinking mark.
            const auto lines = [](const platform::Picture& shot) {
                std::vector<uint32_t> pixels;
                for (int y = 158; y < 204; ++y) {
                    for (int x = 20; x < 200; ++x) {
                        const platform::Pixel p = GameHarness::PixelInWindow(shot, x, y);
                        pixels.push_back(static_cast<uint32_t>(p.r << 16 | p.g << 8 | p.b));
                    }
                }
                return pixels;
            };
            const auto open = [&] {
                const Ref<SubForm> mastery = New<SubForm>(SubForm::TYPE_CHARA_LVMAX);
                mastery->charaData_ = hero;
                game.Push(mastery);
                play.Step(2);
                return mastery;
            };

            const Ref<SubForm> untouched = open();
            play.Await("the whole text", [&] { return untouched->frame_ > SubForm::REVEAL_END; });
            const std::vector<uint32_t> firstPage = lines(play.Screenshot());
            play.DismissWindows();

            const Ref<SubForm> mastery = open();
            const Int2 village = GameHarness::InWindow(120, 100);
            play.Click(village);
            play.Step(DOUBLE_CLICK);
            play.Click(village);
            play.Step(2);
            ASSERT_TRUE(mastery->IsAlive());
            EXPECT_EQ(mastery->page_, 0);
            EXPECT_TRUE(lines(play.Screenshot()) == firstPage) << "the hero and the job are not in sight";

            play.Step(REST);
            play.Click(village);
            EXPECT_EQ(mastery->page_, 1);
            EXPECT_FALSE(lines(play.Screenshot()) == firstPage);
            play.DismissWindows();
        });
    }
}

TEST_F(AdventurerOutcomeWindows, AnAdventurerWhomNoJobSuitsIsToldSoAndGetsNoList) {
    for (const Ref<JobData>& job : App().jobData_) job->genderType_ = 1 - adventurer->gender_;
    const Ref<SubForm> jobs = Make(SubForm::TYPE_CHARA_JOBCHANGE_LIST);
    play.Open(jobs);
    EXPECT_FALSE(jobs->IsAlive());
    const Ref<SubForm> top = GameHarness::TopWindow();
    ASSERT_TRUE(top && top->type_ == SubForm::TYPE_DIALOG) << GameHarness::Screens();
    play.DismissWindows();
}

// A present's armour pages only through armour of its kind; a shop's through every kind.
TEST_F(AdventurerOutcomeWindows, TheEquipmentWindowsPageThroughTheirKindFromTheChosenPiece) {
    const Array<Ref<ArmourData>>& armours = App().armourData_;
    int bodyArmour = -1;
    bool bothKinds = false;
    for (const Ref<ArmourData>& armour : armours) {
        armour->state_ = BaseData::STATE_FINDED;
        if (armour->type_ == ArmourData::TYPE_ARMOUR && bodyArmour < 0) bodyArmour = armour->id_;
        bothKinds = bothKinds || armour->type_ != ArmourData::TYPE_ARMOUR;
    }
    ASSERT_GE(bodyArmour, 0);
    ASSERT_TRUE(bothKinds);
    const auto bodyArmoursShown = [&](const Ref<SubForm>& window) {
        int count = 0;
        for (const WindowItem& entry : window->ary1) {
            count += armours[entry.As<Array<int>>()[1]]->type_ == ArmourData::TYPE_ARMOUR ? 1 : 0;
        }
        return count;
    };
    for (const int type : {SubForm::TYPE_EQUIP_INFO_FROM_PRESENT, SubForm::TYPE_EQUIP_INFO_FROM_TENANT}) {
        SCOPED_TRACE(type);
        for (const int first : {bodyArmour, -5}) {
            const Ref<SubForm> info = Make(type, CharacterData::EPID_ARMOUR1);
            info->value2_ = first;
            play.Open(info);
            if (first < 0) EXPECT_EQ(info->page_, 0);
            else EXPECT_EQ(info->ary1[info->page_].As<Array<int>>()[1], first);
            const bool fromShop = type == SubForm::TYPE_EQUIP_INFO_FROM_TENANT;
            EXPECT_EQ(info->ary1.Size(), fromShop ? armours.Length() : bodyArmoursShown(info));
            const int page = info->page_;
            play.PressKey(Key::LeftArrow);
            EXPECT_EQ(info->page_, (page + info->ary1.Size() - 1) % info->ary1.Size());
            play.PressSelect();
            EXPECT_FALSE(info->IsAlive());
        }
    }
}

}  // namespace
