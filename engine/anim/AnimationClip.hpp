#pragma once
// An animation clip: a duration in seconds, tracks of keys that set properties of the animated object or of
// its descendants, and named events.
//
// - A track names its object by a path of child names from the animated object ("" is the object itself,
//   "Door/Handle" a grandchild) and one property: the local "position", "rotation" (Euler degrees,
//   interpolated component by component, so 270 → 360 turns a quarter), "scale", "active" (a bool that
//   holds from its key until the next), or "material.<name>" of the object's mesh renderer (a number, or four
//   numbers for a colour such as "material._Color"), or an interface object's "anchoredPosition" (two
//   numbers, canvas units). Keys are [time, value] pairs in ascending time within
//   [0, duration]; between keys values are linear, before the first and after the last they hold.
// - An event names a step and at most one plain argument; at its time it is delivered to every enabled
//   component of the animated object whose type registers a step of that name taking that many arguments.
// - A track whose path names no object is skipped, so a clip never stops a scene from playing.
//
// Clips are read from JSON by ReadClip; every fault names where in the clip it is ("track 2: ...").
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/Value.hpp"

namespace hs {

class GameObject;

enum class ClipProperty { Position, Rotation, Scale, Active, MaterialFloat, MaterialColor, AnchoredPosition };

struct ClipKey {
    float time = 0;
    glm::vec4 value{0};  // a bool is 0 or 1 and a number sits in x; vectors use xyz, colours all four
};

struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    std::string materialProperty;  // for the two material properties: "_Color", "_FillAmount", ...
    std::vector<ClipKey> keys;     // at least one, ascending in time
};

struct ClipEvent {
    float time = 0;
    std::string step;
    Value argument;  // monostate: the step takes no argument
};

class AnimationClip {
  public:
    std::string name;
    float duration = 1;  // seconds, > 0
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // ascending in time

    // The track's value at `time` (clamped to its keys).
    static glm::vec4 Evaluate(const ClipTrack& track, float time);

    // The objects the tracks address under `root`, one per track (empty where the path names nothing).
    std::vector<Ref<GameObject>> Bind(GameObject& root) const;
    // Sets every bound track's property to its value at `time`.
    void Apply(const std::vector<Ref<GameObject>>& bound, float time) const;
    void Sample(GameObject& root, float time) const { Apply(Bind(root), time); }

    // Calls `visit` for every event with from < time <= to (from <= time when `includeFrom`), in order.
    void EventsBetween(float from, float to, bool includeFrom,
                       const std::function<void(const ClipEvent&)>& visit) const;
    // Delivers one event to the components of `target`; false when no component took it.
    static bool Deliver(GameObject& target, const ClipEvent& event);
    // Whether some component of `target` registers a step that would take `event`.
    static bool HasReceiver(const GameObject& target, const ClipEvent& event);
};

// Reads one clip record; on a fault returns nothing and sets `error` to a sentence naming where it is.
std::optional<AnimationClip> ReadClip(const nlohmann::json& record, std::string& error);
// Reads a clip file (one clip record at the root).
std::optional<AnimationClip> LoadClipFile(const std::string& file, std::string& error);

}  // namespace hs
