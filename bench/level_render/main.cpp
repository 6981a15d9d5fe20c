// bench_level_render: whole frames of a furnished level drawn at 1280x720 in software GL (llvmpipe) on a
// private Xvfb, at the game's low and high presets, with the peak resident memory of the process.
//
// Scenes: "room" (a kitchen and living room of the game's models), "level" (the peer benchmark's counts,
// 500 boxes and 300 of the game's furniture models, laid out as rooms and corridors) and "peer" (the peer
// benchmark's own level from bench_level_frames, its boxes drawn, its walker on the 144 m loop). In the first
// two the camera sways a little every frame, as a walking player's view does, so no frame repeats the one
// before and none is copied from a kept picture; each preset walks the same path from its start, so their
// figures compare. In "peer" the camera is the walker's head and each preset measures one whole lap.
// A frame is the window's events, the runtime's frame and the swap, timed on the wall clock.
//
// Usage: bench_level_render [--scene room|level|peer] [--frames N] [--preset low|high] [--shots FOLDER]
//                           [--trace FILE]
//   --preset measures that preset alone (both by default), as a profiler wants it.
//   --shots writes one screenshot per preset (FOLDER/<scene>_<preset>.png) to look at.
//   --trace writes every measured frame (preset, frame, ms, draws, triangles) as CSV, to find the slow views.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Backends.hpp"
#include "bench/support/SoftwareWindow.hpp"
#include "bench/support/ResidentMemory.hpp"
#include "app/registration/Registration.hpp"
#include "bench/level_render/RoomScene.hpp"
#include "engine/core/Core.hpp"
#include "engine/data/ContentLibrary.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/QualityPresets.hpp"
#include "engine/render/RenderSystem.hpp"
#include "tests/support/VirtualDisplay.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kWarmupFrames = 30;
constexpr int kDefaultFrames = 300;
constexpr int kLapFrames = 2880;  // the peer's 144 m loop at 3 m/s, 60 frames a second
constexpr long kTargetRssMb = 140;

struct Preset {
    const char* name;
    int level;
    double targetP95Ms;
};
constexpr Preset kPresets[] = {{"low", 3, 8.0}, {"high", 5, 16.0}};

struct Figures {
    double medianMs = 0;
    double p95Ms = 0;
    double meanMs = 0;
};

Figures Summarise(std::vector<double> ms) {
    Figures f;
    for (double m : ms) f.meanMs += m;
    f.meanMs /= static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    f.medianMs = ms[ms.size() / 2];
    f.p95Ms = ms[static_cast<std::size_t>(std::max<long>(0, (static_cast<long>(ms.size()) * 95 + 99) / 100 - 1))];
    return f;
}

// CPU time of every thread of the process (the renderer's own threads included), in ms.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// CPU time of the calling thread alone, in ms: the draws' own cost (state, vertices, binning) falls on the
// thread that issues them, while the renderer's pixel threads take what the pixels cost.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = kDefaultFrames;
    bool hasFrames = false;
    std::string sceneName = "room";
    std::string shots;
    std::string only;
    std::string tracePath;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--frames") frames = std::max(1, std::atoi(argv[i + 1])), hasFrames = true;
        if (flag == "--scene") sceneName = argv[i + 1];
        if (flag == "--shots") shots = argv[i + 1];
        if (flag == "--preset") only = argv[i + 1];
        if (flag == "--trace") tracePath = argv[i + 1];
    }

    hs::testing::VirtualDisplay display;
    if (!hs::bench::UseSoftwareDisplay(display, "bench_level_render")) return 1;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    hs::Log::SetEcho(false);

    const hs::BackendOptions options = hs::bench::TimedWindowOptions();
    std::string reason;
    std::unique_ptr<hs::Backends> backends = hs::Backends::Open(options, reason);
    if (!backends) {
        std::fprintf(stderr, "bench_level_render: %s\n", reason.c_str());
        return 1;
    }
    const std::string device = backends->window()->GraphicsDeviceName();

    hs::ContentLibrary library;
    hs::RegisterAllTypes();
    if (!library.Open(hs::DefaultContentRoots())) {
        std::fprintf(stderr, "bench_level_render: the content does not load\n");
        return 1;
    }
    const bool isPeer = sceneName == "peer";
    hs::LevelSim sim;
    if (isPeer) {
        // The walker steps its loop once a frame on the fixed clock, as in bench_level_frames.
        hs::Runtime::Get().SetClock(std::make_unique<hs::FixedClock>());
        hs::Runtime::Get().time.fixedDeltaTime = 1.0f / 60.0f;
        sim = hs::bench::BuildPeerScene();
        if (!hasFrames) frames = kLapFrames;
    }
    const bool isBuilt = isPeer || (sceneName == "level" ? hs::bench::BuildLevelFramesScene(library, reason)
                                                         : hs::bench::BuildRoomScene(library, reason));
    if (!isBuilt || !hs::Camera::main()) {
        std::fprintf(stderr, "bench_level_render: %s\n", isBuilt ? "the scene has no camera" : reason.c_str());
        return 1;
    }
    hs::Camera* camera = hs::Camera::main();
    hs::Transform& eye = camera->transform();
    const glm::vec3 home = eye.localPosition();
    const glm::quat facing = eye.localRotation();
    int frame = 0;
    auto step = [&] {
        // A walking view: a slow sway of the head and a turn of a few degrees; the peer's walker walks itself.
        const float t = static_cast<float>(frame++) / 60.0f;
        if (!isPeer) {
            eye.SetLocalPosition(home + glm::vec3(std::sin(t * 0.9f) * 0.25f, std::sin(t * 4.0f) * 0.02f, 0.0f));
            eye.SetLocalRotation(facing * glm::angleAxis(glm::radians(std::sin(t * 0.7f) * 6.0f), glm::vec3(0, 1, 0)));
        }
        backends->PumpEvents();
        hs::Runtime::Get().RunFrame();
    };

    std::printf("Level frames (%s) at %dx%d on %s (Xvfb %s), %d warm-up + %d measured frames each\n",
                sceneName.c_str(), backends->window()->DrawableSize().x, backends->window()->DrawableSize().y,
                device.c_str(), display.Name().c_str(), kWarmupFrames, frames);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace(nullptr, &std::fclose);
    if (!tracePath.empty()) {
        trace.reset(std::fopen(tracePath.c_str(), "w"));
        if (!trace) {
            std::fprintf(stderr, "bench_level_render: cannot write %s\n", tracePath.c_str());
            return 1;
        }
        std::fprintf(trace.get(), "preset,frame,ms,draws,triangles\n");
    }
    for (const Preset& preset : kPresets) {
        if (!only.empty() && only != preset.name) continue;
        backends->render().SetQualityLevel(preset.level);
        // Every preset walks the same path from its start, so the presets' figures are of the same views.
        frame = 0;
        for (int i = 0; i < kWarmupFrames; ++i) step();
        std::vector<double> ms;
        int drawn = 0;
        long triangles = 0;
        long casters = 0;
        const double cpuBefore = ProcessCpuMs();
        const double mainCpuBefore = ThreadCpuMs();
        for (int i = 0; i < frames; ++i) {
            const auto begin = SteadyClock::now();
            step();
            ms.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - begin).count());
            drawn += backends->render().renderer().LastFrameStats().meshes;
            triangles += backends->render().renderer().LastFrameStats().triangles;
            const auto& shadow = backends->render().LastFrame().shadow;
            casters += shadow ? static_cast<long>(shadow->casters.size()) : 0;
            if (trace) {
                const hs::FrameStats& stats = backends->render().renderer().LastFrameStats();
                std::fprintf(trace.get(), "%s,%d,%.3f,%d,%d\n", preset.name, i, ms.back(), stats.meshes, stats.triangles);
            }
        }
        const double cpuPerFrame = (ProcessCpuMs() - cpuBefore) / frames;
        const double mainCpuPerFrame = (ThreadCpuMs() - mainCpuBefore) / frames;
        const Figures f = Summarise(ms);
        std::printf(
            "%-5s (quality %d, %d-sample MSAA)  median %6.2f ms  p95 %6.2f ms  mean %6.2f ms  "
            "%d mesh draws, %ld shadow casters (%ld k triangles with the shadow's) a frame  cpu %.2f ms a "
            "frame (all threads, %.2f the main one)  target p95 <= %.0f ms: %s\n",
            preset.name, preset.level,
            backends->render().renderer().IsSoftware() ? 0 : hs::QualityPresetAt(preset.level).msaaSamples,
            f.medianMs, f.p95Ms, f.meanMs, drawn / frames, casters / frames, triangles / frames / 1000,
            cpuPerFrame, mainCpuPerFrame, preset.targetP95Ms,
            f.p95Ms <= preset.targetP95Ms ? "met" : "MISSED");
        std::printf(
            "level_render scene=%s preset=%s median_ms=%.3f p95_ms=%.3f cpu_ms=%.2f main_cpu_ms=%.2f "
            "target_p95_ms=%.1f\n",
            sceneName.c_str(), preset.name, f.medianMs, f.p95Ms, cpuPerFrame, mainCpuPerFrame,
            preset.targetP95Ms);
        if (!shots.empty()) {
            std::filesystem::create_directories(shots);
            const std::string file = shots + "/" + sceneName + "_" + preset.name + ".png";
            backends->render().CaptureNextFrame(file, [&](const hs::CaptureResult& r) {
                if (!r.isOk) std::fprintf(stderr, "bench_level_render: %s\n", r.error.c_str());
            });
            step();
        }
    }
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    const hs::bench::ResidentMemory memory = hs::bench::ResidentMemory::Read();
    memory.Print(kTargetRssMb);
    std::printf("load average %.1f on %u threads\n", load[0], std::thread::hardware_concurrency());
    std::printf("level_render scene=%s peak_rss_mb=%ld target_rss_mb=%ld anon_mb=%ld driver_code_mb=%ld "
                "other_files_mb=%ld shared_mb=%ld\n",
                sceneName.c_str(), memory.peakMb, kTargetRssMb, memory.anonymousMb, memory.driverCodeMb,
                memory.otherFilesMb, memory.sharedMb);
    backends->Close();
    return 0;
}
