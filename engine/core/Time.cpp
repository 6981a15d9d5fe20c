/*
 * Answers most time queries from the runtime's TimeState, while realtimeSinceStartup and TickCount
 * read the clock itself and can move on within a frame. PlayClock takes its reading from the
 * steady clock, counted from its own construction. During a fixed step, deltaTime and time switch
 * to the fixed-step values, so the same component code works in both kinds of update.
 */
#include "engine/core/Time.hpp"

#include <chrono>
#include <cmath>

#include "engine/core/Runtime.hpp"

namespace hs {
namespace {
int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
const TimeState& T() {
    return Runtime::Get().time;
}
}  // namespace

PlayClock::PlayClock() : startNs_(SteadyNs()) {}
double PlayClock::Now() const {
    return static_cast<double>(SteadyNs() - startNs_) * 1e-9;
}

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().scaledTime);
}
double Time::timeAsDouble() {
    return T().scaledTime;
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // NaN, infinite and negative scales all become 0, which stops scaled time.
    Runtime::Get().time.timeScale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}
int Time::frameCount() {
    return T().frameCount;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Runtime::Get().clock().Now());
}
int64_t Time::TickCount() {
    // Rounds down to whole milliseconds: 1.2345 s gives 1234.
    return static_cast<int64_t>(std::floor(Runtime::Get().clock().Now() * 1000.0));
}
bool Time::inFixedStep() {
    return T().inFixedStep;
}

}  // namespace hs
