#pragma once
// An animation controller: a data asset (a JSON file under content/anim/) that Animators play. It holds
//
// - parameters, each a trigger, a bool or an int, addressed by the hash of its name (StringToHash), with
//   a default;
// - states, each playing one of the controller's clips (or none) at its own speed;
// - transitions from a state (or from "any" state) to another, taken when every condition holds: a
//   trigger is set (taking the transition consumes it), a bool is true or false, an int equals, differs
//   from, is greater or less than a number; a transition may also wait until the state's clip has played
//   a fraction (`exitTime`, 1 = to its end). Transitions are instant. A transition from a state to itself
//   only consumes its triggers: the state plays on (so a trigger that arrives where it has nothing to do
//   can be swallowed instead of waiting to fire later).
// - the entry state, played first.
//
//   { "parameters": [ {"name": "open", "type": "trigger"}, {"name": "no", "type": "int", "default": 2} ],
//     "entry": "Closed",
//     "states": [ {"name": "Closed", "clip": "Closed"}, {"name": "Open", "clip": "Open", "speed": 1} ],
//     "transitions": [ {"from": "Closed", "to": "Open", "conditions": [ {"param": "open"} ]},
//                      {"from": "any", "to": "Closed", "conditions": [ {"param": "no", "equals": 0} ]} ],
//     "clips": [ { "name": "Open", "duration": 1, "tracks": [...], "events": [...] } ] }
//
// Loading refuses a controller with a fault (a state, clip or parameter that does not exist, a bad clip
// key) and names it; a controller that loaded is consistent, so playing it never checks names again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.hpp"

namespace hs {

enum class AnimParameterType { Trigger, Bool, Int };

struct AnimParameter {
    std::string name;
    int32_t id = 0;  // StringToHash(name)
    AnimParameterType type = AnimParameterType::Trigger;
    int defaultValue = 0;  // bools as 0 / 1
};

enum class AnimConditionMode { IsSet, IsTrue, IsFalse, Equals, NotEquals, Greater, Less };

struct AnimCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimConditionMode mode = AnimConditionMode::IsSet;
    int threshold = 0;
};

struct AnimTransition {
    int from = -1;  // index of a state; -1: from any state (never to the state already playing)
    int to = 0;
    std::vector<AnimCondition> conditions;
    float exitTime = -1;  // normalised time of the state's clip to wait for; below 0: none
};

struct AnimState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1: holds the pose
    float speed = 1;
};

class AnimatorController {
  public:
    std::string name;  // the content path it was loaded from
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  // "any" transitions are tried before a state's own
    std::vector<AnimationClip> clips;
    int entry = 0;

    int FindState(std::string_view stateName) const;  // -1 when none
    int FindParameter(int32_t id) const;              // -1 when none
    int FindClip(std::string_view clipName) const;    // -1 when none
    const AnimationClip* ClipOf(int state) const;
};

// Reads a controller record; on a fault returns nothing and sets `error` to a sentence naming it.
std::optional<AnimatorController> ReadAnimatorController(const nlohmann::json& record, std::string& error);
std::optional<AnimatorController> LoadAnimatorController(const std::string& file, std::string& error);

}  // namespace hs
