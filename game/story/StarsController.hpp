#pragma once
// A row of stars shown one after another (the level-complete rating): each time the row becomes active all
// stars hide, and 1 s later they appear one by one, 0.3 s apart. Becoming inactive hides them again.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace hs {
class GameObject;
}

class StarsController : public hs::Component {
  public:
    static constexpr float kFirstDelay = 1.0f;
    static constexpr float kBetweenStars = 0.3f;

    std::vector<hs::Ref<hs::GameObject>> stars;

    void OnEnable() override;
    void OnDisable() override;
    void HideAll();

  private:
    hs::Routine Reveal();
};
