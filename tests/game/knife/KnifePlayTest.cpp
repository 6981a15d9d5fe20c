// Throwing knives in the play scene: the three probes, sticking and bouncing, coins on the rim, the
// interface's answers to the game state, and a seeded bot run that plays the same game twice.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/physics2d/Physics2d.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/knife/CoinController.hpp"
#include "game/knife/CoinManager.hpp"
#include "game/knife/DynamicKnifeController.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"
#include "game/knife/KnifeBot.hpp"
#include "game/knife/StateManager.hpp"
#include "game/knife/TargetController.hpp"
#include "game/knife/UIManagerKnifeUp.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "tests/game/knife/KnifeTestSupport.hpp"

namespace knife_testing {
namespace {

// One plain normal band: `knives` knives, a slow target, nothing on the rim unless asked.
NormalStateConfig Band(int knives, int coins = 0) {
    NormalStateConfig b;
    b.MinState = 1;
    b.MaxState = INT32_MAX;
    b.MinKnifeNumber = b.MaxKnifeNumber = knives;
    b.MinTargetRotatingSpeed = b.MaxTargetRotatingSpeed = 60;
    b.CoinFrequency = 1.0f;
    b.minCoinNumber = b.maxCoinNumber = coins;
    b.LerpTypes = {LerpType::Liner};
    return b;
}

class KnifePlayTest : public KnifeScene {
  protected:
    // A stage of the given band, playing, with the first knife waiting at the throwing point.
    void StartPlaying(const NormalStateConfig& band) {
        Load("Gameplay", [&](GameManagerKnifeUp& g) { g.listNormalStateConfig = {band}; });
        GameManagerKnifeUp::IsRestart = true;
        ASSERT_TRUE(StepUntil([this] { return Game().gameState() == GameState::Playing && !Game().disableTouch; }, 120));
    }
    DynamicKnifeController& Waiting() { return *Game().currentDynamicKnifeControl; }
    void Throw() {
        ASSERT_TRUE(StepUntil([this] { return !Game().disableTouch; }, 60));
        Tap("KnifeCanvas/PlayArea/TouchArea");
    }
    // Holds the target still at `degrees`, so a test decides what lies above the throwing point.
    void Hold(float degrees) {
        TargetController& t = *Game().targetControl;
        t.StopAllCoroutines();
        t.transform().SetLocalEulerAngles({0, 0, degrees});
    }
};

TEST_F(KnifePlayTest, AKnifeSticksInBareRimTurnsWithTheTargetAndPaysOneMainGameCoin) {
    StartPlaying(Band(3));
    Hold(0.0f);
    const int cash = UserPrefs::totalCoins;
    Throw();
    Step(10);
    DynamicKnifeController* first = Game().listDynamicKnifeControl[2].Get();
    ASSERT_TRUE(first->isStuck());
    EXPECT_EQ(first->transform().parent(), &Game().targetControl->transform());
    EXPECT_EQ(UserPrefs::totalCoins, cash + 1);
    EXPECT_EQ(Game().knifeCount, 2);
    const glm::vec2 before(first->transform().position());
    Hold(90.0f);
    const glm::vec2 after(first->transform().position());
    EXPECT_GT(glm::distance(before, after), 1.0f);  // a quarter turn moved it round the rim
}

TEST_F(KnifePlayTest, AStuckKnifeSeenByAnEdgeProbeBouncesTheNextOneOffAndEndsTheRun) {
    // The stuck knife turned a little to one side: the centre probe sees bare rim, that side's probe the
    // knife; either edge's "Finish" hit wins over the bare rim.
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "left edge" : "right edge");
        Restart();
        StartPlaying(Band(3));
        Hold(0.0f);
        Throw();
        Step(10);
        DynamicKnifeController& stuck = *Game().listDynamicKnifeControl[2];
        const float half = Waiting().boxCollider->size.x * 0.5f;
        const float r = Game().targetControl->Radius();
        Hold(side * std::asin(half * 1.5f / r) * 57.2957795f);
        ASSERT_TRUE(StepUntil([this] { return !Game().disableTouch; }, 60));
        const glm::vec2 knife(Waiting().transform().position());
        hs::RaycastHit2D centre =
            hs::Physics2dWorld::Get().Raycast(knife, {0, 1}, 10.0f, Waiting().boxCollider.Get());
        ASSERT_TRUE(centre);
        EXPECT_EQ(centre.collider->gameObject(), Game().targetControl->gameObject());
        hs::RaycastHit2D chosen = Waiting().ChooseHit();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen.collider->gameObject(), stuck.gameObject());
        EXPECT_TRUE(DynamicKnifeController::IsBounceHit(chosen));

        Throw();
        EXPECT_TRUE(StepUntil([this] { return Game().gameState() == GameState::GameOver; }, 240));
        EXPECT_EQ(StateManager::Instance->CurrentState, 0);
    }
}

TEST_F(KnifePlayTest, TheOutcomeIsFixedWhenTheKnifeIsThrown) {
    StartPlaying(Band(3));
    Hold(0.0f);
    Throw();
    Step(10);
    // Thrown at bare rim, then the stuck knife swings into the path before the flight ends: it still sticks.
    Hold(180.0f);
    Throw();
    Hold(0.0f);
    Step(20);
    EXPECT_TRUE(Game().listDynamicKnifeControl[1]->isStuck());
    EXPECT_EQ(Game().gameState(), GameState::Playing);
}

TEST_F(KnifePlayTest, TheLastKnifeFinishesTheStageAndTheNextOneStartsByItself) {
    StartPlaying(Band(2));
    for (float a : {0.0f, 180.0f}) {
        Hold(a);
        Throw();
        Step(8);
    }
    EXPECT_EQ(Game().gameState(), GameState::FinishState);
    const GameManagerKnifeUp* finished = &Game();
    ASSERT_TRUE(StepUntil([&] { return GameManagerKnifeUp::Instance && &Game() != finished; }, 300));
    ASSERT_TRUE(StepUntil([this] { return Game().gameState() == GameState::Playing; }, 120));
    EXPECT_EQ(StateManager::Instance->CurrentState, 2);
}

TEST_F(KnifePlayTest, AKnifeThroughARimCoinCollectsItOnce) {
    StartPlaying(Band(3, 1));
    CoinController* coin = hs::Runtime::Get().FindObjectOfType<CoinController>();
    ASSERT_NE(coin, nullptr);
    // Turn the coin's place to the bottom of the rim, in the knife's path.
    const glm::vec2 c(Game().targetControl->transform().position());
    const glm::vec2 p(coin->transform().position());
    const float now = Game().targetControl->Angle();
    Hold(now + (-90.0f - std::atan2(p.y - c.y, p.x - c.x) * 57.2957795f));
    const int before = CoinManager::Instance->Coins();
    Throw();
    Step(10);
    EXPECT_EQ(CoinManager::Instance->Coins(), before + 1);
    EXPECT_EQ(hs::Runtime::Get().FindObjectOfType<CoinController>(), nullptr);
    EXPECT_TRUE(Game().listDynamicKnifeControl[2]->isStuck());  // the probes never saw the coin
}

TEST_F(KnifePlayTest, KnifeIconsShowUsedAndRemainingInChildOrder) {
    StartPlaying(Band(7));
    for (float a : {0.0f, 120.0f, 240.0f}) {
        Hold(a);
        Throw();
        Step(8);
    }
    const auto& icons = Game().knifeCountUI->children();
    ASSERT_EQ(icons.size(), 7u);
    for (size_t i = 0; i < icons.size(); ++i) {
        const hs::Color c = icons[i]->GetComponent<hs::Image>()->color;
        const hs::Color want = i < 3 ? Game().knifeDisableColor : Game().knifeEnableColor;
        EXPECT_FLOAT_EQ(c.a, want.a) << i;
        EXPECT_FLOAT_EQ(c.r, want.r) << i;
    }
}

TEST_F(KnifePlayTest, ABossStageShowsItsNameInCapitalsAndNeitherStageNorCoins) {
    hs::Platform::Get().preferences().SetInt(GameManagerKnifeUp::kBossSavedKey, 5);
    Load("Gameplay");
    StateManager::Instance->CurrentState = 5;
    GameManagerKnifeUp::IsRestart = true;
    ASSERT_TRUE(StepUntil([this] { return Game().gameState() == GameState::Playing; }, 120));
    EXPECT_TRUE(Game().IsBossState);
    EXPECT_EQ(Ui().bossNameTxt->text, "SIR ORANGE");
    EXPECT_TRUE(Ui().bossFightUI->activeSelf());
    EXPECT_FALSE(Ui().stateUI->activeSelf());
    EXPECT_FALSE(Ui().coinUI->activeSelf());
}

TEST_F(KnifePlayTest, GameOverShowsTheEndPanelHalfASecondLater) {
    hs::Platform::Get().preferences().SetInt(StateManager::kHighestStateKey, 12);
    StartPlaying(Band(3));
    CoinManager::Instance->AddCoins(7);
    Game().GameOver();
    StepSeconds(0.4f);
    EXPECT_FALSE(Ui().gameOverUI->activeSelf());
    StepSeconds(0.2f);
    EXPECT_TRUE(Ui().gameOverUI->activeSelf());
    EXPECT_EQ(Ui().highestStateTxt->text, "HIGHEST STATE: 12");
    EXPECT_EQ(Ui().panelCoinsTxt->text, std::to_string(CoinManager::Instance->Coins()))
        << "the end panel shows the balance too";
    EXPECT_TRUE(Ui().restartBtn->activeSelf());
    EXPECT_FALSE(Ui().playBtn->activeSelf());
}

TEST_F(KnifePlayTest, TheReviveCountdownEndsTheRunUnlessSkippedOrAnswered) {
    struct Case {
        const char* press;  // nothing, skip or revive
        float after;        // seconds after Revive() when the run has ended (0: it goes on; skip: at once)
    };
    for (const Case& c : {Case{"", 4.5f}, Case{"SkipBtn", 0.5f}, Case{"ReviveBtn", 0.0f}}) {
        SCOPED_TRACE(c.press);
        Restart();
        StartPlaying(Band(3));
        Game().Revive();
        StepSeconds(0.55f);
        ASSERT_TRUE(Ui().reviveUI->activeSelf());
        if (*c.press) Tap(std::string("KnifeCanvas/PlayArea/ReviveUI/") + c.press);
        if (c.after == 0.0f) {
            StepSeconds(5.0f);
            EXPECT_EQ(Game().gameState(), GameState::Playing);
            EXPECT_EQ(Game().knifeCount, 4);  // one knife more to go on with
            continue;
        }
        if (std::string(c.press) == "SkipBtn") {
            EXPECT_EQ(Game().gameState(), GameState::GameOver);  // at once
            continue;
        }
        StepSeconds(c.after - 0.6f);
        EXPECT_NE(Game().gameState(), GameState::GameOver);
        if (!*c.press) {
            EXPECT_LT(Ui().reviveFill(), 0.2f);
        }
        StepSeconds(0.2f);
        EXPECT_EQ(Game().gameState(), GameState::GameOver);
    }
}

// The seeded game played by the bot: the state hash every second.
std::vector<uint64_t> BotRun(KnifeScene& scene, uint64_t seed, int seconds) {
    scene.Restart();
    hs::Platform::Reset();
    hs::Random::InitState(seed);
    hs::SceneManager& scenes = hs::Runtime::Get().sceneManager;
    scenes.LoadNow(*scenes.Find("Gameplay"));
    KnifeBot bot;
    std::vector<uint64_t> hashes;
    for (int frame = 1; frame <= seconds * 60; ++frame) {
        bot.Act(scene.ui.get());
        hs::Runtime::Get().RunFrame();
        if (frame % 60 == 0 && GameManagerKnifeUp::Instance) hashes.push_back(GameManagerKnifeUp::Instance->StateHash());
    }
    hashes.push_back(static_cast<uint64_t>(StateManager::Instance->HighestState));
    return hashes;
}

TEST_F(KnifePlayTest, ASeededBotPlaysTheSameStagesTwice) {
    const auto first = BotRun(*this, 7, 40);
    const auto second = BotRun(*this, 7, 40);
    EXPECT_EQ(first, second);
    EXPECT_GE(first.back(), 6u);  // it got past the first boss
}

}  // namespace
}  // namespace knife_testing
