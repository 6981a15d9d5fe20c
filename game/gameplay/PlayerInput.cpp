#include "game/gameplay/PlayerInput.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/physics3d/FirstPersonWalker.hpp"
#include "engine/ui/FixedJoystick.hpp"
#include "game/story/TutorialManager.hpp"

void PlayerInput::Awake() {
    walker_ = hs::Ref<hs::FirstPersonWalker>(GetComponent<hs::FirstPersonWalker>());
    joystick_ = hs::Ref<hs::FixedJoystick>(hs::Runtime::Get().FindObjectOfType<hs::FixedJoystick>());
}

void PlayerInput::Update() {
    hs::FixedJoystick* stick = joystick_.Get();
    if (!stick) {
        // The HUD's joystick exists once its menu has been shown; look again until then.
        joystick_ = hs::Ref<hs::FixedJoystick>(hs::Runtime::Get().FindObjectOfType<hs::FixedJoystick>());
        return;
    }
    vertical_ = stick->Vertical();
    if (hs::FirstPersonWalker* walker = walker_.Get()) walker->SetMoveInput(stick->Horizontal(), vertical_);
    if (vertical_ != 0.0f) {
        if (TutorialManager* tutorial = TutorialManager::instance.Get())
            tutorial->TutorialCompleted(TutorialTypes::JOYSTICK);
    }
}
