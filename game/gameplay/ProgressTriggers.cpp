/*
 * Shows progress volumes in child order, one further with each call.
 */
#include "game/gameplay/ProgressTriggers.hpp"

#include "engine/core/GameObject.hpp"
#include "game/gameplay/HolderChildren.hpp"

void ProgressTriggers::Start() {
    GetObjects();
    UpdateTaskTriggers();
}

void ProgressTriggers::GetObjects() {
    progressTriggers_ = GatherChildren(transform(), true);
}

void ProgressTriggers::UpdateTaskTriggers() {
    // The index starts at -1, so the call from Start shows child 0; past the last child nothing is
    // shown.
    ++currentIndex_;
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(progressTriggers_.size())) return;
    if (hs::GameObject* next = progressTriggers_[currentIndex_].Get()) next->SetActive(true);
}
