#pragma once
// The level of the peer benchmark (a Godot 3 first-person household level): a 40 x 40 m floor, rooms split
// by corridors 4 m wide on x, z in {-12, 0, 12}, static boxes (wall pieces beside the corridors, furniture
// elsewhere) in a seeded shuffle of the free 1 m cells, meshes parented to them, trigger volumes spaced
// along a fixed 144 m walking loop, and a capsule walker that follows the loop at 3 m/s under gravity and
// casts one 6 m ray along its facing each fixed step. BuildLevelSim puts it into the current runtime, so
// the headless benchmark and a windowed one draw and time the same scene.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

namespace hs {

class CharacterBody;

struct LevelSimOptions {
    int statics = 500;
    int triggers = 100;
    int meshes = 300;
    uint64_t seed = 1;
};

// Walks the loop; counts what the peer counts.
class LevelSimWalker : public Component {
  public:
    static constexpr float kSpeed = 3.0f;
    static constexpr float kGravity = 9.8f;
    static constexpr float kTurn = 6.0f;  // rad/s
    static constexpr float kRay = 6.0f;
    static constexpr float kHead = 0.6f;  // above the capsule centre

    std::vector<glm::vec3> route;
    size_t next = 1;
    float yaw = 0.0f;
    glm::vec3 velocity{0.0f};
    int64_t steps = 0, rayHits = 0, onFloor = 0, laps = 0;
    double walked = 0.0;
    double moveUs = 0.0, rayUs = 0.0;  // time in Move and in the ray, summed over the steps

    void FixedUpdate() override;

  private:
    CharacterBody* body_ = nullptr;
};

struct LevelSimCounts {
    int64_t enters = 0, exits = 0;
    std::vector<bool> visited;
};

struct LevelSim {
    LevelSimWalker* walker = nullptr;
    LevelSimCounts* counts = nullptr;  // held by the scene's "Counts" object
    int objects = 0;
};

LevelSim BuildLevelSim(const LevelSimOptions& options);

}  // namespace hs
