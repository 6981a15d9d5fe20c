#pragma once
// A coin: on the rim, a trigger area that pays one knife-game coin when a "Finish" body (a knife) enters
// it while playing, and bursts into its pieces; in the reward rain, it shoots up from the bottom of the
// screen and bursts at the top of its flight (the rain pays when the coins are made, not here).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics2d/Physics2dReceiver.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"
#include "game/knife/KnifeEvents.hpp"

namespace hs {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace hs

class CoinController : public hs::Component, public KnifeStateListener, public hs::Physics2dReceiver {
  public:
    std::vector<hs::Ref<hs::Rigidbody2D>> coinPieces;
    hs::Ref<hs::Rigidbody2D> rigid;
    hs::Ref<hs::SpriteRenderer> spRender;
    hs::Ref<hs::BoxCollider2D> boxCollider;
    hs::Ref<hs::GameObject> target;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGameStateChanged(GameState state) override;
    void OnTriggerEnter2D(hs::Collider2D& other) override;

    void PlayRewardCoinsEffect();
    bool isCollected() const { return isCollected_; }

  private:
    void Cache();
    hs::Routine RewardFlight();
    void Burst(float force, float torque);
    bool isCollected_ = false;
};
