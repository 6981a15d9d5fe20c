/*
 * Supplies the button tints and the single shared theme.
 */
#include "engine/ui/Theme.hpp"

#include "engine/ui/Selectable.hpp"

namespace hs {

ColorBlock Theme::ButtonColors() const {
    ColorBlock c;
    c.normalColor = Color::White();
    c.highlightedColor = {1.0f, 0.94f, 0.90f, 1.0f};
    c.pressedColor = {0.80f, 0.74f, 0.74f, 1.0f};
    c.selectedColor = {1.0f, 0.90f, 0.84f, 1.0f};
    c.disabledColor = {0.78f, 0.76f, 0.76f, 0.55f};
    return c;
}

const Theme& Theme::Default() {
    // Built on the first call, so constructors can use it whatever the order of static
    // initialisation.
    static const Theme theme;
    return theme;
}

}  // namespace hs
