/*
 * Gathers the direct children into slices_, switching each off, then lets a coroutine switch them
 * on in the same order.
 */
#include "game/story/OneAfterAnother.hpp"

#include "engine/core/GameObject.hpp"

void OneAfterAnother::Start() {
    GetObjects();
    StartCoroutine(EnableSlices());
}

void OneAfterAnother::GetObjects() {
    slices_.clear();
    for (int i = 0; i < transform().childCount(); ++i) {
        hs::GameObject* child = transform().GetChild(i)->gameObject();
        slices_.push_back(hs::Ref<hs::GameObject>(child));
        child->SetActive(false);
    }
}

hs::Routine OneAfterAnother::EnableSlices() {
    for (const auto& slice : slices_) {
        if (hs::GameObject* o = slice.Get()) o->SetActive(true);
        // The wait follows the last child too: three children complete after 0.45 s, not 0.30 s.
        co_await hs::WaitForSeconds{kBetweenSlices};
    }
    OnCompleted.Invoke();
}
