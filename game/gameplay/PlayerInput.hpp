#pragma once
// Feeds the on-screen joystick into the first-person walker on the same object every frame, and reports use
// of its forward-backward axis to the tutorial. The HUD's joystick is found once its menu has been shown.
// The action key presses the HUD's use button that is offered (the action button, else the cash button),
// and the pause key presses its pause button, or resumes when the pause popup is up, as a tap would.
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
    void PressKeyButtons();
    hs::Ref<hs::FixedJoystick> joystick_;
    hs::Ref<hs::FirstPersonWalker> walker_;
    float vertical_ = 0.0f;
};
