#include "game/economy/PickRewardGame.hpp"

#include "engine/core/Random.hpp"
#include "game/economy/WheelSupport.hpp"
#include "game/shell/GameManager.hpp"

void PickRewardGame::OnEnable() {
    // The reward games pay for a level just played; a popup shown outside a level offers none.
    const GameManager* game = GameManager::Instance.Get();
    if (!game || !game->isGameplay) {
        OnDisable();
        return;
    }
    const bool isFirst = wheel_support::IsTutorialLevel() || hs::Random::Range(0, 2) == 0;
    hs::GameObject* shown = isFirst ? game1.Get() : game2.Get();
    hs::GameObject* hidden = isFirst ? game2.Get() : game1.Get();
    if (hidden) hidden->SetActive(false);
    if (shown) shown->SetActive(true);
}

void PickRewardGame::Close() {
    OnDisable();
}

void PickRewardGame::OnDisable() {
    if (hs::GameObject* g = game1.Get()) g->SetActive(false);
    if (hs::GameObject* g = game2.Get()) g->SetActive(false);
}
