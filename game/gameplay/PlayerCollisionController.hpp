#pragma once
// The player's senses, on the walking player. Every frame it casts the sight ray through the centre of the
// view and tells the HUD whether to offer the action button (a door-like object or a prop within reach) and
// the cash button (a cash pick-up at any distance); it reacts to the trigger volumes the player's body walks
// into (progress, completion, scene events, tutorial, path markers) and remembers whether the player is
// outdoors and whether the player holds an object.
//
// Rules:
// - A ray that hits nothing changes nothing: the buttons keep the state of the last frame with a hit.
// - Reach is measured from the hit object's origin to the player's position: kReach, kTutorialReach on the
//   tutorial level. An ObjectTag whose tag text is empty (open, switched off) is not offered.
// - currentActionObject is the last object the ray accepted; it is not cleared when the ray moves away.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics3d/PhysicsListener.hpp"

namespace hs {
class GameObject;
class Transform;
}  // namespace hs

class PlayerCollisionController : public hs::Component, public hs::PhysicsListener {
  public:
    static constexpr float kReach = 6.0f;
    static constexpr float kTutorialReach = 3.0f;
    static constexpr float kSightLength = 50.0f;  // m

    hs::Ref<hs::GameObject> objectCatcher;  // the hand anchor
    hs::Ref<hs::GameObject> currentActionObject;
    bool isGrabed = false;
    hs::LayerMask mask;  // the sight ray's layers; empty: the default ray layers

    void Start() override;
    void Update() override;
    void OnTriggerEnter(hs::Collider& other) override;
    void OnTriggerExit(hs::Collider& other) override;

    void CameraRay();
    void PerformAction();
    void SetPlayerOutsideStatus(bool value) { isPlayerOutside_ = value; }
    bool GetPlayerOutsideStatus() const { return isPlayerOutside_; }
    float reach() const { return playerPropDistance_; }
    glm::vec3 targetPosition() const { return targetPosition_; }

  private:
    glm::vec3 targetPosition_{0.0f};
    bool isPlayerOutside_ = true;
    float playerPropDistance_ = kReach;
};
