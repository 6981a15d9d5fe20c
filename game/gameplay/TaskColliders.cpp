#include "game/gameplay/TaskColliders.hpp"

#include "engine/core/GameObject.hpp"

void TaskColliders::Start() {
    ShowOnly(index_);
}

void TaskColliders::UpdateTaskColliders() {
    ++index_;
    ShowOnly(index_);
}

void TaskColliders::ShowOnly(int index) {
    for (int i = 0; i < transform().childCount(); ++i)
        transform().GetChild(i)->gameObject()->SetActive(i == index);
}
