#pragma once
// The level's task volumes in play order: the holder's children. At start all are hidden and the first is
// shown, so the golden path and the player's senses meet the volumes one at a time; UpdateTaskColliders shows
// the next one (the caller hides the volume it consumed). With `disableUpdates` the holder does nothing and
// the volumes stay as the level data left them.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class GameObject;
}

class TaskColliders : public hs::Component {
  public:
    bool disableUpdates = false;

    void Start() override;
    void GetObjects();
    void UpdateTaskColliders();
    // Index of the volume shown last; -1 before start, the child count once every volume is used.
    int currentIndex() const { return currentIndex_; }

  private:
    std::vector<hs::Ref<hs::GameObject>> taskColliders_;
    int currentIndex_ = -1;
};
