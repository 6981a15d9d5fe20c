#pragma once
// The flight of a prop's copy, on every flying template: into the player's hand (a child of the hand anchor,
// to `incomingLocalPosition` and `incomingScale`) or from the hand onto a place prop. A routine of the copy
// advances it once a frame: an upright turn (into the hand, `isIncomming`, kTurnTime), the main phase
// (`time`), a turn to the place's rotation (onto a place, `isOutgoing`, kTurnTime), then the arrival.
// Which flight it is follows the player's hand: holding something means a put-down.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace hs {
class Animator;
class GameObject;
class Transform;
}  // namespace hs

class Move : public hs::Component {
  public:
    static constexpr float kFlightTime = 0.5f;  // s, the main phase
    static constexpr float kTurnTime = 0.3f;    // s, each turn

    bool isIncomming = false;
    bool isOutgoing = false;
    glm::vec3 incomingLocalPosition{0.0f};
    glm::vec3 incomingScale{1.0f};
    bool DisableAnimation = false;

    void Awake() override;
    void MovePropToPosition(hs::Transform* current, hs::Transform* next);
    void OnDestinationReached(hs::Transform* next);

  private:
    hs::Routine Fly(hs::Ref<hs::GameObject> nextObject);

    float time_ = kFlightTime;
    hs::Ref<hs::Animator> anim_;
};
