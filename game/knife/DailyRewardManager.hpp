#pragma once
// The timer of the knife game's daily coin reward. The next moment is saved as
// "BRAMBLEGAMES_DAILY_REWARD_TIME": the decimal text of a signed 64-bit number whose bits 62-63 hold 2 (a
// local-time marker, so the number is negative) and whose low 62 bits hold the moment as 100-nanosecond
// ticks since 0001-01-01 00:00 UTC. A missing or empty text means the reward is available now; a text
// that is not such a number is logged and also reads as "now", so a damaged entry never locks the reward.
// The manager survives scene loads; a second one removes itself at the end of the frame.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class DailyRewardManager : public hs::Component {
  public:
    using Clock = std::chrono::system_clock;
    static inline hs::Ref<DailyRewardManager> Instance;
    static constexpr const char* kRewardTimeKey = "BRAMBLEGAMES_DAILY_REWARD_TIME";
    // The wall clock; tests replace it.
    static inline std::function<Clock::time_point()> now = [] { return Clock::now(); };

    int32_t rewardHours = 6, rewardMinutes = 0, rewardSeconds = 0;
    int32_t minRewardValue = 50, maxRewardValue = 100;

    void Awake() override;
    void OnDestroy() override;

    Clock::time_point NextRewardTime() const;
    Clock::duration TimeUntilNextReward() const;
    bool CanRewardNow() const;
    int32_t GetRandomReward() const;
    void ResetNextRewardTime();

    // The saved text of a moment, and the moment of a saved text (none when it is not one).
    static std::string EncodeMoment(Clock::time_point moment);
    static std::optional<Clock::time_point> DecodeMoment(const std::string& text);
};
