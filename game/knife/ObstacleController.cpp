/*
 * Listens for state changes while enabled; when the stage is finished, the obstacle leaves the rim
 * and destroys itself 2 seconds later.
 */
#include "game/knife/ObstacleController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics2d/EdgeCollider2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "game/knife/FlyOff.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"
#include "game/knife/TargetController.hpp"

void ObstacleController::Awake() {
    // References set beforehand are kept; only empty ones are looked up.
    if (!rigid) rigid = GetComponent<hs::Rigidbody2D>();
    if (!edgeCollider) edgeCollider = GetComponent<hs::EdgeCollider2D>();
    if (!target)
        if (auto* t = hs::Runtime::Get().FindObjectOfType<TargetController>()) target = t->gameObject();
}

void ObstacleController::OnEnable() {
    GameManagerKnifeUp::GameStateChanged.Subscribe(*this);
}

void ObstacleController::OnDisable() {
    GameManagerKnifeUp::GameStateChanged.Unsubscribe(*this);
}

void ObstacleController::OnGameStateChanged(GameState state) {
    if (state != GameState::FinishState) return;
    // Disabled before the flight starts, so that the loose obstacle cannot stop a knife with its
    // edge.
    if (edgeCollider) edgeCollider->SetEnabled(false);
    FlyOffTarget(*this, rigid.Get(), target.Get(), 6.0f, 10.0f);
    Invoke(&ObstacleController::DestroySelf, 2.0f);
}

void ObstacleController::DestroySelf() {
    hs::Destroy(gameObject());
}
