/*
 * Ties a fixed knife to the game state: Awake fills the references left unset, and the component
 * listens to GameStateChanged only while enabled. On FinishState it drops its collider, is sent
 * off by FlyOffTarget and destroys its object 2 seconds later.
 */
#include "game/knife/StaticKnifeController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "game/knife/FlyOff.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"
#include "game/knife/TargetController.hpp"

void StaticKnifeController::Awake() {
    if (!rigid) rigid = GetComponent<hs::Rigidbody2D>();
    if (!boxCollider) boxCollider = GetComponent<hs::BoxCollider2D>();
    if (!target)
        if (auto* t = hs::Runtime::Get().FindObjectOfType<TargetController>()) target = t->gameObject();
}

void StaticKnifeController::OnEnable() {
    GameManagerKnifeUp::GameStateChanged.Subscribe(*this);
}

void StaticKnifeController::OnDisable() {
    GameManagerKnifeUp::GameStateChanged.Unsubscribe(*this);
}

void StaticKnifeController::OnGameStateChanged(GameState state) {
    if (state != GameState::FinishState) return;
    // Switched off before the flight starts, so the departing knife is no longer an obstacle.
    if (boxCollider) boxCollider->SetEnabled(false);
    FlyOffTarget(*this, rigid.Get(), target.Get(), 8.0f, 7.0f);
    Invoke(&StaticKnifeController::DestroySelf, 2.0f);
}

void StaticKnifeController::DestroySelf() {
    hs::Destroy(gameObject());
}
