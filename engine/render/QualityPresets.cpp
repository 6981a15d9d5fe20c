#include "engine/render/QualityPresets.hpp"

#include <algorithm>
#include <array>

namespace hs {

namespace {

// The low presets draw no model in full: their small picture cannot show the fillets the full meshes add.
constexpr float kEveryView = 1e9f;

constexpr std::array<QualityPreset, kQualityLevelCount> kPresets = {{
    {"Low", 0, false, false, 0.6f, 240.0f, kEveryView},
    {"Medium", 2, true, true, 0.8f, 180.0f, 720.0f},
    {"High", 4, true, true, 1.0f, 120.0f, 480.0f, 1024, 18.0f},
    // The game's own levels keep post-processing even at its lowest, where only colour grading runs.
    {"Game Low", 0, true, false, 0.6f, 240.0f, kEveryView},
    {"Game Medium", 2, true, true, 0.8f, 180.0f, 720.0f},
    {"Game High", 4, true, true, 1.0f, 120.0f, 480.0f, 1024, 18.0f},
}};

}  // namespace

int ClampQualityLevel(int level) {
    return std::clamp(level, 0, kQualityLevelCount - 1);
}

const QualityPreset& QualityPresetAt(int level) {
    return kPresets[static_cast<std::size_t>(ClampQualityLevel(level))];
}

}  // namespace hs
