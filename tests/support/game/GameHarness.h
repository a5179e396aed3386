#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/compat/Types.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/main/Main.h"
#include "game/village/UserData.h"
#include "support/TestHost.h"
#include "support/game/OneGameAProcess.h"

struct GameOptions {
    int64_t seed = 1;
    platform::WindowSize size = TestHost::DEFAULT_SIZE;
    std::string dataFolder = "";  // empty for a temporary one
    bool debug = false;           // as the --debug option
    bool rasterise = false;       // the game draws every frame either way; this decides whether pixels are filled
};

// The whole game with its packaged data, played through its window one frame at a time. The same seed and the same
// input give the same game. What does not happen in time throws std::runtime_error, and a swallowed error fails the
// test unless the test takes it with TakeSwallowedErrors.
//
// The game's singletons outlive it, so a process can have only one. To start the game twice, see InOwnProcess.
class GameHarness : private OneGameAProcess, public TestHost {
public:
    static constexpr int TICKS_PER_WEEK = AppData::WEEK_SECOND / AppData::FRAME_TIME1;

    // Launches the game, and returns before its first frame.
    explicit GameHarness(const GameOptions& options = {});
    ~GameHarness();

    // Each goes on from the launch or from the title's menu, by the keys that a player would press.
    void BootToTitle();                    // up to the menu, past the intro
    void StartNewGame(int slot = 0);       // up to the welcome in the village; the slot must be empty
    void OpenNewGameWindow(int slot = 0);  // the naming window of an empty slot
    void ContinueGame(int slot = 0, bool automatic = false);  // as far as it gets: a failed load stays on the title
    // As when the window is closed.
    void Quit();

    // Keys. Each runs the frames in which the game answers.
    void PressSelect() { PressKey(platform::Key::Return); }
    void PressLeftSoftKey() { PressKey(platform::Key::A); }
    void PressRightSoftKey() { PressKey(platform::Key::S); }
    void HoldKey(platform::Key key, int frames);

    // The mouse, in the game view's units.
    void Tap(Int2 position);
    // A press and a release that reach the window before one frame, as a quick click of a real mouse often does.
    void Click(Int2 position);
    void Swipe(Int2 from, Int2 to, int steps = 4);
    void TurnWheel(Int2 position, int notches);  // away from the player, which zooms in
    // The left button goes down, or comes up, there; the frames that the screens need to see it follow.
    void PressAt(Int2 position);
    void ReleaseAt(Int2 position);
    // The mouse moves there, its buttons as they are, and a frame runs.
    void MoveTo(Int2 position);
    // A finger, in the game view's units: it comes down, or lifts, there; the frames that the screens need follow.
    void TouchDown(Int2 position);
    void TouchUp(Int2 position);
    void TouchTap(Int2 position);
    // The middle of a touch area that the last frame registered: a GameView::ID_ and its value.
    void TapArea(int id, int value);
    // Where a point of a window's centred 240 x 240 layout lies in the view.
    static Int2 InWindow(int x, int y);
    // The pixel of a screenshot at a point of that layout.
    static platform::Pixel PixelInWindow(const platform::Picture& shot, int x, int y);

    // The screens.
    static Ref<FormBase> TopScreen();
    static Ref<SubForm> TopWindow() { return SubForm::GetTopWindow(); }  // null when the top is no window
    static bool IsOnTop(int windowType);
    static String Screens();  // the stack from the bottom, for messages
    // Run frames until the condition holds, for as long as StepUntil, and throw when it does not.
    void Await(const std::string& what, const std::function<bool()>& condition);
    Ref<SubForm> AwaitWindow(int type);
    // Pushes a window over the top screen, and runs until it has been updated and drawn.
    void Open(const Ref<SubForm>& window);

    // Reads on through talks, messages and news until something else is on top.
    void DismissTalks();
    // Closes every window: by its back key if it has one, else by the select key.
    void DismissWindows();
    // Let the village live, closing whatever opens. They count the calendar's ticks, not frames.
    void PlayUntil(const std::function<bool()>& condition, int maxTicks);
    void PlayTicks(int ticks);
    void PlayWeeks(int weeks) { PlayTicks(weeks * TICKS_PER_WEEK); }
    // Sets the calendar, without running anything that would have fallen due. Months and weeks count from 0.
    static void SetDate(int year, int month, int week, int tick = 0);
    static int TicksSinceYearZero();

    // Both run one more frame, with rasterising on.
    platform::Picture Screenshot();
    void SaveScreenshot(const std::string& path);

    static AppData& App() { return AppData::GetInstance(); }
    static UserData& Village() { return UserData::GetInstance(); }
    static GameForm& Screen() { return *App().frmGame_; }
    static int64_t& Money();
    // Two by two plain cells in the town with nothing on them, at least four cells away from `other` in some direction.
    static Int2 FreeLot(Int2 other = {-10, -10});

    // Offered each window that is about to be dismissed, once a press. True says that it has dealt with the window.
    std::function<bool(SubForm&)> onWindow;
    // The windows closed so far that the game opened of its own accord: talks, news, messages and what it shows of the
    // village, which a player must read and close to go on.
    int boxesClosed = 0;
    // Of those, the windows of a job mastered, and the cards of what someone hands over or what comes unlocked.
    int masteriesClosed = 0;
    int cardsClosed = 0;
    Main game;

    // Closes the windows on top for as long as `goOn` says so of the top one.
    void DismissWhile(const std::function<bool(const SubForm&)>& goOn);
    // Picks a slot's kind on the title and presses select on it.
    void OpenSlot(int slot, bool automatic);
    void CountBox(const Ref<SubForm>& window);
    // The boxes counted last, held so that a new one never takes their place in memory.
    std::array<Ref<SubForm>, 8> lastBoxes_{};
};

// Runs `session` in a process of its own and waits for it; its failures fail the test. With one TempDir as the
// dataFolder of several sessions, a test quits the game and starts it again. A session hands results on as files. Call
// it before the test itself makes a window or a thread.
void InOwnProcess(const std::function<void()>& session);
