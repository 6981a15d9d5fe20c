#include "game/gameplay/ProgressTriggers.hpp"

#include "engine/core/GameObject.hpp"

void ProgressTriggers::Start() {
    GetObjects();
    UpdateTaskTriggers();
}

void ProgressTriggers::GetObjects() {
    progressTriggers_.clear();
    for (int i = 0; i < transform().childCount(); ++i) {
        hs::GameObject* child = transform().GetChild(i)->gameObject();
        progressTriggers_.push_back(hs::Ref<hs::GameObject>(child));
        child->SetActive(false);
    }
}

void ProgressTriggers::UpdateTaskTriggers() {
    ++currentIndex_;
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(progressTriggers_.size())) return;
    if (hs::GameObject* next = progressTriggers_[currentIndex_].Get()) next->SetActive(true);
}
