// Every label of the menus stands out from the rectangle it lies on enough to be read (WCAG AA: 4.5:1 for
// body text, 3:1 for large text, that is at least 24 units, or 18.5 units bold).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/Runtime.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "tests/game/shell/ShellTestSupport.hpp"

namespace {

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const hs::Color& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float Contrast(const hs::Color& a, const hs::Color& b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The opaque plain rectangle a text is drawn on: its own object's or the nearest ancestor's image.
const hs::Image* Backdrop(const hs::GameObject& o) {
    for (const hs::GameObject* p = &o; p; p = p->parent()) {
        for (const hs::Image* image : p->GetComponents<hs::Image>()) {
            if (image->color.a >= 0.99f && !image->sprite) return image;
        }
    }
    return nullptr;
}

class Contrast : public shell_testing::BootedGame {};

TEST_F(Contrast, EveryMenuLabelIsReadableOnItsBackground) {
    Boot();
    std::ostringstream faults;
    for (hs::Text* text : hs::Runtime::Get().FindObjectsOfType<hs::Text>(true)) {
        const hs::Image* back = Backdrop(*text->gameObject());
        if (!back || text->color.a < 0.99f) continue;
        const bool isLarge = text->fontSize >= 24.0f || (text->bold && text->fontSize >= 18.5f);
        const float needed = isLarge ? 3.0f : 4.5f;
        const float ratio = ::Contrast(text->color, back->color);
        if (ratio < needed)
            faults << text->gameObject()->Path() << " \"" << text->text << "\": " << ratio << ":1, needs "
                   << needed << ":1\n";
    }
    EXPECT_TRUE(faults.str().empty()) << faults.str();
}

}  // namespace
