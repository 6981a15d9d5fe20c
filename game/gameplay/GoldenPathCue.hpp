#pragma once
// Level data for the golden path where no prop asks for it: `targets[i]` is where the path leads while the
// task list shows instruction i (null: no new trail for that task). Each time the level's instruction
// changes (and when the level starts) the player's path is sent to the task's target. Props lead the path
// themselves, from their start events; this serves walk-into and door tasks.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class GameObject;
}

class GoldenPathCue : public hs::Component {
  public:
    std::vector<hs::Ref<hs::GameObject>> targets;

    void Update() override;

  private:
    int shownTask_ = -1;
};
