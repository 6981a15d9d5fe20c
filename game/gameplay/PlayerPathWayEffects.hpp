#pragma once
// A holder of path effects (markers, arrows) that scene events can gather and hide at once: GetObjects takes
// the holder's direct children, in child order, and hides them all.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class GameObject;
}

class PlayerPathWayEffects : public hs::Component {
  public:
    void GetObjects();
    void HideAll();

    const std::vector<hs::Ref<hs::GameObject>>& effects() const { return pathawayEffect_; }

  private:
    std::vector<hs::Ref<hs::GameObject>> pathawayEffect_;
};
