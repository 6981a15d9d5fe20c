/*
 * Turns a text component into a draw item in window pixels, choosing the largest fitting size
 * first when bestFit is on.
 */
#include "engine/ui/Text.hpp"

#include <algorithm>

#include "engine/render/Renderer.hpp"

namespace hs {

float Text::FitSize(Renderer& renderer, glm::vec2 areaPixels, float unitScale) {
    if (fitText_ == text && fitArea_ == areaPixels && fitSize_ > 0) return fitSize_;
    // The lower limit is at least 1 and never above maxSize, unless maxSize itself is below 1.
    float lo = std::max(1.0f, std::min(minSize, maxSize));
    float size = std::max(lo, maxSize);
    // Whole steps from the top: texts are short and this runs only when the text or area changes.
    for (; size > lo; size -= 1.0f) {
        // Measured in pixels, as the area is; a width of 0 is passed when wrapping is off.
        glm::ivec2 m = renderer.MeasureText(text, size * unitScale, bold, isWrapping ? areaPixels.x : 0.0f);
        if (static_cast<float>(m.x) <= areaPixels.x + 0.5f && static_cast<float>(m.y) <= areaPixels.y + 0.5f)
            break;
    }
    fitText_ = text;
    fitArea_ = areaPixels;
    // Fractional sizes can step past the limit, such as 10.5 to 9.5 with a limit of 10.
    fitSize_ = std::max(size, lo);
    return fitSize_;
}

void Text::Emit(const UiDrawState& state, Renderer* renderer, std::vector<UiItem>& out) {
    UiArea area = state.node.ScreenArea();
    float unit = state.node.Scale().y;
    // Set before the early return, so drawnFontSize() is current for invisible text too.
    drawnSize_ = bestFit && renderer ? FitSize(*renderer, {area.width, area.height}, unit) : fontSize;
    Color c = DrawColor(state);
    if (c.a <= 0.0f || text.empty()) return;
    UiText item;
    item.area = area;
    item.text = text;
    item.fontSize = drawnSize_ * unit;
    item.isBold = bold;
    item.color = ToVec4(c);
    item.alignX = AlignX(alignment);
    item.alignY = AlignY(alignment);
    item.isWrapping = isWrapping;
    item.clip = state.clip;
    out.emplace_back(item);
}

}  // namespace hs
