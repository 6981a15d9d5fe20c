/*
 * Turns JSON clip records into checked AnimationClip values, then samples their tracks onto game
 * objects and hands their events to components. Reading goes from LoadClipFile to ReadClip, which
 * passes each track and event to a helper and gives up on the first fault. Playback calls Bind
 * once to resolve paths to objects and then Apply for each new time, matching the two lists by
 * index, so the tracks must not change in between. Evaluate and EventsBetween do no sorting of
 * their own and rely on the ascending times that the readers establish.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimJson.hpp"
#include "engine/anim/TransformAccess.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hs {
namespace {

using Json = nlohmann::json;

// Maps the property text to its enum value. For "material._Color" it stores "_Color" in
// materialProperty, while a bare "material." is refused because the name after the prefix would be
// empty.
bool ReadProperty(const std::string& text, ClipTrack& track) {
    static constexpr std::string_view kMaterial = "material.";
    if (text == "position") {
        track.property = ClipProperty::Position;
    } else if (text == "rotation") {
        track.property = ClipProperty::Rotation;
    } else if (text == "scale") {
        track.property = ClipProperty::Scale;
    } else if (text == "anchoredPosition") {
        track.property = ClipProperty::AnchoredPosition;
    } else if (text == "active") {
        track.property = ClipProperty::Active;
    } else if (text.size() > kMaterial.size() && text.compare(0, kMaterial.size(), kMaterial) == 0) {
        track.property = ClipProperty::MaterialFloat;  // refined by the shape of the first value
        track.materialProperty = text.substr(kMaterial.size());
    } else {
        return false;
    }
    return true;
}

// Reads one key value of the track's property; the message says what was expected.
bool ReadKeyValue(const Json& j, ClipTrack& track, bool isFirst, glm::vec4& out, std::string& error) {
    // Fills the first n components of `out`, but only from a list of exactly n numbers; the rest
    // keep their value. FitsFloat is asked before get<float>(), which throws on a text or a list.
    auto numbers = [&](size_t n) {
        if (!j.is_array() || j.size() != n) return false;
        for (size_t i = 0; i < n; ++i) {
            if (!anim::FitsFloat(j[i])) return false;
            out[static_cast<int>(i)] = j[i].get<float>();
        }
        return true;
    };
    switch (track.property) {
        case ClipProperty::Position:
        case ClipProperty::Rotation:
        case ClipProperty::Scale:
            if (numbers(3)) return true;
            error = "expected a value of three numbers";
            return false;
        case ClipProperty::AnchoredPosition:
            if (numbers(2)) return true;
            error = "expected a value of two numbers";
            return false;
        case ClipProperty::Active:
            if (j.is_boolean()) {
                out.x = j.get<bool>() ? 1.0f : 0.0f;
                return true;
            }
            error = "expected true or false";
            return false;
        case ClipProperty::MaterialFloat:
        case ClipProperty::MaterialColor:
            // The first key alone decides between number and colour, and the choice is written
            // back to the track so later keys must match it. A first value of [1, 0, 0, 1] makes
            // the track a colour, after which a plain 0.5 is refused; a first value of three
            // numbers fails with the colour message.
            if (isFirst && j.is_array()) track.property = ClipProperty::MaterialColor;
            if (track.property == ClipProperty::MaterialFloat && anim::FitsFloat(j)) {
                out.x = j.get<float>();
                return true;
            }
            if (track.property == ClipProperty::MaterialColor && numbers(4)) return true;
            error = track.property == ClipProperty::MaterialFloat ? "expected a number like the first key"
                                                                  : "expected a colour of four numbers";
            return false;
    }
    return false;
}

// Fills `track` from one record. Failures use the comma operator to set `error` and return false
// in one statement; the track may then be half filled, and ReadClip drops it. The duration must
// already be known, since key times are checked against it.
bool ReadTrack(const Json& j, float duration, ClipTrack& track, std::string& error) {
    if (!j.is_object()) return error = "expected a record", false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "path" && it.key() != "property" && it.key() != "keys")
            return error = "unknown field '" + it.key() + "'", false;
    }
    // The const operator[] of nlohmann::json requires the key to exist, so lookups here come after
    // contains(). Without a path the text stays empty, which addresses the animated object itself.
    if (j.contains("path")) {
        if (!j["path"].is_string()) return error = "\"path\" must be a text", false;
        track.path = j["path"].get<std::string>();
    }
    if (!j.contains("property") || !j["property"].is_string()) return error = "needs a \"property\"", false;
    std::string property = j["property"].get<std::string>();
    if (!ReadProperty(property, track))
        return error = "unknown property '" + property +
                       "' (position, rotation, scale, anchoredPosition, active or material.<name>)",
               false;
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        return error = "needs a list of keys", false;
    const Json& keys = j["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        const Json& k = keys[i];
        std::string at = "key " + std::to_string(i) + ": ";
        if (!k.is_array() || k.size() != 2 || !anim::FitsFloat(k[0]))
            return error = at + "expected [time, value]", false;
        ClipKey key;
        // The time is narrowed to float before the range check, as the duration was, so a key
        // written with the same number as the duration compares equal and is accepted.
        key.time = k[0].get<float>();
        if (key.time < 0 || key.time > duration)
            return error = at + "time " + std::to_string(key.time) + " lies outside the clip's duration",
                   false;
        // Equal times are allowed and make a jump: with interior keys of value 5 and then 9 both
        // at 1 s, Evaluate heads towards 5 before that moment and gives 9 at it.
        if (!track.keys.empty() && key.time < track.keys.back().time)
            return error = at + "keys must be in ascending time", false;
        std::string valueError;
        // `i == 0` lets only the first key settle the kind of a material track.
        if (!ReadKeyValue(k[1], track, i == 0, key.value, valueError)) return error = at + valueError, false;
        track.keys.push_back(key);
    }
    return true;
}

// Reads one event under the same rules as a track: no unknown fields, and a time within [0,
// duration]. The step name is not looked up here, because the receiving object is known only at
// delivery.
bool ReadEvent(const Json& j, float duration, ClipEvent& event, std::string& error) {
    if (!j.is_object()) return error = "expected a record", false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "time" && it.key() != "step" && it.key() != "arg")
            return error = "unknown field '" + it.key() + "'", false;
    }
    if (!j.contains("time") || !anim::FitsFloat(j["time"])) return error = "needs a \"time\"", false;
    event.time = j["time"].get<float>();
    if (event.time < 0 || event.time > duration)
        return error = "time lies outside the clip's duration", false;
    if (!j.contains("step") || !j["step"].is_string() || j["step"].get<std::string>().empty())
        return error = "needs the name of a \"step\"", false;
    event.step = j["step"].get<std::string>();
    // A missing argument and an explicit null mean the same: the argument stays monostate and the
    // event seeks a step without parameters.
    if (!j.contains("arg") || j["arg"].is_null()) return true;
    const Json& a = j["arg"];
    if (a.is_boolean())
        event.argument = a.get<bool>();
    else if (a.is_number_integer() && anim::FitsInt(a))
        event.argument = static_cast<int>(a.get<long long>());
    else if (anim::FitsFloat(a))
        event.argument = a.get<float>();
    else if (a.is_string())
        event.argument = a.get<std::string>();
    else
        return error = "an event's argument is a bool, a number or a text", false;
    return true;
}

// Returns null when no descendant has that path; Bind keeps the null as an empty entry so that
// indices still line up.
GameObject* FindByPath(GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    Transform* t = root.transform().Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

// Finds the two keys around `time` and blends them. With keys of 10 at 1 s and 20 at 3 s, a time
// of 1.5 gives f = 0.5 / 2 = 0.25 and a value of 12.5.
glm::vec4 AnimationClip::Evaluate(const ClipTrack& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return glm::vec4(0);
    // These two exits also guarantee that the search below finds a key on both sides, so `next` is
    // not end() and `next - 1` is valid.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // upper_bound gives the first key strictly later than `time`; among keys of equal time, `prev`
    // is therefore the last one.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const ClipKey& k) { return t < k.time; });
    auto prev = next - 1;
    // A bool must not be blended: halfway between 0 and 1 it would flip early instead of holding
    // until the next key.
    if (track.property == ClipProperty::Active) return prev->value;
    float span = next->time - prev->time;
    float f = span > 0 ? (time - prev->time) / span : 1.0f;
    return glm::mix(prev->value, next->value, f);
}

// Resolves paths once so that Apply need not walk the hierarchy each time. The result has exactly
// one entry per track, in track order, and Apply depends on that.
std::vector<Ref<GameObject>> AnimationClip::Bind(GameObject& root) const {
    std::vector<Ref<GameObject>> bound;
    bound.reserve(tracks.size());
    for (const ClipTrack& track : tracks) bound.emplace_back(FindByPath(root, track.path));
    return bound;
}

// Poses the bound objects at `time`, which the caller must already have wrapped into the clip for
// a loop; a time past the last key just holds its value.
void AnimationClip::Apply(const std::vector<Ref<GameObject>>& bound, float time) const {
    size_t n = std::min(bound.size(), tracks.size());
    for (size_t i = 0; i < n; ++i) {
        GameObject* target = bound[i].Get();
        // The entry is empty when the path named nothing, and an object bound earlier may have
        // been destroyed since; either way only this track is skipped.
        if (!target || target->IsDestroyed()) continue;
        const ClipTrack& track = tracks[i];
        glm::vec4 v = Evaluate(track, time);
        Transform& t = target->transform();
        switch (track.property) {
            case ClipProperty::Position:
                anim::SetLocalPosition(t, glm::vec3(v));
                break;
            case ClipProperty::Rotation:
                t.SetLocalEulerAngles(glm::vec3(v));
                break;
            case ClipProperty::Scale:
                anim::SetLocalScale(t, glm::vec3(v));
                break;
            case ClipProperty::AnchoredPosition:
                // An object without a RectTransform ignores the track, as one without a
                // MeshRenderer does for the material properties below.
                if (auto* r = target->GetComponent<RectTransform>()) r->anchoredPosition = glm::vec2(v);
                break;
            case ClipProperty::Active:
                // The 0 or 1 stored by ReadKeyValue becomes a bool again, and SetActive is called
                // only on a change rather than at every applied time.
                if (target->activeSelf() != (v.x > 0.5f)) target->SetActive(v.x > 0.5f);
                break;
            case ClipProperty::MaterialFloat:
                if (auto* r = target->GetComponent<MeshRenderer>())
                    r->material().SetFloat(track.materialProperty, v.x);
                break;
            case ClipProperty::MaterialColor:
                if (auto* r = target->GetComponent<MeshRenderer>())
                    r->material().SetColor(track.materialProperty, v);
                break;
        }
    }
}

// The range is open at `from` and closed at `to`, so back-to-back calls (0, 1] and (1, 2] visit an
// event at 1 once. `includeFrom` exists for the start of a state or lap, where no earlier call
// covered that instant.
void AnimationClip::EventsBetween(float from, float to, bool includeFrom,
                                  const std::function<void(const ClipEvent&)>& visit) const {
    for (const ClipEvent& e : events) {
        // Stopping at the first later event is correct only while `events` is sorted by time.
        if (e.time > to) break;
        if (e.time > from || (includeFrom && e.time == from)) visit(e);
    }
}

namespace {

// Finds the step of the component's type that fits the event, or null. The arity is compared again
// on the result, so a step of the right name with another argument count is not called.
const StepInfo* ReceiverStep(const Component& c, const ClipEvent& event) {
    int arity = std::holds_alternative<std::monostate>(event.argument) ? 0 : 1;
    const StepInfo* step = c.Type().FindStep(event.step, arity);
    return step && step->arity == arity ? step : nullptr;
}

}  // namespace

// Asks only about registered steps and ignores whether a component is enabled, so true does not
// promise that Deliver will reach one.
bool AnimationClip::HasReceiver(const GameObject& target, const ClipEvent& event) {
    for (const auto& c : target.components()) {
        if (ReceiverStep(*c, event)) return true;
    }
    return false;
}

// Works in two passes: first collect the matching components as Refs, then call them. Calling
// while walking components() would break as soon as a step changed that list.
bool AnimationClip::Deliver(GameObject& target, const ClipEvent& event) {
    // A step may add or remove components; deliver to those present when the event fired.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target.components()) {
        if (ReceiverStep(*c, event)) receivers.emplace_back(c.get());
    }
    bool delivered = false;
    std::vector<Value> args;
    if (!std::holds_alternative<std::monostate>(event.argument)) args.push_back(event.argument);
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        // Checked just before each call, because an earlier receiver may have destroyed or
        // disabled this one.
        if (!c || !c->enabled()) continue;
        // The lookup cannot give null here: the component passed the same test with the same event
        // in the first pass.
        StepResult result = ReceiverStep(*c, event)->call(*c, args);
        if (!result.ok)
            Log::Warning("animation event " + event.step + " on '" + target.Path() + "': " + result.error);
        // A step that ran and reported an error still counts as delivered; its error goes to the
        // log.
        delivered = true;
    }
    return delivered;
}

// Checks fields in a deliberate order: unknown names first, so a misspelt field is reported rather
// than ignored, then the name, which prefixes later messages, then the duration, which bounds key
// and event times.
std::optional<AnimationClip> ReadClip(const Json& j, std::string& error) {
    if (!j.is_object()) return error = "a clip is a record", std::nullopt;
    AnimationClip clip;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "name" && k != "duration" && k != "loop" && k != "tracks" && k != "events")
            return error = "unknown field '" + k + "' of a clip", std::nullopt;
    }
    if (j.contains("name")) {
        if (!j["name"].is_string()) return error = "a clip's \"name\" must be a text", std::nullopt;
        clip.name = j["name"].get<std::string>();
    }
    std::string where = clip.name.empty() ? "clip: " : "clip " + clip.name + ": ";
    if (!j.contains("duration") || !anim::FitsFloat(j["duration"]) || j["duration"].get<float>() <= 0)
        return error = where + "needs a \"duration\" in seconds above 0", std::nullopt;
    clip.duration = j["duration"].get<float>();
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return error = where + "\"loop\" must be true or false", std::nullopt;
        clip.loop = j["loop"].get<bool>();
    }
    if (j.contains("tracks")) {
        if (!j["tracks"].is_array()) return error = where + "\"tracks\" must be a list", std::nullopt;
        for (size_t i = 0; i < j["tracks"].size(); ++i) {
            ClipTrack track;
            std::string e;
            if (!ReadTrack(j["tracks"][i], clip.duration, track, e))
                return error = where + "track " + std::to_string(i) + ": " + e, std::nullopt;
            clip.tracks.push_back(std::move(track));
        }
    }
    if (j.contains("events")) {
        if (!j["events"].is_array()) return error = where + "\"events\" must be a list", std::nullopt;
        for (size_t i = 0; i < j["events"].size(); ++i) {
            ClipEvent event;
            std::string e;
            if (!ReadEvent(j["events"][i], clip.duration, event, e))
                return error = where + "event " + std::to_string(i) + ": " + e, std::nullopt;
            clip.events.push_back(std::move(event));
        }
        // Events may be written in any order in the file. The stable sort keeps file order among
        // events of equal time, so they are also delivered in that order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    return clip;
}

std::optional<AnimationClip> LoadClipFile(const std::string& file, std::string& error) {
    auto j = anim::ReadJsonFile(file, error);
    if (!j) return std::nullopt;
    return ReadClip(*j, error);
}

}  // namespace hs
