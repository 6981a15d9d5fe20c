/*
 * Decides when the next daily reward is due and how large it is. ResetNextRewardTime saves a
 * moment as text, NextRewardTime reads it back, and CanRewardNow compares it with the clock.
 * Nothing here pays out or restarts the wait by itself: until ResetNextRewardTime is called, a
 * reward that is due stays due.
 */
#include "game/knife/DailyRewardManager.hpp"

#include <charconv>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Platform.hpp"

namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;  // 100 ns
// This is 719162 days of 864000000000 ticks each.
constexpr int64_t kUnixEpochTicks = 621355968000000000;                // 0001-01-01 to 1970-01-01
// Two in the top two bits sets bit 63 and leaves bit 62 clear, which makes the signed value
// negative.
constexpr uint64_t kLocalKind = 2ull << 62;
constexpr uint64_t kTickMask = (1ull << 62) - 1;

}  // namespace

void DailyRewardManager::Awake() {
    if (Instance && Instance.Get() != this) {
        hs::Destroy(gameObject());  // goes at the end of this frame
        return;
    }
    Instance = this;
    hs::DontDestroyOnLoad(gameObject());
}

void DailyRewardManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

std::string DailyRewardManager::EncodeMoment(Clock::time_point moment) {
    // For 1970-01-01 the clock part is 0, so ticks equals kUnixEpochTicks and the saved text is
    // -8602016068854775808.
    const int64_t ticks = std::chrono::duration_cast<Ticks>(moment.time_since_epoch()).count() + kUnixEpochTicks;
    const uint64_t bits = kLocalKind | (static_cast<uint64_t>(ticks) & kTickMask);
    return std::to_string(static_cast<int64_t>(bits));
}

std::optional<DailyRewardManager::Clock::time_point> DailyRewardManager::DecodeMoment(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be one number that fits 64 bits: "12x" stops early and fails, as does an
    // overflowing value.
    if (error != std::errc() || at != end) return std::nullopt;
    const int64_t ticks = static_cast<int64_t>(static_cast<uint64_t>(value) & kTickMask);
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Ticks(ticks - kUnixEpochTicks)));
}

DailyRewardManager::Clock::time_point DailyRewardManager::NextRewardTime() const {
    const std::string text = hs::Platform::Get().preferences().GetString(kRewardTimeKey);
    if (text.empty()) return now();
    if (auto moment = DecodeMoment(text)) return *moment;
    hs::Log::Warning("DailyRewardManager: the saved reward moment \"" + text +
                     "\" is not a number; the reward is offered now");
    return now();
}

DailyRewardManager::Clock::duration DailyRewardManager::TimeUntilNextReward() const {
    // Negative once the moment has passed, so a countdown display must handle values below zero.
    return NextRewardTime() - now();
}

bool DailyRewardManager::CanRewardNow() const {
    return TimeUntilNextReward() <= Clock::duration::zero();
}

int32_t DailyRewardManager::GetRandomReward() const {
    const int32_t r = hs::Random::Range(minRewardValue, maxRewardValue + 1);  // both ends included
    // Rounds down to a multiple of 5: 87 becomes 85, and with the default range 100 comes up only
    // when 100 itself is drawn.
    return (r / 5) * 5;
}

void DailyRewardManager::ResetNextRewardTime() {
    // The wait counts from the moment of this call, not from the previous due time, so claiming
    // late does not bring the next reward closer.
    const auto wait = std::chrono::hours(rewardHours) + std::chrono::minutes(rewardMinutes) +
                      std::chrono::seconds(rewardSeconds);
    auto& store = hs::Platform::Get().preferences();
    store.SetString(kRewardTimeKey, EncodeMoment(now() + std::chrono::duration_cast<Clock::duration>(wait)));
    store.Save();
}
