// The driver's built-in commands: those that need nothing of the game.
#include <cmath>

#include "engine/core/EventList.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/driver/AdCommands.hpp"
#include "engine/driver/Driver.hpp"
#include "engine/driver/DriverJson.hpp"
#include "engine/platform/Platform.hpp"

namespace hs {
namespace {

// The path `tree` lists: plain when it finds the object, else with "scene:" (a current-scene object
// shadowed by a persistent one of the same path), so every listed path can be queried.
std::string AddressOf(GameObject& object) {
    std::string path = object.Path();
    // Compares identity, not text: the lookup may succeed and still return a different object with
    // the same path.
    if (Runtime::Get().FindByPath(path) == &object) return path;
    return "scene:" + path;
}

nlohmann::json TreeEntry(GameObject& object) {
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : object.components()) components.push_back(c->Type().name);
    return {{"path", AddressOf(object)},
            {"active", object.activeSelf()},
            {"activeInHierarchy", object.activeInHierarchy()},
            {"tag", object.tag()},
            {"layer", object.layer},
            {"components", std::move(components)}};
}

// Lists the parent before its children, depth first. A destroyed object hides its whole subtree,
// since the walk returns before reaching the children.
void AddSubtree(GameObject& object, nlohmann::json& out) {
    if (object.IsDestroyed()) return;
    out.push_back(TreeEntry(object));
    for (const auto& child : object.children()) AddSubtree(*child, out);
}

}  // namespace

void Driver::AddBuiltins() {
    // These handlers capture this, so the Driver must stay at the same address for as long as its
    // commands can run; a copy's handlers would still act on the original.
    AddCommand("step", [this](DriverRequest& r) { return Step(r); });
    AddCommand("state", [this](DriverRequest& r) { return State(r); });
    AddCommand("tree", [this](DriverRequest& r) { return Tree(r); });
    AddCommand("query", [this](DriverRequest& r) { return Query(r); });
    AddCommand("call", [this](DriverRequest& r) { return Call(r); });
    AddCommand("log", [this](DriverRequest& r) { return LogLines(r); });
    AddCommand("events", [this](DriverRequest& r) { return Events(r); });
    AddCommand("quit", [this](DriverRequest& r) { return Quit(r); });
    AddAdCommands(*this);
}

// Runs a number of frames given directly or worked out from seconds. Part of a frame counts as a
// whole one: 0.51 s is 30.6 frames and runs 31, while 0 s rounds up from just below zero to 0 and
// runs none.
DriverReply Driver::Step(DriverRequest& request) {
    const bool hasFrames = request.Has("frames");
    const bool hasSeconds = request.Has("seconds");
    // Equal flags mean both fields or neither, so this one test catches both mistakes and
    // hasFrames then tells which message fits.
    if (hasFrames == hasSeconds) {
        return DriverReply::Fail(hasFrames ? "step takes \"frames\" or \"seconds\", not both"
                                           : "step needs \"frames\" (a whole number) or \"seconds\"");
    }
    int64_t frames = 0;
    if (hasFrames) {
        auto n = request.Int("frames", 0, kMaxStepFrames);
        if (!n) return request.Fail();
        frames = *n;
    } else {
        auto seconds = request.Number("seconds");
        if (!seconds) return request.Fail();
        // The same cap as for "frames", in seconds: 216000 frames of 1/60 s make 3600 s. Checking
        // it before the cast below also keeps the value within what int64_t can hold.
        const double limit = static_cast<double>(kMaxStepFrames) * FixedClock::kFrame;
        if (*seconds < 0 || *seconds > limit) {
            return DriverReply::Fail("\"seconds\" must be from 0 to " + std::to_string(limit) + ", not " +
                                     request.Field("seconds")->dump());
        }
        // Whole frames covering the time; the small slack keeps 0.5 s at 30 frames, not 31.
        frames = static_cast<int64_t>(std::ceil(*seconds / FixedClock::kFrame - 1e-6));
    }
    // The runner may stop this early. The clock is read afterwards, so the reply reports the frame
    // actually reached rather than the one asked for.
    RunFrames(frames);
    const TimeState& t = Runtime::Get().time;
    return DriverReply::Ok(
        {{"frame", t.frameCount}, {"time", t.unscaledTime}, {"timeScale", JsonFloat(t.timeScale)}});
}

DriverReply Driver::State(DriverRequest&) {
    const Scene& scene = Runtime::Get().currentScene();
    nlohmann::json fields = {{"scene", {{"index", scene.buildIndex}, {"name", scene.name}}}};
    // The nulls go in before the contributors run, so a contributed value overwrites its
    // placeholder; in the other order every game field would read null.
    for (const char* name : kGameStateFields) fields[name] = nullptr;
    // Contributors are called afresh for each command, in name order. If one throws, Execute
    // answers with an error and the fields gathered so far are lost.
    for (const auto& [name, contributor] : stateFields_) fields[name] = contributor();
    return DriverReply::Ok(std::move(fields));
}

// With "path" the reply covers that object and its descendants, and a path that finds nothing is
// an error. Without it, each object the runtime hands over is added singly, with no recursion
// here.
DriverReply Driver::Tree(DriverRequest& request) {
    nlohmann::json objects = nlohmann::json::array();
    if (request.Has("path")) {
        GameObject* root = request.Object("path");
        if (!root) return request.Fail();
        AddSubtree(*root, objects);
    } else {
        Runtime::Get().ForEachObject(
            [&](GameObject& o) {
                if (!o.IsDestroyed()) objects.push_back(TreeEntry(o));
            },
            true);
    }
    return DriverReply::Ok({{"objects", std::move(objects)}});
}

// Writes the fields common to every object first, then lets contributors add to the same flat
// reply. They can therefore overwrite a common field such as "tag".
DriverReply Driver::Query(DriverRequest& request) {
    GameObject* object = request.Object("path");
    if (!object) return request.Fail();
    const Transform& t = object->transform();
    nlohmann::json reply = {{"active", object->activeSelf()},
                            {"activeInHierarchy", object->activeInHierarchy()},
                            {"tag", object->tag()},
                            {"position", JsonVec3(t.position())},
                            {"rotation", JsonVec3(t.eulerAngles())},
                            {"scale", JsonVec3(t.lossyScale())}};
    for (const auto& c : object->components()) {
        // All matching contributors run for one component before the next component is looked at.
        // If two write the same key, the later one wins.
        for (const QueryEntry& entry : queryContributors_) {
            // A named entry needs the exact type name, so subclasses do not match. An empty name
            // lets every component through, and the templated overload's dynamic_cast then does
            // the filtering.
            if (entry.componentType.empty() || entry.componentType == c->Type().name)
                entry.contributor(*c, reply);
        }
    }
    return DriverReply::Ok(std::move(reply));
}

// Gathers the target, component, step and arguments without acting on them, then makes the call
// once all are known to be good. Leaving out "args" calls the step with an empty list.
DriverReply Driver::Call(DriverRequest& request) {
    GameObject* object = request.Object("path");
    auto component = request.Text("component");
    auto step = request.Text("step");
    std::vector<Value> args;
    if (request.Has("args")) {
        const nlohmann::json& list = *request.Field("args");
        if (!list.is_array()) {
            request.SetError(std::string("\"args\" must be a list, not ") + JsonKindName(list));
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                Value value;
                std::string error;
                if (!ValueFromJson(list[i], value, error)) {
                    // The index counts from 0, so a bad second argument is reported as args[1].
                    // Conversion ends there, leaving args incomplete, but the failed() check below
                    // keeps it from being used.
                    request.SetError("args[" + std::to_string(i) + "]: " + error);
                    break;
                }
                args.push_back(std::move(value));
            }
        }
    }
    // Must stay ahead of the call: object, component and step are dereferenced from here on, and
    // any of them may be empty after a failed read.
    if (request.failed()) return request.Fail();

    StepResult result = CallStep(*object, *component, *step, args);
    if (!result.ok) {
        return DriverReply::Fail("cannot call " + *component + "." + *step + " on \"" + object->Path() +
                                 "\": " + result.error);
    }
    nlohmann::json fields = nlohmann::json::object();
    // A step that returns nothing leaves "result" out altogether, so the reply is just "ok".
    if (!std::holds_alternative<std::monostate>(result.result))
        fields["result"] = JsonFromValue(result.result);
    return DriverReply::Ok(std::move(fields));
}

DriverReply Driver::LogLines(DriverRequest&) {
    // Starts as an array so that having no lines gives [] rather than null; Events does the same.
    nlohmann::json lines = nlohmann::json::array();
    for (const LogLine& line : Log::Drain()) {
        lines.push_back({{"level", Log::LevelName(line.level)}, {"text", line.text}});
    }
    return DriverReply::Ok({{"lines", std::move(lines)}});
}

DriverReply Driver::Events(DriverRequest&) {
    nlohmann::json events = nlohmann::json::array();
    for (const AnalyticsEvent& event : Platform::Get().analytics().Drain()) events.push_back(event.ToJson());
    return DriverReply::Ok({{"events", std::move(events)}});
}

DriverReply Driver::Quit(DriverRequest&) {
    // Only raises a flag, so the reply to this command can still be sent. The caller has to check
    // isQuitRequested() and end the session; the application's own quit request, which the default
    // frame runner watches, is separate.
    isQuitRequested_ = true;
    return DriverReply::Ok();
}

}  // namespace hs
