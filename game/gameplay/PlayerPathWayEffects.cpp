/*
 * Collects the holder's children through GatherChildren and switches them off; HideAll can be
 * repeated and skips references that no longer resolve.
 */
#include "game/gameplay/PlayerPathWayEffects.hpp"

#include "engine/core/GameObject.hpp"
#include "game/gameplay/HolderChildren.hpp"

void PlayerPathWayEffects::GetObjects() {
    pathawayEffect_ = GatherChildren(transform(), false);
    HideAll();
}

void PlayerPathWayEffects::HideAll() {
    for (const auto& effect : pathawayEffect_) {
        if (hs::GameObject* o = effect.Get()) o->SetActive(false);
    }
}
