#pragma once
// The knife game's stage counter: the current stage number (0 between runs) and the highest stage ever
// reached (saved as "HIGHESTSTATE" in the engine's preference store). It must outlive reloads of the play
// scene, since the next stage is CurrentState + 1: the first instance marks its object to survive scene
// loads, and a later one destroys its own object at once.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class StateManager : public hs::Component {
  public:
    static inline hs::Ref<StateManager> Instance;
    static constexpr const char* kHighestStateKey = "HIGHESTSTATE";

    int32_t CurrentState = 0;
    int32_t HighestState = 0;

    void Awake() override;
    void OnDestroy() override;

    void ResetState();
    void AddState(int32_t amount);
    void UpdateHighState(int32_t newHighState);
};
