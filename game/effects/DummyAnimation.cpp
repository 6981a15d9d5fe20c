/*
 * Draws one random number as the object is created and hands it to the animator.
 */
#include "game/effects/DummyAnimation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"

void DummyAnimation::Awake() {
    if (auto* animator = GetComponent<hs::Animator>()) animator->SetInteger(kNo, hs::Random::Range(min, max));
}
