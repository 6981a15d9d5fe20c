/*
 * Turns a JSON record into an AnimatorController in which states, transitions and conditions refer
 * to each other by index instead of by name. ReadAnimatorController works in dependency order:
 * parameters and clips first, then the states that play those clips, then the entry and the
 * transitions, which need both states and parameters. The Read helpers share one `error` string:
 * each leaves its message there and returns false, and the caller may put the place in front. That
 * string has to be empty on entry, because it is also tested to tell an absent list from a
 * malformed one.
 */
#include "engine/anim/AnimatorController.hpp"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimJson.hpp"
#include "engine/core/Hash.hpp"

namespace hs {
namespace {

using Json = nlohmann::json;

// Callers check that `j` is an object first, since iterator keys exist only for objects. Refusing
// unknown fields makes a misspelt optional field an error instead of a silently used default.
bool OnlyKeys(const Json& j, std::initializer_list<std::string_view> keys, std::string& error) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (auto k : keys) known = known || it.key() == k;
        // The comma operator sets the message and then yields false; the other readers return
        // their errors in the same way.
        if (!known) return error = "unknown field '" + it.key() + "'", false;
    }
    return true;
}

bool ReadParameter(const Json& j, AnimParameter& p, std::string& error) {
    // OnlyKeys runs only when `j` is an object and then leaves its own message, so an empty
    // `error` inside the branch means that `j` was no object at all.
    if (!j.is_object() || !OnlyKeys(j, {"name", "type", "default"}, error)) {
        if (error.empty()) error = "expected a record";
        return false;
    }
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        return error = "needs a \"name\"", false;
    p.name = j["name"].get<std::string>();
    p.id = StringToHash(p.name);
    // A missing or non-string type ends in the same error branch below as an unknown word.
    std::string type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
    if (type == "trigger")
        p.type = AnimParameterType::Trigger;
    else if (type == "bool")
        p.type = AnimParameterType::Bool;
    else if (type == "int")
        p.type = AnimParameterType::Int;
    else
        return error = "parameter " + p.name + ": \"type\" is trigger, bool or int", false;
    if (!j.contains("default")) return true;
    const Json& d = j["default"];
    // The default must have the JSON kind of its parameter: 1 is refused for a bool, true for an
    // int. A trigger matches neither branch, so it cannot have a default.
    if (p.type == AnimParameterType::Bool && d.is_boolean()) {
        p.defaultValue = d.get<bool>() ? 1 : 0;
    } else if (p.type == AnimParameterType::Int && anim::FitsInt(d)) {
        p.defaultValue = static_cast<int>(d.get<long long>());
    } else {
        return error = "parameter " + p.name + ": a default fits a bool or an int parameter", false;
    }
    return true;
}

// Resolves the parameter to its index and picks the mode its type allows. The controller's
// parameters must be complete by now, as the lookup goes through `c`.
bool ReadCondition(const Json& j, const AnimatorController& c, AnimCondition& out, std::string& error) {
    if (!j.is_object() || !j.contains("param") || !j["param"].is_string())
        return error = "a condition names a \"param\"", false;
    if (!OnlyKeys(j, {"param", "equals", "notEquals", "greater", "less"}, error)) return false;
    std::string name = j["param"].get<std::string>();
    out.parameter = c.FindParameter(StringToHash(name));
    if (out.parameter < 0) return error = "condition on unknown parameter '" + name + "'", false;
    const AnimParameter& p = c.parameters[static_cast<size_t>(out.parameter)];
    // Only known fields are left and "param" is one of them, so the rest are comparisons:
    // {"param", "greater"} has size 2 and gives 1 test. With "greater" and "less" together it is
    // 2, which is refused; a range takes two conditions.
    size_t tests = j.size() - 1;
    if (tests > 1) return error = "a condition tests one thing", false;
    switch (p.type) {
        case AnimParameterType::Trigger:
            if (tests != 0) return error = "trigger '" + name + "' takes no comparison", false;
            out.mode = AnimConditionMode::IsSet;
            return true;
        case AnimParameterType::Bool:
            if (tests == 0) {
                out.mode = AnimConditionMode::IsTrue;
                return true;
            }
            // The single test may still be "notEquals", "greater" or "less", which a bool does not
            // take.
            if (!j.contains("equals") || !j["equals"].is_boolean())
                return error = "bool '" + name + "' is compared with \"equals\": true or false", false;
            out.mode = j["equals"].get<bool>() ? AnimConditionMode::IsTrue : AnimConditionMode::IsFalse;
            return true;
        case AnimParameterType::Int: {
            static const std::pair<const char*, AnimConditionMode> kModes[] = {
                {"equals", AnimConditionMode::Equals},
                {"notEquals", AnimConditionMode::NotEquals},
                {"greater", AnimConditionMode::Greater},
                {"less", AnimConditionMode::Less}};
            // At most one of these keys is present, so the order of the table does not matter.
            // With no comparison the loop falls through to the error, because an int has no
            // meaning on its own.
            for (auto& [key, mode] : kModes) {
                if (!j.contains(key)) continue;
                if (!anim::FitsInt(j[key]))
                    return error = "int '" + name + "' is compared with an integer", false;
                out.mode = mode;
                out.threshold = static_cast<int>(j[key].get<long long>());
                return true;
            }
            return error = "int '" + name + "' needs equals, notEquals, greater or less", false;
        }
    }
    return false;
}

// Needs the controller's clips to be loaded, since the clip name becomes an index here.
bool ReadState(const Json& j, const AnimatorController& c, AnimState& s, std::string& error) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        j["name"].get<std::string>().empty())
        return error = "a state needs a \"name\"", false;
    s.name = j["name"].get<std::string>();
    std::string at = "state " + s.name + ": ";
    if (!OnlyKeys(j, {"name", "clip", "speed"}, error)) return error = at + error, false;
    // An absent clip and an explicit null mean the same: `s.clip` keeps its -1.
    if (j.contains("clip") && !j["clip"].is_null()) {
        if (!j["clip"].is_string()) return error = at + "\"clip\" names a clip of this controller", false;
        std::string clip = j["clip"].get<std::string>();
        s.clip = c.FindClip(clip);
        if (s.clip < 0) return error = at + "plays unknown clip '" + clip + "'", false;
    }
    if (j.contains("speed")) {
        if (!anim::FitsFloat(j["speed"]) || j["speed"].get<float>() < 0)
            return error = at + "\"speed\" is a number of 0 or more", false;
        s.speed = j["speed"].get<float>();
    }
    return true;
}

// Returns an index of 0 or more, -1 for "any", or -2 on failure with `error` set. FindState's own
// -1 is turned into -2, so that an unknown name is not taken for "any".
int StateIndex(const Json& j, const AnimatorController& c, const char* key, std::string& error) {
    if (!j.contains(key) || !j[key].is_string()) {
        error = std::string("needs \"") + key + "\", the name of a state";
        return -2;
    }
    std::string name = j[key].get<std::string>();
    // Only "from" knows this word and it wins over a state of that name; in "to" it is looked up
    // like any other name.
    if (std::string_view(key) == "from" && name == "any") return -1;
    int index = c.FindState(name);
    if (index < 0)
        error = "goes " + std::string(std::string_view(key) == "from" ? "from" : "to") + " unknown state '" +
                name + "'";
    return index < 0 ? -2 : index;
}

bool ReadTransition(const Json& j, const AnimatorController& c, AnimTransition& t, std::string& error) {
    if (!j.is_object()) return error = "expected a record", false;
    if (!OnlyKeys(j, {"from", "to", "conditions", "exitTime"}, error)) return false;
    t.from = StateIndex(j, c, "from", error);
    // Compared with -2 exactly, because -1 is a valid source here. A target has no such case, so
    // below anything negative is a failure.
    if (t.from == -2) return false;
    t.to = StateIndex(j, c, "to", error);
    if (t.to < 0) return false;
    if (j.contains("exitTime")) {
        if (!anim::FitsFloat(j["exitTime"]) || j["exitTime"].get<float>() < 0)
            return error = "\"exitTime\" is a fraction of the clip, 0 or more", false;
        // An exit time is measured on the clip of the source state, and "any" names no particular
        // one.
        if (t.from < 0) return error = "a transition from any state cannot wait for an exit time", false;
        t.exitTime = j["exitTime"].get<float>();
    }
    if (j.contains("conditions")) {
        if (!j["conditions"].is_array()) return error = "\"conditions\" must be a list", false;
        for (const Json& cj : j["conditions"]) {
            AnimCondition cond;
            if (!ReadCondition(cj, c, cond, error)) return false;
            t.conditions.push_back(cond);
        }
    }
    // An `exitTime` of 0 counts as one, since only a negative value means none. Without this check
    // a transition with an empty condition list would have nothing to wait for.
    if (t.conditions.empty() && t.exitTime < 0)
        return error = "a transition needs a condition or an exit time", false;
    return true;
}

}  // namespace

int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

// Compares hashes only, so callers pass StringToHash of the name.
int AnimatorController::FindParameter(int32_t id) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindClip(std::string_view clipName) const {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == clipName) return static_cast<int>(i);
    }
    return -1;
}

// Gives null both for a state index out of range and for a state without a clip. The clip index
// itself is not checked against the list, as ReadState stores only indices that FindClip returned.
// The pointer leads into `clips` and is valid only while that vector stays unchanged.
const AnimationClip* AnimatorController::ClipOf(int state) const {
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    int clip = states[static_cast<size_t>(state)].clip;
    return clip < 0 ? nullptr : &clips[static_cast<size_t>(clip)];
}

std::optional<AnimatorController> ReadAnimatorController(const Json& j, std::string& error) {
    if (!j.is_object()) return error = "a controller is a record", std::nullopt;
    if (!OnlyKeys(j, {"parameters", "entry", "states", "transitions", "clips"}, error)) return std::nullopt;
    AnimatorController c;
    // Returns null both when the key is absent and when it is not an array, but sets `error` only
    // in the second case. That is why `error` is checked again after the lists are read.
    auto list = [&](const char* key) -> const Json* {
        if (!j.contains(key)) return nullptr;
        if (!j[key].is_array()) {
            error = std::string("\"") + key + "\" must be a list";
            return nullptr;
        }
        return &j[key];
    };
    // Puts the place before the message already in `error`, giving for example: transition 2:
    // needs "to", the name of a state.
    auto fail = [&](const std::string& where) {
        error = where + error;
        return std::nullopt;
    };
    if (const Json* params = list("parameters")) {
        for (size_t i = 0; i < params->size(); ++i) {
            AnimParameter p;
            if (!ReadParameter((*params)[i], p, error)) return fail("parameter " + std::to_string(i) + ": ");
            // The lookup is by hash, so two different names with equal hashes are refused here
            // too; otherwise the second could never be found.
            if (c.FindParameter(p.id) >= 0)
                return error = "parameter '" + p.name + "' is listed twice", std::nullopt;
            c.parameters.push_back(std::move(p));
        }
    }
    if (const Json* clips = list("clips")) {
        for (const Json& cj : *clips) {
            auto clip = ReadClip(cj, error);
            if (!clip) return std::nullopt;
            // States refer to clips by name, so a nameless one could not be played.
            if (clip->name.empty())
                return error = "every clip of a controller needs a \"name\"", std::nullopt;
            if (c.FindClip(clip->name) >= 0)
                return error = "clip '" + clip->name + "' is listed twice", std::nullopt;
            c.clips.push_back(std::move(*clip));
        }
    }
    // A "parameters" or "clips" that is no array skipped its loop above with only `error` set;
    // reading stops here for it.
    if (!error.empty()) return std::nullopt;
    const Json* states = list("states");
    if (!states || states->empty()) {
        // Keeps the message of `list` if "states" was present but not an array.
        if (error.empty()) error = "a controller needs at least one state";
        return std::nullopt;
    }
    for (const Json& sj : *states) {
        AnimState s;
        if (!ReadState(sj, c, s, error)) return std::nullopt;
        // The new state is not in the list yet, so a hit is always an earlier one.
        if (c.FindState(s.name) >= 0) return error = "state '" + s.name + "' is listed twice", std::nullopt;
        c.states.push_back(std::move(s));
    }
    // Without "entry" the index stays 0, the first state listed.
    if (j.contains("entry")) {
        if (!j["entry"].is_string()) return error = "\"entry\" names a state", std::nullopt;
        std::string entry = j["entry"].get<std::string>();
        c.entry = c.FindState(entry);
        if (c.entry < 0) return error = "entry state '" + entry + "' does not exist", std::nullopt;
    }
    if (const Json* transitions = list("transitions")) {
        // Transitions from "any" go straight into the controller, while those of single states
        // wait here and are appended afterwards. Within each group the file's order is kept: own
        // A, any B, own C, any D is stored as B, D, A, C.
        std::vector<AnimTransition> own;
        for (size_t i = 0; i < transitions->size(); ++i) {
            AnimTransition t;
            if (!ReadTransition((*transitions)[i], c, t, error))
                return fail("transition " + std::to_string(i) + ": ");
            (t.from < 0 ? c.transitions : own).push_back(std::move(t));
        }
        c.transitions.insert(c.transitions.end(), own.begin(), own.end());
    }
    // Catches a "transitions" that is present but not an array.
    if (!error.empty()) return std::nullopt;
    return c;
}

// If the file gives no JSON, the reader is not reached and `error` is left as ReadJsonFile set it.
std::optional<AnimatorController> LoadAnimatorController(const std::string& file, std::string& error) {
    auto j = anim::ReadJsonFile(file, error);
    if (!j) return std::nullopt;
    return ReadAnimatorController(*j, error);
}

}  // namespace hs
