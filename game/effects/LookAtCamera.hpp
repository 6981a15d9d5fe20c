#pragma once
// Turns its object to face the main camera after each frame's updates (a label or a sprite over something
// in the world). The camera is the main one when the component starts; once that camera is gone it stays
// as it last faced.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Camera;
}

class LookAtCamera : public hs::Component {
  public:
    void Start() override;
    void LateUpdate() override;

  private:
    hs::Ref<hs::Camera> camera_;
};
