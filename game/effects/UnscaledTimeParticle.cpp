/*
 * Chooses a clock by the time scale and steps the effect by it. Slow motion, such as a scale of
 * 0.5, still follows game time.
 */
#include "game/effects/UnscaledTimeParticle.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ParticleSystem.hpp"

void UnscaledTimeParticle::Update() {
    auto* particles = GetComponent<hs::ParticleSystem>();
    if (!particles || particles->isStopped()) return;
    const float dt = hs::Time::timeScale() < kPausedScale ? hs::Time::unscaledDeltaTime() : hs::Time::deltaTime();
    particles->Simulate(dt, true, false);
}
