/*
 * Rewrites the start size of the particle system beside it whenever a state is set. SIZE2 assigns
 * fixed values, while SIZE1 works on whatever size is there now, so the result depends on the
 * calls made before.
 */
#include "game/effects/ParticleSize.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/shell/GameManager.hpp"

void ParticleSize::Start() {
    const GameManager* game = GameManager::Instance.Get();
    if (!game || !game->isGameplay) return;
    SetState(ParticleSizeState::SIZE1);
}

// The state is stored even when Apply then leaves the effect unchanged.
void ParticleSize::SetState(ParticleSizeState value) {
    state = value;
    Apply();
}

void ParticleSize::Apply() {
    auto* particles = GetComponent<hs::ParticleSystem>();
    if (!particles) return;
    if (state == ParticleSizeState::SIZE2) {
        if (isVector2) {
            particles->startSizeX = size2.x;
            particles->startSizeY = size2.y;
        } else {
            particles->startSize = size2.x;
        }
        return;
    }
    if (divisionFactor == 0.0f) {
        // Dividing by zero would make the effect endless in size; the designer meant something else.
        hs::Log::Warning("ParticleSize on " + gameObject()->name + ": divisionFactor 0; size left as it is");
        return;
    }
    // With a factor of 3 a size of 6 becomes 2. After SIZE2 the division starts from size2, not
    // from the designed size.
    if (isVector2) {
        particles->startSizeX /= divisionFactor;
        particles->startSizeY /= divisionFactor;
    } else {
        particles->startSize /= divisionFactor;
    }
}
