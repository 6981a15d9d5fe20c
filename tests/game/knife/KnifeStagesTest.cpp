// Choosing and building stages: the run across checkpoints and bosses, the rim places, and the tables'
// limits, with the real play scene and its stage tables.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/platform/Platform.hpp"
#include "game/knife/EasyType.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"
#include "game/knife/StateManager.hpp"
#include "game/knife/TargetController.hpp"
#include "tests/game/knife/KnifeTestSupport.hpp"

namespace knife_testing {
namespace {

hs::PreferenceStore& Store() {
    return hs::Platform::Get().preferences();
}

// A chain of PlayStage calls makes one run: each call loads the scene anew, and the progress
// carries over in the knife statics and the preference store until Restart or DeleteAll clears
// them.
class KnifeStagesTest : public KnifeScene {
  protected:
    // Loads the play scene, lets it choose its stage and names it ("3", "boss 5"), then ends it.
    std::string PlayStage(bool win) {
        // Replaces the scene's own checkpoint list before the first frame, when no stage has been
        // chosen yet, so that stage 5 is the only checkpoint.
        Load("Gameplay", [](GameManagerKnifeUp& g) { g.listSavedState = {5}; });
        // The stage is chosen in these frames, not in Load, so CurrentState must not be read
        // before them. It is read before the result is reported, so the name is that of the stage
        // played.
        Step(2);
        const int stage = StateManager::Instance->CurrentState;
        std::string name = (Game().IsBossState ? "boss " : "") + std::to_string(stage);
        // A first entry stays in Prepare until the play button is tapped; setting the state here
        // lets the result follow at once on any entry.
        Game().SetGameState(GameState::Playing);
        if (win) {
            Game().FinishState();
        } else {
            Game().GameOver();
        }
        return name;
    }
};

// A boss shares its number with the stage before it: winning 5 leads to boss 5, and winning boss 5
// leads to 6. A loss goes back to the checkpoint, so losing at 9 or at boss 5 gives 5 next.
TEST_F(KnifeStagesTest, RunsAcrossCheckpointsAndBossesMeetTheRightStages) {
    // Bosses at 5, 10 and 15, checkpoint list {5}; each run is a list of stage results, W won, L lost.
    struct Run {
        const char* results;
        std::vector<std::string> stages;
        // The checkpoint stored when the run ends. It stays 5 even in the run that passes 10,
        // because 10 is not in the checkpoint list.
        int savedPoint;
    };
    const std::vector<Run> runs = {
        {"WWWWWWW", {"1", "2", "3", "4", "5", "boss 5", "6"}, 5},
        {"WWWWWWWWWL" "W", {"1", "2", "3", "4", "5", "boss 5", "6", "7", "8", "9", "5"}, 5},
        {"WWWWWL" "WW", {"1", "2", "3", "4", "5", "boss 5", "5", "boss 5"}, 5},
        {"WWWWWWWWWWWW", {"1", "2", "3", "4", "5", "boss 5", "6", "7", "8", "9", "10", "boss 10"}, 5},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.results);
        // Restart renews the runtime and the statics but does not itself clear the preferences, so
        // the store is emptied as well. Both must come before the first PlayStage, or progress
        // from the previous run could decide where this one begins.
        Restart();
        Store().DeleteAll();
        std::vector<std::string> met;
        for (const char* r = run.results; *r; ++r) met.push_back(PlayStage(*r == 'W'));
        EXPECT_EQ(met, run.stages);
        // The fallback 1 differs from the expected 5, so a checkpoint that was never stored fails
        // here.
        EXPECT_EQ(Store().GetInt(GameManagerKnifeUp::kSavedPointKey, 1), run.savedPoint);
    }
}

TEST_F(KnifeStagesTest, FirstEntryWaitsForPlayAndSetsTheFirstBoss) {
    Load();
    // Half a second at 60 frames a second, long enough to show that the stage does not begin by
    // itself.
    Step(30);
    EXPECT_EQ(StateManager::Instance->CurrentState, 1);
    EXPECT_EQ(Store().GetInt(GameManagerKnifeUp::kBossSavedKey, 0), 5);
    EXPECT_EQ(Game().gameState(), GameState::Prepare);  // objects placed, waiting for the play button
    Tap("KnifeCanvas/PlayArea/GameOverUI/PlayBtn");
    EXPECT_EQ(Game().gameState(), GameState::Playing);
}

TEST_F(KnifeStagesTest, PastTheLastBossStagesGoOnInsteadOfRepeatingIt) {
    constexpr int kLastBoss = 100;  // the play scene's last boss record
    // Stored before the load, so the scene already finds boss 100 as the next one when it chooses
    // its stage.
    Store().SetInt(GameManagerKnifeUp::kBossSavedKey, kLastBoss);
    StateManager* states = nullptr;
    Load("Gameplay", [&](GameManagerKnifeUp& g) {
        states = StateManager::Instance.Get();
        ASSERT_EQ(g.listBossStateConfig.back().FinishedState, kLastBoss);
    });
    // With IsRestart set, entering the scene moves on by one stage: 99 becomes 100. Both values
    // must be in place before the first frame, which is why they are set between Load and Step.
    states->CurrentState = kLastBoss - 1;
    GameManagerKnifeUp::IsRestart = true;
    Step(2);
    ASSERT_EQ(states->CurrentState, kLastBoss);
    Game().SetGameState(GameState::Playing);
    Game().FinishState();
    EXPECT_EQ(PlayStage(true), "boss 100");
    // Beating boss 100 replaces the stored 100 with the mark for no boss left. The two wins after
    // it then give 101 and 102, where a boss number left in the store could bring the same boss
    // back.
    EXPECT_EQ(Store().GetInt(GameManagerKnifeUp::kBossSavedKey, 0), GameManagerKnifeUp::kNoBossLeft);
    EXPECT_EQ(PlayStage(true), "101");
    EXPECT_EQ(PlayStage(true), "102");
}

TEST_F(KnifeStagesTest, RimPlacesAreSixteenMultiplesOfTheEighthTurnInTheirOrder) {
    // Objects that are placed use up entries of listTargetPos, so the full list can only be seen
    // when no stage is built.
    Load("Gameplay", [](GameManagerKnifeUp& g) { g.listNormalStateConfig.clear(); });  // build nothing
    Step(2);
    const glm::vec2 c(Game().targetControl->transform().position());
    const float r = Game().targetControl->Radius();
    // Degrees counter-clockwise from the positive x axis. The eight multiples of 45 come first,
    // then the eight odd multiples of 22.5 that lie between them. The order is part of the check,
    // since each entry is compared by its index.
    const float expected[] = {90, 270, 180, 0, 135, 45, 225, 315, 157.5, 112.5, 22.5, 67.5, 202.5, 247.5, 337.5, 292.5};
    ASSERT_EQ(Game().listTargetPos.size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        const glm::vec2 d = Game().listTargetPos[i] - c;
        EXPECT_NEAR(glm::length(d), r, 1e-4f) << i;
        float deg = std::atan2(d.y, d.x) * 57.2957795f;
        // atan2 gives angles from -180 to 180, so -90 becomes the expected 270. The small margin
        // keeps a rounding error just below 0 from turning into almost 360.
        if (deg < -1e-3f) deg += 360.0f;
        EXPECT_NEAR(deg, expected[i], 1e-3f) << i;
    }
}

TEST_F(KnifeStagesTest, PlacedObjectsPointOutwardAndNeverShareAPlaceOrExceedTheRim) {
    NormalStateConfig crowded;
    // One band over all stages, with equal lower and upper bounds and every frequency at 1, so
    // that the request for 20 objects does not depend on chance.
    crowded.MinState = 1;
    crowded.MaxState = INT32_MAX;
    crowded.MinKnifeNumber = crowded.MaxKnifeNumber = 3;
    crowded.MinTargetRotatingSpeed = crowded.MaxTargetRotatingSpeed = 90;
    crowded.CoinFrequency = crowded.StaticKnifeFrequency = crowded.ObstacleFrequency = 1.0f;
    crowded.minCoinNumber = crowded.maxCoinNumber = 8;
    crowded.minStaticKnifeNumber = crowded.maxStaticKnifeNumber = 8;
    crowded.minObstacleNumber = crowded.maxObstacleNumber = 4;  // 20 asked for, 16 places
    crowded.LerpTypes = {LerpType::Liner};
    Load("Gameplay", [&](GameManagerKnifeUp& g) { g.listNormalStateConfig = {crowded}; });
    // Drops what the load has logged, so the search at the end sees only lines from building the
    // stage.
    hs::Log::Drain();
    Step(25);
    TargetController& target = *Game().targetControl;
    const glm::vec2 c(target.transform().position());
    std::vector<float> angles;
    for (const auto& child : target.gameObject()->children()) {
        // Skips inactive children and those whose name starts with "Piece", which are not objects
        // placed on the rim.
        if (!child->activeSelf() || child->name.rfind("Piece", 0) == 0) continue;
        const glm::vec2 p(child->transform().position());
        const glm::vec2 up(child->transform().up());
        // The dot product of two unit vectors is 1 only when they point the same way, here from
        // the target's centre outward.
        EXPECT_NEAR(glm::dot(glm::normalize(p - c), up), 1.0f, 1e-4f) << child->name;
        // Turns the angle into a whole number of 22.5 degree steps, so 135 degrees becomes 6 and
        // places can be compared exactly.
        angles.push_back(std::round(std::atan2(p.y - c.y, p.x - c.x) * 57.2957795f / 22.5f));
    }
    // Of the 20 objects asked for, 16 are placed and 4 are left out, with a log line that tells of
    // it.
    EXPECT_EQ(angles.size(), 16u);
    std::sort(angles.begin(), angles.end());
    // unique only finds equal neighbours, hence the sort before it; getting the end back means
    // that no step occurs twice.
    EXPECT_EQ(std::unique(angles.begin(), angles.end()), angles.end());
    EXPECT_TRUE(Game().listTargetPos.empty());
    bool logged = false;
    for (const hs::LogLine& line : hs::Log::Drain()) logged = logged || line.text.find("rim places") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(KnifeStagesTest, BadStageDataBuildsAStageAndSaysWhy) {
    NormalStateConfig band;
    band.MinState = 1;
    band.MaxState = 3;  // stage 4 lies outside every band
    band.MinKnifeNumber = band.MaxKnifeNumber = 4;
    band.MinTargetRotatingSpeed = band.MaxTargetRotatingSpeed = 90;  // equal bounds give the lower
    Load("Gameplay", [&](GameManagerKnifeUp& g) { g.listNormalStateConfig = {band}; });
    // The restart moves 3 on to 4, the first stage above the band's MaxState.
    StateManager::Instance->CurrentState = 3;
    GameManagerKnifeUp::IsRestart = true;
    hs::Log::Drain();
    Step(10);
    EXPECT_EQ(StateManager::Instance->CurrentState, 4);
    // Both values come from the only band, so a stage outside every band is still built from the
    // table. A restart also goes straight to Playing, where a first entry would wait in Prepare.
    EXPECT_EQ(Game().knifeCount, 4);
    EXPECT_FLOAT_EQ(Game().TargetRotatingSpeed, 90.0f);
    EXPECT_EQ(Game().gameState(), GameState::Playing);
    StepSeconds(2.0f);  // an empty curve list still turns the target
    // remainder folds the angle into -180 to 180, so whole turns count as no movement and a turn
    // either way counts.
    EXPECT_GT(std::abs(std::remainder(Game().targetControl->Angle(), 360.0f)), 1.0f);
    bool logged = false;
    for (const hs::LogLine& line : hs::Log::Drain()) logged = logged || line.text.find("in no band") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(KnifeTablesTest, TheCheckNamesEveryLimitAStageTableBreaks) {
    NormalStateConfig good;
    good.MinState = 1;
    good.MaxState = INT32_MAX;
    good.LerpTypes = {LerpType::Liner};
    BossStateConfig boss;
    boss.BossName = "Boss";
    boss.BossSprite = std::shared_ptr<hs::Texture>(reinterpret_cast<hs::Texture*>(8), [](hs::Texture*) {});
    boss.FinishedState = 5;
    boss.LerpTypes = {LerpType::Liner};
    // The unspoiled tables must give no fault, so that whatever a case reports below comes from
    // its own change.
    EXPECT_TRUE(CheckStageTables({good}, {boss}).empty());

    struct Case {
        const char* what;
        std::function<void(std::vector<NormalStateConfig>&, std::vector<BossStateConfig>&)> spoil;
        const char* says;
    };
    // Each case breaks one limit and meets the others that would be reported first. The repeated
    // boss gets FinishedState 10 to stay above 5, and the repeated picture also gets another name.
    // The crowded rim asks for 9 + 10 = 19 objects on 16 places.
    const std::vector<Case> cases = {
        {"a gap", [](auto& n, auto&) { n[0].MinState = 2; }, "stages 1 to 1 are in no band"},
        {"an end", [](auto& n, auto&) { n[0].MaxState = 50; }, "from 50 on are in no band"},
        {"no curve", [](auto& n, auto&) { n[0].LerpTypes.clear(); }, "LerpTypes is empty"},
        {"a still target", [](auto& n, auto&) { n[0].MinTargetRotatingSpeed = n[0].MaxTargetRotatingSpeed = 0; }, "above 0"},
        {"a crowded rim", [](auto& n, auto&) { n[0].maxCoinNumber = 9; n[0].maxStaticKnifeNumber = 10; }, "more than the 16"},
        {"bosses out of order", [](auto&, auto& b) { b.push_back(b[0]); b[1].FinishedState = 4; }, "is not above"},
        {"no boss", [](auto&, auto& b) { b.clear(); }, "listBossStateConfig is empty"},
        {"a boss met twice", [](auto&, auto& b) { b.push_back(b[0]); b[1].FinishedState = 10; }, "is already the name"},
        {"a picture used twice", [](auto&, auto& b) { b.push_back(b[0]); b[1].FinishedState = 10; b[1].BossName = "Other"; }, "already the picture"},
    };
    for (const Case& c : cases) {
        // Fresh copies for each case, so changes do not add up. Only the first fault is compared,
        // so a new case must make its own fault the first one.
        std::vector<NormalStateConfig> n{good};
        std::vector<BossStateConfig> b{boss};
        c.spoil(n, b);
        const auto faults = CheckStageTables(n, b);
        ASSERT_FALSE(faults.empty()) << c.what;
        EXPECT_NE(faults[0].find(c.says), std::string::npos) << c.what << ": " << faults[0];
    }
}

TEST(EasingTest, EveryCurveRunsFromZeroToOneAndSwitchesHalvesAtOneHalf) {
    // The values 0 to 12 are the known curves; the last loop of this test covers numbers outside
    // that range.
    for (int v = 0; v <= 12; ++v) {
        const auto curve = static_cast<LerpType>(v);
        EXPECT_FLOAT_EQ(EasyType::MatchedLerpType(curve, 0.0f), 0.0f) << v;
        EXPECT_NEAR(EasyType::MatchedLerpType(curve, 1.0f), 1.0f, 1e-6f) << v;
    }
    // The in-out curves meet at one half, which takes the second formula.
    EXPECT_FLOAT_EQ(EasyType::EaseInOutQuad(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(EasyType::EaseInOutCubic(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(EasyType::EaseInOutQuart(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(EasyType::EaseInOutQuint(0.5f), 0.5f);
    // Below one half the first formula holds: 2 * 0.25 * 0.25 = 0.125. The ease-out cubic on the
    // next line gives 1 - 0.5 * 0.5 * 0.5 = 0.875.
    EXPECT_FLOAT_EQ(EasyType::EaseInOutQuad(0.25f), 0.125f);
    EXPECT_FLOAT_EQ(EasyType::EaseOutCubic(0.5f), 0.875f);
    // An unknown curve number falls back to a straight line, which returns its input unchanged.
    for (int v : {-1, 13, 99}) EXPECT_FLOAT_EQ(EasyType::MatchedLerpType(static_cast<LerpType>(v), 0.3f), 0.3f);
}

}  // namespace
}  // namespace knife_testing
