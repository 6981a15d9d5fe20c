#pragma once
// Reveals the holder's direct children one after another, 0.15 s apart, then fires OnCompleted (at once
// when there are none). The children are gathered and hidden on the first run.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace hs {
class GameObject;
}

class OneAfterAnother : public hs::Component {
  public:
    static constexpr float kBetweenSlices = 0.15f;

    hs::EventList OnCompleted;

    void Start() override;
    void GetObjects();

  private:
    hs::Routine EnableSlices();

    std::vector<hs::Ref<hs::GameObject>> slices_;
};
