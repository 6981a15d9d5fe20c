#pragma once
// Continuous rotation of its own object (a reward wheel, a fan): while `isRotate` is set it turns by
// rotateDegreesPerSecond × elapsed time every frame, as Euler angles (degrees), in the space that
// moveUnitsPerSecond names (its own axes by default). The elapsed time is the frame's game time, or with
// ignoreTimescale the real time since the previous frame, so it keeps turning while the game is paused.
//
// Becoming active resets the speed to (0, 0, 250) degrees per second. With fasterWithTime every turning
// frame adds incrementFactor to the speed and raises `source`'s pitch by 0.001.
//
// Scene data: moveUnitsPerSecond ({"space": "self" | "world"}; its value is not used), rotateDegreesPerSecond
// ({"value": [x, y, z], "space": ...}), ignoreTimescale, fasterWithTime, incrementFactor, source (may be
// empty). isRotate starts off; SetRotate switches it.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class AudioSource;
}

class AutoRotate : public hs::Component {
  public:
    enum class Space : int32_t { self = 0, world = 1 };
    struct SpaceVector {
        glm::vec3 value{0.0f};
        Space space = Space::self;
    };
    static constexpr glm::vec3 kStartSpeed{0.0f, 0.0f, 250.0f};

    SpaceVector moveUnitsPerSecond;
    SpaceVector rotateDegreesPerSecond{kStartSpeed, Space::self};
    bool ignoreTimescale = false;
    bool isRotate = false;
    bool fasterWithTime = false;
    glm::vec3 incrementFactor{0.0f};
    hs::Ref<hs::AudioSource> source;

    void OnEnable() override;
    void Update() override;

    void SetRotate(bool value) { isRotate = value; }

  private:
    double lastRealTime_ = 0;
};
