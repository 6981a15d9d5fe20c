#pragma once
// The base of everything a player presses: buttons, toggles, input fields. It is interactable when its
// flag is set, it is enabled and active, and no canvas group above it has interactable off; otherwise it
// still catches the pointer (a disabled button covers what lies behind it) but takes no press. Its colour
// tint shows its state on the target graphic: normal, highlighted (the mouse over it), pressed (a pointer
// pressed on it and not yet released), selected (the gamepad or keyboard selection, or an input field being
// edited) and disabled. The event system sets the state; the tint applies when the interface pass runs.
// A screen marks the control that Enter, the gamepad's A and the first arrow press start from with
// isDefaultFocus (its main action, or the safe answer of a question).
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Theme.hpp"

namespace hs {

// Tint multipliers for the five states.
struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
};

class Selectable : public Component {
  public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable() : colors(Theme::Default().ButtonColors()) {}

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // empty: the graphic on this object
    bool isDefaultFocus = false;

    Graphic* TargetGraphic() const;
    bool IsInteractable() const;
    State CurrentState() const;
    // Sets the target graphic's tint for the current state.
    void ApplyTransition();

    // A completed click, or a submit from the gamepad or keyboard while selected.
    virtual void OnClick() {}

    bool isPressed() const { return pressCount_ > 0; }
    bool isHovered() const { return isHovered_; }
    bool isSelected() const { return isSelected_; }

  private:
    friend class EventSystem;
    int pressCount_ = 0;
    bool isHovered_ = false;
    bool isSelected_ = false;
};

}  // namespace hs
