// bench_level_frames: the simulation cost of a first-person household level per frame, headless, on the
// fixed clock with one physics step a frame, beside the peer benchmark's figures (a Godot 3 build of the
// same level). Settings as key=value arguments (or BENCH_<KEY>): statics (500), triggers (100), meshes
// (300), frames (6000), warmup (120), seed (1). Prints one RESULT line with the peer's field names.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/level_frames/LevelSim.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics3d/PhysicsRegistration.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Looks for the key in the arguments first, then in the environment, then takes the fallback. The
// first matching argument wins. Text that is not a number reads as 0, and so does an empty
// argument such as "statics=", whereas an empty environment variable is passed over.
long Setting(int argc, char** argv, const std::string& key, long fallback) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Matching at position 0 with the "=" included stops a key from matching inside a longer
        // word. For "statics=200" the number starts at offset 8.
        if (a.rfind(key + "=", 0) == 0) return std::strtol(a.c_str() + key.size() + 1, nullptr, 10);
    }
    std::string env = "BENCH_" + key;
    std::transform(env.begin(), env.end(), env.begin(), [](unsigned char c) { return std::toupper(c); });
    if (const char* v = std::getenv(env.c_str()); v && *v) return std::strtol(v, nullptr, 10);
    return fallback;
}

double Micros(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

// Builds the level, runs the warm-up frames unmeasured, times each later frame and prints the
// totals. Build time is taken separately and is in none of the frame figures.
int main(int argc, char** argv) {
    hs::LevelSimOptions options;
    options.statics = static_cast<int>(Setting(argc, argv, "statics", 500));
    options.triggers = static_cast<int>(Setting(argc, argv, "triggers", 100));
    options.meshes = static_cast<int>(Setting(argc, argv, "meshes", 300));
    options.seed = static_cast<uint64_t>(Setting(argc, argv, "seed", 1));
    long frames = Setting(argc, argv, "frames", 6000);
    long warmup = Setting(argc, argv, "warmup", 120);

    hs::RegisterPhysicsTypes();
    hs::Runtime& runtime = hs::Runtime::Get();
    runtime.time.fixedDeltaTime = 1.0f / 60.0f;  // one physics step a frame, as the peer runs
    auto tb = Clock::now();
    hs::LevelSim sim = hs::BuildLevelSim(options);
    double buildUs = Micros(Clock::now() - tb);

    for (long i = 0; i < warmup; ++i) runtime.RunFrame();
    // These three totals are noted after the warm-up and subtracted when printing, so they cover
    // the measured frames alone. Enters, exits, ray hits, floor contacts, distance and laps are
    // printed as they stand and include the warm-up.
    int64_t steps0 = sim.walker->steps;
    double move0 = sim.walker->moveUs, ray0 = sim.walker->rayUs;
    std::vector<double> samples;
    // Reserving up front keeps reallocation out of the timed loop.
    samples.reserve(static_cast<size_t>(frames));
    auto t0 = Clock::now(), last = t0;
    for (long i = 0; i < frames; ++i) {
        runtime.RunFrame();
        auto now = Clock::now();
        // Each sample runs from the previous clock reading, so the samples add up to exactly the
        // span the mean is taken from. The cost of storing one falls into the next.
        samples.push_back(Micros(now - last));
        last = now;
    }
    double mean = frames > 0 ? Micros(last - t0) / static_cast<double>(frames) : 0.0;
    // Sorted so that the minimum, median and maximum can be read by index. With 6000 samples the
    // median is samples[3000], the upper of the middle two.
    std::sort(samples.begin(), samples.end());
    size_t n = samples.size();
    long visited = std::count(sim.counts->visited.begin(), sim.counts->visited.end(), true);
    hs::PhysicsWorld& world = hs::PhysicsWorld::Get();
    // With no frames the guards print zeros instead of dividing by zero or reading an empty
    // vector. realtime_x is the length of a 60 Hz frame over the mean: 50 us gives about 333.
    std::printf(
        "RESULT statics=%d triggers=%d meshes=%d frames=%ld warmup=%ld us_per_frame=%.2f "
        "median_frame_us=%.1f "
        "min_frame_us=%.1f max_frame_us=%.1f move_us=%.2f ray_us=%.2f physics_steps=%lld realtime_x=%.1f "
        "build_us=%.0f enters=%lld "
        "exits=%lld triggers_visited=%ld ray_hits=%lld on_floor=%lld walked_m=%.1f laps=%lld objects=%d "
        "colliders=%zu moving_colliders=%zu pairs=%zu\n",
        options.statics, options.triggers, options.meshes, frames, warmup, mean, n ? samples[n / 2] : 0.0,
        n ? samples[0] : 0.0, n ? samples[n - 1] : 0.0,
        (sim.walker->moveUs - move0) / std::max<double>(1, frames),
        (sim.walker->rayUs - ray0) / std::max<double>(1, frames),
        static_cast<long long>(sim.walker->steps - steps0), mean > 0 ? 1e6 / 60.0 / mean : 0.0, buildUs,
        static_cast<long long>(sim.counts->enters), static_cast<long long>(sim.counts->exits), visited,
        static_cast<long long>(sim.walker->rayHits), static_cast<long long>(sim.walker->onFloor),
        sim.walker->walked, static_cast<long long>(sim.walker->laps), sim.objects, world.colliderCount(),
        world.movingColliderCount(), world.pairCount());
    // Fixed text that does not follow the settings given to this run.
    std::printf(
        "peer (Godot 3.2.3, Bullet, same scene; see its README): 54.1 us/frame, 309x real time, "
        "293 enters / 292 exits, 104 ray hits; target here: <= 1/5 of the peer's us/frame\n");
    return 0;
}
