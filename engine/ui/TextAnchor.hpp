#pragma once
// Where a text sits in its rectangle, and where a layout group packs its children: nine positions, rows
// from the top. The values are the ones scene data names ("MiddleCenter").
#include "engine/render/FrameData.hpp"

namespace hs {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

inline TextAlignX AlignX(TextAnchor a) {
    return static_cast<TextAlignX>(static_cast<int>(a) % 3);
}
inline TextAlignY AlignY(TextAnchor a) {
    return static_cast<TextAlignY>(static_cast<int>(a) / 3);
}
// 0 left / 0.5 centre / 1 right, and 0 bottom / 0.5 middle / 1 top (y up, as anchors are).
inline float AnchorFractionX(TextAnchor a) {
    return 0.5f * static_cast<float>(static_cast<int>(a) % 3);
}
inline float AnchorFractionY(TextAnchor a) {
    return 1.0f - 0.5f * static_cast<float>(static_cast<int>(a) / 3);
}

}  // namespace hs
