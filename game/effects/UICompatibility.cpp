/*
 * Passes the flag straight to the runtime's input and keeps no copy.
 */
#include "game/effects/UICompatibility.hpp"

#include "engine/input/Input.hpp"

void UICompatibility::SetCompatibility(bool compatible) {
    hs::Input::Get().SetUiCompatibility(compatible);
}
