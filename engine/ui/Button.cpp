/*
 * Fires the button's click event, but only while it is interactable.
 */
#include "engine/ui/Button.hpp"

namespace hs {

void Button::OnClick() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace hs
