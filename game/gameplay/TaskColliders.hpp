#pragma once
// The level's task volumes in play order: the holder's children. Only the current one is active, so the
// golden path and the player's senses meet the volumes one at a time; UpdateTaskColliders moves on to the
// next (the current one has been consumed by the player or a door).
#include "engine/core/Component.hpp"

class TaskColliders : public hs::Component {
  public:
    void Start() override;
    void UpdateTaskColliders();
    // Index of the active volume; the child count once every volume is consumed.
    int currentIndex() const { return index_; }

  private:
    void ShowOnly(int index);
    int index_ = 0;
};
