/*
 * Spins its transform each frame, by game time or by real time, optionally speeding up and raising
 * a sound's pitch.
 */
#include "game/effects/AutoRotate.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void AutoRotate::OnEnable() {
    rotateDegreesPerSecond.value = kStartSpeed;
    lastRealTime_ = hs::Time::realtimeSinceStartup();
}

void AutoRotate::Update() {
    const double now = hs::Time::realtimeSinceStartup();
    const auto realElapsed = static_cast<float>(now - lastRealTime_);
    // Updated even while rotation is off; otherwise switching it on after 10 s would turn the
    // object by 10 s at once.
    lastRealTime_ = now;
    if (!isRotate) return;
    if (fasterWithTime) {
        rotateDegreesPerSecond.value += incrementFactor;
        if (hs::AudioSource* s = source.Get()) s->pitch += 0.001f;
    }
    const float elapsed = ignoreTimescale ? realElapsed : hs::Time::deltaTime();
    transform().Rotate(rotateDegreesPerSecond.value * elapsed, moveUnitsPerSecond.space == Space::world);
}
