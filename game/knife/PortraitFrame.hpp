#pragma once
// Keeps the knife game's play area portrait (9:16 by default) and centred in any window: the play camera
// draws into that part of the screen only and the play area's interface rectangle covers the same part;
// the side panels of the scene fill what is left on either side.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Camera;
class RectTransform;
}  // namespace hs

class PortraitFrame : public hs::Component {
  public:
    float aspect = 9.0f / 16.0f;  // width over height
    hs::Ref<hs::Camera> playCamera;
    hs::Ref<hs::RectTransform> playArea;
    hs::Ref<hs::RectTransform> leftPanel, rightPanel;  // may be empty

    void Awake() override { Apply(); }
    void Update() override { Apply(); }
    void LateUpdate() override { Apply(); }

    void Apply();
};
