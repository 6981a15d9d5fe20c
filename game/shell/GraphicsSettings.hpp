#pragma once
// Applies the graphics quality (Variables::graphics_state) to the post-processing volume on its own object
// and to the engine's quality level. It sits on the cameras of the main-menu and level scenes; it applies
// the quality each time it becomes active, and the settings menu asks the first one it finds again after a
// change.
//
//   graphics_state  volume    vignette  ambient occlusion  colour grading  engine quality level
//   LOW             local     off       off                on              3
//   MEDIUM          global    off       on, 0.5            on              4
//   HIGH            global    on        on, 1.0            on              5
//
// The quality level is set only when it differs from the current one (a change is expensive). Without a
// volume on its object nothing happens; a value outside the three changes nothing either.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class PostProcessVolume;
struct VignetteSettings;
struct AmbientOcclusionSettings;
struct ColorGradingSettings;
}  // namespace hs

class GraphicsSettings : public hs::Component {
  public:
    static constexpr int kLowQualityLevel = 3;
    static constexpr int kMediumQualityLevel = 4;
    static constexpr int kHighQualityLevel = 5;
    static constexpr float kMediumOcclusion = 0.5f;
    static constexpr float kHighOcclusion = 1.0f;

    // The volume of its own object, taken when it becomes active; empty without one.
    hs::Ref<hs::PostProcessVolume> postEffect;

    // The three effect settings of the volume; null without a volume.
    hs::VignetteSettings* vignette() const;
    hs::AmbientOcclusionSettings* ambientOcclusion() const;
    hs::ColorGradingSettings* colorGrading() const;

    void OnEnable() override;

    void SetGameGraphicsLevel();
};
