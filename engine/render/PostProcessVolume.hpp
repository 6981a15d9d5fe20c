#pragma once
// Post-processing settings for the frame: vignette, ambient occlusion and colour grading, each with its
// own switch, settable from data and from code (the game turns them on and off per graphics level).
// A global volume applies wherever the camera is; a local one only while the main camera is inside its
// box (`size` in world units around the object's position, axis-aligned). Of the volumes that apply, the
// one with the highest priority sets the frame's post-processing (ties: the first in scene order); with
// none, post-processing is off. The quality level may still withhold effects (QualityPresets.hpp).
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/FrameData.hpp"

namespace hs {

struct VignetteSettings {
    bool enabled = false;
    float intensity = 0.35f;  // 0..1
};

struct AmbientOcclusionSettings {
    bool enabled = false;
    float intensity = 1.0f;  // 0..1
};

struct ColorGradingSettings {
    bool enabled = false;
    float intensity = 1.0f;   // 0..1 blend towards the graded picture
    float saturation = 1.1f;  // 1: unchanged
    float contrast = 1.05f;   // 1: unchanged
    float warmth = 0.08f;     // -1..1: towards blue or amber
};

class PostProcessVolume : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    bool isGlobal = true;
    glm::vec3 size = glm::vec3(1.0f);
    int priority = 0;
    VignetteSettings vignette;
    AmbientOcclusionSettings ambientOcclusion;
    ColorGradingSettings colorGrading;

    bool Contains(const glm::vec3& worldPoint) const;
    PostProcessSettings Settings() const;
};

}  // namespace hs
