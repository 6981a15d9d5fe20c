/*
 * Wires up the level scene and settles how it ends. Awake publishes the hub before the level is
 * set up, SetVariables finds the camera and player, and Start uses that camera for the menu
 * canvas. Outcome requests set their flags at once, while the popups come from delayed calls, so a
 * second request is refused even before a popup is visible.
 */
#include "game/gameplay/References.hpp"

#include "engine/core/EventList.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/gameplay/GameplayManager.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/PlayerCollisionController.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

void References::Awake() {
    // Published before SetLevel below, so code run by the set-up can already reach the hub.
    Instance = hs::Ref<References>(this);
    GameManager* game = GameManager::Instance.Get();
    isTutorialLevel = game && game->IsEpisode1() && Variables::selectedLevel == 0;
    if (game) game->isGameplay = true;
    gameplayManager = hs::Ref<GameplayManager>(GetComponent<GameplayManager>());
    if (GameplayManager* setup = gameplayManager.Get()) setup->SetLevel();
}

void References::Start() {
    UIManager* menus = UIManager::instance.Get();
    if (!menus) return;
    if (auto* canvas = menus->gameObject()->GetComponent<hs::Canvas>()) {
        // The camera is whatever SetVariables stored, so that call has to come before Start; with
        // no camera the canvas gets an empty reference.
        hs::Camera* camera = mainCamera.Get();
        canvas->renderMode = hs::Canvas::RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = hs::Ref<hs::GameObject>(camera ? camera->gameObject() : nullptr);
        canvas->planeDistance = kHudPlaneDistance;
    }
}

void References::SetVariables() {
    mainCamera = hs::Ref<hs::Camera>(hs::Camera::main());
    hs::GameObject* found = hs::Runtime::Get().FindWithTag("Player");
    player = hs::Ref<hs::GameObject>(found);
    LevelManager* level = LevelManager::instance.Get();
    if (level && level->isCarDriveLevel) {
        isCarDriveLevel = true;
        // The walking player is switched off before the tag is searched again, so the search can
        // land on the other object tagged "Player"; backupPlayer keeps the parked one reachable.
        if (found && found->GetComponent<PlayerCollisionController>()) {
            found->SetActive(false);
            backupPlayer = player;
            player = hs::Ref<hs::GameObject>(hs::Runtime::Get().FindWithTag("Player"));
        }
        // Car levels leave here without setting playerController, so users of it must accept null.
        return;
    }
    playerController = hs::Ref<PlayerCollisionController>(
        found ? found->GetComponent<PlayerCollisionController>() : nullptr);
}

void References::LevelComplete(float delay) {
    if (isLevelComplete_ || isLevelFail_ || eventPerformed_) return;
    eventPerformed_ = true;
    LevelManager* level = LevelManager::instance.Get();
    // The event road leaves isLevelComplete_ false, which is why LevelFail still accepts a request
    // after it.
    if (level && !level->isEventNull) {
        if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("ScreenFade");
        return;
    }
    isLevelComplete_ = true;
    Invoke(&References::LevelCompleteInvoke, delay);
}

void References::LevelCompleteInvoke() {
    InvokeAd();
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("LevelComplete");
}

void References::InvokeAd() {
    Ads::Current().ShowInterstitialAd();
}

void References::LevelFail() {
    if (isLevelComplete_ || isLevelFail_) return;
    isLevelFail_ = true;
    Invoke(&References::LevelFailDelay, kFailDelay);
}

void References::LevelFailDelay() {
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("LevelFail");
}

// True as soon as one binding has no target; an empty list gives false because the loop never
// runs.
bool References::IsEventNull(const hs::EventList& currentEvent) {
    hasPersistentTarget_ = false;
    for (int i = 0; i < currentEvent.GetPersistentEventCount(); ++i) {
        if (!currentEvent.HasPersistentTarget(i)) hasPersistentTarget_ = true;
    }
    return hasPersistentTarget_;
}
