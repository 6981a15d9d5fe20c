/*
 * Computes pixels per canvas unit, falling back to 1 when the inputs it needs are not positive.
 */
#include "engine/ui/CanvasScaler.hpp"

#include <algorithm>
#include <cmath>

namespace hs {

float CanvasScaler::ScaleFactor(glm::vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1.0f;
    const glm::vec2 ratio = screenSize / referenceResolution;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(ratio.x, ratio.y);
        case ScreenMatchMode::Shrink:
            return std::max(ratio.x, ratio.y);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at match 0.5 give logs 1 and -1,
    // so the factor is 1, not the plain average 1.25.
    float logW = std::log2(ratio.x);
    float logH = std::log2(ratio.y);
    return std::exp2(logW + (logH - logW) * match);
}

}  // namespace hs
