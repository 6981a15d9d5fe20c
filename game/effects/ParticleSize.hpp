#pragma once
// Switches the particle effect on its own object between two start sizes. In SIZE1 the current start size
// is divided by `divisionFactor` (x and y apart with `isVector2`, else the single size), so applying SIZE1
// twice divides twice; in SIZE2 the start size becomes `size2` (its x alone without `isVector2`).
//
// On its first frame inside a level (a level's hub has marked the run as gameplay) it applies SIZE1; in
// menus it leaves the effect as designed. SetState(state) sets and applies.
//
// Scene data: size1 (kept, not used), size2, isVector2, divisionFactor (not 0). Without a particle system
// on the object it does nothing.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

class ParticleSize : public hs::Component {
  public:
    enum class ParticleSizeState : int32_t { SIZE1 = 0, SIZE2 = 1 };

    glm::vec2 size1{1.0f};
    glm::vec2 size2{1.0f};
    bool isVector2 = false;
    float divisionFactor = 3.0f;
    ParticleSizeState state = ParticleSizeState::SIZE1;

    void Start() override;

    void SetState(ParticleSizeState value);
    void SetState(int value) { SetState(static_cast<ParticleSizeState>(value)); }

  private:
    void Apply();
};
