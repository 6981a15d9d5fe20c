#pragma once
// The knife game's vocabulary: the state of the play scene, the easing curves of the target's turns and
// the two stage tables. Enumerations keep the game's own value names (one name table each, used by data
// files and the driver).
//
// Stage tables (scene data of GameManagerKnifeUp):
// - a normal band covers MinState <= stage < MaxState; every count or speed is a uniform integer in
//   [min, max) (equal bounds give the lower); the bands together must cover every reachable stage;
// - a boss record is met at stage FinishedState; the list is sorted by FinishedState and never empty;
// - coins + fixed knives + obstacles of any stage fit the 16 rim places; speeds are above 0; every record
//   has at least one curve. tools/content-check holds the tables to these limits.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hs {
class Texture;
}

enum class GameState : int32_t { Prepare = 0, Playing = 1, Revive = 2, GameOver = 3, FinishState = 4 };

enum class LerpType : int32_t {
    Liner = 0,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInQuart,
    EaseOutQuart,
    EaseInOutQuart,
    EaseInQuint,
    EaseOutQuint,
    EaseInOutQuint,
};

struct NormalStateConfig {
    int32_t MinState = 1;
    int32_t MaxState = 2;
    int32_t MinKnifeNumber = 1, MaxKnifeNumber = 1;
    int32_t MinTargetRotatingSpeed = 90, MaxTargetRotatingSpeed = 90;
    float CoinFrequency = 0.0f;
    int32_t minCoinNumber = 0, maxCoinNumber = 0;
    float StaticKnifeFrequency = 0.0f;
    int32_t minStaticKnifeNumber = 0, maxStaticKnifeNumber = 0;
    float ObstacleFrequency = 0.0f;
    int32_t minObstacleNumber = 0, maxObstacleNumber = 0;
    std::vector<LerpType> LerpTypes;
};

struct BossStateConfig {
    std::shared_ptr<hs::Texture> BossSprite;
    std::string BossName;
    int32_t FinishedState = 0;
    int32_t KnifeNumber = 1;
    int32_t MinRotatingSpeed = 90, MaxRotatingSpeed = 90;
    int32_t CoinNumber = 0, StaticKnifeNumber = 0, ObstacleNumber = 0;
    std::vector<LerpType> LerpTypes;
};

// The number of places on the target's rim, and so the most objects a stage can place.
inline constexpr int kRimPlaces = 16;
// The largest value a uniform integer draw in [min, max) can give.
inline int32_t LargestDraw(int32_t min, int32_t max) {
    return max > min ? max - 1 : min;
}

template <class E>
struct KnifeEnumNames;
template <>
struct KnifeEnumNames<GameState> {
    static constexpr std::array<std::string_view, 5> names{"Prepare", "Playing", "Revive", "GameOver",
                                                           "FinishState"};
};
template <>
struct KnifeEnumNames<LerpType> {
    static constexpr std::array<std::string_view, 13> names{
        "Liner",        "EaseInQuad",    "EaseOutQuad",    "EaseInOutQuad", "EaseInCubic",
        "EaseOutCubic", "EaseInOutCubic", "EaseInQuart",   "EaseOutQuart",  "EaseInOutQuart",
        "EaseInQuint",  "EaseOutQuint",  "EaseInOutQuint"};
};

std::string_view GameStateName(GameState state);

// Faults of a stage table that would leave a stage unbuilt or the target stuck, each a sentence naming
std::vector<std::string> CheckStageTables(const std::vector<NormalStateConfig>& normal,
                                          const std::vector<BossStateConfig>& bosses);
