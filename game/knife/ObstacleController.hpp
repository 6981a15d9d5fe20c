#pragma once
// An obstacle on the rim (a solid edge, tagged "Finish"): a knife that meets it bounces off. It turns with
// the target and flies outward when the stage is won.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/knife/KnifeEvents.hpp"

namespace hs {
class EdgeCollider2D;
class Rigidbody2D;
}  // namespace hs

class ObstacleController : public hs::Component, public KnifeStateListener {
  public:
    hs::Ref<hs::GameObject> target;
    hs::Ref<hs::EdgeCollider2D> edgeCollider;
    hs::Ref<hs::Rigidbody2D> rigid;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGameStateChanged(GameState state) override;

  private:
    void DestroySelf();
};
