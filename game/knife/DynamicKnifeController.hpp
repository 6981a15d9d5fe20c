#pragma once
// The throwable knife: slides in from below the screen, and when thrown casts three probes straight up
// (from its left edge, its right edge and its centre) that fix the outcome at once: any "Finish" body
// seen by the edge probes, or by the centre probe when the edges saw none, means it will bounce off;
// bare target means it will stick, whatever turns into its path during the flight. A stuck knife turns
// with the target and stays solid and tagged "Finish"; a bounced one falls off the screen, is put back at
// its spawn point inactive, and ends the run.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics2d/Physics2dWorld.hpp"
#include "game/knife/KnifeEvents.hpp"

namespace hs {
class BoxCollider2D;
class Rigidbody2D;
}  // namespace hs

class TargetController;

class DynamicKnifeController : public hs::Component, public KnifeStateListener {
  public:
    hs::Ref<TargetController> targetControl;
    hs::Ref<hs::Rigidbody2D> rigid;
    hs::Ref<hs::BoxCollider2D> boxCollider;
    glm::vec2 originalPos{0.0f};
    float normalKnifeForceUp = 8.0f;
    float lastKnifeForceUp = 25.0f;
    float lastKnideTorque = 15.0f;
    float normalKnifeTorque = 7.0f;
    float forceUp = 0.0f;
    float torque = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGameStateChanged(GameState state) override;

    void MoveToPosition(glm::vec2 pos, float time);
    void MoveUp(float speed);
    // What the probes see from where the knife is now: the hit a throw would take (empty: nothing).
    hs::RaycastHit2D ChooseHit() const;
    // Whether a hit makes the knife bounce off.
    static bool IsBounceHit(const hs::RaycastHit2D& hit);
    bool isFlying() const { return isFlying_; }
    bool isStuck() const { return isStuck_; }

  private:
    hs::Routine Slide(glm::vec2 pos, float time);
    hs::Routine Fly(hs::RaycastHit2D hit, bool willBounce, float speed);
    hs::Routine WatchFallOff();
    void Stick(const hs::RaycastHit2D& hit);
    void BounceOff();
    void FlyOff();
    void DestroySelf();
    float KnifeLength() const;

    bool isFlying_ = false;
    bool isStuck_ = false;
};
