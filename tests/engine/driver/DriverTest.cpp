// The driver in process: bad lines change nothing, and each built-in command on a small scene.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Core.hpp"
#include "engine/data/Registry.hpp"
#include "engine/driver/Driver.hpp"
#include "engine/driver/DriverJson.hpp"
#include "engine/platform/Platform.hpp"

namespace hs {
namespace {

using nlohmann::json;

// The target of the call command. Its steps cover integer, float, text and object arguments, and
// most of them raise calls, so a test can tell whether a request reached the component or was
// refused before it.
class Probe : public Component {
  public:
    // Counts the frames that reached this component, which the step test compares with the number
    // of frames it asked for.
    void Update() override { ++updates; }

    int Add(int a, int b) {
        ++calls;
        return a + b;
    }
    float Twice(float x) {
        ++calls;
        return 2 * x;
    }
    void SetLabel(std::string text) {
        ++calls;
        label = std::move(text);
    }
    // Accepts a null target and answers "none", so a JSON null argument can be told apart from an
    // object reference.
    std::string NameOf(GameObject* target) {
        ++calls;
        return target ? target->name : "none";
    }
    // Leaves calls alone, so it must be left out when adding up the expected number of calls.
    GameObject* Self() { return gameObject(); }
    void Poke() { ++calls; }

    int updates = 0;
    int calls = 0;
    std::string label;
};

// A Probe that also shows a text, to check contributors that match subclasses.
class LabelProbe : public Probe {};

// SetUp runs this before the scene is built. LabelProbe registers only Poke, through the base
// class pointer &Probe::Poke, so the other steps are not registered under its name.
void RegisterProbes() {
    Registry::Get()
        .Add<Probe>("Probe")
        .Step("Add", &Probe::Add)
        .Step("Twice", &Probe::Twice)
        .Step("SetLabel", &Probe::SetLabel)
        .Step("NameOf", &Probe::NameOf)
        .Step("Self", &Probe::Self)
        .Step("Poke", &Probe::Poke);
    Registry::Get().Add<LabelProbe>("LabelProbe").Step("Poke", &Probe::Poke);
}

// Persistent: Keep, Keep/Child. Current: Canvas (Probe), Canvas/Play (LabelProbe), Canvas/Hidden (off),
// and a second "Keep" that the persistent one shadows.
class DriverTest : public ::testing::Test {
  protected:
    // The order of creation matters, because the tree test expects siblings in this order. The
    // tests also rely on Canvas holding a plain Probe and Canvas/Play only the subclass.
    void SetUp() override {
        RegisterProbes();
        Runtime& rt = Runtime::Get();
        // Goes into the persistent scene explicitly, while the roots made with Create land in the
        // current scene.
        keep = GameObject::CreateIn("Keep", rt.persistentScene());
        GameObject::Create("Child", &keep->transform());
        canvas = GameObject::Create("Canvas");
        canvas->SetTag("UI");
        canvas->layer = 5;
        probe = canvas->AddComponent<Probe>();
        play = GameObject::Create("Play", &canvas->transform());
        labelProbe = play->AddComponent<LabelProbe>();
        hidden = GameObject::Create("Hidden", &canvas->transform());
        hidden->SetActive(false);
        // Has the same name as the persistent root but no child, so "scene:Keep/Child" must find
        // nothing although "Keep/Child" exists.
        shadowed = GameObject::Create("Keep");
    }

    // Sends one line and parses the reply. A reply spread over several lines would break the
    // line-by-line protocol, so each one is checked here. Tests that care about the exact text or
    // the order of fields call driver.Handle directly.
    json Send(const std::string& line) {
        std::string reply = driver.Handle(line);
        EXPECT_EQ(reply.find('\n'), std::string::npos) << "a reply is one line";
        return json::parse(reply);
    }
    // Keeps the order of the reply, so a comparison checks the listing order as well as the names.
    static std::vector<std::string> Paths(const json& reply) {
        std::vector<std::string> paths;
        for (const json& o : reply["objects"]) paths.push_back(o["path"].get<std::string>());
        return paths;
    }

    Driver driver;
    GameObject* keep = nullptr;
    GameObject* canvas = nullptr;
    GameObject* play = nullptr;
    GameObject* hidden = nullptr;
    GameObject* shadowed = nullptr;
    Probe* probe = nullptr;
    LabelProbe* labelProbe = nullptr;
};

TEST_F(DriverTest, BadLinesAreRefusedWithASentenceAndChangeNothing) {
    // An unfinished JSON object. Each case that uses it appends the remaining fields and the
    // closing brace, so the path and component are valid and only the part under test is wrong.
    const std::string call = R"({"cmd": "call", "path": "Canvas", "component": "Probe", )";
    struct Case {
        std::string line;
        // A fragment that must appear in the error sentence, not the whole sentence.
        std::string errorHas;
    } cases[] = {
        {"not json", "not JSON"},
        {"", "not JSON"},
        {R"({"cmd": "step", "frames": 3)", "not JSON"},
        {"[1, 2]", "must be a JSON object, not a list"},
        {R"("step")", "must be a JSON object, not a text"},
        {R"({"frames": 3})", "no \"cmd\" field"},
        {R"({"cmd": 5})", "\"cmd\" must be a text"},
        {R"({"cmd": "dance"})", "unknown command \"dance\""},
        {R"({"cmd": "step"})", "\"frames\""},
        {R"({"cmd": "step", "frames": -1})", "\"frames\" must be from 0"},
        {R"({"cmd": "step", "frames": "3"})", "\"frames\" must be a whole number, not a text"},
        {R"({"cmd": "step", "frames": 2.5})", "\"frames\" must be a whole number"},
        {R"({"cmd": "step", "frames": 99999999999})", "\"frames\" must be from 0"},
        {R"({"cmd": "step", "frames": 1, "seconds": 1})", "not both"},
        {R"({"cmd": "step", "seconds": -0.5})", "\"seconds\" must be from 0"},
        {R"({"cmd": "step", "seconds": true})", "\"seconds\" must be a number"},
        {R"({"cmd": "query"})", "needs a \"path\""},
        {R"({"cmd": "query", "path": 7})", "\"path\" must be a text"},
        {R"({"cmd": "query", "path": "Canvas/Nope"})", "no object has the path \"Canvas/Nope\""},
        {R"({"cmd": "query", "path": "scene:Keep/Child"})", "no object has the path"},
        {R"({"cmd": "tree", "path": "Nope"})", "no object has the path \"Nope\""},
        {R"({"cmd": "call", "path": "Nope", "component": "Probe", "step": "Poke"})", "no object"},
        {R"({"cmd": "call", "path": "Canvas", "component": "Nope", "step": "Poke"})", "no component Nope"},
        {call + R"("step": "Nope"})", "has no step Nope"},
        {call + R"("args": []})", "needs a \"step\""},
        {call + R"("step": "Add", "args": [1]})", "takes 2 argument"},
        {call + R"("step": "Add", "args": [1, "x"]})", "expected an integer"},
        {call + R"("step": "Add", "args": [1, 2.5]})", "expected an integer"},
        {call + R"("step": "Add", "args": "1, 2"})", "\"args\" must be a list"},
        {call + R"("step": "SetLabel", "args": [["x"]]})", "args[0]"},
        {call + R"("step": "Add", "args": [1, 3000000000]})", "args[1]: the whole number 3000000000"},
        {call + R"("step": "NameOf", "args": [{"path": "Nope"}]})", "\"Nope\" names no object"},
        {call + R"("step": "NameOf", "args": [{"path": 1}]})", "must be a text"},
        // Each of these ended the whole driver run: a number beyond double range, nesting deep enough to
        // overflow the stack, a float beyond float range and a float an integer cannot hold.
        {R"({"cmd": "step", "frames": 1e400})", "column 27: number overflow parsing '1e400'"},
        {R"({"cmd": "step", "seconds": -1e400})", "number overflow"},
        {R"({"cmd": "step", "x": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nest deeper than 256 levels"},
        {call + R"("step": "SetLabel", "args": [1e300]})", "beyond the range of a float"},
        {call + R"("step": "Add", "args": [1, 1e30]})", "expected an integer"},
        {std::string("{\"cmd\": \"dance\xff\"}"), "not JSON"},
    };
    // Empties the log first, so that the check after the loop sees only lines caused by the
    // refusals.
    Log::Drain();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        json reply = Send(c.line);
        EXPECT_EQ(reply["ok"], false);
        // Reading the error as a string throws if it is missing or of another type, so this has to
        // stop the test first.
        ASSERT_TRUE(reply.contains("error") && reply["error"].is_string());
        EXPECT_NE(reply["error"].get<std::string>().find(c.errorHas), std::string::npos) << reply["error"];
        EXPECT_EQ(reply.size(), 2u) << "a refusal carries only ok and error";
        // Checked inside the loop, so that the trace names the very case that ran a frame or
        // reached a step.
        EXPECT_EQ(Runtime::Get().time.frameCount, 0);
        EXPECT_EQ(probe->calls + labelProbe->calls, 0);
    }
    EXPECT_TRUE(Log::Drain().empty()) << "refusals are replies, not log lines";
}

TEST_F(DriverTest, StepRunsFramesOnTheFixedClockAndReportsTime) {
    json reply = Send(R"({"cmd": "step", "frames": 3})");
    // Three frames of 1/60 s give 3 / 60 = 0.05.
    EXPECT_EQ(reply, json::parse(R"({"ok": true, "frame": 3, "time": 0.05, "timeScale": 1.0})"));
    EXPECT_EQ(probe->updates, 3);

    reply = Send(R"({"cmd": "step", "seconds": 0.5})");
    // 0.5 s times 60 is 30 frames, added to the 3 already run. Rounding up a product slightly
    // above 30 would give one frame too many.
    EXPECT_EQ(reply["frame"], 33) << "0.5 s is 30 frames, not 31";
    EXPECT_NEAR(reply["time"].get<double>(), 33.0 / 60, 1e-9);

    // Zero is the lowest value allowed. It succeeds, runs nothing and still reports the current
    // time.
    reply = Send(R"({"cmd": "step", "frames": 0})");
    EXPECT_EQ(reply["frame"], 33);

    // At half speed a request for 1 s still means 60 frames, so 33 becomes 93 and the time is 93 /
    // 60 = 1.55. The seconds are those of the unscaled clock.
    Time::SetTimeScale(0.5f);
    reply = Send(R"({"cmd": "step", "seconds": 1})");
    EXPECT_EQ(reply["frame"], 93);
    EXPECT_EQ(reply["timeScale"], 0.5);
    EXPECT_NEAR(reply["time"].get<double>(), 93.0 / 60, 1e-9) << "time is unscaled";

    // 0.1 s is 6 frames, taking 93 to 99. If the seconds were counted in scaled time, a step at
    // scale 0 could never finish.
    Time::SetTimeScale(0.0f);
    reply = Send(R"({"cmd": "step", "seconds": 0.1})");
    EXPECT_EQ(reply["frame"], 99) << "frames run at time scale 0";
}

TEST_F(DriverTest, AFrameRunnerThatAsksToStopEndsTheStepEarly) {
    int frames = 0;
    // The runner replaces the way step runs a frame, so it has to call RunFrame itself. It returns
    // true to go on: after the first frame 1 < 2 holds, after the second 2 < 2 does not, and the
    // step ends at 2 of the 10 frames.
    driver.SetFrameRunner([&] {
        Runtime::Get().RunFrame();
        return ++frames < 2;
    });
    json reply = Send(R"({"cmd": "step", "frames": 10})");
    // Stopping early is still a success. The caller learns how far it got from the frame number.
    EXPECT_EQ(reply["ok"], true);
    EXPECT_EQ(reply["frame"], 2);
}

TEST_F(DriverTest, TreeListsEveryObjectPersistentFirstAndEachPathFindsItsObject) {
    json reply = Send(R"({"cmd": "tree"})");
    ASSERT_EQ(reply["ok"], true);
    // Persistent objects come first, then the current scene, with a parent ahead of its children.
    EXPECT_EQ(Paths(reply), (std::vector<std::string>{"Keep", "Keep/Child", "Canvas", "Canvas/Play",
                                                      "Canvas/Hidden", "scene:Keep"}))
        << "the current scene's Keep is shadowed by the persistent one, so its path names its scene";
    // Index 2 is Canvas, after the two persistent objects. Comparing the whole object also fails
    // if a field is added or missing.
    const json& c = reply["objects"][2];
    EXPECT_EQ(c, json::parse(R"({"path": "Canvas", "active": true, "activeInHierarchy": true, "tag": "UI",
                                 "layer": 5, "components": ["Probe"]})"));
    EXPECT_EQ(reply["objects"][3]["components"], json::array({"LabelProbe"}));
    EXPECT_EQ(reply["objects"][4]["active"], false);

    // The listed paths must be usable as they stand: each one is sent back through query,
    // including the prefixed one for the shadowed object.
    for (const std::string& path : Paths(reply)) {
        json q = Send(json{{"cmd", "query"}, {"path", path}}.dump());
        EXPECT_EQ(q["ok"], true) << path;
    }
    // The plain name would reach the persistent Keep. The prefix limits the lookup to the current
    // scene.
    EXPECT_EQ(Runtime::Get().FindByPath("scene:Keep"), shadowed);

    // Makes Hidden active and switches off Canvas at the top instead. Deep then has its own flag
    // on but an inactive ancestor, which separates active from activeInHierarchy.
    hidden->SetActive(true);
    GameObject::Create("Deep", &hidden->transform());
    canvas->SetActive(false);
    // With a path the listing starts at that object and covers its whole subtree, inactive objects
    // included.
    reply = Send(R"({"cmd": "tree", "path": "Canvas"})");
    EXPECT_EQ(Paths(reply),
              (std::vector<std::string>{"Canvas", "Canvas/Play", "Canvas/Hidden", "Canvas/Hidden/Deep"}));
    EXPECT_EQ(reply["objects"][3]["active"], true);
    EXPECT_EQ(reply["objects"][3]["activeInHierarchy"], false);
}

TEST_F(DriverTest, QueryReportsWorldPlacementAndWhatContributorsAdd) {
    // The parent's offset and scale make world values differ from local ones: x is 10 + 2 * 1 =
    // 12, y is 0 + 2 * 0.1 = 0.2, and the child's scale of 1 becomes 2.
    canvas->transform().SetLocalPosition({10, 0, 0});
    canvas->transform().SetLocalScale({2, 2, 2});
    play->transform().SetLocalPosition({1, 0.1f, 0});
    play->transform().SetLocalEulerAngles({0, 90, 0});
    play->SetTag("Button");

    int otherCalls = 0;
    // Registered by name, so it matches the exact type only. Play carries a LabelProbe and
    // therefore gets no text field.
    driver.AddQueryContributor(
        "Probe", [](Component& c, json& reply) { reply["text"] = static_cast<Probe&>(c).label; });
    // Registered by C++ type, so it also runs for the LabelProbe on Play.
    driver.AddQueryContributor<Probe>([](Probe&, json& reply) { reply["interactable"] = true; });
    // Guards against a contributor running for Transform. The count must still be 0 after both
    // queries.
    driver.AddQueryContributor("Transform", [&](Component&, json&) { ++otherCalls; });
    probe->label = "hello";

    json reply = Send(R"({"cmd": "query", "path": "Canvas/Play"})");
    // The angles come with rounding error, so they are compared with a tolerance and then removed.
    // The rest of the reply can then be compared exactly.
    ASSERT_EQ(reply["rotation"].size(), 3u);
    EXPECT_NEAR(reply["rotation"][0].get<double>(), 0, 1e-3);
    EXPECT_NEAR(reply["rotation"][1].get<double>(), 90, 1e-3);
    EXPECT_NEAR(reply["rotation"][2].get<double>(), 0, 1e-3);
    reply.erase("rotation");
    EXPECT_EQ(reply, json::parse(R"({"ok": true, "active": true, "activeInHierarchy": true, "tag": "Button",
                                     "position": [12.0, 0.2, 0.0], "scale": [2.0, 2.0, 2.0],
                                     "interactable": true})"))
        << "a contributor by type name sees that type only; a typed one sees subclasses too";

    // The scene prefix also works on a path that nothing shadows. Canvas has a plain Probe, so
    // both contributors add their field here.
    reply = Send(R"({"cmd": "query", "path": "scene:Canvas"})");
    EXPECT_EQ(reply["text"], "hello");
    EXPECT_EQ(reply["interactable"], true);
    EXPECT_EQ(otherCalls, 0);
}

TEST_F(DriverTest, CallConvertsArgumentsAndRepliesWithTheStepsResult) {
    const std::string call = R"({"cmd": "call", "path": "Canvas", "component": "Probe", )";
    EXPECT_EQ(Send(call + R"("step": "Add", "args": [2, 3]})"), json::parse(R"({"ok": true, "result": 5})"));
    EXPECT_EQ(Send(call + R"("step": "Twice", "args": [1.25]})")["result"], 2.5);
    // The JSON integer 2 is accepted for a float parameter. The reverse is refused: 2.5 for an int
    // is among the bad lines above.
    EXPECT_EQ(Send(call + R"("step": "Twice", "args": [2]})")["result"], 4.0) << "a whole number to a float";
    EXPECT_EQ(Send(call + R"("step": "SetLabel", "args": ["hi"]})"), json::parse(R"({"ok": true})"))
        << "no result for a step that returns nothing";
    EXPECT_EQ(probe->label, "hi");
    EXPECT_EQ(Send(call + R"("step": "NameOf", "args": [{"path": "Canvas/Play"}]})")["result"], "Play");
    // A JSON null arrives as a null object pointer, for which NameOf answers "none".
    EXPECT_EQ(Send(call + R"("step": "NameOf", "args": [null]})")["result"], "none");
    // An object returned by a step is written in the same {"path": ...} form that is accepted as
    // an argument, so a result can be passed to a later call.
    EXPECT_EQ(Send(call + R"("step": "Self"})")["result"], json::parse(R"({"path": "Canvas"})"));
    EXPECT_EQ(Send(call + R"("step": "Poke"})")["ok"], true) << "args may be left out";
    // One Add, two Twice, one SetLabel, two NameOf and one Poke make 7. Self does not count
    // itself.
    EXPECT_EQ(probe->calls, 7);

    // Poke is declared in Probe but registered for LabelProbe too, so it is found under the
    // subclass name and counts on that component alone.
    json reply = Send(R"({"cmd": "call", "path": "Canvas/Play", "component": "LabelProbe", "step": "Poke"})");
    EXPECT_EQ(reply["ok"], true);
    EXPECT_EQ(labelProbe->calls, 1);
}

TEST_F(DriverTest, LogAndEventsReplyWithWhatCameSinceTheLastCall) {
    // Clears what was logged before, since the reply below is compared line for line.
    Log::Drain();
    Log::Info("opened");
    Log::Warning("odd");
    Log::Error("broken");
    EXPECT_EQ(Send(R"({"cmd": "log"})"), json::parse(R"({"ok": true, "lines": [
        {"level": "info", "text": "opened"}, {"level": "warning", "text": "odd"},
        {"level": "error", "text": "broken"}]})"));
    // Reading the log consumes it, so a second call right away gets an empty list and not a null.
    EXPECT_EQ(Send(R"({"cmd": "log"})")["lines"], json::array());

    Analytics& analytics = Platform::Get().analytics();
    analytics.Initialize();
    analytics.DesignEvent("Shop:Open", 2);
    analytics.ProgressionEvent(ProgressionStatus::Start, "Episode 1", "Level 3");
    json reply = Send(R"({"cmd": "events"})");
    ASSERT_EQ(reply["events"].size(), 2u);
    EXPECT_EQ(reply["events"][0], json::parse(R"({"category": "design", "id": "Shop:Open", "amount": 2.0})"));
    EXPECT_EQ(reply["events"][1]["category"], "progression");
    // The parts of a progression event are joined with a colon into one id.
    EXPECT_EQ(reply["events"][1]["id"], "Episode 1:Level 3");
    // Events are consumed by reading as well, separately from the log.
    EXPECT_EQ(Send(R"({"cmd": "events"})")["events"], json::array());
}

TEST_F(DriverTest, StateHasTheSceneAndNullGameFieldsUntilContributed) {
    json reply = Send(R"({"cmd": "state"})");
    // The game's fields are present as null before anything provides them, so a client can read
    // the same keys either way. An index of -1 goes with the untitled scene used here.
    EXPECT_EQ(reply, json::parse(R"({"ok": true, "scene": {"index": -1, "name": "Untitled"},
        "menus": null, "variables": null, "userPrefs": null, "gameManager": null, "level": null,
        "knife": null})"));

    int taskIndex = 4;
    // "level" fills one of the fields that were null, while "coins" is a new name and simply adds
    // a field. The lambda captures taskIndex by reference, so the later change to 5 must show up
    // in the next reply.
    driver.AddStateField("level", [&] { return json{{"taskIndex", taskIndex}}; });
    driver.AddStateField("coins", [] { return 12; });
    reply = Send(R"({"cmd": "state"})");
    EXPECT_EQ(reply["level"], json::parse(R"({"taskIndex": 4})"));
    EXPECT_EQ(reply["coins"], 12);
    EXPECT_TRUE(reply["knife"].is_null());
    taskIndex = 5;
    EXPECT_EQ(Send(R"({"cmd": "state"})")["level"]["taskIndex"], 5) << "contributors are asked each time";
}

TEST_F(DriverTest, AddedCommandsReadTheirFieldsAndReplyOkFirst) {
    driver.AddCommand("echo", [](DriverRequest& request) {
        auto text = request.Text("text");
        auto times = request.Int("times", 1, 3);
        // Both fields are read first and checked once here. The values may be dereferenced only
        // after this line, since a missing or out-of-range field leaves nothing usable behind.
        if (request.failed()) return request.Fail();
        std::string out;
        for (int64_t i = 0; i < *times; ++i) out += *text;
        return DriverReply::Ok({{"text", out}});
    });
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // returning void.
    driver.AddCommand("broken", [](DriverRequest&) -> DriverReply { throw std::runtime_error("oops"); });
    EXPECT_TRUE(driver.HasCommand("echo"));

    // Compares the raw text, since parsed JSON objects are equal whatever the order of their
    // fields. Only the text shows that ok comes first.
    EXPECT_EQ(driver.Handle(R"({"cmd": "echo", "text": "ab", "times": 2})"), R"({"ok":true,"text":"abab"})");
    EXPECT_EQ(driver.Handle(R"({"cmd": "echo", "text": "ab", "times": 4})"),
              R"({"ok":false,"error":"\"times\" must be from 1 to 3, not 4"})");
    EXPECT_EQ(Send(R"({"cmd": "echo", "times": 1})")["error"], "the command needs a \"text\" field");
    // An exception from a handler becomes an ordinary error reply that names the command, so one
    // broken command does not end the session.
    EXPECT_EQ(Send(R"({"cmd": "broken"})")["error"], "command \"broken\" failed: oops");

    // Adding a command under an existing name replaces it. The frame count of 0 below proves that
    // the built-in step did not run as well.
    driver.AddCommand("step", [](DriverRequest&) { return DriverReply::Ok({{"replaced", true}}); });
    EXPECT_EQ(Send(R"({"cmd": "step", "frames": 1})")["replaced"], true);
    EXPECT_EQ(Runtime::Get().time.frameCount, 0);
}

TEST_F(DriverTest, QuitRepliesAndRaisesTheFlag) {
    EXPECT_FALSE(driver.isQuitRequested());
    // The command still gets its reply and Handle returns normally. Quitting only raises a flag,
    // which the code that feeds lines has to check.
    EXPECT_EQ(driver.Handle(R"({"cmd": "quit"})"), R"({"ok":true})");
    EXPECT_TRUE(driver.isQuitRequested());
}

TEST(DriverJson, FloatsReadAsTypedAndValuesRoundTrip) {
    // Widening 0.1f to a double directly would print digits such as 0.10000000149, so the shortest
    // text that gives the same float is wanted here.
    EXPECT_EQ(JsonFloat(0.1f).dump(), "0.1");
    // Negative zero loses its sign, so values that are equal also read the same.
    EXPECT_EQ(JsonFloat(-0.0f).dump(), "0.0");
    // JSON has no way to write infinity, so it becomes null.
    EXPECT_TRUE(JsonFloat(1.0f / 0.0f).is_null());
    EXPECT_EQ(JsonColor({1, 0.5f, 0, 1}).dump(), "[1.0,0.5,0.0,1.0]");

    Value v;
    std::string error;
    // The kind of JSON number decides the type held in the Value: 3 gives an int and 3.0 a float,
    // even though the amounts are equal.
    ASSERT_TRUE(ValueFromJson(json(3), v, error));
    EXPECT_EQ(std::get<int>(v), 3);
    ASSERT_TRUE(ValueFromJson(json(3.0), v, error));
    EXPECT_EQ(std::get<float>(v), 3.0f) << "a number written with a fraction stays a float";
    // The lowest 32-bit int is accepted, while 2147483648 on the next line is one above the
    // highest and is refused, not wrapped.
    ASSERT_TRUE(ValueFromJson(json(-2147483648LL), v, error));
    EXPECT_FALSE(ValueFromJson(json(2147483648LL), v, error));
    // An object counts as a reference only when path is its sole field.
    EXPECT_FALSE(ValueFromJson(json::parse(R"({"path": "x", "extra": 1})"), v, error));
}

}  // namespace
}  // namespace hs
