/*
 * Builds one stage per scene start and runs it as a state machine. Start calls PrepareGame, which
 * picks a normal band or a boss record, clones the stage's knives inactive and starts a routine
 * that puts one object on the rim per frame. PlayingGame then wakes a knife, and OnTouch throws it
 * and lowers knifeCount, which doubles as the index into the knife list. FinishState and GameOver
 * close the stage and set static flags that outlast the scene, so the next build goes straight
 * into play.
 */
#include "game/knife/GameManagerKnifeUp.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "game/knife/CharacterManager.hpp"
#include "game/knife/CoinController.hpp"
#include "game/knife/CoinManager.hpp"
#include "game/knife/DynamicKnifeController.hpp"
#include "game/knife/SoundManagerKnifeUp.hpp"
#include "game/knife/StateManager.hpp"
#include "game/knife/TargetController.hpp"
#include "game/knife/UIManagerKnifeUp.hpp"

namespace {

// Degrees in one radian: divide by it to get radians, multiply to get degrees.
constexpr float kDegrees = 57.29577951308232f;

hs::PreferenceStore& Store() {
    return hs::Platform::Get().preferences();
}

// The directions of the 16 rim places, in the order they are handed out, counter-clockwise from the right.
constexpr float kRimAngles[kRimPlaces] = {90.0f,  270.0f, 180.0f, 0.0f,   135.0f, 45.0f,  225.0f, 315.0f,
                                          157.5f, 112.5f, 22.5f,  67.5f,  202.5f, 247.5f, 337.5f, 292.5f};

glm::quat ZRotation(float degrees) {
    return glm::angleAxis(degrees / kDegrees, glm::vec3(0.0f, 0.0f, 1.0f));
}

StateManager* States() {
    return StateManager::Instance.Get();
}

// Reads 0 without a StateManager, the same number HandleState takes for a run that has not begun.
int32_t CurrentStage() {
    return States() ? States()->CurrentState : 0;
}

}  // namespace

// Statics outlive a scene, so a fresh start has to clear them by hand. This drops the listeners of
// GameStateChanged too; whoever still needs the event must subscribe again afterwards.
void ResetKnifeStatics() {
    GameManagerKnifeUp::Instance.Reset();
    GameManagerKnifeUp::GameStateChanged.Clear();
    GameManagerKnifeUp::IsRestart = false;
    GameManagerKnifeUp::isPlayMusic = false;
    StateManager::Instance.Reset();
    UIManagerKnifeUp::Instance.Reset();
    SoundManagerKnifeUp::Instance.Reset();
    CoinManager::Instance.Reset();
    CharacterManager::Instance.Reset();
}

void GameManagerKnifeUp::Awake() {
    if (GameManagerKnifeUp* old = Instance.Get(); old && old != this) hs::Destroy(old->gameObject());
    Instance = this;
}

// Clears Instance only while it still points here. Otherwise the teardown of a replaced controller
// could wipe out the successor that Awake has just stored.
void GameManagerKnifeUp::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void GameManagerKnifeUp::Start() {
    Progression(0);
    hs::Platform::Get().application().SetTargetFrameRate(60);
    PrepareGame();
}

// The number is cast straight to the analytics enum: 0 is sent at scene start, 1 for a finished
// stage and 2 for a lost one, so the enum's values must keep matching these.
void GameManagerKnifeUp::Progression(int status) {
    hs::Platform::Get().analytics().ProgressionEvent(static_cast<hs::ProgressionStatus>(status),
                                                     "MiniGame " + std::to_string(CurrentStage()));
}

// The field changes before the event goes out, so a listener that asks gameState() sees the new
// state. Setting the present state again announces nothing.
void GameManagerKnifeUp::SetGameState(GameState state) {
    if (gameState_ == state) return;
    gameState_ = state;
    GameStateChanged.Invoke(state);
}

hs::Camera* GameManagerKnifeUp::PlayCamera() {
    return hs::Camera::main();
}

glm::vec2 GameManagerKnifeUp::ViewportToWorld(glm::vec2 viewport) {
    hs::Camera* camera = PlayCamera();
    if (!camera) return viewport;
    const float depth = -camera->transform().position().z;  // the z = 0 plane in front of the camera
    return glm::vec2(camera->ViewportToWorldPoint(glm::vec3(viewport, depth)));
}

void GameManagerKnifeUp::PrepareGame() {
    // Set before the state change, so listeners told of Prepare already find isPrepared() true.
    isPrepared_ = true;
    SetGameState(GameState::Prepare);
    // The selected character's texture goes onto the template before HandleState clones the knives
    // from it. Without a sprite the template keeps the texture it has.
    if (CharacterManager* characters = CharacterManager::Instance.Get(); characters && dynamicKnifeTemplate) {
        if (auto sprite = characters->KnifeSprite(characters->SelectedIndex())) {
            if (auto* r = dynamicKnifeTemplate->GetComponentInChildren<hs::SpriteRenderer>(true))
                r->texture = sprite->texture;
        }
    }
    IsBossState = false;
    // Half the collider's scaled height lifts the waiting point above the bottom edge of the view:
    // size.y 2 at scale 0.5 gives 0.5. Without a box collider the point lies on the edge itself.
    float halfHeight = 0.0f;
    if (dynamicKnifeTemplate)
        if (auto* box = dynamicKnifeTemplate->GetComponent<hs::BoxCollider2D>())
            halfHeight = box->size.y * std::abs(dynamicKnifeTemplate->transform().localScale().y) * 0.5f;
    knifePosition = ViewportToWorld({0.5f, 0.0f}) + glm::vec2(0.0f, halfHeight);
    // Has to come before HandleState, whose placing routine draws from this list.
    FillRimPlaces();
    // A stored 0 means no boss has been chosen yet, so the first record is written before
    // HandleState reads the key. The -1 left by a beaten last boss is not 0 and stays.
    if (Store().GetInt(kBossSavedKey, 0) == 0 && !listBossStateConfig.empty()) {
        Store().SetInt(kBossSavedKey, listBossStateConfig[0].FinishedState);
        Store().Save();
    }
    HandleState();
    disableTouch = true;
    // The block lasts one second at most from this call; MoveKnifeToKnifePosition schedules
    // EnableTouch too and may lift it sooner.
    Invoke(&GameManagerKnifeUp::EnableTouch, 1.0f);
}

void GameManagerKnifeUp::FillRimPlaces() {
    listTargetPos.clear();
    if (!targetControl) return;
    const glm::vec2 c(targetControl->transform().position());
    const float r = targetControl->Radius();
    for (float a : kRimAngles) listTargetPos.push_back(c + r * glm::vec2(std::cos(a / kDegrees), std::sin(a / kDegrees)));
}

// Tries in turn a normal test stage, a test boss, the saved boss and the next normal stage. The
// saved boss is compared before the stage advances, so a record with FinishedState 10 is met after
// stage 10, and the stage number stays 10 during that fight. FinishState then stores a different
// boss value, which lets the following build move on.
void GameManagerKnifeUp::HandleState() {
    StateManager* states = States();
    if (!states) {
        hs::Log::Error("GameManagerKnifeUp: no StateManager in the scene; no stage is built");
        return;
    }
    auto normalFor = [this](int32_t stage) -> const NormalStateConfig* {
        // Bands leave out their upper end: MinState 1 and MaxState 5 cover stages 1 to 4. Where
        // bands overlap, the first in the list wins.
        for (const NormalStateConfig& n : listNormalStateConfig)
            if (n.MinState <= stage && stage < n.MaxState) return &n;
        if (listNormalStateConfig.empty()) return nullptr;
        hs::Log::Error("GameManagerKnifeUp: stage " + std::to_string(stage) +
                       " is in no band of listNormalStateConfig; the last band is played instead");
        return &listNormalStateConfig.back();
    };
    auto bossFor = [this](int32_t finished) -> const BossStateConfig* {
        for (const BossStateConfig& b : listBossStateConfig)
            if (b.FinishedState == finished) return &b;
        return nullptr;
    };
    if (testingNormalState > 0) {
        states->ResetState();
        states->AddState(testingNormalState);
        if (const NormalStateConfig* n = normalFor(states->CurrentState)) CreateState(*n);
        return;
    }
    if (testingBossState > 0) {
        if (const BossStateConfig* b = bossFor(testingBossState)) CreateBossState(*b);
        return;
    }
    const int32_t savedBoss = Store().GetInt(kBossSavedKey, 0);
    if (states->CurrentState == savedBoss && savedBoss > 0) {
        if (const BossStateConfig* b = bossFor(savedBoss)) {
            CreateBossState(*b);
            return;
        }
        hs::Log::Error("GameManagerKnifeUp: \"BOSS_SAVED_STATE\" " + std::to_string(savedBoss) +
                       " names no boss of listBossStateConfig; the next normal stage is played");
    }
    // From 0 the step is the saved checkpoint, so a stored 15 starts the run at stage 15. The max
    // keeps a stored 0 or negative number from leaving the run without a stage.
    states->AddState(states->CurrentState != 0 ? 1 : std::max(1, Store().GetInt(kSavedPointKey, 1)));
    if (const NormalStateConfig* n = normalFor(states->CurrentState)) CreateState(*n);
}

void GameManagerKnifeUp::CreateState(const NormalStateConfig& o) {
    // At least one knife, since a count of 0 would make IsOutOfKnifeCount true before the first
    // throw.
    knifeCount = std::max(1, hs::Random::Range(o.MinKnifeNumber, o.MaxKnifeNumber));
    CreateKnifeCountImages();
    ListLerpType = o.LerpTypes;
    TargetRotatingSpeed = static_cast<float>(hs::Random::Range(o.MinTargetRotatingSpeed, o.MaxTargetRotatingSpeed));
    SpawnKnives();
    // The knife count and speed above come from the earlier random sequence; the object counts
    // below are the first draws from the new seed.
    hs::Random::InitState(static_cast<uint64_t>(hs::Time::TickCount()));
    // Each kind is rolled separately. With a frequency of 0.3, a draw of 0.25 goes on to pick a
    // count from the range, while a draw of 0.8 gives none.
    const int32_t coins = hs::Random::value() <= o.CoinFrequency ? hs::Random::Range(o.minCoinNumber, o.maxCoinNumber) : 0;
    const int32_t knives =
        hs::Random::value() <= o.StaticKnifeFrequency ? hs::Random::Range(o.minStaticKnifeNumber, o.maxStaticKnifeNumber) : 0;
    const int32_t obstacles =
        hs::Random::value() <= o.ObstacleFrequency ? hs::Random::Range(o.minObstacleNumber, o.maxObstacleNumber) : 0;
    StartCoroutine(CreateObjects(coins, knives, obstacles));
}

// Knife and object numbers come fixed from the record, and only the speed is drawn at random.
// IsBossState later makes FinishState play the boss sound and move the saved boss on.
void GameManagerKnifeUp::CreateBossState(const BossStateConfig& o) {
    IsBossState = true;
    if (targetControl) targetControl->SetTargetSprite(o.BossSprite);
    knifeCount = std::max(1, o.KnifeNumber);
    CreateKnifeCountImages();
    if (UIManagerKnifeUp* ui = UIManagerKnifeUp::Instance.Get()) ui->SetBossName(o.BossName);
    TargetRotatingSpeed = static_cast<float>(hs::Random::Range(o.MinRotatingSpeed, o.MaxRotatingSpeed));
    ListLerpType = o.LerpTypes;
    SpawnKnives();
    StartCoroutine(CreateObjects(o.CoinNumber, o.StaticKnifeNumber, o.ObstacleNumber));
}

void GameManagerKnifeUp::SpawnKnives() {
    // Viewport y = -0.1 lies below the bottom edge, so knives start out of view.
    const glm::vec2 spawn = ViewportToWorld({0.5f, -0.1f});
    listDynamicKnifeControl.clear();
    if (!dynamicKnifeTemplate) {
        hs::Log::Error("GameManagerKnifeUp: dynamicKnifeTemplate is not set; there is nothing to throw");
        return;
    }
    for (int32_t i = 0; i < knifeCount; ++i) {
        hs::GameObject* knife = hs::Instantiate(*dynamicKnifeTemplate, glm::vec3(spawn, 0.0f), glm::quat(1, 0, 0, 0));
        knife->SetActive(false);
        // An entry is added even if the clone lacks the controller, which keeps the list as long
        // as knifeCount and its indices valid.
        listDynamicKnifeControl.emplace_back(knife->GetComponent<DynamicKnifeController>());
    }
}

// knifeCount must be set before this call, as it decides how many icons are made.
void GameManagerKnifeUp::CreateKnifeCountImages() {
    if (!knifeCountUI || !knifeImgTemplate) return;
    for (int32_t i = 0; i < knifeCount; ++i) {
        hs::GameObject* icon = hs::Instantiate(*knifeImgTemplate, glm::vec3(0.0f), ZRotation(20.0f));
        icon->transform().SetParent(&knifeCountUI->transform(), true);
    }
    if (UIManagerKnifeUp* ui = UIManagerKnifeUp::Instance.Get())
        ui->UpdateKnifesImg(knifeCount, knifeDisableColor, knifeEnableColor);
}

// Callers must make sure that the target exists and a place is free, as CreateObjects does. The
// index relies on the integer Range leaving out its upper end: 16 places allow 0 to 15.
void GameManagerKnifeUp::PlaceObject(const hs::GameObject& original) {
    const glm::vec2 c(targetControl->transform().position());
    const int32_t i = hs::Random::Range(0, static_cast<int32_t>(listTargetPos.size()));
    const glm::vec2 p = listTargetPos[static_cast<size_t>(i)];
    const glm::vec2 d = p - c;
    // acos of the y part is the angle from straight up, 0 to 180, and is the same left and right
    // of the centre; places on the right therefore take 360 - a. A place directly to the right has
    // a = 90 and z = 270, which turns the object's up axis outward. The clamp keeps rounding just
    // past 1 from making acos return NaN.
    const float a = glm::length(d) > 0.0f ? std::acos(std::clamp(glm::normalize(d).y, -1.0f, 1.0f)) * kDegrees : 0.0f;
    const float z = p.x > c.x ? 360.0f - a : a;
    hs::Instantiate(original, glm::vec3(p, 0.0f), ZRotation(z), &targetControl->transform());
    // Removing the place keeps two objects from sharing it.
    listTargetPos.erase(listTargetPos.begin() + i);
}

// Coins go first, then knives, then obstacles, so a shortage hits the later kinds: 12 coins, 3
// knives and 3 obstacles on 16 places leave out two obstacles.
hs::Routine GameManagerKnifeUp::CreateObjects(int32_t coinNumber, int32_t staticKnifeNumber, int32_t obstacleNumber) {
    const std::pair<const hs::Ref<hs::GameObject>*, int32_t> batches[] = {
        {&coinTemplate, coinNumber}, {&staticKnifeTemplate, staticKnifeNumber}, {&obstacleTemplate, obstacleNumber}};
    bool isWarned = false;
    for (const auto& [original, count] : batches) {
        for (int32_t k = 0; k < count; ++k) {
            // Tested on every pass because a frame goes by between objects, and the target or
            // template may be gone by then.
            if (!targetControl || !*original) break;
            if (listTargetPos.empty()) {
                // The break leaves only the inner loop, so a later batch can arrive here again;
                // the flag keeps the error to one log entry.
                if (!isWarned)
                    hs::Log::Error("GameManagerKnifeUp: the stage asks for more rim objects than the " +
                                   std::to_string(kRimPlaces) + " rim places; the rest are left out");
                isWarned = true;
                break;
            }
            PlaceObject(**original);
            co_await hs::NextFrame{};
        }
    }
    if (targetControl) targetControl->SetRenderers(false);
    // On a first run the state stays Prepare here and PlayingGame has to be called from elsewhere;
    // on a restart play begins once the placing is over.
    if (IsRestart) PlayingGame();
}

void GameManagerKnifeUp::PlayingGame() {
    SetGameState(GameState::Playing);
    // The flag is static, so a stage reached by reloading the scene does not start the music
    // again; GameOver clears it.
    if (!isPlayMusic) {
        isPlayMusic = true;
        StartBackgroundMusic(0.5f);
    }
    MoveKnifeToKnifePosition();
}

// The list is used from back to front: with 7 knives left entry 6 comes up, with 1 left entry 0. A
// count of 0 or one beyond the list does nothing.
void GameManagerKnifeUp::MoveKnifeToKnifePosition() {
    if (knifeCount <= 0 || knifeCount > static_cast<int32_t>(listDynamicKnifeControl.size())) return;
    currentDynamicKnifeControl = listDynamicKnifeControl[static_cast<size_t>(knifeCount - 1)];
    DynamicKnifeController* knife = currentDynamicKnifeControl.Get();
    if (!knife) return;
    knife->gameObject()->SetActive(true);
    knife->MoveToPosition(knifePosition, knifeDelayTime);
    // The extra 0.01 s lets the move's time run out before touches count again: a delay of 0.05
    // enables them after 0.06.
    Invoke(&GameManagerKnifeUp::EnableTouch, knifeDelayTime + 0.01f);
}

// Blocking touches at once makes one press throw one knife. The count drops before the flight, so
// IsOutOfKnifeCount is already true while the last knife is in the air.
void GameManagerKnifeUp::OnTouch() {
    if (gameState_ != GameState::Playing || disableTouch) return;
    DynamicKnifeController* knife = currentDynamicKnifeControl.Get();
    if (!knife || knifeCount <= 0) return;
    SoundManagerKnifeUp::Play(&SoundManagerKnifeUp::throwKnife);
    disableTouch = true;
    --knifeCount;
    knife->MoveUp(knifeUpSpeed);
    if (UIManagerKnifeUp* ui = UIManagerKnifeUp::Instance.Get())
        ui->UpdateKnifesImg(knifeCount, knifeDisableColor, knifeEnableColor);
}

// Accepted only while playing, so a second call for the same stage neither reports nor saves
// again.
void GameManagerKnifeUp::FinishState() {
    if (gameState_ != GameState::Playing) return;
    Progression(1);
    SetGameState(GameState::FinishState);
    IsRestart = true;
    const int32_t stage = CurrentStage();
    // Only stages in listSavedState become checkpoints, and a normal test stage does not touch the
    // saved one.
    if (testingNormalState == 0 &&
        std::find(listSavedState.begin(), listSavedState.end(), stage) != listSavedState.end()) {
        Store().SetInt(kSavedPointKey, stage);
        Store().Save();
    }
    if (!IsBossState) {
        SoundManagerKnifeUp::Play(&SoundManagerKnifeUp::finishState);
        return;
    }
    SoundManagerKnifeUp::Play(&SoundManagerKnifeUp::bossExplode);
    if (testingBossState != 0) return;
    const int32_t saved = Store().GetInt(kBossSavedKey, 0);
    int32_t nextBoss = kNoBossLeft;
    // Takes the first record above the saved value, so the list must be in rising order of
    // FinishedState. With 10, 20 and 30, a saved 10 leads to 20, and a saved 30 finds none and
    // stores -1.
    for (const BossStateConfig& b : listBossStateConfig) {
        if (b.FinishedState > saved) {
            nextBoss = b.FinishedState;
            break;
        }
    }
    // Past the last boss record the stages go on as normal ones instead of repeating that boss for ever.
    if (nextBoss == kNoBossLeft) hs::Log::Info("GameManagerKnifeUp: the last boss is beaten; normal stages follow");
    Store().SetInt(kBossSavedKey, nextBoss);
    Store().Save();
}

// A finished stage can no longer be lost. The stage number is reset last, so Progression and the
// state listeners still read the stage that was lost.
void GameManagerKnifeUp::GameOver() {
    if (gameState_ == GameState::GameOver || gameState_ == GameState::FinishState) return;
    Progression(2);
    SetGameState(GameState::GameOver);
    StopBackgroundMusic(0.5f);
    IsRestart = true;
    isPlayMusic = false;
    if (StateManager* states = States()) states->ResetState();
}

void GameManagerKnifeUp::Revive() {
    if (gameState_ == GameState::Playing) SetGameState(GameState::Revive);
}

// Gives back one knife and brings up the entry thrown last: with 6 left the count returns to 7 and
// entry 6 is chosen again. That knife must still exist, or nothing comes up.
void GameManagerKnifeUp::SetContinueGame() {
    ++knifeCount;
    if (UIManagerKnifeUp* ui = UIManagerKnifeUp::Instance.Get())
        ui->UpdateKnifesImg(knifeCount, knifeDisableColor, knifeEnableColor);
    PlayingGame();
}

void GameManagerKnifeUp::ShowNext() {
    if (next) next->SetActive(true);
}

void GameManagerKnifeUp::Next() {
    if (UIManagerKnifeUp* ui = UIManagerKnifeUp::Instance.Get()) ui->NextLevel();
}

void GameManagerKnifeUp::LoadScene(std::string sceneName, float delay) {
    StartCoroutine(LoadAfter(std::move(sceneName), delay));
}

// The name is taken by value because the routine has to own it across the wait; a reference could
// dangle by the time the scene loads.
hs::Routine GameManagerKnifeUp::LoadAfter(std::string sceneName, float delay) {
    if (delay > 0.0f) co_await hs::WaitForSeconds{delay};
    hs::Runtime::Get().sceneManager.LoadScene(sceneName);
}

void GameManagerKnifeUp::StartBackgroundMusic(float delay) {
    Invoke(&GameManagerKnifeUp::PlayBackground, delay);
}

void GameManagerKnifeUp::StopBackgroundMusic(float delay) {
    Invoke(&GameManagerKnifeUp::StopBackground, delay);
}

// The sound manager is looked up when the delay has run out, not when the call is scheduled, so
// one that is gone by then is passed over.
void GameManagerKnifeUp::PlayBackground() {
    SoundManagerKnifeUp* sound = SoundManagerKnifeUp::Instance.Get();
    if (sound && sound->background.clip) sound->PlayMusic(sound->background, true);
}

void GameManagerKnifeUp::StopBackground() {
    SoundManagerKnifeUp* sound = SoundManagerKnifeUp::Instance.Get();
    if (sound && sound->background.clip) sound->StopMusic();
}

void GameManagerKnifeUp::CreateCoinsForReward(int32_t coinNumber, float delay) {
    if (UIManagerKnifeUp* ui = UIManagerKnifeUp::Instance.Get()) ui->DisableGameOverUI();
    StartCoroutine(RewardCoins(coinNumber, delay));
}

hs::Routine GameManagerKnifeUp::RewardCoins(int32_t coinNumber, float delay) {
    co_await hs::WaitForSeconds{delay};
    const float left = ViewportToWorld({0.4f, 0.0f}).x;
    const float right = ViewportToWorld({0.9f, 0.0f}).x;
    const float y = ViewportToWorld({0.5f, 0.0f}).y;
    for (int32_t i = 0; i < coinNumber; ++i) {
        // Adding i gives coins made within the same tick different seeds; with equal seeds they
        // would all get the same x.
        hs::Random::InitState(static_cast<uint64_t>(hs::Time::TickCount()) + static_cast<uint64_t>(i));
        const float x = hs::Random::Range(left, right);
        if (coinTemplate) {
            hs::GameObject* coin = hs::Instantiate(*coinTemplate, glm::vec3(x, y, 0.0f), glm::quat(1, 0, 0, 0));
            if (auto* c = coin->GetComponent<CoinController>()) c->PlayRewardCoinsEffect();
        }
        // Coins are credited one by one as they drop, and also when there is no template to show
        // them.
        if (CoinManager* coins = CoinManager::Instance.Get()) coins->AddCoins(1);
        co_await hs::NextFrame{};
    }
}

// An object counts as free until it is activated, so two calls before that return the same one.
// Destroyed entries are skipped, and the pool grows only when no inactive object is left.
hs::GameObject* GameManagerKnifeUp::Pooled(std::vector<hs::Ref<hs::GameObject>>& pool,
                                           const hs::Ref<hs::GameObject>& original) {
    for (const auto& e : pool)
        if (e && !e->activeSelf()) return e.Get();
    if (!original) return nullptr;
    hs::GameObject* made = hs::Instantiate(*original, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    made->SetActive(false);
    pool.emplace_back(made);
    return made;
}

hs::GameObject* GameManagerKnifeUp::GetHitTargetParticle() {
    return Pooled(listHitTargetParticle, hitTargetParticleTemplate);
}

hs::GameObject* GameManagerKnifeUp::GetCoinExplodeParticle() {
    return Pooled(listcoinExplodeParticle, coinExplodeParticleTemplate);
}

hs::Routine GameManagerKnifeUp::PlayEffect(hs::Ref<hs::GameObject> effect, glm::vec2 pos) {
    if (!effect) co_return;
    // At z = -0.5 the effect lies between the z = 0 play plane and a camera at negative z.
    effect->transform().SetPosition(glm::vec3(pos, -0.5f));
    effect->transform().SetEulerAngles(glm::vec3(180.0f, 0.0f, 0.0f));
    effect->SetActive(true);
    auto* particles = effect->GetComponent<hs::ParticleSystem>();
    float lifetime = 1.0f;
    if (particles) {
        particles->Play();
        lifetime = particles->startLifetime;
    }
    co_await hs::WaitForSeconds{lifetime};
    // The object may have been destroyed during the wait, hence the second test. Switching it off
    // is what hands a pooled effect back to Pooled.
    if (effect) effect->SetActive(false);
}

void GameManagerKnifeUp::PlayHitTargetParticle(glm::vec2 pos) {
    StartCoroutine(PlayEffect(GetHitTargetParticle(), pos));
}

void GameManagerKnifeUp::PlayCoinExplodeParticle(glm::vec2 pos) {
    StartCoroutine(PlayEffect(GetCoinExplodeParticle(), pos));
}

void GameManagerKnifeUp::PlayBossExplodeParticle(glm::vec2 pos) {
    if (!bossExplodeParticleTemplate) return;
    hs::GameObject* made = hs::Instantiate(*bossExplodeParticleTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    StartCoroutine(PlayEffect(made, pos));
}

// A disabled controller is treated like a missing one: the object goes at once and the delay is
// dropped.
void GameManagerKnifeUp::DestroyLater(hs::GameObject* object, float seconds) {
    if (!object) return;
    if (GameManagerKnifeUp* game = Instance.Get(); game && game->isActiveAndEnabled())
        game->StartCoroutine(game->DestroyAfter(object, seconds));
    else
        hs::Destroy(object);
}

hs::Routine GameManagerKnifeUp::DestroyAfter(hs::Ref<hs::GameObject> object, float seconds) {
    co_await hs::WaitForSeconds{seconds};
    if (object) hs::Destroy(object.Get());
}

// Folds each value in by xor and multiply, so the order of the calls matters as much as the
// values. Floats enter by their exact bits: even a difference in the last bit, or 0.0 against
// -0.0, changes the input.
uint64_t GameManagerKnifeUp::StateHash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    auto mixf = [&mix](float f) {
        uint32_t bits;
        __builtin_memcpy(&bits, &f, sizeof(bits));
        mix(bits);
    };
    mix(static_cast<uint64_t>(gameState_));
    mix(static_cast<uint64_t>(CurrentStage()));
    mix(static_cast<uint64_t>(knifeCount));
    mix(IsBossState);
    mixf(TargetRotatingSpeed);
    if (targetControl) mixf(targetControl->Angle());
    for (glm::vec2 p : listTargetPos) mixf(p.x), mixf(p.y);
    for (const auto& k : listDynamicKnifeControl) {
        if (!k) continue;
        const glm::vec3 p = k->transform().position();
        mixf(p.x), mixf(p.y);
    }
    if (CoinManager* coins = CoinManager::Instance.Get()) mix(static_cast<uint64_t>(coins->Coins()));
    return h;
}
