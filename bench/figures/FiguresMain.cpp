// The five figures that sum up the game's speed, measured at 480 x 800 on a village that the automatic player has
// played for twelve years. Each goes to a line `name value`, followed by its goal, if it has one, and whether the run
// met it; a missed goal comes with what the run saw of its cause. The lines before them say how the figures came about
// and which floor each divides by.
//
// A machine that others load slows the game and whatever else runs on it, so the figures of time are ratios to a floor
// measured in the same run, its samples taken in turn with the figure's own, so that a spike of load meets both alike,
// and each of the two taken by the same statistic, one that leaves the spikes out:
//
//   frame_over_floor      a whole frame with its pixels, as a multiple of the plainest frame in the same window, both
//                         in the processor time of the process, which draws the pixels itself
//   frame_cpu_over_floor  a village frame, update and drawing, with rasterising off, in processor floors
//   tick_over_floor       the village's simulation alone, run flat out, per tick, in processor floors
//   start_over_floor      the work from launch to the title's first frame, apart from the boot's fixed pauses, as a
//                         multiple of the launch of a bare window to its first frame, both in the processor time of
//                         the process
//   rss_over_floor_mb     the peak memory of the whole campaign above that of a bare window with a GL context
//
// A processor floor (ProcessorFloor) is a fixed walk through memory in the calling thread's processor time, which is
// what a tick and a frame without rasterising are timed in too: the time that a thread waits for a core, or for the
// disk, is the machine's and not the game's.
#include <GLES3/gl3.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Floor.h"
#include "framework/compat/Swallow.h"
#include "game/form/TitleForm.h"
#include "support/game/AutoPlayer.h"

extern char** environ;

// The game's files reach the disk by fsync, and the link (see CMakeLists.txt) routes it through here, so that the time
// spent waiting for the disk is known apart from the frames' own work.
double fsyncSeconds = 0;
int fsyncCount = 0;
extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
    const auto start = std::chrono::steady_clock::now();
    const int result = __real_fsync(fd);
    fsyncSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++fsyncCount;
    return result;
}

// Textures are routed the same way, to tell how much of the memory is pixels that the GL holds.
std::map<GLuint, int64_t> textureBytes;
int64_t liveTextureBytes = 0;
int64_t peakTextureBytes = 0;
extern "C" void __real_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                                    GLint border, GLenum format, GLenum type, const void* pixels);
extern "C" void __wrap_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                                    GLint border, GLenum format, GLenum type, const void* pixels) {
    __real_glTexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    const int64_t bytes = int64_t{width} * height * (format == GL_RGB ? 3 : 4);
    int64_t& held = textureBytes[static_cast<GLuint>(bound)];
    liveTextureBytes += bytes - held;
    held = bytes;
    peakTextureBytes = std::max(peakTextureBytes, liveTextureBytes);
}
extern "C" void __real_glDeleteTextures(GLsizei count, const GLuint* names);
extern "C" void __wrap_glDeleteTextures(GLsizei count, const GLuint* names) {
    __real_glDeleteTextures(count, names);
    for (GLsizei i = 0; i < count; ++i) {
        if (const auto held = textureBytes.find(names[i]); held != textureBytes.end()) {
            liveTextureBytes -= held->second;
            textureBytes.erase(held);
        }
    }
}

namespace {

constexpr int YEARS = 12;
constexpr platform::WindowSize SIZE = {480, 800};
constexpr int TIMED_FRAMES = 600;
constexpr int FLOOR_ROUNDS = 300;
constexpr int LAUNCHES = 9;            // of the bare window and of the game, in turn
constexpr int TICKS_IN_A_RUN = 100;    // between two samples of the processor floor
constexpr int FRAMES_IN_A_GROUP = 10;  // of the frames with pixels, each with a floor frame beside it
constexpr int SIMULATED_TICKS = 20'000;
constexpr int UNFOCUSED_FRAMES = 300;
constexpr int PLAYED_MONTHS = 3;
constexpr int MAX_PRESSES_ON_A_WINDOW = 200;
constexpr double FRAME_LIMIT = 0.025;  // seconds that a village frame may take apart from the disk

// The goals, each at most. Those of the tick and the start were 25 us and 0.95 s on a quiet machine, where a processor
// floor takes 7 us (as it does on a busy one: the ring stays in the core's own cache) and the bare window is up in
// 0.08 s at the fastest; of the start, 0.72 s are the boot's pauses there.
constexpr double FRAME_OVER_FLOOR_GOAL = 2.2;
constexpr double TICK_OVER_FLOOR_GOAL = 25.0 / 7;
constexpr double START_OVER_FLOOR_GOAL = (0.95 - 0.72) / 0.08;
constexpr double RSS_OVER_FLOOR_GOAL = 30;
constexpr double NO_GOAL = 0;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Fastest(const std::vector<double>& values) {
    if (values.empty()) throw std::runtime_error("no samples");
    return *std::min_element(values.begin(), values.end());
}

double Median(std::vector<double> values) {
    if (values.empty()) throw std::runtime_error("no samples");
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

int64_t SinceEpochNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// The calling thread's processor seconds in the kernel, as for page faults.
double ThreadKernelSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_stime.tv_sec) + static_cast<double>(usage.ru_stime.tv_usec) / 1e6;
}

// A field of /proc/self/status in megabytes: VmRSS now, VmHWM the peak.
double MemoryMb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

// What malloc has handed out and not had back.
double HeapMb() {
    return static_cast<double>(mallinfo2().uordblks) / 1048576;
}

// Prints `format` with the figure, then its goal and, when it is missed, `cause`.
void PrintFigure(const char* format, double value, double goal = NO_GOAL, const std::string& cause = "") {
    std::printf(format, value);
    if (goal == NO_GOAL) std::printf("\n");
    else if (value <= goal) std::printf("  goal at most %g: met\n", goal);
    else std::printf("  goal at most %g: missed; %s\n", goal, cause.c_str());
}

// Runs this program again with `mode`, and returns the last line that it printed.
std::string RunSelf(const char* self, const char* mode) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    char* argv[] = {const_cast<char*>(self), const_cast<char*>(mode), nullptr};
    pid_t child = 0;
    const int failed = posix_spawn(&child, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed) throw std::runtime_error("cannot start " + std::string(self));
    std::string output;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(std::string(mode) + " failed");
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output.substr(output.rfind('\n') + 1);
}

// The child of start_over_floor. It prints the moment of the title's first frame on the shared monotonic clock, the
// processor time of the process until then, and the seconds that the boot's pauses would have added: the virtual
// clock skips them, so each frame counts as the longer of its real work and the virtual time that it took.
int MeasureStart() {
    const Clock::time_point launched = Clock::now();
    GameHarness play({.size = SIZE, .rasterise = true});
    double modelled = Seconds(Clock::now() - launched);
    const auto titleShown = [] {
        const Ref<TitleForm>& title = GameHarness::App().frmTitle_;
        return title && title->IsAlive() && GameHarness::TopScreen() == title && title->titleFrame_ > 0;
    };
    int frame = 0;
    for (; !titleShown(); ++frame) {
        if (frame > 20'000) throw std::runtime_error("the title did not come");
        const int64_t virtualBefore = play.clock.MonotonicMicros();
        const Clock::time_point before = Clock::now();
        if (!play.Step()) throw std::runtime_error("the game ended before its title");
        platform::gpu::Finish();
        const double real = Seconds(Clock::now() - before);
        const double virtualTime = static_cast<double>(play.clock.MonotonicMicros() - virtualBefore) / 1e6;
        modelled += std::max(real, virtualTime);
        play.clock.AwaitIdleWorkers();
    }
    const double cpu = ProcessCpuSeconds();
    const double real = Seconds(Clock::now() - launched);
    std::printf("%lld %.6f %.6f %d\n", static_cast<long long>(SinceEpochNanos()), cpu, modelled - real, frame);
    play.Quit();
    return EXIT_SUCCESS;
}

// The child of rss_over_floor_mb and the floor of start_over_floor: a window with a GL context that draws the plainest
// frame for a while. It prints its peak memory, its heap, the moment of its first frame on the shared monotonic clock
// and the processor time of the process until then.
int MeasureBareWindow() {
    platform::Window window(SIZE);
    DrawFloorFrame(window);
    const int64_t firstFrameNanos = SinceEpochNanos();
    const double cpu = ProcessCpuSeconds();
    for (int i = 1; i < 60; ++i) DrawFloorFrame(window);
    std::printf("%.3f %.3f %lld %.6f\n", MemoryMb("VmHWM"), HeapMb(), static_cast<long long>(firstFrameNanos), cpu);
    return EXIT_SUCCESS;
}

struct FrameTimes {
    double mean = 0;
    double worst = 0;
    double cpu = 0;  // the mean of this thread's processor time
};

// Times village frames one by one, closing what opens between them untimed.
FrameTimes TimeVillageFrames(GameHarness& play, int frames) {
    FrameTimes times;
    for (int i = 0; i < frames; ++i) {
        if (GameHarness::TopWindow()) play.DismissWindows();
        const double cpuBefore = ThreadCpuSeconds();
        const Clock::time_point before = Clock::now();
        play.Step();
        platform::gpu::Finish();
        const double seconds = Seconds(Clock::now() - before);
        times.cpu += (ThreadCpuSeconds() - cpuBefore) / frames;
        times.mean += seconds / frames;
        times.worst = std::max(times.worst, seconds);
        play.clock.AwaitIdleWorkers();
    }
    return times;
}

struct PlayedFrames {
    int frames = 0;
    int syncingFrames = 0;
    double worstWithoutDisk = 0;  // seconds
    double worstSavingWithoutDisk = 0;
    int overLimit = 0;  // frames over FRAME_LIMIT apart from the disk
    double worstDiskWait = 0;
    double diskWait = 0;
    std::string worstScreens;  // what was on screen in the slowest frame, and when
};

// Lets the village live for `ticks`, timing every frame, those of its windows and of its saves among them. Windows are
// answered as GameHarness::DismissWindows does, by their back key or else by the select key.
PlayedFrames PlayTimed(GameHarness& play, int ticks) {
    PlayedFrames played;
    const auto timedStep = [&] {
        const double syncedBefore = fsyncSeconds;
        const Clock::time_point before = Clock::now();
        play.Step();
        platform::gpu::Finish();
        const double seconds = Seconds(Clock::now() - before);
        const double disk = fsyncSeconds - syncedBefore;
        ++played.frames;
        if (disk > 0) ++played.syncingFrames;
        played.diskWait += disk;
        played.worstDiskWait = std::max(played.worstDiskWait, disk);
        if (disk > 0) played.worstSavingWithoutDisk = std::max(played.worstSavingWithoutDisk, seconds - disk);
        if (seconds - disk > FRAME_LIMIT) ++played.overLimit;
        if (seconds - disk > played.worstWithoutDisk) {
            played.worstWithoutDisk = seconds - disk;
            played.worstScreens = GameHarness::Screens().ToUtf8() + " at tick " +
                                  std::to_string(GameHarness::TicksSinceYearZero() % GameHarness::TICKS_PER_WEEK) +
                                  " of a week";
        }
        play.clock.AwaitIdleWorkers();
    };
    const auto press = [&](platform::Key key) {
        play.Input().SetKey(key, true);
        play.Input().SetKey(key, false);
        timedStep();
        timedStep();
    };
    const int end = GameHarness::TicksSinceYearZero() + ticks;
    Ref<SubForm> lastWindow;
    int presses = 0;
    while (GameHarness::TicksSinceYearZero() < end) {
        const Ref<SubForm> top = GameHarness::TopWindow();
        presses = top && top == lastWindow ? presses + 1 : 0;
        lastWindow = top;
        if (presses > MAX_PRESSES_ON_A_WINDOW) {
            play.DismissWindows();  // a window that asks more than a press, such as the medal ceremony's
        } else if (top && top->IsAlive()) {
            const bool canGoBack = top->rightSoftLabel_ == AppData::softLabels_[AppData::SOFT_MODORU];
            press(canGoBack ? platform::Key::S : platform::Key::Return);
        } else if (GameHarness::Screen().state_ == GameForm::STATE_DUNGEON_SELECT) {
            press(platform::Key::S);
        } else {
            timedStep();
        }
    }
    return played;
}

int MeasureVillage(const char* self) {
    RunSelf(self, "--start");  // to warm the disk's cache, as for a player who has started the game before
    // The bare window and the game are launched in turn. A launch waits for cores as often as the machine is loaded, so
    // the figure is in the processor time of each process from its launch, which leaves out those waits, the fastest of
    // each; the times on the clock are given beside it.
    std::vector<double> bareLaunches;
    std::vector<double> bareLaunchesCpu;
    std::vector<double> startWork;
    std::vector<double> startWorkCpu;
    std::vector<double> startPauses;
    std::vector<double> bareMbs;
    std::vector<double> bareHeapMbs;
    int startFrames = 0;
    for (int i = 0; i < LAUNCHES; ++i) {
        int64_t launchedNanos = SinceEpochNanos();
        std::istringstream bare(RunSelf(self, "--bare"));
        double mb = 0;
        double heapMb = 0;
        long long firstFrameNanos = 0;
        double bareCpu = 0;
        bare >> mb >> heapMb >> firstFrameNanos >> bareCpu;
        bareLaunchesCpu.push_back(bareCpu);
        bareMbs.push_back(mb);
        bareHeapMbs.push_back(heapMb);
        bareLaunches.push_back(static_cast<double>(firstFrameNanos - launchedNanos) / 1e9);

        launchedNanos = SinceEpochNanos();
        const std::string started = RunSelf(self, "--start");
        const int64_t titleNanos = std::stoll(started.substr(0, started.find(' ')));
        std::istringstream startWords(started.substr(started.find(' ') + 1));
        double pauses = 0;
        double startCpu = 0;
        startWords >> startCpu >> pauses >> startFrames;
        startWorkCpu.push_back(startCpu);
        startWork.push_back(static_cast<double>(titleNanos - launchedNanos) / 1e9);
        startPauses.push_back(pauses);
    }
    const double bareMb = Median(bareMbs);
    const double bareHeapMb = Median(bareHeapMbs);
    const double bareLaunch = Fastest(bareLaunches);
    const double work = Fastest(startWork);
    const double bareLaunchCpu = Fastest(bareLaunchesCpu);
    const double workCpu = Fastest(startWorkCpu);
    const double pauses = Median(startPauses);
    std::printf(
        "start: %.3f s of work to the title at the fastest, %.3f s as the median, and %.3f s of the boot's pauses; the "
        "bare window is up in %.3f s at the fastest, %.3f s as the median (of %d launches each); in processor time, "
        "%.3f s to the title and %.3f s to the bare window's first frame at the fastest, %.3f s and %.3f s as the "
        "medians\n",
        work, Median(startWork), pauses, bareLaunch, Median(bareLaunches), LAUNCHES, workCpu, bareLaunchCpu,
        Median(startWorkCpu), Median(bareLaunchesCpu));

    GameHarness play({.seed = 1, .size = SIZE});
    AutoPlayer player(play);
    player.Start();
    std::printf("memory in the new village: %.1f MB, peak so far %.1f MB, heap %.1f MB\n", MemoryMb("VmRSS"),
                MemoryMb("VmHWM"), HeapMb());
    double firstYearMb = 0;
    player.PlayYears(YEARS, [&](const AutoPlayer::Year& year) {
        const double rss = MemoryMb("VmRSS");
        if (year.played == 1) firstYearMb = rss;
        std::printf("%s rss_mb %.1f peak_mb %.1f\n", AutoPlayer::Describe(year).c_str(), rss, MemoryMb("VmHWM"));
        std::fflush(stdout);
    });
    const double lastYearMb = MemoryMb("VmRSS");
    play.DismissWindows();

    platform::gpu::SetRasterising(false);
    // Its ring goes before the months of play, where the peak of the memory comes.
    auto processorFloor = std::make_unique<ProcessorFloor>();
    FrameTimes cpu;
    double cpuFrameFloors = 0;  // the seconds of the floors beside the frames
    for (int i = 0; i < TIMED_FRAMES; ++i) {
        cpuFrameFloors += processorFloor->Sample();
        const FrameTimes frame = TimeVillageFrames(play, 1);
        cpu.mean += frame.mean / TIMED_FRAMES;
        cpu.cpu += frame.cpu / TIMED_FRAMES;
        cpu.worst = std::max(cpu.worst, frame.worst);
    }
    const double cpuFrameFloor = cpuFrameFloors / TIMED_FRAMES;
    std::printf(
        "frames without rasterising: mean %.3f ms, worst %.3f ms; %.3f ms of processor time, against a floor of "
        "%.2f us\n",
        1000 * cpu.mean, 1000 * cpu.worst, 1000 * cpu.cpu, 1e6 * cpuFrameFloor);

    platform::gpu::SetRasterising(true);
    TimeVillageFrames(play, 10);  // shaders and caches
    std::printf(
        "memory once the village has its pixels: %.1f MB, peak so far %.1f MB, heap %.1f MB, textures %.1f MB\n",
        MemoryMb("VmRSS"), MemoryMb("VmHWM"), HeapMb(), static_cast<double>(liveTextureBytes) / 1048576);
    // With ChooseDriverThreads the pixels are drawn in this thread, so the processor time of the process holds all of a
    // frame's work and none of its waits for a core. Even that meets a busy machine's load in spikes, as when another
    // program takes the cache; frames in a row draw nearly the same, so the fastest of a short row of each is what it
    // costs without the spikes; the figure is the median of the rows' ratios. The times on the clock are given beside.
    std::vector<double> floorFrames;
    std::vector<double> villageFrames;
    std::vector<double> floorFramesCpu;
    std::vector<double> villageFramesCpu;
    double worstFrame = 0;
    for (int i = 0; i < FLOOR_ROUNDS; ++i) {
        double cpuBefore = ProcessCpuSeconds();
        const Clock::time_point floorStart = Clock::now();
        DrawFloorFrame(play.window);
        floorFrames.push_back(Seconds(Clock::now() - floorStart));
        floorFramesCpu.push_back(ProcessCpuSeconds() - cpuBefore);
        cpuBefore = ProcessCpuSeconds();
        const FrameTimes frame = TimeVillageFrames(play, 1);
        villageFramesCpu.push_back(ProcessCpuSeconds() - cpuBefore);
        villageFrames.push_back(frame.mean);
        worstFrame = std::max(worstFrame, frame.worst);
    }
    struct Rows {
        double ratio = 0;  // the median of the rows' ratios
        double floor = 0;  // and of their fastest
        double frame = 0;
    };
    const auto byRows = [](const std::vector<double>& floors, const std::vector<double>& frames) {
        std::vector<double> ratios;
        std::vector<double> rowFloors;
        std::vector<double> rowFrames;
        for (int first = 0; first + FRAMES_IN_A_GROUP <= FLOOR_ROUNDS; first += FRAMES_IN_A_GROUP) {
            const auto row = [&](const std::vector<double>& times) {
                return std::vector<double>(times.begin() + first, times.begin() + first + FRAMES_IN_A_GROUP);
            };
            rowFloors.push_back(Fastest(row(floors)));
            rowFrames.push_back(Fastest(row(frames)));
            ratios.push_back(rowFrames.back() / rowFloors.back());
        }
        return Rows{Median(ratios), Median(rowFloors), Median(rowFrames)};
    };
    const Rows onTheClock = byRows(floorFrames, villageFrames);
    const Rows inProcessorTime = byRows(floorFramesCpu, villageFramesCpu);
    const double frameOverFloor = inProcessorTime.ratio;
    const double floorFrame = inProcessorTime.floor;
    const double villageFrame = inProcessorTime.frame;
    std::printf(
        "frames with pixels: %.3f ms of processor time and a floor of %.3f ms, the medians of the fastest in each row "
        "of %d; median %.3f ms against %.3f ms; on the clock %.3f ms against %.3f ms by rows, %.2f floors, median "
        "%.3f ms, worst %.3f ms\n",
        1000 * villageFrame, 1000 * floorFrame, FRAMES_IN_A_GROUP, 1000 * Median(villageFramesCpu),
        1000 * Median(floorFramesCpu), 1000 * onTheClock.frame, 1000 * onTheClock.floor, onTheClock.ratio,
        1000 * Median(villageFrames), 1000 * worstFrame);

    // The simulation without the frame around it: the ticks of the village screen, one after another as fast as they
    // go, in runs with a sample of the processor floor before each. What they open is closed by frames, untimed.
    platform::gpu::SetRasterising(false);
    const double tickSyncedBefore = fsyncSeconds;
    const int tickSyncsBefore = fsyncCount;
    double tickTotal = 0;
    double tickCpu = 0;
    double tickKernel = 0;
    double tickFloors = 0;  // the seconds of a floor beside each tick
    std::vector<double> tickFloorSamples;
    double tickSyncedDuringSteps = 0;
    int ticks = 0;
    while (ticks < SIMULATED_TICKS) {
        play.DismissWindows();
        const double floor = processorFloor->Sample();
        tickFloorSamples.push_back(floor);
        const double kernelBefore = ThreadKernelSeconds();
        const double cpuBefore = ThreadCpuSeconds();
        const Clock::time_point before = Clock::now();
        int run = 0;
        while (run < std::min(TICKS_IN_A_RUN, SIMULATED_TICKS - ticks) && !GameHarness::TopWindow() &&
               GameHarness::Screen().state_ == GameForm::STATE_MAIN) {
            ++run;
            if (GameHarness::Screen()._update(0)) break;
        }
        tickTotal += Seconds(Clock::now() - before);
        tickCpu += ThreadCpuSeconds() - cpuBefore;
        tickKernel += ThreadKernelSeconds() - kernelBefore;
        tickFloors += run * floor;
        ticks += run;
        const double syncedBeforeStep = fsyncSeconds;
        play.Step();
        tickSyncedDuringSteps += fsyncSeconds - syncedBeforeStep;
        play.clock.AwaitIdleWorkers();
    }
    const double tickDisk = fsyncSeconds - tickSyncedBefore - tickSyncedDuringSteps;
    const int tickSyncs = fsyncCount - tickSyncsBefore;
    std::printf(
        "ticks: %.2f us of processor time each, %.2f us of it in the kernel, against a floor of %.2f us, its samples "
        "%.2f to %.2f us; %.2f us each on the clock, of which %.2f us waited for the disk in %d syncs of the weekly "
        "saves\n",
        1e6 * tickCpu / ticks, 1e6 * tickKernel / ticks, 1e6 * tickFloors / ticks, 1e6 * Fastest(tickFloorSamples),
        1e6 * *std::max_element(tickFloorSamples.begin(), tickFloorSamples.end()), 1e6 * tickTotal / ticks,
        1e6 * tickDisk / ticks, tickSyncs);

    platform::gpu::SetRasterising(true);
    const int syncsBefore = fsyncCount;
    processorFloor.reset();
    const PlayedFrames played = PlayTimed(play, PLAYED_MONTHS * AppData::ONE_DAY_WEEK * GameHarness::TICKS_PER_WEEK);
    std::printf(
        "%d months of play with pixels: %d frames, the worst %.3f ms apart from the disk; %d of them waited "
        "for the disk (%d syncs), %.3f ms in all, %.3f ms at most in a frame\n",
        PLAYED_MONTHS, played.frames, 1000 * played.worstWithoutDisk, played.syncingFrames, fsyncCount - syncsBefore,
        1000 * played.diskWait, 1000 * played.worstDiskWait);
    std::printf(
        "the slowest frame showed %s; the slowest saving one took %.3f ms apart from the disk; %d took over %.0f ms\n",
        played.worstScreens.c_str(), 1000 * played.worstSavingWithoutDisk, played.overLimit, 1000 * FRAME_LIMIT);

    // Without focus, the share of a core over virtual time.
    play.DismissWindows();
    play.window.SetFocus(false);
    play.Step(10);
    const double cpuBefore = ProcessCpuSeconds();
    const int64_t virtualBefore = play.clock.MonotonicMicros();
    play.Step(UNFOCUSED_FRAMES);
    const double unfocusedCpu = ProcessCpuSeconds() - cpuBefore;
    const double unfocusedSeconds = static_cast<double>(play.clock.MonotonicMicros() - virtualBefore) / 1e6;
    play.window.SetFocus(true);
    std::printf("without focus: %.2f %% of a core (%.3f s of processor time in %.1f s)\n",
                100 * unfocusedCpu / unfocusedSeconds, unfocusedCpu, unfocusedSeconds);

    const double peakMb = MemoryMb("VmHWM");
    const double heapMb = HeapMb();
    std::printf("textures: %.1f MB held at most, %.1f MB at the end\n", static_cast<double>(peakTextureBytes) / 1048576,
                static_cast<double>(liveTextureBytes) / 1048576);
    std::printf(
        "memory: bare window %.1f MB, peak %.1f MB, after year 1 %.1f MB, after year %d %.1f MB; %s driver threads\n",
        bareMb, peakMb, firstYearMb, YEARS, lastYearMb, std::getenv("LP_NUM_THREADS"));
    play.Quit();
    const std::vector<std::string> errors = TakeSwallowedErrors();
    for (const std::string& error : errors) std::fprintf(stderr, "swallowed: %s\n", error.c_str());

    // The village's frames over a played stretch with its saves: the slowest apart from the disk, and the longest wait
    // for the disk in a frame.
    char cause[512];
    PrintFigure("village_worst_frame_ms %.3f", 1000 * played.worstWithoutDisk, 1000 * FRAME_LIMIT,
                "it showed " + played.worstScreens);
    PrintFigure("village_disk_wait_ms %.3f", 1000 * played.worstDiskWait);
    std::printf(
        "floors: frame_over_floor divides by the plainest frame, three blended quads over the window, row by row, "
        "both in the processor time of the process, which draws their pixels itself (%.3f ms); frame_cpu_over_floor "
        "and tick_over_floor by a processor floor, %d steps of a walk through 256 KB "
        "in the thread's processor time, the median of %d short walks after an untimed one through the ring (%.2f us "
        "beside the frames, %.2f us beside the ticks); start_over_floor by the launch of a bare window to its first "
        "frame, both in the processor time of the process from its launch, the fastest of %d (%.3f s)\n",
        1000 * floorFrame, ProcessorFloor::STEPS, ProcessorFloor::WALKS_IN_A_SAMPLE, 1e6 * cpuFrameFloor,
        1e6 * tickFloors / ticks, LAUNCHES, bareLaunchCpu);
    std::snprintf(cause, sizeof cause,
                  "%.3f ms of processor time a frame against a floor of %.3f ms, of which %.3f ms are the frame's "
                  "own work without rasterising: the rest is the driver's rasterising",
                  1000 * villageFrame, 1000 * floorFrame, 1000 * cpu.cpu);
    PrintFigure("frame_over_floor %.2f", frameOverFloor, FRAME_OVER_FLOOR_GOAL, cause);
    PrintFigure("frame_cpu_over_floor %.2f", cpu.cpu / cpuFrameFloor);
    std::snprintf(cause, sizeof cause, "%.2f us of processor time a tick against a floor of %.2f us",
                  1e6 * tickCpu / ticks, 1e6 * tickFloors / ticks);
    PrintFigure("tick_over_floor %.2f", tickCpu / tickFloors, TICK_OVER_FLOOR_GOAL, cause);
    std::snprintf(cause, sizeof cause,
                  "%.3f s of processor time to the title against %.3f s for the bare window, and %.3f s of pauses in "
                  "%d frames, each of which the boot screen makes last at least its 50 ms while the worker waits for "
                  "the UI thread one slice a frame",
                  workCpu, bareLaunchCpu, pauses, startFrames);
    PrintFigure("start_over_floor %.2f", workCpu / bareLaunchCpu, START_OVER_FLOOR_GOAL, cause);
    std::snprintf(cause, sizeof cause,
                  "the heap held %.1f MB at the end against %.1f MB in the bare window, and textures "
                  "%.1f MB at most; the rest is the driver's compiled shaders and buffers and the code",
                  heapMb, bareHeapMb, static_cast<double>(peakTextureBytes) / 1048576);
    PrintFigure("rss_over_floor_mb %.1f", peakMb - bareMb, RSS_OVER_FLOOR_GOAL, cause);
    return errors.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Each of the driver's threads also has memory of its own, and the children inherit the count: the bare window and
    // the game meet the same driver on any machine.
    ChooseDriverThreads();
    try {
        const std::string mode = argc > 1 ? argv[1] : "";
        if (mode == "--start") return MeasureStart();
        if (mode == "--bare") return MeasureBareWindow();
        return MeasureVillage(argv[0]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gloamvale_figures: %s\n", e.what());
        return EXIT_FAILURE;
    }
}
