#pragma once
// A fixed knife placed on the rim at the start of a stage: solid and tagged "Finish", so a thrown knife
// that meets it bounces off. It turns with the target and flies outward when the stage is won.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/knife/KnifeEvents.hpp"

namespace hs {
class BoxCollider2D;
class Rigidbody2D;
class Transform;
}  // namespace hs

class StaticKnifeController : public hs::Component, public KnifeStateListener {
  public:
    hs::Ref<hs::GameObject> target;
    hs::Ref<hs::Rigidbody2D> rigid;
    hs::Ref<hs::BoxCollider2D> boxCollider;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGameStateChanged(GameState state) override;

  private:
    void DestroySelf();
};
