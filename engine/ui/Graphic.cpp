/*
 * Combines a graphic's own colour with its tint, group alpha and toggle state for drawing.
 */
#include "engine/ui/Graphic.hpp"

namespace hs {

glm::vec4 ToVec4(Color c) {
    return {c.r, c.g, c.b, c.a};
}

Color Graphic::DrawColor(const UiDrawState& state) const {
    Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * state.alpha};
    if (!isShownByToggle_) c.a = 0.0f;
    return c;
}

}  // namespace hs
