// bench_house_frames: the real house level (build index 2 with the mom mode's first level placed), played by
// the autoplay bot through the player's inputs from the level's set-up, as a player would play it. The game
// boots from its boot scene with its real content, backends and flow, on the fixed clock.
//
//   headless: the simulation's cost per frame (null renderer, simulated sound) and its speed in multiples
//             of real time;
//   windowed: whole frames at 1280x720 in software GL (llvmpipe) on a private Xvfb at the game's low and
//             high presets (the window's events, the runtime's frame, the drawing and the swap), with the
//             CPU time of all threads a frame and the process's peak resident memory.
//
// Each run plays the level until it completes or the limit passes; the first kSettleFrames frames of a run
// (the scene's load, the guide's greeting) are left out of the figures.
//
// Usage: bench_house_frames [--headless] [--level N] [--seconds S] [--runs N] [--preset low|high]
//                           [--shots FOLDER]
//   --preset (windowed) plays that preset alone, so the peak resident memory is that preset's own;
//   --shots (windowed) also writes pictures of the level a few seconds into a fresh play at each preset,
//   one from each of the living room, the kitchen (the baby in her high chair) and the baby's room,
//   FOLDER/house_<preset>_<view>.png, to look at.
//
// With HS_PERF_CONTROL and HS_PERF_ACK naming the fifos of `perf record --control fifo:CTL,ACK -D -1`, a
// profile covers the settled frames only, not the boot or the scene's load.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Backends.hpp"
#include "bench/support/ResidentMemory.hpp"
#include "bench/support/SoftwareWindow.hpp"
#include "app/registration/Registration.hpp"
#include "engine/core/Core.hpp"
#include "engine/data/ContentLibrary.hpp"
#include "engine/driver/Driver.hpp"
#include "engine/nav/NavCommands.hpp"
#include "engine/physics3d/FirstPersonWalker.hpp"
#include "engine/physics3d/PhysicsCommands.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/GlRenderer.hpp"
#include "engine/render/QualityPresets.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/UiCommands.hpp"
#include "game/gameplay/GameplayDriver.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/ShellState.hpp"
#include "game/shell/Variables.hpp"
#include "tests/support/VirtualDisplay.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;
using nlohmann::json;

constexpr size_t kSettleFrames = 180;
// A headless play of the level is a few hundred settled frames; several plays give a steadier mean.
constexpr int kHeadlessRuns = 5;
constexpr double kTargetLowP95Ms = 8.0;
constexpr double kTargetHighP95Ms = 16.0;
constexpr double kTargetRealtime = 1000.0;
constexpr long kTargetRssMb = 140;

struct Figures {
    double medianMs = 0, p95Ms = 0, meanMs = 0, maxMs = 0;
    size_t frames = 0;
};

Figures Summarise(std::vector<double> ms) {
    Figures f;
    f.frames = ms.size();
    if (ms.empty()) return f;
    for (double m : ms) f.meanMs += m;
    f.meanMs /= static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    f.medianMs = ms[ms.size() / 2];
    f.p95Ms = ms[static_cast<size_t>(std::max<long>(0, (static_cast<long>(ms.size()) * 95 + 99) / 100 - 1))];
    f.maxMs = ms.back();
    return f;
}

double CpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void PerfControl(const char* command) {
    static const int control = std::getenv("HS_PERF_CONTROL") ? open(std::getenv("HS_PERF_CONTROL"), O_WRONLY) : -1;
    static const int ack = std::getenv("HS_PERF_ACK") ? open(std::getenv("HS_PERF_ACK"), O_RDONLY) : -1;
    if (control < 0) return;
    if (write(control, command, std::strlen(command)) < 0) return;
    char reply[8];
    if (ack >= 0 && read(ack, reply, sizeof reply) < 0) return;
}

// Times every frame of the runtime from its input phase to its end, while recording. CPU time is taken over
// the settled frames only, so the scene's load is not counted against a frame.
struct FrameTimer {
    bool isRecording = false;
    SteadyClock::time_point begin;
    std::vector<double> ms;
    struct Cpu {
        double process = 0, mainThread = 0;
    };
    Cpu atSettled, cpu;
};

json Run(hs::Driver& driver, const json& command) {
    hs::DriverReply reply = driver.Execute(command);
    if (!reply.ok)
        std::fprintf(stderr, "bench_house_frames: %s failed: %s\n", command.dump().c_str(), reply.error.c_str());
    return reply.ok ? reply.fields : json(nullptr);
}

struct PlayResult {
    Figures frames;
    double cpuMsPerFrame = 0;      // every thread of the process
    double mainCpuMsPerFrame = 0;  // the main thread alone
    bool isCompleted = false;
    double seconds = 0;
    int quality = 0;
    long triangles = 0;
};

// Plays the level `runs` times; the figures cover the settled frames of every play, and `seconds` is a
// play's mean length.
PlayResult Play(hs::Driver& driver, FrameTimer& timer, hs::Backends& backends, int level, double seconds, int runs) {
    PlayResult r;
    r.isCompleted = true;
    std::vector<double> settled;
    double cpu = 0, mainCpu = 0;
    for (int run = 0; run < runs; ++run) {
        timer.ms.clear();
        timer.isRecording = true;
        json reply = Run(driver, {{"cmd", "autoplay"}, {"episode", 0}, {"level", level}, {"seconds", seconds}});
        timer.isRecording = false;
        PerfControl("disable\n");
        if (timer.ms.size() > kSettleFrames) {
            cpu += CpuMs(RUSAGE_SELF) - timer.atSettled.process;
            mainCpu += CpuMs(RUSAGE_THREAD) - timer.atSettled.mainThread;
        }
        r.isCompleted = r.isCompleted && reply.is_object() && reply.value("completed", false);
        r.seconds += reply.is_object() ? reply.value("seconds", 0.0) / runs : 0.0;
        const size_t all = timer.ms.size();
        settled.insert(settled.end(), timer.ms.begin() + static_cast<long>(std::min(all, kSettleFrames)), timer.ms.end());
    }
    r.quality = backends.render().QualityLevel();
    r.triangles = backends.render().renderer().LastFrameStats().triangles;
    r.cpuMsPerFrame = settled.empty() ? 0 : cpu / static_cast<double>(settled.size());
    r.mainCpuMsPerFrame = settled.empty() ? 0 : mainCpu / static_cast<double>(settled.size());
    r.frames = Summarise(std::move(settled));
    return r;
}

// Where the player stands (on the floor) and what she looks at for each of the pictures --shots writes: the
// rooms' furniture, the baby, the light's shadows across the floors and the creases where things meet, so
// a fault in any of them shows on one of them.
struct ShotView {
    const char* name;
    glm::vec3 feet;
    glm::vec3 lookAt;
};
constexpr ShotView kShotViews[] = {
    {"living", {3.0f, 0.05f, -0.9f}, {-2.0f, 0.4f, -5.0f}},   // sofa, rug, coffee table, lamp, bookshelf
    {"kitchen", {1.6f, 0.05f, 0.9f}, {6.0f, 0.7f, 3.0f}},     // table and chairs, the baby's high chair, cupboards
    {"babyroom", {-1.2f, 0.05f, 0.9f}, {-5.0f, 0.5f, 5.0f}},  // cot, wardrobe, toys
};

// A fresh play of the level a few seconds in (the level's interface up), then one picture from each view,
// FOLDER/house_<preset>_<view>.png.
void TakeShots(hs::Driver& driver, hs::Backends& backends, int level, const std::string& folder, const char* preset) {
    std::filesystem::create_directories(folder);
    Run(driver, {{"cmd", "autoplay"}, {"episode", 0}, {"level", level}, {"seconds", 4.0}});
    hs::GameObject* player = hs::Runtime::Get().FindWithTag("Player");
    auto* walker = hs::Runtime::Get().FindObjectOfType<hs::FirstPersonWalker>();
    if (player == nullptr || walker == nullptr) {
        std::fprintf(stderr, "bench_house_frames: no player to take the pictures with\n");
        return;
    }
    for (const ShotView& view : kShotViews) {
        player->transform().SetPosition(view.feet);
        walker->FaceTowards(view.lookAt);
        Run(driver, {{"cmd", "step"}, {"frames", 2}});  // the body settles; the shadow's region follows
        const std::string path = folder + "/house_" + preset + "_" + view.name + ".png";
        backends.render().CaptureNextFrame(path, [](const hs::CaptureResult& c) {
            if (!c.isOk) std::fprintf(stderr, "bench_house_frames: %s\n", c.error.c_str());
        });
        Run(driver, {{"cmd", "step"}, {"frames", 1}});
    }
}

}  // namespace

int main(int argc, char** argv) {
    // As the game does, a start without kept GL programs has a child of this program build them all.
    if (argc == 3 && std::strcmp(argv[1], "--keep-gl-programs") == 0) return hs::Backends::KeepGlPrograms(argv[2]);
    bool isHeadless = false;
    int level = 1;
    double seconds = 240;
    std::string shots;
    int runs = 0;  // kHeadlessRuns headless, one windowed
    std::string onlyPreset;  // empty: both, low first
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--headless") isHeadless = true;
        if (flag == "--level" && i + 1 < argc) level = std::max(1, std::atoi(argv[++i]));
        if (flag == "--seconds" && i + 1 < argc) seconds = std::max(10.0, std::atof(argv[++i]));
        if (flag == "--shots" && i + 1 < argc) shots = argv[++i];
        if (flag == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        if (flag == "--preset" && i + 1 < argc) onlyPreset = argv[++i];
    }

    hs::testing::VirtualDisplay display;
    if (!isHeadless && !hs::bench::UseSoftwareDisplay(display, "bench_house_frames")) return 1;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    hs::Log::SetEcho(false);

    std::string folderTemplate = (std::filesystem::temp_directory_path() / "hs-bench-house-XXXXXX").string();
    const std::string folder = mkdtemp(folderTemplate.data());
    hs::Platform& platform = hs::Platform::Start(hs::Paths::Resolve({folder, folder + "/settings.json"}));
    UserPrefs::SetFolder(folder);
    UserPrefs::isPolicyAccepted = true;
    UserPrefs::Save();  // a later launch whose policy is answered
    UserPrefs::Reset();
    UserPrefs::SetFolder(folder);
    hs::Random::InitState(1);

    hs::BackendOptions options = hs::bench::TimedWindowOptions();
    options.isHeadless = isHeadless;
    options.buildsProgramsAhead = true;
    std::string reason;
    std::unique_ptr<hs::Backends> backends = hs::Backends::Open(options, reason);
    if (!backends) {
        std::fprintf(stderr, "bench_house_frames: %s\n", reason.c_str());
        return 1;
    }
    platform.SetRendererGraphicsMemoryMB(backends->render().GraphicsMemoryMb());  // as the game does

    hs::ContentLibrary library;
    hs::RegisterAllTypes();
    if (!library.Open(hs::DefaultContentRoots())) {
        std::fprintf(stderr, "bench_house_frames: the content does not load\n");
        return 1;
    }
    hs::Runtime::Get().sceneManager.SetSource(&library);
    hs::Runtime::Get().sceneManager.LoadNow(*hs::Runtime::Get().sceneManager.Find(0));

    hs::Driver driver;
    driver.SetFrameRunner([&] {
        backends->PumpEvents();
        hs::Runtime::Get().RunFrame();
        return true;
    });
    hs::UiCommands::RegisterDriverCommands(driver, backends->ui());
    hs::PhysicsCommands::RegisterDriverCommands(driver);
    hs::NavCommands::RegisterDriverCommands(driver);
    driver.AddStateField("menus", ShellStateMenus);
    AddGameplayDriverHooks(driver);

    FrameTimer timer;
    hs::Runtime::Get().AddPhaseHook(hs::FramePhase::Input, [&] { timer.begin = SteadyClock::now(); });
    hs::Runtime::Get().AddPhaseHook(hs::FramePhase::EndOfFrame, [&] {
        if (!timer.isRecording) return;
        timer.ms.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - timer.begin).count());
        if (timer.ms.size() != kSettleFrames) return;
        timer.atSettled = {CpuMs(RUSAGE_SELF), CpuMs(RUSAGE_THREAD)};
        PerfControl("enable\n");
    });

    Run(driver, {{"cmd", "step"}, {"frames", 240}});  // boot and the main menu
    const std::string device = backends->window() ? backends->window()->GraphicsDeviceName() : "the null renderer";
    std::printf("House level %d (mom mode), autoplayed up to %.0f s of game time, fixed clock, %s%s\n", level, seconds,
                isHeadless ? "headless on " : "1280x720 on ", device.c_str());

    auto report = [&](const char* name, const PlayResult& r, double targetMs) {
        std::printf("%-9s quality %d: %s after %.1f s; %zu frames: median %.3f ms  p95 %.3f ms  mean %.3f ms  "
                    "max %.2f ms  cpu %.3f ms a frame (all threads), %.3f ms (main thread)  %ld k triangles in the last frame",
                    name, r.quality, r.isCompleted ? "completed" : "NOT completed", r.seconds, r.frames.frames,
                    r.frames.medianMs, r.frames.p95Ms, r.frames.meanMs, r.frames.maxMs, r.cpuMsPerFrame, r.mainCpuMsPerFrame,
                    r.triangles / 1000);
        if (targetMs > 0)
            std::printf("  target p95 <= %.0f ms: %s", targetMs, r.frames.p95Ms <= targetMs ? "met" : "MISSED");
        std::printf("\n");
    };

    if (runs == 0) runs = isHeadless ? kHeadlessRuns : 1;
    if (isHeadless) {
        const PlayResult r = Play(driver, timer, *backends, level, seconds, runs);
        report("headless", r, 0);
        const double realtime = r.frames.meanMs > 0 ? (1000.0 / 60.0) / r.frames.meanMs : 0;
        std::printf("simulation %.1f us a frame = %.0fx real time  target >= %.0fx: %s\n", r.frames.meanMs * 1000,
                    realtime, kTargetRealtime, realtime >= kTargetRealtime ? "met" : "MISSED");
        std::printf("house_frames mode=headless level=%d completed=%d us_per_frame=%.2f p95_us=%.2f realtime_x=%.0f\n",
                    level, r.isCompleted ? 1 : 0, r.frames.meanMs * 1000, r.frames.p95Ms * 1000, realtime);
    } else {
        struct Preset {
            const char* name;
            GameGraphics graphics;
            double targetMs;
        };
        // The game's own setting: the level's graphics settings apply it to the renderer as the level loads.
        for (const Preset& p : {Preset{"low", GameGraphics::LOW, kTargetLowP95Ms},
                                Preset{"high", GameGraphics::HIGH, kTargetHighP95Ms}}) {
            if (!onlyPreset.empty() && onlyPreset != p.name) continue;
            Variables::graphics_state = p.graphics;
            const PlayResult r = Play(driver, timer, *backends, level, seconds, runs);
            report(p.name, r, p.targetMs);
            // The low preset plays first, so the peak so far is its own; the high preset's adds its shadow
            // map, crease pass and the programs only it draws.
            const long peakSoFarMb = hs::bench::ResidentMemory::Read().peakMb;
            std::printf("house_frames mode=windowed preset=%s level=%d completed=%d median_ms=%.3f p95_ms=%.3f "
                        "cpu_ms=%.2f target_p95_ms=%.1f peak_rss_so_far_mb=%ld\n",
                        p.name, level, r.isCompleted ? 1 : 0, r.frames.medianMs, r.frames.p95Ms, r.cpuMsPerFrame,
                        p.targetMs, peakSoFarMb);
            if (!shots.empty()) TakeShots(driver, *backends, level, shots, p.name);
        }
        double load[3] = {0, 0, 0};
        getloadavg(load, 3);
        const hs::bench::ResidentMemory memory = hs::bench::ResidentMemory::Read();
        memory.Print(kTargetRssMb);
        // Programs are linked from the binaries kept by an earlier run or built ahead by a child of this
        // one; compiled here, the driver's GLSL compiler would stay (about 7 MB).
        const auto* gl = dynamic_cast<const hs::GlRenderer*>(&backends->render().renderer());
        const int linked = gl ? gl->ProgramsLinkedFromCache() : 0, kept = gl ? gl->ProgramsKept() : 0;
        std::printf("GL programs: %d linked from binaries kept by an earlier run, %d compiled and kept%s\n", linked,
                    kept, kept == 0 ? "" : " (compiled here: the peak is a few MB higher)");
        std::printf("load average %.1f on %u threads\n", load[0], std::thread::hardware_concurrency());
        std::printf("house_frames mode=windowed peak_rss_mb=%ld target_rss_mb=%ld anon_mb=%ld driver_code_mb=%ld "
                    "other_files_mb=%ld shared_mb=%ld programs_from_cache=%d programs_compiled=%d\n",
                    memory.peakMb, kTargetRssMb, memory.anonymousMb, memory.driverCodeMb, memory.otherFilesMb,
                    memory.sharedMb, linked, kept);
    }

    backends->Close();
    platform.Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
