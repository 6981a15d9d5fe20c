#include "game/knife/StateManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Platform.hpp"

void StateManager::Awake() {
    if (Instance && Instance.Get() != this) {
        hs::Destroy(gameObject());
        return;
    }
    Instance = this;
    hs::DontDestroyOnLoad(gameObject());
    // At once rather than on the first frame, so the controller that starts in the same frame already
    // counts from the saved highest stage.
    ResetState();
}

void StateManager::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void StateManager::ResetState() {
    CurrentState = 0;
    HighestState = hs::Platform::Get().preferences().GetInt(kHighestStateKey, 0);
}

void StateManager::AddState(int32_t amount) {
    CurrentState += amount;
    if (HighestState < CurrentState) UpdateHighState(CurrentState);
}

void StateManager::UpdateHighState(int32_t newHighState) {
    if (HighestState >= newHighState) return;
    HighestState = newHighState;
    auto& store = hs::Platform::Get().preferences();
    store.SetInt(kHighestStateKey, newHighState);
    store.Save();
}
