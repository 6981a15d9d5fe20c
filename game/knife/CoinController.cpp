/*
 * Runs a coin through one of three endings: hit by a knife, thrown off when the round finishes, or
 * shot up as a reward. The first and last share Burst, which scatters the pieces before the coin
 * is destroyed. isCollected_ keeps a coin that has been hit from paying again or being thrown off.
 */
#include "game/knife/CoinController.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics2d/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/knife/CoinManager.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"
#include "game/knife/SoundManagerKnifeUp.hpp"

void CoinController::Awake() {
    Cache();
    // The parent is remembered here because the coin is later detached, and OnGameStateChanged
    // still needs the target's centre.
    if (!target && gameObject()->parent()) target = gameObject()->parent();
}

void CoinController::Cache() {
    // Only empty references are filled, so values set beforehand stay and both Awake and
    // PlayRewardCoinsEffect can call this.
    if (!rigid) rigid = GetComponent<hs::Rigidbody2D>();
    if (!spRender) spRender = GetComponentInChildren<hs::SpriteRenderer>(true);
    if (!boxCollider) boxCollider = GetComponent<hs::BoxCollider2D>();
}

void CoinController::OnEnable() {
    GameManagerKnifeUp::GameStateChanged.Subscribe(*this);
}

void CoinController::OnDisable() {
    GameManagerKnifeUp::GameStateChanged.Unsubscribe(*this);
}

void CoinController::OnGameStateChanged(GameState state) {
    if (state != GameState::FinishState || isCollected_) return;
    transform().SetParent(nullptr, true);
    if (!rigid) return;
    rigid->SetBodyType(hs::RigidbodyType2D::Dynamic);
    const glm::vec2 centre = target ? glm::vec2(target->transform().position()) : glm::vec2(transform().position());
    // The push acts at the target's centre, not the coin's, so a coin to the left or right of it
    // also gains spin.
    rigid->AddImpulseAtPosition(glm::vec2(0.0f, 10.0f), centre);
    rigid->AddTorqueImpulse(3.0f);
}

void CoinController::OnTriggerEnter2D(hs::Collider2D& other) {
    GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get();
    if (isCollected_ || !game || game->gameState() != GameState::Playing) return;
    if (!other.gameObject() || !other.gameObject()->CompareTag("Finish")) return;
    // Set before anything is paid, so a second knife touching the coin before it is gone earns
    // nothing.
    isCollected_ = true;
    SoundManagerKnifeUp::Play(&SoundManagerKnifeUp::hitCoin);
    if (CoinManager* coins = CoinManager::Instance.Get()) coins->AddCoins(1);
    game->PlayCoinExplodeParticle(glm::vec2(transform().position()));
    transform().SetParent(nullptr, true);
    if (spRender) spRender->SetEnabled(false);
    if (boxCollider) boxCollider->SetEnabled(false);
    Burst(10.0f, 5.0f);
    hs::Destroy(gameObject());
}

void CoinController::Burst(float force, float torque) {
    const glm::vec2 centre(transform().position());
    for (const auto& piece : coinPieces) {
        if (!piece) continue;
        hs::GameObject* o = piece->gameObject();
        o->SetActive(true);
        o->transform().SetParent(nullptr, true);
        glm::vec2 d = glm::vec2(o->transform().position()) - centre;
        // A piece offset by (3, 4) has length 5 and direction (0.6, 0.8), so a force of 10 pushes
        // it by (6, 8). A piece exactly on the centre goes straight up, since a zero vector cannot
        // be normalized.
        d = glm::length(d) > 0.0f ? glm::normalize(d) : glm::vec2(0.0f, 1.0f);
        piece->SetBodyType(hs::RigidbodyType2D::Dynamic);
        piece->AddImpulseAtPosition(d * force, centre);
        piece->AddTorqueImpulse(torque);
        // Clearing up the pieces is handed to the game manager because both callers destroy this
        // coin right after the burst.
        GameManagerKnifeUp::DestroyLater(o, 2.0f);
    }
}

void CoinController::PlayRewardCoinsEffect() {
    Cache();
    transform().SetParent(nullptr, true);
    if (rigid) {
        rigid->SetBodyType(hs::RigidbodyType2D::Dynamic);
        rigid->AddImpulse(glm::vec2(0.0f, hs::Random::Range(20.0f, 40.0f)));
        rigid->AddTorqueImpulse(3.0f);
    }
    StartCoroutine(RewardFlight());
}

// Waits until the coin stops rising, then bursts it. Without a rigid body there is nothing to wait
// for and it bursts at once.
hs::Routine CoinController::RewardFlight() {
    // The impulse shows in the body's velocity at once, so the check may start this frame.
    while (rigid && rigid->velocity().y > 0.0f) co_await hs::NextFrame{};
    SoundManagerKnifeUp::Play(&SoundManagerKnifeUp::hitCoin);
    if (spRender) spRender->SetEnabled(false);
    if (boxCollider) boxCollider->SetEnabled(false);
    if (GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get())
        game->PlayCoinExplodeParticle(glm::vec2(transform().position()));
    Burst(8.0f, 4.0f);
    hs::Destroy(gameObject());
}
