#pragma once
// The controller of the knife game's play scene: builds the stage (normal bands or boss records), owns the
// game state and announces each change (GameStateChanged), counts the knives, runs the throw cycle, plays
// the three effects and writes the progression keys of the engine's preference store:
//   "STATE_SAVED_POINT"  last checkpoint stage finished (default 1); a run from stage 0 begins there
//   "BOSS_SAVED_STATE"   FinishedState of the next boss to meet (default 0: the first boss, set at start);
//                        -1 once the last boss record is beaten, so later stages are normal ones
// A new controller destroys the object of an earlier one and takes its place. IsRestart and isPlayMusic
// are process-wide: after the first finished or lost stage, every reload of the scene starts playing by
// itself. Bad stage data never stops the game: a stage number outside every band builds the last band,
// an empty curve list turns linearly, and objects beyond the free rim places are not placed; each is
// logged as an error naming the table.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/knife/KnifeEvents.hpp"
#include "game/knife/KnifeTypes.hpp"

namespace hs {
class ParticleSystem;
class Camera;
}  // namespace hs

class TargetController;
class DynamicKnifeController;

class GameManagerKnifeUp : public hs::Component {
  public:
    static inline hs::Ref<GameManagerKnifeUp> Instance;
    static inline GameStateChangedEvent GameStateChanged;
    static inline bool IsRestart = false;
    static inline bool isPlayMusic = false;
    static constexpr const char* kSavedPointKey = "STATE_SAVED_POINT";
    static constexpr const char* kBossSavedKey = "BOSS_SAVED_STATE";
    static constexpr int32_t kNoBossLeft = -1;
    static constexpr float kProbeLength = 10.0f;

    // Scene settings.
    int32_t testingNormalState = 0;
    int32_t testingBossState = 0;
    float knifeDelayTime = 0.05f;
    float knifeUpSpeed = 100.0f;
    hs::Color knifeDisableColor{0.25f, 0.2f, 0.25f, 0.6f};
    hs::Color knifeEnableColor = hs::Color::White();
    float reviveWaitTime = 4.0f;
    std::vector<int32_t> listSavedState;
    std::vector<BossStateConfig> listBossStateConfig;
    std::vector<NormalStateConfig> listNormalStateConfig;
    hs::Ref<TargetController> targetControl;
    hs::Ref<hs::GameObject> knifeCountUI;
    hs::Ref<hs::GameObject> coinTemplate, staticKnifeTemplate, dynamicKnifeTemplate, obstacleTemplate,
        knifeImgTemplate;
    hs::Ref<hs::GameObject> hitTargetParticleTemplate, coinExplodeParticleTemplate, bossExplodeParticleTemplate;
    hs::Ref<hs::GameObject> next;

    // Stage state.
    float TargetRotatingSpeed = 0.0f;
    std::vector<LerpType> ListLerpType;
    bool IsBossState = false;
    std::vector<glm::vec2> listTargetPos;
    std::vector<hs::Ref<DynamicKnifeController>> listDynamicKnifeControl;
    std::vector<hs::Ref<hs::GameObject>> listHitTargetParticle, listcoinExplodeParticle;
    hs::Ref<DynamicKnifeController> currentDynamicKnifeControl;
    glm::vec2 knifePosition{0.0f};
    int32_t knifeCount = 0;
    bool disableTouch = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    GameState gameState() const { return gameState_; }
    // False until the scene start has prepared the stage (the state reads GameOver before that).
    bool isPrepared() const { return isPrepared_; }
    void SetGameState(GameState state);

    void PrepareGame();
    void HandleState();
    void CreateState(const NormalStateConfig& o);
    void CreateBossState(const BossStateConfig& o);
    void CreateKnifeCountImages();
    void PlayingGame();
    void MoveKnifeToKnifePosition();
    void OnTouch();
    bool IsOutOfKnifeCount() const { return knifeCount == 0; }
    void FinishState();
    void GameOver();
    void Revive();
    void SetContinueGame();
    void ShowNext();
    void Next();
    void LoadScene(std::string sceneName, float delay);
    void StartBackgroundMusic(float delay);
    void StopBackgroundMusic(float delay);
    void CreateCoinsForReward(int32_t coinNumber, float delay);

    hs::GameObject* GetHitTargetParticle();
    hs::GameObject* GetCoinExplodeParticle();
    void PlayHitTargetParticle(glm::vec2 pos);
    void PlayCoinExplodeParticle(glm::vec2 pos);
    void PlayBossExplodeParticle(glm::vec2 pos);

    // The camera the play area is seen through (the main camera); null headless without one.
    static hs::Camera* PlayCamera();
    // The world point (z 0) at a viewport point of the play camera; the viewport point itself without one.
    static glm::vec2 ViewportToWorld(glm::vec2 viewport);

    // Destroys `object` after `seconds` of game time (through the controller's routines; at once without
    // a controller).
    static void DestroyLater(hs::GameObject* object, float seconds);

    // Everything that decides the game's course, for determinism checks.
    uint64_t StateHash() const;

  private:
    hs::Routine CreateObjects(int32_t coinNumber, int32_t staticKnifeNumber, int32_t obstacleNumber);
    hs::Routine RewardCoins(int32_t coinNumber, float delay);
    hs::Routine LoadAfter(std::string sceneName, float delay);
    hs::Routine DestroyAfter(hs::Ref<hs::GameObject> object, float seconds);
    hs::Routine PlayEffect(hs::Ref<hs::GameObject> effect, glm::vec2 pos);
    void PlaceObject(const hs::GameObject& original);
    void SpawnKnives();
    void FillRimPlaces();
    void EnableTouch() { disableTouch = false; }
    void PlayBackground();
    void StopBackground();
    hs::GameObject* Pooled(std::vector<hs::Ref<hs::GameObject>>& pool, const hs::Ref<hs::GameObject>& original);
    void Progression(int status);

    GameState gameState_ = GameState::GameOver;
    bool isPrepared_ = false;
};

// Clears the knife game's process-wide state (tests and the driver's fresh start).
void ResetKnifeStatics();
