#pragma once
// The turning target: on every entry into Playing it shows itself and what is on its rim and turns in
// eased turns of a random size (minRotatingAngle to maxRotatingAngle - 1 degrees) and direction, each at
// the stage's speed; a turn that began runs to its end, and the state is tested between turns. It bounces
// up a little for every knife that sticks, hides on GameOver and breaks on FinishState: a normal target
// shatters into its pieces, a boss only explodes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "game/knife/KnifeEvents.hpp"

namespace hs {
class CircleCollider2D;
class SpriteRenderer;
class Texture;
}  // namespace hs

class TargetController : public hs::Component, public KnifeStateListener {
  public:
    int32_t minRotatingAngle = 50;
    int32_t maxRotatingAngle = 360;
    std::vector<hs::Ref<hs::Rigidbody2D>> brokenPieces;
    hs::Ref<hs::SpriteRenderer> spRender;
    hs::Ref<hs::CircleCollider2D> circleCollider;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGameStateChanged(GameState state) override;

    void SetRenderers(bool active);
    void SetTargetSprite(std::shared_ptr<hs::Texture> sp);
    void BounceTarget();
    // The rim radius in world units (the circle collider's).
    float Radius() const;
    // The target's turn about the screen normal, 0..360 degrees.
    float Angle() const;

  private:
    hs::Routine Turning();
    hs::Routine Bounce();
    hs::Routine Break();
};
