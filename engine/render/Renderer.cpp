/*
 * Holds what the backends share: text measuring through a font library of its own, the quality
 * level and the frame counts.
 */
#include "engine/render/Renderer.hpp"

#include "engine/render/FontLibrary.hpp"

namespace hs {

Renderer::Renderer() : fonts_(std::make_unique<FontLibrary>()) {}

// Defined here because deleting fonts_ needs the complete FontLibrary, which the header only
// declares.
Renderer::~Renderer() = default;

glm::ivec2 Renderer::MeasureText(std::string_view text, float fontSize, bool isBold, float wrapWidth) {
    return fonts_->MeasureText(text, fontSize, isBold, wrapWidth);
}

bool Renderer::SetQualityLevel(int level) {
    const int clamped = ClampQualityLevel(level);
    // Compared after clamping, so an out-of-range request that lands on the current level does not
    // call OnQualityLevelChanged.
    if (clamped == qualityLevel_) return false;
    qualityLevel_ = clamped;
    OnQualityLevelChanged();
    return true;
}

void Renderer::CountFrame(const FrameData& frame) {
    stats_.frameIndex += 1;
    stats_.meshes = static_cast<int>(frame.meshes.size());
    stats_.sprites = static_cast<int>(frame.sprites.size());
    stats_.particles = 0;
    for (const ParticleBatch& batch : frame.particles)
        stats_.particles += static_cast<int>(batch.particles.size());
    stats_.uiItems = static_cast<int>(frame.ui.size());
}

}  // namespace hs
