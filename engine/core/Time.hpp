#pragma once
// Game time. The loop reads a clock once a frame: the play clock follows the wall clock, the fixed clock
// advances 1/60 s of unscaled time per frame (tests, driver, headless). Scaled values stop at time scale 0;
// unscaled values and real time do not. All values are seconds unless named otherwise.
#include <cstdint>

namespace hs {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the clock started.
    virtual double Now() const = 0;
    // Called once before each frame; the fixed clock moves on here.
    virtual void BeginFrame() {}
};

class PlayClock : public Clock {
  public:
    PlayClock();
    double Now() const override;

  private:
    int64_t startNs_;
};

class FixedClock : public Clock {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    double Now() const override { return static_cast<double>(frames_) * kFrame; }
    void BeginFrame() override { ++frames_; }

  private:
    int64_t frames_ = 0;
};

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();  // scaled seconds since start
    static float unscaledTime();
    static double timeAsDouble();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int frameCount();
    static float realtimeSinceStartup();
    // The millisecond tick counter, read from the clock.
    static int64_t TickCount();
    static bool inFixedStep();
};

}  // namespace hs
