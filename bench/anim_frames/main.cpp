// bench_anim_frames: what animation costs a headless frame.
//
// A house of N doors playing content/anim/Door.json, of which one in ten swings open and shut in turn and the
// rest stay closed, plus N / 10 objects carried back and forth by looping move tweens. Reported beside an
// empty frame: a closed door (an animator with nothing to play) must cost nothing, so a house of idle doors
// adds at most 1 us to a frame whatever its size; playing animators and tweens cost per item.
//
// Usage: bench_anim_frames [--frames F]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/anim/Anim.hpp"
#include "engine/core/Core.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kCases[] = {1000, 10000};
constexpr int kWarmup = 120;
constexpr double kIdleTargetUs = 1.0;  // what a house of idle doors may add to a frame

std::shared_ptr<const hs::AnimatorController> DoorController() {
    std::string error;
    auto c = hs::LoadAnimatorController(HS_SOURCE_DIR "/content/anim/Door.json", error);
    if (!c) {
        std::fprintf(stderr, "bench_anim_frames: %s\n", error.c_str());
        std::exit(1);
    }
    return std::make_shared<hs::AnimatorController>(std::move(*c));
}

// Mean microseconds of one frame over `frames` frames; every `swingEvery` frames the next swinging door
// is told to open or close.
double MeasureFrames(int frames, std::vector<hs::Animator*>& swinging) {
    size_t next = 0;
    bool open = true;
    auto start = SteadyClock::now();
    for (int f = 0; f < frames; ++f) {
        if (!swinging.empty() && f % 2 == 0) {
            // Each swinging door gets a new order about every second and a half.
            size_t batch = std::max<size_t>(1, swinging.size() / 45);
            for (size_t k = 0; k < batch; ++k) {
                swinging[next]->SetTrigger(open ? hs::StringToHash("inside") : hs::StringToHash("closed"));
                if (++next == swinging.size()) next = 0, open = !open;
            }
        }
        hs::Runtime::Get().RunFrame();
    }
    return std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count() / frames;
}

struct Figures {
    double emptyUs, idleUs, playingUs;
    size_t awake, tweens;
};

Figures RunCase(int n, int frames, const std::shared_ptr<const hs::AnimatorController>& door) {
    Figures out{};
    hs::Runtime::Reset();
    std::vector<hs::Animator*> none;
    hs::Runtime::Get().RunFrame();
    MeasureFrames(kWarmup, none);
    out.emptyUs = MeasureFrames(frames, none);

    std::vector<hs::Animator*> swinging;
    for (int i = 0; i < n; ++i) {
        hs::GameObject* o = hs::GameObject::Create("Door" + std::to_string(i));
        o->transform().SetPosition({static_cast<float>(i % 100), 0, static_cast<float>(i / 100)});
        auto* a = o->AddComponent<hs::Animator>();
        a->controller = door;
        if (i % 10 == 0) swinging.push_back(a);
    }
    MeasureFrames(kWarmup, none);
    out.idleUs = MeasureFrames(frames, none);

    for (int i = 0; i < n / 10; ++i) {
        hs::GameObject* o = hs::GameObject::Create("Mover" + std::to_string(i));
        hs::AnimSystem::Get()
            .MoveFromTo(o->transform(), {0, 0, 0}, {0, 2, 0}, 1.0f + 0.001f * static_cast<float>(i))
            .SetLoops(-1, hs::LoopType::Yoyo);
    }
    MeasureFrames(kWarmup, swinging);
    out.playingUs = MeasureFrames(frames, swinging);
    out.awake = hs::AnimSystem::Get().animatorCount();
    out.tweens = hs::AnimSystem::Get().tweenCount();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1, std::atoi(argv[++i]));
    }
    hs::Log::SetEcho(false);
    auto door = DoorController();
    std::printf("%8s %10s %10s %14s %12s %10s %8s %14s\n", "doors", "empty_us", "idle_us", "idle_extra_us",
                "playing_us", "awake", "tweens", "us_per_active");
    for (int n : kCases) {
        Figures f = RunCase(n, frames, door);
        double extra = f.idleUs - f.emptyUs;
        double active = static_cast<double>(n / 10 + n / 10);  // swinging doors and tweens
        double perActive = (f.playingUs - f.idleUs) / active;
        std::printf("%8d %10.2f %10.2f %14.2f %12.2f %10zu %8zu %14.3f\n", n, f.emptyUs, f.idleUs, extra,
                    f.playingUs, f.awake, f.tweens, perActive);
        std::printf(
            "anim_frames doors=%d empty_us=%.2f idle_us=%.2f idle_extra_us=%.2f playing_us=%.2f "
            "us_per_active=%.3f %s\n",
            n, f.emptyUs, f.idleUs, extra, f.playingUs, perActive,
            extra <= kIdleTargetUs ? "idle_target=met" : "idle_target=MISSED");
    }
    return 0;
}
