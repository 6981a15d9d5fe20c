#include "game/gameplay/TaskColliders.hpp"

#include "engine/core/GameObject.hpp"

void TaskColliders::Start() {
    if (disableUpdates) return;
    GetObjects();
    UpdateTaskColliders();
}

void TaskColliders::GetObjects() {
    taskColliders_.clear();
    for (int i = 0; i < transform().childCount(); ++i) {
        hs::GameObject* child = transform().GetChild(i)->gameObject();
        taskColliders_.push_back(hs::Ref<hs::GameObject>(child));
        child->SetActive(false);
    }
}

void TaskColliders::UpdateTaskColliders() {
    if (disableUpdates) return;
    ++currentIndex_;
    if (currentIndex_ >= static_cast<int>(taskColliders_.size())) return;
    if (hs::GameObject* next = taskColliders_[currentIndex_].Get()) next->SetActive(true);
}
