/*
 * Holds one volume's post-processing values, tests whether a point lies within its reach and
 * flattens its settings for the frame. It registers with the current render system while enabled.
 */
#include "engine/render/PostProcessVolume.hpp"

#include "engine/render/RenderSystem.hpp"

#include <cmath>

#include "engine/core/Transform.hpp"

namespace hs {

// Rotation is ignored. Faces count as inside: a size of 4 reaches 2 units each way, inclusive, and
// a negative size acts like its positive value.
bool PostProcessVolume::Contains(const glm::vec3& worldPoint) const {
    if (isGlobal) return true;
    const glm::vec3 offset = glm::abs(worldPoint - transform().position());
    const glm::vec3 half = glm::abs(size) * 0.5f;
    return offset.x <= half.x && offset.y <= half.y && offset.z <= half.z;
}

PostProcessSettings PostProcessVolume::Settings() const {
    PostProcessSettings s;
    s.vignetteEnabled = vignette.enabled;
    s.vignetteIntensity = vignette.intensity;
    s.ambientOcclusionEnabled = ambientOcclusion.enabled;
    s.ambientOcclusionIntensity = ambientOcclusion.intensity;
    s.colorGradingEnabled = colorGrading.enabled;
    s.colorGradingIntensity = colorGrading.intensity;
    s.saturation = colorGrading.saturation;
    s.contrast = colorGrading.contrast;
    s.warmth = colorGrading.warmth;
    return s;
}

void PostProcessVolume::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Register(this);
}

void PostProcessVolume::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Unregister(this);
}

}  // namespace hs
