#pragma once
// The scene's sun: a directional light shining along its object's forward axis, with the scene's ambient
// colour. The first light to become active and enabled (of those still so) lights the frame; without one the
// renderer's default light and ambient are used. At the presets that draw shadows (QualityPresets.hpp) the
// light casts one shadow map over the ground near the camera, unless castsShadows is off.
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace hs {

class Light : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    Color color = {1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;
    Color ambientColor = {0.34f, 0.36f, 0.42f, 1.0f};  // rgb added to every lit surface
    bool castsShadows = true;
};

}  // namespace hs
