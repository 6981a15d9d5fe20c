/*
 * Checks how scene and template files become live objects, and which faults bad files produce.
 * RegisterTypes gives the test components the names that the JSON uses; the fixture then writes
 * files into a content folder, loads them as the scene Main and compares the objects found by
 * path, or the fault texts, with what was written. The ContentCheck tests run the checker on a
 * whole folder instead and look at its exit code and output. A bad value is expected to be
 * reported with its place and to leave the field's default, while the rest still loads.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Core.hpp"
#include "engine/data/Data.hpp"
#include "tests/support/ContentFolder.hpp"
#include "tests/support/ContentCheckRun.hpp"
#include "tests/support/TestResets.hpp"

namespace hs::testing {
namespace {

enum class Mood : int32_t { NONE = 0, HAPPY = 1, SAD = 2 };

struct Entry {
    std::string name;
    Ref<GameObject> menu;
};

// Receives the event steps and named calls of the tests. The step methods differ in what they
// take, which is nothing, a text, an integer, an enumeration or a byte, so that argument
// conversion can be checked for each kind.
class Sink : public Component {
  public:
    int hits = 0;
    std::string last;
    void Hit() { ++hits; }
    void Say(std::string s) { last = std::move(s); }
    int Twice(int v) { return v * 2; }
    Mood felt = Mood::NONE;
    void Feel(Mood m) { felt = m; }
    uint8_t small = 0;
    void Small(uint8_t v) { small = v; }
};

// Gathers the kinds of field that the tests read from JSON. The starting values matter as well: a
// field with a faulty value must keep them, and the tests compare count and speed with 0.
class Kitchen : public Component {
  public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Mood mood = Mood::NONE;
    glm::vec3 offset{0};
    Color tint;
    Ref<GameObject> target;
    Ref<Sink> sink;
    std::vector<Entry> entries;
    std::vector<int> numbers;
    EventList onFire;
};

class EventSource : public Component {
  public:
    EventList onFire;
};

void RegisterTypes() {
    Registry& r = Registry::Get();
    // Names match values by position, so SAD, the third, reads as 2. A new enumerator needs its
    // name added here in the same place, and it moves the first number that the Feel cases must
    // see refused from 3 to 4.
    r.AddEnum<Mood>({"NONE", "HAPPY", "SAD"});
    r.AddRecord<Entry>("Entry").Field("name", &Entry::name).Field("menu", &Entry::menu);
    r.Add<Sink>("Sink")
        .Step("Hit", &Sink::Hit)
        .Step("Say", &Sink::Say)
        .Step("Twice", &Sink::Twice)
        .Step("Feel", &Sink::Feel)
        .Step("Small", &Sink::Small);
    r.Add<Kitchen>("Kitchen")
        .Field("flag", &Kitchen::flag)
        .Field("count", &Kitchen::count)
        .Field("speed", &Kitchen::speed)
        .Field("label", &Kitchen::label)
        .Field("mood", &Kitchen::mood)
        .Field("offset", &Kitchen::offset)
        .Field("tint", &Kitchen::tint)
        .Field("target", &Kitchen::target)
        .Field("sink", &Kitchen::sink)
        .Field("entries", &Kitchen::entries)
        .Field("numbers", &Kitchen::numbers)
        .Field("onFire", &Kitchen::onFire);
    r.Add<EventSource>("EventSource").Field("onFire", &EventSource::onFire);
}

static ResetRegistration registerTypes{RegisterTypes};

class SceneRead : public ::testing::Test {
  protected:
    void SetUp() override {
        // The text is a run of JSON members without outer braces. A layer's number is its position
        // in the list, so the blank names must stay: UI is sixth and gets 5. A tag not listed here
        // is a fault, which the Enemy case relies on.
        ASSERT_TRUE(content.Open(
            "content",
            R"("layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Player"],
                                            "tags": ["Player", "props"])"));
    }
    void Write(const std::string& path, const std::string& text) { content.Write(path, text); }
    // Builds `objects` as the scene Main and returns the faults it produced.
    std::vector<DataFault> Load(const std::string& objects) { return content.LoadScene(objects); }
    ContentFolder content;
};

TEST_F(SceneRead, EveryKindOfFieldIsReadFromTheSceneFile) {
    auto faults = Load(R"([
      { "name": "Canvas", "layer": "UI", "children": [ { "name": "Menu", "active": false } ] },
      { "name": "Sink", "tag": "props", "components": [ { "type": "Sink" } ] },
      { "name": "K", "position": [1, 2, 3], "rotation": [0, 90, 0], "components": [ {
          "type": "Kitchen", "flag": true, "count": 7, "speed": 2.5, "label": "hi", "mood": "SAD",
          "offset": [1, 2, 3], "tint": "#ff000080", "target": { "ref": "Canvas/Menu" }, "sink": { "ref": "Sink" },
          "entries": [ { "name": "MainMenu", "menu": { "ref": "Canvas/Menu" } } ], "numbers": [1, 2, 3],
          "onFire": [ { "target": { "ref": "Sink" }, "component": "Sink", "step": "Say", "arg": "hello" } ] } ] }
    ])");
    // gtest evaluates the streamed message only when the assertion fails, so faults[0] is not
    // touched while the list is empty.
    ASSERT_TRUE(faults.empty()) << faults[0].Text();
    auto* k = Runtime::Get().FindByPath("K")->GetComponent<Kitchen>();
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, 7);
    EXPECT_FLOAT_EQ(k->speed, 2.5f);
    EXPECT_EQ(k->label, "hi");
    EXPECT_EQ(k->mood, Mood::SAD);
    EXPECT_EQ(k->offset, glm::vec3(1, 2, 3));
    // The colour text holds two hex digits each for red, green, blue and alpha; the last pair, 80,
    // is 128 of 255.
    EXPECT_FLOAT_EQ(k->tint.a, 128 / 255.0f);
    GameObject* menu = Runtime::Get().FindByPath("Canvas/Menu");
    EXPECT_EQ(k->target.Get(), menu);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(Runtime::Get().FindByPath("Canvas")->layer, 5);
    EXPECT_EQ(k->sink.Get(), Runtime::Get().FindByPath("Sink")->GetComponent<Sink>());
    ASSERT_EQ(k->entries.size(), 1u);
    EXPECT_EQ(k->entries[0].menu.Get(), menu);
    EXPECT_EQ(k->numbers, (std::vector<int>{1, 2, 3}));
    k->onFire.Invoke();
    EXPECT_EQ(k->sink->last, "hello");
    EXPECT_NEAR(k->transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(SceneRead, FaultsNameTheFileTheObjectAndWhatWasWrong) {
    struct Case {
        const char* objects;
        const char* expected;
    } cases[] = {
        {R"([{"name": "A", "components": [{"type": "Nope"}]}])",
         "scenes/Main.json: A: unknown component type 'Nope'"},
        {R"([{"name": "A", "components": [{"type": "Kitchen", "colour": 1}]}])",
         "scenes/Main.json: A: component Kitchen has no field 'colour'"},
        {R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Kitchen", "target": {"ref": "A/C"}}]}]}])",
         "scenes/Main.json: A/B: component Kitchen, field target: reference to 'A/C' names no object in this "
         "file"},
        {R"([{"name": "A", "components": [{"type": "Kitchen", "count": "seven"}]}])",
         "scenes/Main.json: A: component Kitchen, field count: expected an integer, found a text"},
        {R"([{"name": "A", "components": [{"type": "Kitchen", "mood": "GLAD"}]}])",
         "scenes/Main.json: A: component Kitchen, field mood: unknown enumeration name \"GLAD\""},
        {R"([{"name": "A", "components": [{"type": "Kitchen", "onFire": [{"target": {"ref": "A"}, "component": "Sink", "step": "Jump"}]}]}])",
         "scenes/Main.json: A: component Kitchen, field onFire[0]: component Sink has no step Jump taking no "
         "argument"},
        {R"([{"name": "A", "tag": "Enemy"}])",
         "scenes/Main.json: A: tag 'Enemy' is not in the build table's tags"},
        {R"([{"name": "A", "components": [{"type": "Kitchen", "entries": [{"name": "x", "menus": 1}]}]}])",
         "scenes/Main.json: A: component Kitchen, field entries[0]: unknown field 'menus' of record Entry"},
        {R"([{"name": "A", "components": [{"type": "Kitchen", "count": 1 ]}])",
         "scenes/Main.json: malformed JSON at line 1"},
    };
    for (const Case& c : cases) {
        auto faults = Load(c.objects);
        ASSERT_FALSE(faults.empty()) << c.objects;
        // Only the first fault is compared, and only as far as the expected text goes, because the
        // malformed JSON message carries on after the line number with a column and a reason.
        EXPECT_EQ(faults[0].Text().substr(0, std::string(c.expected).size()), c.expected) << faults[0].Text();
    }
}

TEST_F(SceneRead, AFaultyFieldLeavesItsDefaultAndTheRestLoads) {
    // The faulty items stand before good ones in the file: a bad count before the label, an
    // unknown type before Sink. That order shows that the reader steps over a fault instead of
    // stopping at it.
    Load(
        R"([{"name": "A", "components": [{"type": "Kitchen", "count": "x", "label": "kept"}, {"type": "Nope"}, {"type": "Sink"}]}])");
    GameObject* a = Runtime::Get().FindByPath("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetComponent<Kitchen>()->count, 0);
    EXPECT_EQ(a->GetComponent<Kitchen>()->label, "kept");
    EXPECT_NE(a->GetComponent<Sink>(), nullptr);
    bool logged = false;
    for (auto& l : Log::Captured())
        logged |= l.level == LogLevel::Error && l.text.find("'Nope'") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(SceneRead, TemplateCopiesAreWiredInsideThemselves) {
    // The template's references start with its own root name, Button. In a copy the root is
    // renamed, so Button/Label must lead to One/Label in one copy and to Two/Label in the other.
    Write("templates/Button.json", R"({"objects": [{"name": "Button", "components": [
        {"type": "Kitchen", "target": {"ref": "Button/Label"}, "onFire": [{"target": {"ref": "Button/Label"}, "component": "Sink", "step": "Hit"}]}],
        "children": [{"name": "Label", "components": [{"type": "Sink"}]}]}]})");
    auto faults = Load(R"([{"name": "One", "template": "templates/Button.json", "position": [5, 0, 0]},
                          {"name": "Two", "template": "templates/Button.json"}])");
    ASSERT_TRUE(faults.empty()) << faults[0].Text();
    GameObject* one = Runtime::Get().FindByPath("One");
    GameObject* two = Runtime::Get().FindByPath("Two");
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->transform().position().x, 5);
    EXPECT_EQ(one->GetComponent<Kitchen>()->target.Get(), Runtime::Get().FindByPath("One/Label"));
    two->GetComponent<Kitchen>()->onFire.Invoke();
    EXPECT_EQ(Runtime::Get().FindByPath("Two/Label")->GetComponent<Sink>()->hits, 1);
    EXPECT_EQ(Runtime::Get().FindByPath("One/Label")->GetComponent<Sink>()->hits, 0);
}

// Ahead of an asynchronous build the library makes the scene's templates one a call, each once, and says
// how much is done; the build then copies what was made.
TEST_F(SceneRead, PreparingASceneMakesItsTemplatesOneAtATime) {
    Write("templates/Button.json", R"({"objects": [{"name": "Button", "components": [{"type": "Sink"}]}]})");
    Write("templates/Card.json", R"({"objects": [{"name": "Card", "components": [{"type": "Kitchen"}]}]})");
    Write("scenes/Main.json", R"({"objects": [{"name": "One", "template": "templates/Button.json"},
        {"name": "Two", "template": "templates/Button.json"},
        {"name": "Box", "children": [{"name": "Three", "template": "templates/Card.json"}]}]})");
    const BuildEntry entry = *Runtime::Get().sceneManager.Find(0);
    std::vector<float> shares;
    // The total is 3: one call to list the templates and one for each of the two different files,
    // though Button is used twice. The calls give 1/3, 2/3 and 1, and the two extra calls must
    // stay at 1.
    for (int call = 0; call < 5; ++call) shares.push_back(content.library.Prepare(entry));
    EXPECT_EQ(shares, (std::vector<float>{1.0f / 3, 2.0f / 3, 1.0f, 1.0f, 1.0f}))
        << "listing, then Button, then Card; a second preparation finds both made";
    GameObject* button = content.library.Template("templates/Button.json");
    ASSERT_NE(button, nullptr);
    // The file is ruined on purpose: asking for the template again must still return the same
    // object, which shows that the library keeps what it made and does not depend on the file any
    // longer.
    Write("templates/Button.json", "not JSON any more");
    EXPECT_EQ(content.library.Template("templates/Button.json"), button) << "made once, then copied";
    Runtime::Get().sceneManager.LoadNow(entry);
    EXPECT_NE(Runtime::Get().FindByPath("Two"), nullptr);
    EXPECT_NE(Runtime::Get().FindByPath("Box/Three"), nullptr);
}

TEST_F(SceneRead, TemplateCopiesTakeOverridesThatReferToTheInstancingFile) {
    // An override key is a component type on the copy's root, or a path below that root, a colon
    // and the type, as in Face:Kitchen. A reference in an override is looked up in the scene file,
    // so Strip is found although the template has no such object.
    Write("templates/Card.json",
          R"({"objects": [{"name": "Card", "components": [{"type": "Kitchen", "count": 1, "label": "card"}],
        "children": [{"name": "Face", "components": [{"type": "Kitchen", "label": "face"}]}]}]})");
    auto faults = Load(R"([{"name": "Strip", "components": [{"type": "Sink"}], "children": [
        {"name": "A", "template": "templates/Card.json", "overrides": {
            "Kitchen": {"count": 7, "sink": {"ref": "Strip"}}, "Face:Kitchen": {"label": "A"}}},
        {"name": "B", "template": "templates/Card.json"}]}])");
    ASSERT_TRUE(faults.empty()) << faults[0].Text();
    auto* a = Runtime::Get().FindByPath("Strip/A")->GetComponent<Kitchen>();
    EXPECT_EQ(a->count, 7);
    EXPECT_EQ(a->label, "card") << "fields not overridden keep the template's values";
    EXPECT_EQ(a->sink.Get(), Runtime::Get().FindByPath("Strip")->GetComponent<Sink>());
    EXPECT_EQ(Runtime::Get().FindByPath("Strip/A/Face")->GetComponent<Kitchen>()->label, "A");
    // B comes after A and uses the same template without overrides, so it would show 7 here if A's
    // override had been written into the kept template.
    EXPECT_EQ(Runtime::Get().FindByPath("Strip/B")->GetComponent<Kitchen>()->count, 1);
    EXPECT_EQ(Runtime::Get().FindByPath("Strip/B/Face")->GetComponent<Kitchen>()->label, "face");
}

TEST_F(SceneRead, BadOverridesAndDuplicateComponentsAreLocatedFaults) {
    Write("templates/Card.json", R"({"objects": [{"name": "Card", "components": [{"type": "Kitchen"}],
        "children": [{"name": "Face"}]}]})");
    // Face has no components in this template, so Face:Kitchen names an existing object but a
    // missing component, unlike Back, which names no object. In the last case the clash is between
    // the component the scene adds and the one the copy already has.
    struct Case {
        const char* objects;
        const char* expected;
    } cases[] = {
        {R"([{"name": "A", "template": "templates/Card.json", "overrides": {"Back:Kitchen": {"count": 2}}}])",
         "the template has no object 'Back'"},
        {R"([{"name": "A", "template": "templates/Card.json", "overrides": {"Face:Kitchen": {"count": 2}}}])",
         "has no Kitchen component"},
        {R"([{"name": "A", "template": "templates/Card.json", "overrides": {"Kitchen": {"colour": 2}}}])",
         "has no field 'colour'"},
        {R"([{"name": "A", "template": "templates/Card.json", "overrides": [1]}])",
         "must map component types"},
        {R"([{"name": "A", "components": [{"type": "Sink"}, {"type": "Sink"}]}])", "a second Sink component"},
        {R"([{"name": "A", "template": "templates/Card.json", "components": [{"type": "Kitchen"}]}])",
         "a second Kitchen component"},
    };
    for (const Case& c : cases) {
        auto faults = Load(c.objects);
        ASSERT_FALSE(faults.empty()) << c.objects;
        EXPECT_NE(faults[0].Text().find(c.expected), std::string::npos) << faults[0].Text();
        EXPECT_NE(faults[0].Text().find("A"), std::string::npos) << "located: " << faults[0].Text();
    }
}

TEST_F(SceneRead, AStepCanTargetAnObjectOfAnotherSceneFoundWhenItFires) {
    // A find target is looked up by path when it is needed, whereas a ref must name an object of
    // its own file at load. A path that leads nowhere yet is therefore no fault here and shows
    // only through HasPersistentTarget.
    auto faults = Load(R"([{"name": "Button", "components": [{"type": "Kitchen", "onFire": [
        {"target": {"find": "Canvas/Sink"}, "component": "Sink", "step": "Say", "arg": "found"}]}]}])");
    ASSERT_TRUE(faults.empty()) << faults[0].Text();
    auto* k = Runtime::Get().FindByPath("Button")->GetComponent<Kitchen>();
    EXPECT_FALSE(k->onFire.HasPersistentTarget(0)) << "nothing of that path exists yet";
    GameObject* canvas = GameObject::CreateIn("Canvas", Runtime::Get().persistentScene());
    auto* sink = GameObject::Create("Sink", &canvas->transform())->AddComponent<Sink>();
    EXPECT_TRUE(k->onFire.HasPersistentTarget(0));
    k->onFire.Invoke();
    EXPECT_EQ(sink->last, "found");
    EXPECT_FALSE(Load(R"([{"name": "B", "components": [{"type": "Kitchen", "onFire": [
        {"target": {"find": ""}, "component": "Sink", "step": "Hit"}]}]}])")
                     .empty());
}

TEST_F(SceneRead, StepsAreCalledByNameWithConvertedArguments) {
    Load(R"([{"name": "S", "components": [{"type": "Sink"}]}])");
    GameObject* s = Runtime::Get().FindByPath("S");
    StepResult r = CallStep(*s, "Sink", "Twice", {Value(21)});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(std::get<int>(r.result), 42);
    EXPECT_FALSE(CallStep(*s, "Sink", "Twice", {Value(std::string("x"))}).ok);
    EXPECT_FALSE(CallStep(*s, "Sink", "Twice", {}).ok);
    EXPECT_FALSE(CallStep(*s, "Kitchen", "Twice", {Value(1)}).ok);
}

TEST_F(SceneRead, StepArgumentsOutsideTheParameterRangeAreRefusedNotConverted) {
    Load(R"([{"name": "S", "components": [{"type": "Sink"}]}])");
    GameObject* s = Runtime::Get().FindByPath("S");
    Sink* sink = s->GetComponent<Sink>();
    struct Case {
        const char* step;
        Value arg;
        bool ok;
    };
    // The limits come from the parameter: 3e9 is whole but above the int maximum of 2147483647,
    // 256 is one above what a byte holds, and an enumeration takes a number only if a name exists
    // for it, here 0 to 2.
    const Case cases[] = {
        {"Twice", Value(3.0f), true},    // a whole float is an integer
        {"Twice", Value(1e30f), false},  // converting it would be undefined
        {"Twice", Value(2.5f), false},
        {"Twice", Value(3e9f), false},
        {"Small", Value(255), true},
        {"Small", Value(256), false},
        {"Small", Value(-1), false},
        {"Feel", Value(2), true},
        {"Feel", Value(3), false},  // one past the last name
        {"Feel", Value(99999), false},
        {"Feel", Value(-1), false},
        {"Feel", Value(std::string("HAPPY")), true},
    };
    for (const Case& c : cases) {
        StepResult r = CallStep(*s, "Sink", c.step, {c.arg});
        EXPECT_EQ(r.ok, c.ok) << c.step << "(" << ValueToText(c.arg) << "): " << r.error;
    }
    // The cases share one Sink, so these values depend on their order: HAPPY comes from the last
    // case and 255 from the only Small call that is accepted.
    EXPECT_EQ(sink->felt, Mood::HAPPY);
    EXPECT_EQ(sink->small, 255);
}

TEST_F(SceneRead, NumbersBeyondTheFieldTypeAreFaultsNotConversions) {
    // 1e39 is above the largest float, about 3.4e38, and the count is 2 to the power 64 minus 1,
    // which a plain conversion to int would turn into -1. Both must be reported, so the first
    // fault may not hide the second.
    auto faults = Load(R"([{"name": "K", "components": [{"type": "Kitchen", "speed": 1e39,
                                                        "count": 18446744073709551615}]}])");
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].message.find("out of range"), std::string::npos) << faults[0].Text();
    EXPECT_NE(faults[1].message.find("out of range"), std::string::npos) << faults[1].Text();
    Kitchen* k = Runtime::Get().FindByPath("K")->GetComponent<Kitchen>();
    EXPECT_EQ(k->speed, 0.0f);
    EXPECT_EQ(k->count, 0);
}

TEST(ContentCheck, AStepAimedAtAnotherSceneMustNameAnObjectOfTheBootScene) {
    ContentFolder content;
    ASSERT_TRUE(content.Open("content-find"));
    content.Write("scenes/Main.json", R"({"objects": [{"name": "Canvas", "children": [{"name": "Menu"}]}]})");
    // This text is used as a format string whose %s takes the path. Another percent sign in it
    // would have to be doubled, and the result must fit the 512 characters of the buffer, closing
    // zero included, or it is cut short.
    const std::string button =
        R"({"objects": [{"name": "Button", "components": [{"type": "Button", "onClick": [
        {"target": {"find": "%s"}, "component": "UIManager", "step": "CloseSubMenu"}]}]}]})";
    char text[512];
    std::snprintf(text, sizeof text, button.c_str(), "Canvas/Menu");
    content.Write("templates/Button.json", text);
    // Starts at a value the first check rejects, so a run that sets nothing cannot pass. After a
    // good first run it holds 0, which the second check rejects in turn.
    int exitCode = -1;
    std::string out = RunContentCheck(content.root, exitCode);
    EXPECT_EQ(exitCode, 0) << out;
    std::snprintf(text, sizeof text, button.c_str(), "Canvas/Nope");
    content.Write("templates/Button.json", text);
    out = RunContentCheck(content.root, exitCode);
    EXPECT_NE(exitCode, 0);
    EXPECT_NE(out.find("templates/Button.json: Button: an event step looks for 'Canvas/Nope'"),
              std::string::npos)
        << out;
}

TEST(ContentCheck, FailsOnABrokenReferenceNamingFileAndPath) {
    int exitCode = 0;
    std::string out = RunContentCheck(HS_SOURCE_DIR "/tests/fixtures/content-broken", exitCode);
    EXPECT_NE(exitCode, 0);
    EXPECT_NE(
        out.find("scenes/Broken.json: Canvas/Button: component GameManager, field starsEffect: reference to "
                 "'Canvas/Missing' names no object in this file"),
        std::string::npos)
        << out;
}

TEST(ContentCheck, HostileFilesAreLocatedFaultsNotCrashes) {
    // Each would end the checker today by an uncaught exception or a stack overflow.
    std::string deepChildren;
    // Each round adds two levels, an object and its list, in 27 characters. The outer object and
    // list take 2 levels and 13 characters, so 127 rounds reach level 256 at column 3442, and the
    // next brace, at 3443, is the one refused.
    for (int i = 0; i < 20000; ++i) deepChildren += R"({"name": "n", "children": [)";
    deepChildren += R"({"name": "leaf"})";
    for (int i = 0; i < 20000; ++i) deepChildren += "]}";
    struct Case {
        const char* name;
        std::string scene;
        const char* expected;
    };
    // Column 41 is where 1e400 begins, a number beyond the range of a double. In the deep value
    // case the brackets are never all closed, but the depth limit is met first, so that is the
    // fault expected.
    const Case cases[] = {
        {"huge number", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
         "scenes/Main.json: malformed JSON at line 1, column 41: number overflow"},
        {"deep children", R"({"objects": [)" + deepChildren + "]}",
         "scenes/Main.json: malformed JSON at line 1, column 3443: values nest deeper than 256 levels"},
        {"deep value", R"({"objects": [{"name": "A", "layer": )" + std::string(100000, '[') + "]}]}",
         "values nest deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        ContentFolder content;
        ASSERT_TRUE(content.Open("content-hostile"));
        content.Write("scenes/Main.json", c.scene);
        int exitCode = -1;
        std::string out = RunContentCheck(content.root, exitCode);
        // Exactly 1 is expected, the code for reported faults, so that a run ended in some other
        // way does not count as a pass.
        EXPECT_EQ(exitCode, 1) << c.name << ": " << out;
        EXPECT_NE(out.find(c.expected), std::string::npos) << c.name << ": " << out;
    }
}

TEST(ContentCheck, ALongChainOfTemplatesIsAFault) {
    ContentFolder content;
    ASSERT_TRUE(content.Open("content-chain"));
    // T0 uses T1 and so on up to T39, which uses T40. All 41 files exist and none repeats in the
    // chain, so the fault can only come from the depth, which is above 32.
    for (int i = 0; i < 40; ++i) {
        content.Write("templates/T" + std::to_string(i) + ".json",
                      R"({"objects": [{"name": "T", "children": [{"name": "C", "template": "templates/T)" +
                          std::to_string(i + 1) + R"(.json"}]}]})");
    }
    content.Write("templates/T40.json", R"({"objects": [{"name": "End"}]})");
    content.Write("scenes/Main.json", R"({"objects": [{"name": "Root", "template": "templates/T0.json"}]})");
    int exitCode = -1;
    std::string out = RunContentCheck(content.root, exitCode);
    EXPECT_EQ(exitCode, 1) << out;
    EXPECT_NE(out.find("templates nest more than 32 files deep"), std::string::npos) << out;
}

}  // namespace
}  // namespace hs::testing
