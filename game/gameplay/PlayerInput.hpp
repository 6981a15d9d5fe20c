#pragma once
// Feeds the on-screen joystick into the first-person walker on the same object every frame, and reports use
// of its forward-backward axis to the tutorial. With no joystick in the scene it looks again every frame.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class FixedJoystick;
class FirstPersonWalker;
}  // namespace hs

class PlayerInput : public hs::Component {
  public:
    void Awake() override;
    void Update() override;
    float vertical() const { return vertical_; }

  private:
    hs::Ref<hs::FixedJoystick> joystick_;
    hs::Ref<hs::FirstPersonWalker> walker_;
    float vertical_ = 0.0f;
};
