#include "game/gameplay/PlayerPathWayEffects.hpp"

#include "engine/core/GameObject.hpp"

void PlayerPathWayEffects::GetObjects() {
    pathawayEffect_.clear();
    for (int i = 0; i < transform().childCount(); ++i)
        pathawayEffect_.push_back(hs::Ref<hs::GameObject>(transform().GetChild(i)->gameObject()));
    HideAll();
}

void PlayerPathWayEffects::HideAll() {
    for (const auto& effect : pathawayEffect_) {
        if (hs::GameObject* o = effect.Get()) o->SetActive(false);
    }
}
