/*
 * Reveals the holder's children one by one, with an index that moves forward on each call.
 */
#include "game/gameplay/TaskColliders.hpp"

#include "engine/core/GameObject.hpp"
#include "game/gameplay/HolderChildren.hpp"

void TaskColliders::Start() {
    if (disableUpdates) return;
    GetObjects();
    UpdateTaskColliders();
}

void TaskColliders::GetObjects() {
    taskColliders_ = GatherChildren(transform(), true);
}

void TaskColliders::UpdateTaskColliders() {
    if (disableUpdates) return;
    // Starting from -1, the first call shows child 0. With three children the fourth call reaches
    // 3 and shows nothing.
    ++currentIndex_;
    if (currentIndex_ >= static_cast<int>(taskColliders_.size())) return;
    if (hs::GameObject* next = taskColliders_[currentIndex_].Get()) next->SetActive(true);
}
