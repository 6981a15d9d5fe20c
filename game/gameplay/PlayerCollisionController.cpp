/*
 * Turns what the player looks at and walks into into HUD offers and level progress. Each frame a
 * ray through the view's centre picks an object, and an accepted one is stored in
 * currentActionObject for PerformAction to use later. Trigger volumes arrive separately and are
 * told apart by their scene tag. The inside and outside volumes set the flag that PerformAction
 * hands to a door, which chooses its opening trigger by it.
 */
#include "game/gameplay/PlayerCollisionController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics3d/Collider.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/ObjectTag.hpp"
#include "game/gameplay/References.hpp"
#include "game/gameplay/SceneEventTrigger.hpp"
#include "game/gameplay/TaskColliders.hpp"
#include "game/gameplay/UIController.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/Variables.hpp"
#include "game/story/TutorialManager.hpp"

void PlayerCollisionController::Start() {
    if (References* hub = References::Instance.Get(); hub && hub->isTutorialLevel)
        playerPropDistance_ = kTutorialReach;
}

void PlayerCollisionController::Update() {
    CameraRay();
}

void PlayerCollisionController::CameraRay() {
    hs::Camera* camera = hs::Camera::main();
    UIController* hud = UIController::instance.Get();
    if (!camera || !hud) return;
    const hs::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f});
    hs::RayQuery query;
    query.maxDistance = kSightLength;
    if (mask.value != 0) query.layerMask = mask.value;
    // The ray starts at the camera, which may lie within the player's own collider; ignoring that
    // collider keeps the player from being the hit.
    query.ignore = GetComponent<hs::Collider>();
    const auto hit = hs::PhysicsWorld::Get().Raycast(ray.origin, ray.direction, query);
    if (!hit) return;
    targetPosition_ = hit->point;
    hs::GameObject* seen = hit->gameObject();
    References* hub = References::Instance.Get();
    // Without a hub this object stands for the player; with a hub whose player is unset, the
    // distance below uses this object's position instead.
    const hs::GameObject* player = hub ? hub->player.Get() : gameObject();
    const float distance = glm::distance(seen->transform().position(),
                                         player ? player->transform().position() : transform().position());
    // The component is tested before the scene tag, so an object with both an ObjectTag and the
    // props tag is offered as a door.
    if (const ObjectTag* door = seen->GetComponent<ObjectTag>()) {
        // The comparison is strict, so the limit itself is within reach. At a distance of 4 a door
        // is refused on the tutorial level (4 > 3) but accepted elsewhere (4 <= 6).
        if (distance > playerPropDistance_ || door->tag.empty()) {
            hud->EnableActionStatus(false, "");
            return;
        }
        currentActionObject = hs::Ref<hs::GameObject>(seen);
        hud->EnableActionStatus(true, "door");
    } else if (seen->CompareTag("props")) {
        if (distance > playerPropDistance_) {
            hud->EnableActionStatus(false, "");
            return;
        }
        currentActionObject = hs::Ref<hs::GameObject>(seen);
        hud->EnableActionStatus(true, "prop");
    } else {
        hud->EnableActionStatus(false, "");
    }
    // Cash has no reach test, so only kSightLength limits it.
    if (seen->CompareTag("cash")) {
        currentActionObject = hs::Ref<hs::GameObject>(seen);
        hud->CashButtonStatus(seen->transform().position(), true);
    } else {
        hud->CashButtonStatus(glm::vec3(0.0f), false);
    }
}

void PlayerCollisionController::OnTriggerEnter(hs::Collider& other) {
    hs::GameObject* volume = other.gameObject();
    const std::string& tag = volume->tag();
    LevelManager* level = LevelManager::instance.Get();
    if (tag == "ProgressTrigger") {
        // The task advances and the entered volume is hidden before the task colliders update, so
        // that update runs on the new state.
        if (level) level->UpdateTask();
        volume->SetActive(false);
        if (level && level->taskColliders) level->taskColliders->UpdateTaskColliders();
    } else if (tag == "effect" || tag == "standEffect") {
        volume->SetActive(false);
    } else if (tag == "completeTrigger") {
        volume->SetActive(false);
        if (level) level->UpdateTask();
        if (References* hub = References::Instance.Get())
            hub->LevelComplete(level ? level->levelCompleteDelay : 3.0f);
    } else if (tag == "eventTrigger") {
        if (auto* trigger = volume->GetComponent<SceneEventTrigger>()) trigger->InvokeEvent();
    } else if (tag == "tutorial") {
        GameManager* game = GameManager::Instance.Get();
        // The volume is used up only on level 0 of episode 1; elsewhere it stays active and does
        // nothing.
        if (game && game->IsEpisode1() && Variables::selectedLevel == 0) {
            volume->SetActive(false);
            if (TutorialManager* tutorial = TutorialManager::instance.Get())
                tutorial->InitializeTutorial(TutorialTypes::TOUCHPAD);
        }
    }
}

void PlayerCollisionController::OnTriggerExit(hs::Collider& other) {
    const std::string& tag = other.gameObject()->tag();
    // The side is decided on leaving a volume, not on entering it, so the flag keeps its value
    // while the body is still inside one.
    if (tag == "outside") isPlayerOutside_ = true;
    if (tag == "inside") isPlayerOutside_ = false;
}

void PlayerCollisionController::PerformAction() {
    hs::GameObject* target = currentActionObject.Get();
    if (!target) return;
    // A target without an ObjectTag, such as a plain prop, is left alone here.
    if (auto* door = target->GetComponent<ObjectTag>()) door->Action(isPlayerOutside_);
}
