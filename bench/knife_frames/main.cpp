// bench_knife_frames: the knife game's play scene with every one of the 16 rim places taken (6 coins,
// 6 fixed knives, 4 obstacles) and knives thrown by the knife bot as a player would, so every measured frame
// turns a crowded target and many carry a knife in flight, sticking, bouncing off or flying apart with the broken
// target. Knives are thrown as fast as the game takes them (the bot only presses the play button).
//
// Two figures:
//   simulation  headless (null renderer, fixed clock): the runtime's whole frame (Box2D step, contacts, the
//               knife game's components, tweens, the interface's layout), timed on the wall clock;
//   software GL the same stage drawn in a 1280x720 window on a private Xvfb (llvmpipe): events, frame, swap.
// Only frames while a stage is playing are measured; a stage that ends (won, or lost to a bounce) is loaded
// again at once, as the next stage would be.
//
// Usage: bench_knife_frames [--frames N] [--mode sim|gl|both] [--shot FILE]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Backends.hpp"
#include "bench/support/SoftwareWindow.hpp"
#include "app/registration/Registration.hpp"
#include "engine/core/Core.hpp"
#include "engine/data/ContentLibrary.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/knife/DynamicKnifeController.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"
#include "game/knife/KnifeBot.hpp"
#include "game/knife/StateManager.hpp"
#include "tests/support/VirtualDisplay.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kWarmupFrames = 60;
constexpr int kDefaultFrames = 1200;
constexpr double kSimTargetP95Ms = 2.0;
constexpr double kGlTargetP95Ms = 16.7;

struct Figures {
    double medianMs = 0, p95Ms = 0, meanMs = 0;
};

Figures Summarise(std::vector<double> ms) {
    Figures f;
    if (ms.empty()) return f;
    for (double m : ms) f.meanMs += m;
    f.meanMs /= static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    f.medianMs = ms[ms.size() / 2];
    f.p95Ms = ms[static_cast<std::size_t>(std::max<long>(0, (static_cast<long>(ms.size()) * 95 + 99) / 100 - 1))];
    return f;
}

long PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Every rim place taken: the stage table's limit, whatever the stage number.
void CrowdTheRim(GameManagerKnifeUp& game) {
    NormalStateConfig crowded;
    crowded.MinState = 1;
    crowded.MaxState = INT32_MAX;
    crowded.MinKnifeNumber = crowded.MaxKnifeNumber = 10;
    crowded.MinTargetRotatingSpeed = crowded.MaxTargetRotatingSpeed = 160;
    crowded.CoinFrequency = crowded.StaticKnifeFrequency = crowded.ObstacleFrequency = 1.0f;
    crowded.minCoinNumber = crowded.maxCoinNumber = 6;
    crowded.minStaticKnifeNumber = crowded.maxStaticKnifeNumber = 6;
    crowded.minObstacleNumber = crowded.maxObstacleNumber = 4;
    crowded.LerpTypes = {LerpType::EaseInOutCubic, LerpType::Liner};
    game.listNormalStateConfig = {crowded};
    game.testingNormalState = 0;
    game.testingBossState = 0;
}

struct Run {
    int stages = 0;
    int throws = 0;
    long framesWithKnifeInFlight = 0;
    long measured = 0;
};

class KnifeStage {
  public:
    explicit KnifeStage(hs::UiSystem* ui) : ui_(ui) {}

    bool Load(std::string& error) {
        hs::SceneManager& scenes = hs::Runtime::Get().sceneManager;
        const auto entry = scenes.Find("Gameplay");
        if (!entry || !scenes.LoadNow(*entry)) {
            error = "the scene \"Gameplay\" does not load";
            return false;
        }
        GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get();
        if (!game) {
            error = "the play scene has no GameManagerKnifeUp";
            return false;
        }
        CrowdTheRim(*game);
        GameManagerKnifeUp::IsRestart = true;  // every later stage starts by itself
        ++run.stages;
        return true;
    }

    // One frame of play; true when it was a playing frame worth measuring (the caller times it).
    bool IsPlaying() const {
        const GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get();
        return game && game->gameState() == GameState::Playing;
    }

    // Before a frame: the bot acts, or a finished stage is loaded again.
    bool Prepare(std::string& error) {
        GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get();
        if (game && (game->gameState() == GameState::GameOver || game->gameState() == GameState::FinishState)) {
            if (++endedFrames_ > 20) {  // let the pieces fly a moment, as a player sees them
                endedFrames_ = 0;
                return Load(error);
            }
        }
        if (game && game->gameState() == GameState::Playing) {
            // Throws as fast as the game takes them: more knives in flight, and more bounces, than a
            // careful player's.
            hs::GameObject* area = hs::Runtime::Get().FindByPath("scene:KnifeCanvas/PlayArea/TouchArea");
            auto* button = area ? area->GetComponent<hs::Button>() : nullptr;
            if (button && ui_ && !ui_->WhyNotPressable(*button) && !game->disableTouch) {
                ui_->Tap(*button);
                ++run.throws;
            }
            return true;
        }
        bot_.Act(ui_);  // the play button of a first entry
        return true;
    }

    void CountFlight() {
        bool flying = false;
        for (const auto& ref : GameManagerKnifeUp::Instance->listDynamicKnifeControl)
            if (const DynamicKnifeController* k = ref.Get(); k && k->isFlying()) flying = true;
        if (flying) ++run.framesWithKnifeInFlight;
    }

    Run run;

  private:
    hs::UiSystem* ui_;
    KnifeBot bot_;
    int endedFrames_ = 0;
};

bool Measure(const char* label, hs::Backends& backends, int frames, double target, const std::string& shot) {
    hs::ContentLibrary library;
    if (!library.Open(hs::DefaultContentRoots())) {
        std::fprintf(stderr, "bench_knife_frames: the content does not load\n");
        return false;
    }
    hs::Runtime::Get().sceneManager.SetSource(&library);
    KnifeStage stage(&backends.ui());
    std::string error;
    if (!stage.Load(error)) {
        std::fprintf(stderr, "bench_knife_frames: %s\n", error.c_str());
        return false;
    }
    std::vector<double> ms;
    int sprites = 0;
    for (int i = 0; static_cast<int>(ms.size()) < frames; ++i) {
        if (!stage.Prepare(error)) {
            std::fprintf(stderr, "bench_knife_frames: %s\n", error.c_str());
            return false;
        }
        const bool isPlaying = stage.IsPlaying();
        const auto begin = SteadyClock::now();
        backends.PumpEvents();
        hs::Runtime::Get().RunFrame();
        const double elapsed = std::chrono::duration<double, std::milli>(SteadyClock::now() - begin).count();
        if (!isPlaying || i < kWarmupFrames) continue;
        ms.push_back(elapsed);
        stage.CountFlight();
        sprites += static_cast<int>(backends.render().LastFrame().sprites.size());
        if (!shot.empty() && ms.size() == 400) backends.render().CaptureNextFrame(shot, {});
    }
    const Figures f = Summarise(ms);
    std::printf("%-11s median %6.3f ms  p95 %6.3f ms  mean %6.3f ms  target p95 <= %.1f ms: %s\n", label,
                f.medianMs, f.p95Ms, f.meanMs, target, f.p95Ms <= target ? "met" : "MISSED");
    std::printf("            %ld playing frames, %.0f%% with a knife in flight, %d stages, %d throws, "
                "%d sprites a frame\n",
                static_cast<long>(ms.size()),
                100.0 * static_cast<double>(stage.run.framesWithKnifeInFlight) / static_cast<double>(ms.size()),
                stage.run.stages, stage.run.throws, sprites / std::max<int>(1, static_cast<int>(ms.size())));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = kDefaultFrames;
    std::string mode = "both";
    std::string shot;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--mode") mode = argv[i + 1];
        if (flag == "--shot") shot = argv[i + 1];
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // the virtual display forks: nothing buffered may be copied
    hs::Log::SetEcho(false);
    hs::RegisterAllTypes();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::printf("Knife stage: 16 rim objects, 10 knives a stage thrown as fast as the game takes them, %d measured frames a mode\n",
                frames);

    if (mode == "sim" || mode == "both") {
        std::string reason;
        hs::BackendOptions options;
        options.isHeadless = true;
        std::unique_ptr<hs::Backends> backends = hs::Backends::Open(options, reason);
        if (!backends || !Measure("simulation", *backends, frames, kSimTargetP95Ms, "")) return 1;
    }
    hs::Runtime::Reset();
    if (mode == "gl" || mode == "both") {
        hs::testing::VirtualDisplay display;
        if (!hs::bench::UseSoftwareDisplay(display, "bench_knife_frames")) return 1;
        const hs::BackendOptions options = hs::bench::TimedWindowOptions();
        std::string reason;
        std::unique_ptr<hs::Backends> backends = hs::Backends::Open(options, reason);
        if (!backends) {
            std::fprintf(stderr, "bench_knife_frames: %s\n", reason.c_str());
            return 1;
        }
        std::printf("software GL on %s (Xvfb %s)\n", backends->window()->GraphicsDeviceName().c_str(),
                    display.Name().c_str());
        if (!Measure("software GL", *backends, frames, kGlTargetP95Ms, shot)) return 1;
    }
    std::printf("peak resident memory %ld MB\n", PeakRssMb());
    return 0;
}
