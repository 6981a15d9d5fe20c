#include "game/story/StarsController.hpp"

#include "engine/core/GameObject.hpp"

void StarsController::OnEnable() {
    HideAll();
    StartCoroutine(Reveal());
}

void StarsController::OnDisable() {
    // The row itself stays switched on, so the next popup reveals its stars again.
    HideAll();
}

void StarsController::HideAll() {
    for (const auto& star : stars) {
        if (hs::GameObject* o = star.Get()) o->SetActive(false);
    }
}

hs::Routine StarsController::Reveal() {
    co_await hs::WaitForSeconds{kFirstDelay};
    for (const auto& star : stars) {
        if (hs::GameObject* o = star.Get()) o->SetActive(true);
        co_await hs::WaitForSeconds{kBetweenStars};
    }
}
