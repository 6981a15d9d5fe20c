/*
 * Polls the keys and the HUD joystick once a frame. Key presses become clicks on HUD buttons, so
 * they obey the same visible and interactable state as a finger, and the stick's axes go to the
 * walker found in Awake. Until a joystick is found the keys already work, but no movement is sent.
 */
#include "game/gameplay/PlayerInput.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics3d/FirstPersonWalker.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FixedJoystick.hpp"
#include "game/gameplay/UIController.hpp"
#include "game/shell/BackKey.hpp"
#include "game/shell/UIManager.hpp"
#include "game/story/TutorialManager.hpp"

namespace {

// Presses a HUD button as a tap does, when it is showing and can be pressed.
bool Press(const hs::Ref<hs::GameObject>& object) {
    hs::GameObject* o = object.Get();
    hs::Button* button = o && o->activeInHierarchy() ? o->GetComponent<hs::Button>() : nullptr;
    if (!button || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
}

}  // namespace

void PlayerInput::Awake() {
    walker_ = hs::Ref<hs::FirstPersonWalker>(GetComponent<hs::FirstPersonWalker>());
}

void PlayerInput::PressKeyButtons() {
    const hs::Input& input = hs::Input::Get();
    UIController* hud = UIController::instance.Get();
    if (!hud || !hud->gameObject()->activeInHierarchy()) return;
    if (input.WasPressedThisFrame(hs::InputAction::Pause)) {
        UIManager* menus = UIManager::instance.Get();
        if (menus && menus->GetActiveMenu("Pause")) {
            if (BackKey* back = menus->GetComponent<BackKey>()) back->Back();
        } else {
            Press(hud->PauseButton);
        }
        // Pause ends the handling even when no button took it, so an action key pressed in the
        // same frame is dropped.
        return;
    }
    // Press returns false for a missing, hidden or disabled button, so one key press never fires
    // both buttons.
    if (input.WasPressedThisFrame(hs::InputAction::Action) && !Press(hud->actionButton))
        Press(hud->cashButton);
}

void PlayerInput::Update() {
    PressKeyButtons();
    hs::FixedJoystick* stick = joystick_.Get();
    if (!stick) {
        // The HUD's joystick exists once its menu has been shown.
        UIController* hud = UIController::instance.Get();
        hs::GameObject* controls = hud ? hud->fpsUI.Get() : nullptr;
        const auto sticks = controls ? controls->GetComponentsInChildren<hs::FixedJoystick>(true)
                                     : std::vector<hs::FixedJoystick*>{};
        // The first joystick found is kept, and movement starts a frame later because this frame
        // returns.
        if (!sticks.empty()) joystick_ = hs::Ref<hs::FixedJoystick>(sticks.front());
        return;
    }
    vertical_ = stick->Vertical();
    if (hs::FirstPersonWalker* walker = walker_.Get()) walker->SetMoveInput(stick->Horizontal(), vertical_);
    // A stick at (0.8, 0) moves the walker without telling the tutorial; (0, 0.1) reports on each
    // frame it is held.
    if (vertical_ != 0.0f) {
        if (TutorialManager* tutorial = TutorialManager::instance.Get())
            tutorial->TutorialCompleted(TutorialTypes::JOYSTICK);
    }
}
