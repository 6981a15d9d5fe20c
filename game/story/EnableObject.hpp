#pragma once
// Sets a set of objects active or inactive a while after it becomes active: optionally all of them off at
// once (disableOnStart), then all of them to `value` after `time` seconds of game time. Becoming inactive
// before then cancels the pending change, so `value` is never applied. Cut scenes without timelines use it
// to time their next step (an object it switches on fires its steps as it becomes active).
//
// Scene data: gameobjects, value, disableOnStart, time (s).
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

class EnableObject : public hs::Component {
  public:
    std::vector<hs::Ref<hs::GameObject>> gameobjects;
    bool value = true;
    bool disableOnStart = false;
    float time = 0.0f;

    void OnEnable() override;
    void OnDisable() override;

    void EnableStatus(bool status);
    void InvokeFunction();
};
