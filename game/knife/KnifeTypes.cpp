/*
 * Turns a GameState into its name and checks the stage tables. CheckStageTables walks the normal
 * bands first and the bosses second, and both loops hand the limits they share to CheckCommon.
 * Problems are gathered as sentences instead of stopping at the first, so one run lists them
 * together; an empty result means that no check failed. Where starts a message with its table and
 * index.
 */
#include "game/knife/KnifeTypes.hpp"

namespace {

std::string Where(const char* list, size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]: ";
}

void CheckCommon(std::vector<std::string>& out, const std::string& where, int32_t minSpeed, int32_t maxSpeed,
                 int32_t objects, const std::vector<LerpType>& curves, int32_t knives) {
    if (minSpeed <= 0 || LargestDraw(minSpeed, maxSpeed) <= 0)
        out.push_back(where + "turning speeds must be above 0 (a target at 0 never turns)");
    if (objects > kRimPlaces)
        out.push_back(where + "coins, fixed knives and obstacles may reach " + std::to_string(objects) +
                      ", more than the " + std::to_string(kRimPlaces) + " rim places");
    if (curves.empty()) out.push_back(where + "LerpTypes is empty: the target could not pick a curve");
    if (knives < 1) out.push_back(where + "a stage needs at least one knife");
}

}  // namespace

std::string_view GameStateName(GameState state) {
    const auto& names = KnifeEnumNames<GameState>::names;
    // A negative value turns into a huge size_t, so the one comparison below covers both ends of
    // the table: 4 gives "FinishState", while 5 and -1 give "?".
    const auto i = static_cast<size_t>(state);
    return i < names.size() ? names[i] : std::string_view("?");
}

std::vector<std::string> CheckStageTables(const std::vector<NormalStateConfig>& normal,
                                          const std::vector<BossStateConfig>& bosses) {
    std::vector<std::string> out;
    if (normal.empty()) out.push_back("listNormalStateConfig is empty: no stage could be built");
    int32_t covered = 1;  // every stage below this is in some band, searched in list order
    for (size_t i = 0; i < normal.size(); ++i) {
        const NormalStateConfig& n = normal[i];
        const std::string where = Where("listNormalStateConfig", i);
        if (n.MaxState <= n.MinState) out.push_back(where + "MaxState must be above MinState");
        if (n.MinState > covered)
            out.push_back(where + "stages " + std::to_string(covered) + " to " + std::to_string(n.MinState - 1) +
                          " are in no band");
        // With bands [1, 10) and [10, 25), covered goes 1, 10, 25. With [1, 10) and then [12, 30),
        // stages 10 to 11 are reported and covered stays at 10 until a later band closes the gap.
        if (n.MinState <= covered) covered = std::max(covered, n.MaxState);
        // The largest draws are added as if all three kinds appeared, whatever their frequencies:
        // minima of 0 with maxima of 5, 7 and 9 give 4 + 6 + 8 = 18, above the 16 places.
        const int32_t objects = LargestDraw(n.minCoinNumber, n.maxCoinNumber) +
                                LargestDraw(n.minStaticKnifeNumber, n.maxStaticKnifeNumber) +
                                LargestDraw(n.minObstacleNumber, n.maxObstacleNumber);
        // The lower knife bound is passed because no draw falls below it: if it is at least 1, so
        // is the stage's count.
        CheckCommon(out, where, n.MinTargetRotatingSpeed, n.MaxTargetRotatingSpeed, objects, n.LerpTypes,
                    n.MinKnifeNumber);
        for (float f : {n.CoinFrequency, n.StaticKnifeFrequency, n.ObstacleFrequency})
            if (f < 0.0f || f > 1.0f) out.push_back(where + "frequencies are chances from 0 to 1");
    }
    if (!normal.empty() && covered != INT32_MAX)
        out.push_back("listNormalStateConfig: stages from " + std::to_string(covered) +
                      " on are in no band (the last band must end at 2147483647)");
    if (bosses.empty()) out.push_back("listBossStateConfig is empty: the first boss is read at the first start");
    for (size_t i = 0; i < bosses.size(); ++i) {
        const BossStateConfig& b = bosses[i];
        const std::string where = Where("listBossStateConfig", i);
        if (b.FinishedState < 1) out.push_back(where + "FinishedState must be a stage number (1 or more)");
        // Comparing neighbours is enough to keep the list strictly rising: 5, 10, 10 is reported
        // at the third entry.
        if (i > 0 && b.FinishedState <= bosses[i - 1].FinishedState)
            out.push_back(where + "FinishedState " + std::to_string(b.FinishedState) +
                          " is not above the previous boss's " + std::to_string(bosses[i - 1].FinishedState));
        if (b.BossName.empty()) out.push_back(where + "BossName is empty");
        if (!b.BossSprite) out.push_back(where + "BossSprite is not set");
        // Each boss is met as someone new: its own name on the banner and its own picture.
        for (size_t k = 0; k < i; ++k) {
            if (!b.BossName.empty() && bosses[k].BossName == b.BossName)
                out.push_back(where + "BossName \"" + b.BossName + "\" is already the name of boss " +
                              std::to_string(k));
            if (b.BossSprite && bosses[k].BossSprite == b.BossSprite)
                out.push_back(where + "BossSprite is already the picture of boss " + std::to_string(k));
        }
        CheckCommon(out, where, b.MinRotatingSpeed, b.MaxRotatingSpeed,
                    b.CoinNumber + b.StaticKnifeNumber + b.ObstacleNumber, b.LerpTypes, b.KnifeNumber);
        // A negative count could hide in the sum above: 20 coins and -5 obstacles make 15, which
        // fits the rim.
        if (b.CoinNumber < 0 || b.StaticKnifeNumber < 0 || b.ObstacleNumber < 0)
            out.push_back(where + "counts cannot be negative");
    }
    return out;
}
