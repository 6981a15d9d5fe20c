#pragma once
// A list of progress volumes, the holder's children, of which one at a time is switched on: at start all are
// hidden and the first is shown; each UpdateTaskTriggers (from scene events) shows the next one.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class GameObject;
}

class ProgressTriggers : public hs::Component {
  public:
    void Start() override;
    void GetObjects();
    void UpdateTaskTriggers();

    int currentIndex() const { return currentIndex_; }

  private:
    std::vector<hs::Ref<hs::GameObject>> progressTriggers_;
    int currentIndex_ = -1;
};
