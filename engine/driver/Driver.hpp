#pragma once
// The automation interface: one JSON command line in, one JSON reply line out. The command-line driver
// (hearthside --driver) feeds it standard input; tests call Handle or Execute directly.
//
// A command is a JSON object naming its command in "cmd", with the command's own fields beside it:
//   {"cmd": "step", "frames": 3}
//   {"cmd": "call", "path": "Canvas", "component": "UIManager", "step": "SwitchMenu", "args": ["MainMenu"]}
// Every reply is one object with "ok": true and the command's reply fields, or "ok": false and "error",
// a sentence naming what was wrong. A line that is not JSON, not an object, lacks "cmd", names an unknown
// command or has a missing or wrong-typed field is answered with an error and changes nothing; a handler
// checks everything before it acts.
//
// Built in: step, state, tree, query, call, log, events, quit, and the simulated ad services' ads and ad
// (AdCommands.hpp). The layers above add their own:
//   - commands (buttons, tap, input, screenshot, autoplay) through AddCommand;
//   - fields of `state` (menus, variables, userPrefs, gameManager, level, knife) through AddStateField; the
//     fields in kGameStateFields read null until contributed;
//   - what `query` reports of a component (text, fillAmount, color, sprite, interactable, isOn) through
//     AddQueryContributor, called for each component of the queried object.
// `step` takes "frames" (0 to kMaxStepFrames) or "seconds", counted in frames of the fixed clock (1/60 s,
// rounded up to whole frames); its "time" is unscaled seconds since start.
// Paths name objects as Runtime::FindByPath does: persistent scene first, "scene:" for the current only;
// `tree` lists a current-scene object that a persistent one shadows with the "scene:" prefix, so every
// listed path finds its object.
// `query` reports world position, world rotation (Euler degrees) and world (lossy) scale.
//
// The driver writes nothing itself: the caller sends the reply line wherever replies go.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.hpp"
#include "engine/driver/DriverRequest.hpp"

namespace hs {

struct DriverReply {
    bool ok = true;
    nlohmann::json fields = nlohmann::json::object();  // reply fields besides "ok"
    std::string error;                                 // a sentence when !ok

    static DriverReply Ok(nlohmann::json fields = nlohmann::json::object());
    static DriverReply Fail(std::string error);
};

using DriverCommand = std::function<DriverReply(DriverRequest& request)>;
// Returns the field's value now (null when it does not apply, e.g. `level` outside a level).
using StateContributor = std::function<nlohmann::json()>;
// Adds the fields a component shows a player to a `query` reply.
using QueryContributor = std::function<void(Component& component, nlohmann::json& reply)>;
// Runs one frame of the loop; false when the process should stop (it was asked to quit).
using FrameRunner = std::function<bool()>;

class Driver {
  public:
    static constexpr const char* kCommandField = "cmd";
    // At most this many frames per `step` (an hour of game time at 60 frames a second).
    static constexpr int64_t kMaxStepFrames = 216000;
    static constexpr const char* kGameStateFields[] = {"menus",       "variables", "userPrefs",
                                                       "gameManager", "level",     "knife"};

    Driver();

    // One line in, one reply line out (no newline).
    std::string Handle(std::string_view line);
    // The same for a parsed command.
    DriverReply Execute(const nlohmann::json& command);
    static std::string FormatReply(const DriverReply& reply);

    // Adds a command, replacing a command of the same name (a built-in one too).
    void AddCommand(std::string name, DriverCommand handler);
    bool HasCommand(std::string_view name) const;
    std::vector<std::string> CommandNames() const;

    // Adds or replaces a field of the `state` reply.
    void AddStateField(std::string name, StateContributor contributor);
    // Called for each component of a queried object whose type name is `componentType`.
    void AddQueryContributor(std::string componentType, QueryContributor contributor);
    // Called for each component of a queried object that is a T (subclasses too).
    template <class T, class Fn>
    void AddQueryContributor(Fn contributor);

    // By default a frame is Runtime::Get().RunFrame(); the app adds its own per-frame work.
    void SetFrameRunner(FrameRunner runner) { runFrame_ = std::move(runner); }
    // Runs up to `count` frames; false when the frame runner asked to stop.
    bool RunFrames(int64_t count);

    bool isQuitRequested() const { return isQuitRequested_; }

  private:
    struct QueryEntry {
        std::string componentType;  // empty: the contributor checks the type itself
        QueryContributor contributor;
    };

    void AddBuiltins();
    DriverReply Step(DriverRequest& request);
    DriverReply State(DriverRequest& request);
    DriverReply Tree(DriverRequest& request);
    DriverReply Query(DriverRequest& request);
    DriverReply Call(DriverRequest& request);
    DriverReply LogLines(DriverRequest& request);
    DriverReply Events(DriverRequest& request);
    DriverReply Quit(DriverRequest& request);

    std::map<std::string, DriverCommand, std::less<>> commands_;
    std::map<std::string, StateContributor, std::less<>> stateFields_;
    std::vector<QueryEntry> queryContributors_;
    FrameRunner runFrame_;
    bool isQuitRequested_ = false;
};

template <class T, class Fn>
void Driver::AddQueryContributor(Fn contributor) {
    queryContributors_.push_back({{}, [fn = std::move(contributor)](Component& c, nlohmann::json& reply) {
                                      if (auto* t = dynamic_cast<T*>(&c)) fn(*t, reply);
                                  }});
}

}  // namespace hs
