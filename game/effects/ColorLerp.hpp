#pragma once
// A colour pulse of a shared material `m` (every renderer that shows it pulses together): every frame its
// "_Color" runs from `color2` to `color1` by the ping-pong of the game time, over `speed`
// seconds each way.
//
// Scene data: m (a content material, may be empty: then nothing happens), speed (s), color1, color2.
#include <memory>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace hs {
struct Material;
}

class ColorLerp : public hs::Component {
  public:
    std::shared_ptr<hs::Material> m;
    float speed = 1.0f;
    hs::Color color1{1.0f, 0.0f, 0.0f, 1.0f};
    hs::Color color2{0.0f, 0.0f, 0.0f, 0.0f};

    void Update() override;
};
