/*
 * Starts the game inside a test, feeds its window keys, mouse and finger events, and runs frames
 * until the game has answered. The drivers end in a wait or a fixed number of frames, so a test
 * can look at the game's state as soon as they return. DismissWhile is the core of letting the
 * village live: PlayUntil closes what opens through it, and it counts the game's own boxes as it
 * goes. The calendar functions read and write the save's numbers directly. InOwnProcess stands
 * apart and forks a child, in which a session can make a harness of its own.
 */
#include "support/game/GameHarness.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "framework/compat/JRandom.h"
#include "framework/compat/ScopeExit.h"
#include "framework/util/Property.h"
#include "game/form/FormManager.h"
#include "game/form/TitleForm.h"
#include "game/surface/GameView.h"
#include "game/world/GameUtil.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "platform/Files.h"
#include "platform/Gpu.h"

using platform::Key;
using platform::MouseButton;

namespace {

constexpr int MONTHS = 12;
// Enough for the longest ceremony, and for many talks in a row.
constexpr int MAX_DISMISS_PRESSES = 5000;
// The one finger that the harness plays with.
constexpr int64_t FINGER = 1;

// The message carries the whole stack of screens, so a failed wait shows where the game stood at
// that moment.
[[noreturn]] void GiveUp(const std::string& what) {
    throw std::runtime_error("gave up waiting for " + what + "; the screens are " + GameHarness::Screens().ToUtf8());
}

// The middle of that unit of the game view.
platform::Point ToPixels(Int2 position) {
    const GameView& view = GameView::GetInstance();
    // The ratio is in percent, and the half unit aims at the middle of the unit, not its corner.
    // With the origin at 10 and a ratio of 200, unit 3 gives 10 + 3.5 * 2 = 17.
    const auto convert = [&](int origin, int units) {
        return static_cast<float>(origin) + (static_cast<float>(units) + 0.5f) * view.GetScaleRatio() / 100;
    };
    return {convert(view.GetX(), position[0]), convert(view.GetY(), position[1])};
}

bool IsRunning(const Ref<FormBase>& screen) {
    return screen && screen->IsAlive() && GameHarness::TopScreen() == screen;
}

bool IsTalk(const SubForm& window) {
    return window.type_ == SubForm::TYPE_TALK || window.type_ == SubForm::TYPE_EVENT ||
           window.type_ == SubForm::TYPE_NEWS || window.type_ == SubForm::TYPE_WAIT;
}

// A window that the player opened, or that plays out what the player asked for: no box that the game put in the way.
bool IsPlayersOwn(const SubForm& window) {
    using S = SubForm;
    // CountBox takes a window of any type that is not listed here for a box of the game's own, so
    // a new window that the player opens has to be added or it will raise boxesClosed.
    static constexpr int OWN[] = {
        // menus, lists and the windows of what is chosen in them
        S::TYPE_MAIN_MENU, S::TYPE_ADVENTURE_MENU, S::TYPE_DEVELOP_MENU, S::TYPE_SHOPPING_MENU, S::TYPE_ACTION_MENU,
        S::TYPE_SETTING_MENU, S::TYPE_INFO_MENU, S::TYPE_SYSTEM_MENU, S::TYPE_CONFIG, S::TYPE_MANUAL, S::TYPE_SAVE,
        S::TYPE_SAVE_MENU, S::TYPE_BUILD, S::TYPE_QUEST_SELECT, S::TYPE_QUEST_GATHERLIST,
        S::TYPE_QUEST_GATHERLIST_SELECTING, S::TYPE_QUEST_GATHERLIST_ADD, S::TYPE_QUEST_INFO, S::TYPE_INFO_TOWN,
        S::TYPE_INFO_MEMBERLIST, S::TYPE_INFO_INCOME, S::TYPE_INFO_ITEM, S::TYPE_INFO_EQUIP, S::TYPE_INFO_TENANT,
        S::TYPE_MEMBER_PRESENT, S::TYPE_DEVELMP_TOP, S::TYPE_DEVELMP_ITEMSELECT, S::TYPE_DEVELMP_RECIPESELECT,
        S::TYPE_AS_RANKUP_TOWN, S::TYPE_AS_EVENT_SELECT, S::TYPE_AS_EVENT_INFO, S::TYPE_CHARA_INFO,
        S::TYPE_CHARA_JOBCHANGE_LIST, S::TYPE_CHARA_JOBCHANGE_INFO, S::TYPE_CHARA_PRESENT_ITEMSELECT,
        S::TYPE_CHARA_PRESENT_ITEMSELECT_INFO, S::TYPE_EQUIP_INFO, S::TYPE_EQUIP_INFO_FROM_TENANT,
        S::TYPE_EQUIP_INFO_FROM_PRESENT, S::TYPE_TENANT_INFO, S::TYPE_TENANT_ITEMSELECT, S::TYPE_TENANT_SERVICE,
        S::TYPE_TENANT_EQUIPLIST, S::TYPE_TENANT_RESIDENT_LIST, S::TYPE_SHOPPING_TOP, S::TYPE_SHOPPING_ITEMSELECT,
        S::TYPE_SHOPPING_TENANT, S::TYPE_SHOPPING_ACT_AFTER, S::TYPE_NEWGAME, S::TYPE_MONSTER_INFO,
        // what plays out an act
        S::TYPE_QUEST_GATHER, S::TYPE_QUEST_GATHERANIME, S::TYPE_QUEST_START, S::TYPE_DEVELMP_ANIME1,
        S::TYPE_DEVELMP_OPEN_PARAM, S::TYPE_DEVELMP_GETRECIPE, S::TYPE_DEVELMP_CREATE, S::TYPE_AS_RANKUP_TOWN_ANIME,
        S::TYPE_AS_EVENT_ANIME, S::TYPE_AS_EVENT_AFTER, S::TYPE_CHARA_JOBCHANGE_ANIME, S::TYPE_CHARA_PRESENT_ANIME,
        S::TYPE_CHARA_PUTUP_BONUS, S::TYPE_CHARA_EQUIP_EFFECT, S::TYPE_CHARA_ITEM_EFFECT, S::TYPE_TENANT_ANIME1,
        S::TYPE_TENANT_ANIME2, S::TYPE_TENANT_LVUP_ANIME, S::TYPE_MEDAL_CELEMONY};
    return std::ranges::find(OWN, window.type_) != std::end(OWN);
}

// The medal ceremony ends only when every medal has been given, so the question whether to give one is answered yes.
bool IsAwardQuestion(const SubForm& window) {
    if (window.type_ != SubForm::TYPE_DIALOG) return false;
    // The dialog's type alone does not tell, so the window must be the very object that the medal
    // list just below the top holds as its dialog2_. With a single form on the stack `below` is
    // -1, and there is no asker.
    const FormManager& stack = FormManager::GetInstance();
    const int below = stack.GetFormsNum() - 2;
    const Ref<SubForm> asker = below >= 0 ? RefCast<SubForm>(stack.GetForm(below)) : nullptr;
    return asker && asker->type_ == SubForm::TYPE_MEDAL_LIST && asker->dialog2_ && &*asker->dialog2_ == &window;
}

// Never returns into the test that forked it.
[[noreturn]] void RunSession(const std::function<void()>& session) {
    // An exception that left this function would unwind into the child's copy of the test runner,
    // so it becomes a recorded failure instead.
    try {
        session();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "uncaught: " << e.what();
    }
    for (const std::string& error : TakeSwallowedErrors()) ADD_FAILURE() << "swallowed: " << error;
    // _exit writes out no stdio buffers, so the failures reported above would be lost without this
    // flush.
    std::fflush(nullptr);
    // Leaves without running exit handlers or static destructors, which belong to the parent's
    // copy of the process. The exit code is how InOwnProcess learns of a failure.
    _exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
}

}  // namespace

GameHarness::GameHarness(const GameOptions& options) : TestHost(options.size) {
    if (!options.dataFolder.empty()) platform::files::SetDataFolder(options.dataFolder);
    platform::gpu::SetRasterising(options.rasterise);
    MyConfig::DEBUG = options.debug;
    // The seed and the settings above come before the engine starts, so the launch itself already
    // runs under them.
    GameUtil::random.SetSeed(options.seed);
    engine.Start(game);
}

GameHarness::~GameHarness() {
    engine.Finish();
}

void GameHarness::Quit() {
    window.RequestClose();
    // The request to close gets one frame to reach the game before the engine is finished.
    Step();
    engine.Finish();
}

void GameHarness::BootToTitle() {
    Await("the title", [] { return IsRunning(App().frmTitle_); });
    // Select cuts the intro short, but only while its frame counter is below the last entry of
    // title_anime. After that the same key could already choose from the menu.
    if (App().frmTitle_->titleFrame_ < GameUtil::GetLast(TitleForm::title_anime)) PressSelect();
}

void GameHarness::OpenSlot(int slot, bool automatic) {
    BootToTitle();
    const TitleForm& title = *App().frmTitle_;
    // The title may already stand past its menu, at the choice of slots, and then this step is
    // left out.
    if (title.state_ == TitleForm::STATE_MENU) {
        if (title.selMenu_ != TitleForm::MENU_START) PressKey(Key::UpArrow);
        PressSelect();
    }
    // A single press has to reach the other slot, and nothing checks afterwards that it did.
    if (title.selectSave_ != slot) PressKey(Key::RightArrow);
    const int kind = automatic ? 0 : 1;
    if (title.selectSaveType_ != kind) PressKey(Key::UpArrow);
    // `title` refers to the live screen, so this reads the value anew after the key press. A kind
    // that has not changed means that the cursor could not move there.
    if (title.selectSaveType_ != kind) throw std::runtime_error("the slot has no automatic save");
    PressSelect();
}

void GameHarness::OpenNewGameWindow(int slot) {
    OpenSlot(slot, false);
    AwaitWindow(SubForm::TYPE_NEWGAME);
}

void GameHarness::StartNewGame(int slot) {
    OpenNewGameWindow(slot);
    PressKey(Key::UpArrow);  // round to the start button
    // The player agrees that the new game's automatic saves take the place of the slot's.
    if (App().sysSave_->ints[AppData::SYSSAVEI_AUTO1_DATE + slot] != -1) dialogs.PressButton(0);
    // The answer to the box is given beforehand, since this press is what brings the box up.
    PressSelect();
    Await("the village", [] { return Screen().IsAlive(); });
    // The secretary's welcome follows a moment after.
    Await("the welcome",
          [] { return App().CheckAlreadyEvent(AppData::EVENT_NEWGAME) && !IsOnTop(SubForm::TYPE_WAIT); });
}

void GameHarness::ContinueGame(int slot, bool automatic) {
    OpenSlot(slot, automatic);
    // An automatic save loads straight from the slot's select press, so this returns without
    // waiting and the caller awaits the village itself. The player's own save goes through a menu
    // first.
    if (automatic) return;
    AwaitWindow(SubForm::TYPE_SAVE_MENU);
    // Counted before the press, so that boxes from earlier in the test do not end the wait below.
    const size_t boxes = dialogs.messages.size();
    PressSelect();
    // A failed load tells of itself in the device's box.
    StepUntilWithinFrames(
        [&] { return Screen().IsAlive() || IsOnTop(SubForm::TYPE_DIALOG) || dialogs.messages.size() > boxes; }, 20);
}

void GameHarness::HoldKey(Key key, int frames) {
    Input().SetKey(key, true);
    Step(frames);
    Input().SetKey(key, false);
    // One more frame, in which the game sees the key come up.
    Step();
}

void GameHarness::Tap(Int2 position) {
    // A swipe without distance or steps between is a press and a release on one spot.
    Swipe(position, position, 0);
}

void GameHarness::Click(Int2 position) {
    Input().MoveMouse(ToPixels(position));
    Input().SetMouseButton(MouseButton::Left, true);
    Input().SetMouseButton(MouseButton::Left, false);
    Step(3);
}

void GameHarness::Swipe(Int2 from, Int2 to, int steps) {
    Drag(ToPixels(from), ToPixels(to), steps);
}

// With MoveTo and ReleaseAt this makes a drag by hand, where a test can look at the game between
// the parts. Swipe runs the whole drag in one call.
void GameHarness::PressAt(Int2 position) {
    Input().MoveMouse(ToPixels(position));
    Input().SetMouseButton(MouseButton::Left, true);
    Step(2);
}

void GameHarness::MoveTo(Int2 position) {
    Input().MoveMouse(ToPixels(position));
    Step();
}

void GameHarness::ReleaseAt(Int2 position) {
    Input().MoveMouse(ToPixels(position));
    Input().SetMouseButton(MouseButton::Left, false);
    Step(3);
}

void GameHarness::TouchDown(Int2 position) {
    // TouchUp reports the same finger, so the lift belongs to this touch.
    Input().ReportFinger(FINGER, platform::TouchPhase::Began, ToPixels(position));
    Step(2);
}

void GameHarness::TouchUp(Int2 position) {
    Input().ReportFinger(FINGER, platform::TouchPhase::Ended, ToPixels(position));
    Step(3);
}

void GameHarness::TouchTap(Int2 position) {
    TouchDown(position);
    TouchUp(position);
}

// The wheel acts as two fingers, which lift a while after its last turn.
void GameHarness::TurnWheel(Int2 position, int notches) {
    Input().MoveMouse(ToPixels(position));
    // Each notch is a turn of its own with its own frame: -3 notches are three turns of -1. With 0
    // the mouse only moves there.
    for (int i = 0; i < std::abs(notches); ++i) {
        Input().TurnWheel(notches > 0 ? 1 : -1);
        Step();
    }
    Step(12);
}

void GameHarness::TapArea(int id, int value) {
    const GameView& view = GameView::GetInstance();
    const Ref<TouchComponent> area = view.GetComponent(id, value);
    if (!area) GiveUp("touch area " + std::to_string(id) + " with value " + std::to_string(value));
    // The area is cut to the view before its middle is taken, so the tap lands on a visible part.
    // In a view 240 wide, an area from 200 with width 100 gives (200 + 240) / 2 = 220, where its
    // uncut middle, 250, would lie outside.
    const auto middle = [](int start, int size, int limit) {
        return (std::max(start, 0) + std::min(start + size, limit)) / 2;
    };
    Tap({middle(area->x, area->width, view.GetGameWidth()), middle(area->y, area->height, view.GetGameHeight())});
}

Int2 GameHarness::InWindow(int x, int y) {
    const GameView& view = GameView::GetInstance();
    // The layout is centred, so half of the spare room goes before it. In a view 400 wide, x = 10
    // becomes 10 + 80 = 90.
    return {x + (view.GetGameWidth() - 240) / 2, y + (view.GetGameHeight() - 240) / 2};
}

platform::Pixel GameHarness::PixelInWindow(const platform::Picture& shot, int x, int y) {
    const GameView& view = GameView::GetInstance();
    const float scale = view.GetScaleRatio() / 100;
    const Int2 at = InWindow(x, y);
    // Takes the middle of the unit, as ToPixels does. At a scale of 2, unit 10 is read 21 pixels
    // from the view's edge.
    return shot.At(view.GetX() + ToInt((static_cast<float>(at[0]) + 0.5f) * scale),
                   view.GetY() + ToInt((static_cast<float>(at[1]) + 0.5f) * scale));
}

Ref<FormBase> GameHarness::TopScreen() {
    return FormManager::GetInstance().GetTopForm();
}

bool GameHarness::IsOnTop(int windowType) {
    const Ref<SubForm> top = TopWindow();
    // A window that is closing can still be on the stack, so one that is no longer alive does not
    // count.
    return top && top->IsAlive() && top->type_ == windowType;
}

String GameHarness::Screens() {
    const FormManager& stack = FormManager::GetInstance();
    String text = u"[";
    for (int i = 0; i < stack.GetFormsNum(); ++i) text += Concat(i > 0 ? u" | " : u"", stack.GetForm(i)->ToString());
    return text + u"]";
}

void GameHarness::Await(const std::string& what, const std::function<bool()>& condition) {
    if (!StepUntil(condition)) GiveUp(what);
}

Ref<SubForm> GameHarness::AwaitWindow(int type) {
    Await("window " + std::to_string(type), [type] { return IsOnTop(type); });
    // No frame runs between the condition and this call, so it is the window that was just seen on
    // top.
    return TopWindow();
}

void GameHarness::Open(const Ref<SubForm>& form) {
    FormManager::GetInstance().Push(form);
    Step(2);
}

void GameHarness::DismissWhile(const std::function<bool(const SubForm&)>& goOn) {
    for (int presses = 0; presses < MAX_DISMISS_PRESSES; ++presses) {
        // Asked anew each round, since a press may close this window, open another over it or do
        // neither.
        const Ref<SubForm> top = TopWindow();
        if (!top || !goOn(*top)) return;
        // A window that is not alive gets no key, only a frame to go away or come up in. Such a
        // round still counts towards the limit.
        if (!top->IsAlive()) {
            Step();
        } else {
            const bool canGoBack =
                top->rightSoftLabel_ == AppData::softLabels_[AppData::SOFT_MODORU] && !IsAwardQuestion(*top);
            // Counted before the press, while the stack still shows what IsAwardQuestion looks at.
            CountBox(top);
            // When onWindow returns true no key is pressed and no frame runs here. The callback
            // must therefore move the game on itself, or the same window is offered again until
            // the limit is reached.
            if (!onWindow || !onWindow(*top)) PressKey(canGoBack ? Key::S : Key::Return);
        }
    }
    GiveUp("the windows to close");
}

// A box that comes back on top after the windows of the player's answer to it is the same box.
void GameHarness::CountBox(const Ref<SubForm>& window) {
    if (IsPlayersOwn(*window) || IsAwardQuestion(*window)) return;
    if (std::ranges::find(lastBoxes_, window) != lastBoxes_.end()) return;
    ++boxesClosed;
    // The comparison adds 1 or 0.
    masteriesClosed += window->type_ == SubForm::TYPE_CHARA_LVMAX;
    constexpr int CARDS[] = {SubForm::TYPE_GET_OBJ, SubForm::TYPE_GET_OBJ_FROM_CHARA, SubForm::TYPE_GET_OBJ_FROM_AWARD,
                             SubForm::TYPE_GET_MYHOME, SubForm::TYPE_TP_LOCKOFF};
    cardsClosed += std::ranges::find(CARDS, window->type_) != std::end(CARDS);
    // The rotation brings the oldest box to the front, where the new one replaces it: A to H
    // become H, A to G, and then the new box, A to G. A box closed more than eight counted boxes
    // ago would count again.
    std::ranges::rotate(lastBoxes_, lastBoxes_.end() - 1);
    lastBoxes_.front() = window;
}

void GameHarness::DismissTalks() {
    DismissWhile(IsTalk);
}

void GameHarness::DismissWindows() {
    DismissWhile([](const SubForm&) { return true; });
}

void GameHarness::PlayUntil(const std::function<bool()>& condition, int maxTicks) {
    const int end = TicksSinceYearZero() + maxTicks;
    int stalledFrames = 0;
    while (!condition()) {
        const int before = TicksSinceYearZero();
        // The condition is asked before the limit, so one that comes true on the last tick still
        // succeeds.
        if (before >= end) GiveUp("a condition, for " + std::to_string(maxTicks) + " ticks");
        if (TopWindow()) DismissWindows();
        // An event has opened the quest board, which stops the clock.
        else if (Screen().state_ == GameForm::STATE_DUNGEON_SELECT) PressRightSoftKey();
        else if (!Step()) GiveUp("a game that has ended");
        // Counts rounds of this loop in which the calendar stood still, and starts over as soon as
        // it moves. Closing a whole row of windows is one round, however many frames it takes.
        stalledFrames = TicksSinceYearZero() == before ? stalledFrames + 1 : 0;
        if (stalledFrames > TICKS_PER_WEEK) GiveUp("the clock to run");
    }
}

void GameHarness::PlayTicks(int ticks) {
    const int end = TicksSinceYearZero() + ticks;
    // The target and the limit fall on the same tick. PlayUntil asks the condition first, so
    // getting there returns and does not throw.
    PlayUntil([end] { return TicksSinceYearZero() >= end; }, ticks);
}

void GameHarness::SetDate(int year, int month, int week, int tick) {
    const Array<int>& save = App().save_->ints;
    save[AppData::SAVEI_YEAR] = year;
    save[AppData::SAVEI_MONTH] = month;
    save[AppData::SAVEI_WEEK] = week;
    save[AppData::SAVEI_TIME] = tick * AppData::FRAME_TIME1;
    // The village keeps its own count of ticks since the month began, which must agree with the
    // week and time set above. Week 2, tick 3 is 2 * TICKS_PER_WEEK + 3.
    Village().monthCnt_ = week * TICKS_PER_WEEK + tick;
}

// Turns the save's date into one running count, the reverse of SetDate. Year 1, month 2 is month
// 14, whose weeks are then added up and turned into ticks. The division drops a tick that has only
// partly passed.
int GameHarness::TicksSinceYearZero() {
    const Array<int>& save = App().save_->ints;
    const int months = save[AppData::SAVEI_YEAR] * MONTHS + save[AppData::SAVEI_MONTH];
    const int weeks = months * AppData::ONE_DAY_WEEK + save[AppData::SAVEI_WEEK];
    return weeks * TICKS_PER_WEEK + save[AppData::SAVEI_TIME] / AppData::FRAME_TIME1;
}

int64_t& GameHarness::Money() {
    // A reference into the save itself, so assigning to it changes what the village owns.
    return App().save_->lngs[AppData::SAVEL_MONEY];
}

Int2 GameHarness::FreeLot(Int2 other) {
    const auto free = [](int x, int y) {
        // The order matters: only a cell inside the town is looked up. The neighbours tested below
        // may lie past its edge.
        return Map::IsInTown(x, y) && !Map::CellAt(x, y).tenant_ && Map::CellAt(x, y).state_ == Mapchip::STATE_PLAIN;
    };
    const Map::Rect& town = Map::TownRect();
    // The first corner of the rectangle holds the smallest x but the largest y, so the two loops
    // take their bounds from opposite corners.
    for (int y = town[1][1]; y < town[0][1]; ++y) {
        for (int x = town[0][0]; x < town[1][0]; ++x) {
            // Passes over a lot only when it is near in both directions. With `other` at (10, 10),
            // (13, 13) is too near and (14, 10) will do. The default of -10 rules out nothing from
            // coordinate 0 on.
            if (std::abs(x - other[0]) < 4 && std::abs(y - other[1]) < 4) continue;
            if (free(x, y) && free(x + 1, y) && free(x, y + 1) && free(x + 1, y + 1)) return {x, y};
        }
    }
    throw std::runtime_error("no free lot in the town");
}

platform::Picture GameHarness::Screenshot() {
    // Puts the former setting back on every way out, also when the frame or the reading throws.
    const ScopeExit restore([was = platform::gpu::IsRasterising()] { platform::gpu::SetRasterising(was); });
    platform::gpu::SetRasterising(true);
    // Earlier frames may have been drawn without filling pixels, so a new one is needed for the
    // picture.
    Step();
    return window.ReadPicture();
}

void GameHarness::SaveScreenshot(const std::string& path) {
    platform::files::Write(path, Screenshot().EncodePng());
}

void InOwnProcess(const std::function<void()>& session) {
    // The child gets a copy of whatever still waits in the stdio buffers, and its own flush would
    // print that a second time.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start a process");
    if (child == 0) RunSession(session);

    int status = 0;
    waitpid(child, &status, 0);
    // Tested first, because the exit status means something only for a child that ended by itself.
    if (WIFSIGNALED(status)) throw std::runtime_error("the session died of signal " + std::to_string(WTERMSIG(status)));
    if (WEXITSTATUS(status) != EXIT_SUCCESS) throw std::runtime_error("the session failed, as reported above");
}
