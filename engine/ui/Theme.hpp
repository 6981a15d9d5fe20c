#pragma once
// Hearthside's one look: a warm palette (cream panels, coral primary buttons, teal secondary buttons,
// dark plum text) and the sizes that go with it, in canvas units of the 1920x1080 reference layout.
// Components take their defaults from here; scene data may name the same colours by their hex texts:
//   cream #FDF4E6, panel #FFF9F0, coral #F2765D, coral dark #D95C45, teal #2A9D8F, teal dark #1F7A70,
//   plum #40213A, plum soft #7A5A72, sunshine #F6C75A, shadow #40213A40.
#include "engine/core/Color.hpp"

namespace hs {

struct ColorBlock;

struct Theme {
    Color cream{0.992f, 0.957f, 0.902f, 1.0f};
    Color panel{1.0f, 0.976f, 0.941f, 1.0f};
    Color coral{0.949f, 0.463f, 0.365f, 1.0f};
    Color coralDark{0.851f, 0.361f, 0.271f, 1.0f};
    Color teal{0.165f, 0.616f, 0.561f, 1.0f};
    Color tealDark{0.122f, 0.478f, 0.439f, 1.0f};
    Color plum{0.251f, 0.129f, 0.227f, 1.0f};
    Color plumSoft{0.478f, 0.353f, 0.447f, 1.0f};
    Color sunshine{0.965f, 0.780f, 0.353f, 1.0f};
    Color shadow{0.251f, 0.129f, 0.227f, 0.25f};

    float panelRadius = 28.0f;   // rounded panels
    float buttonRadius = 22.0f;  // rounded buttons
    float bodyFontSize = 36.0f;  // readable at 1280x720 (24 px there)
    float titleFontSize = 60.0f;

    // The tint multipliers buttons use for their states: a light lift on hover, a clear press, a faded
    // disabled look.
    ColorBlock ButtonColors() const;

    static const Theme& Default();
};

}  // namespace hs
