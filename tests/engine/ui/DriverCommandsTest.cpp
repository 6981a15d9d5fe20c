/*
 * Runs the interface's remote commands against one fixed canvas and checks both the replies and
 * the button calls they cause. The early tests call UiCommands directly and read raw JSON; the
 * last registers the same commands on a Driver and reads its DriverReply. SetUp builds the scene
 * afresh for each test, and the expected coordinates follow from it on a 1920x1080 screen whose
 * centre is (960, 540). Scene y points up while screen y points down. Input takes effect in the
 * next Frame, and a drawn rectangle is known once Draw has run.
 */
#include "engine/driver/Driver.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace hs::testing {
namespace {

using Json = nlohmann::json;
using Strings = std::vector<std::string>;

// Visible and Near can be pressed; the others cannot, each for its own reason.
class DriverCommands : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // Order matters here: Cover comes after Covered at the same place, so it lies on top and
        // takes the press at (460, 540).
        Load(CanvasJson(
            "Canvas",
            ButtonJson("Visible", {0, 0}) + "," + ButtonJson("Covered", {-500, 0}) + "," +
                R"({"name": "Cover", "components": [)" + RectJson({-500, 0}, {300, 300}) +
                R"(, {"type": "Image", "cornerRadius": 20}]},)" + ButtonJson("OffScreen", {1200, 0}) + "," +
                ButtonJson("Inactive", {500, 0}, {200, 100}, "", R"(, "active": false)") + "," +
                ButtonJson("Locked", {500, 300}, {200, 100}, R"(, "interactable": false)") + "," +
                R"({"name": "Strip", "components": [)" + RectJson({0, -400}, {400, 120}) +
                R"(, {"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "Canvas/Strip/Content"}}],
                   "children": [{"name": "Content", "components": [)" +
                RectJson({0, 0}, {2000, 120}) + R"(], "children": [)" + ButtonJson("Near", {-1000 + 200, 0}) +
                "," + ButtonJson("Far", {0, 0}) + "]}]}"));
        // Near sits at -800 in Content, so this shift brings it to 960 on screen, the middle of
        // the strip's view from 760 to 1160. Far moves to 1760, which is on the screen but outside
        // that view.
        Get<RectTransform>("Canvas/Strip/Content")->anchoredPosition = {800, 0};  // Near in view, Far clipped
    }
};

TEST_F(DriverCommands, ButtonsListsOnlyWhatAPlayerCouldPressNow) {
    Json reply = UiCommands::Buttons(*ui);
    ASSERT_TRUE(reply["ok"].get<bool>());
    Strings paths;
    for (auto& b : reply["buttons"]) paths.push_back(b["path"].get<std::string>());
    // The whole list is compared, so the hierarchy order of the replies is fixed as well as their
    // content.
    EXPECT_EQ(paths, (Strings{"Canvas/Visible", "Canvas/Strip/Content/Near"}));
    EXPECT_EQ(reply["buttons"][0]["bindings"], Json::array({"Probe.Hit(Visible)"}));
}

TEST_F(DriverCommands, TapPressesThroughTheEventSystemAndNamesTheTarget) {
    Json reply = UiCommands::Tap(*ui, {{"path", "Canvas/Visible"}});
    EXPECT_EQ(reply, (Json{{"ok", true}, {"target", "Canvas/Visible"}}));
    // A binding names the call a button makes, so the reply must say which object was found for
    // it.
    reply = UiCommands::Tap(*ui, {{"binding", "Probe.Hit(Near)"}});
    EXPECT_EQ(reply["target"], "Canvas/Strip/Content/Near");
    // Calls accumulate over the test: one from the tap by path, then one from the tap by binding.
    EXPECT_EQ(Calls(), (Strings{"Visible", "Near"}));
}

TEST_F(DriverCommands, TapOfAnElementThatCannotBePressedIsAnErrorSayingWhy) {
    struct Case {
        Json request;
        std::string error;
    };
    // The centres follow from the scene: OffScreen is at 960 + 1200 = 2160, past the right edge at
    // 1920. When a binding matches a button that refuses, the error includes that button's own
    // reason; a binding that matches nothing gets a different message.
    const Case cases[] = {
        {{{"path", "Canvas/Covered"}},
         "'Canvas/Covered' is covered at its centre (460, 540) by 'Canvas/Cover'"},
        {{{"path", "Canvas/OffScreen"}}, "'Canvas/OffScreen' has its centre (2160, 540) off the screen"},
        {{{"path", "Canvas/Inactive"}}, "'Canvas/Inactive' is inactive"},
        {{{"path", "Canvas/Locked"}}, "'Canvas/Locked' is not interactable"},
        {{{"path", "Canvas/Strip/Content/Far"}},
         "'Canvas/Strip/Content/Far' is scrolled out of its view at its centre (1760, 940)"},
        {{{"path", "Canvas/Cover"}}, "'Canvas/Cover' has no button, toggle or input field"},
        {{{"path", "Nowhere"}}, "no object at path 'Nowhere'"},
        {{{"binding", "Probe.Hit(Locked)"}},
         "no button bound to Probe.Hit(Locked) can be pressed now: "
         "'Canvas/Locked' is not interactable"},
        {{{"binding", "Probe.Hit(Nothing)"}}, "no button is bound to Probe.Hit(Nothing)"},
        {Json::object(), "tap needs \"path\" or \"binding\""},
    };
    for (const Case& c : cases) {
        Json reply = UiCommands::Tap(*ui, c.request);
        EXPECT_FALSE(reply["ok"].get<bool>()) << c.request;
        // The reason is searched for inside the error, so text around it does not fail the test.
        EXPECT_NE(reply.value("error", "").find(c.error), std::string::npos) << reply;
    }
    // A refused tap must have no side effect: none of the requests above may reach a button's
    // handler.
    EXPECT_TRUE(Calls().empty());
}

TEST_F(DriverCommands, HeldPointerClicksOnReleaseAndBadInputIsRefused) {
    EXPECT_TRUE(UiCommands::Input({{"pointer", {{"x", 960}, {"y", 540}, {"down", true}}}})["ok"].get<bool>());
    // The frame between press and release lets the Pressed state be seen; the click itself comes
    // with the release.
    Frame();
    EXPECT_EQ(Get<Button>("Canvas/Visible")->CurrentState(), Selectable::State::Pressed);
    UiCommands::Input({{"pointer", {{"x", 960}, {"y", 540}, {"down", false}}}});
    Frame();
    EXPECT_EQ(Calls(), (Strings{"Visible"}));
    // Refused shapes: a joystick entry of [1], a look given as text, a key held by a number, and a
    // pointer with x but no y.
    for (const Json& bad : {Json{{"joystick", {1}}}, Json{{"look", "left"}}, Json{{"keys", {{"w", 1}}}},
                            Json{{"pointer", {{"x", 1}}}}}) {
        Json reply = UiCommands::Input(bad);
        EXPECT_FALSE(reply["ok"].get<bool>()) << bad;
        EXPECT_TRUE(reply.contains("error"));
    }
}

TEST_F(DriverCommands, TheDriverAnswersWithTheseCommandsAndQueryShowsWhatThePlayerSees) {
    Get<Image>("Canvas/Visible")->SetFillAmount(1.7f);
    Get<Button>("Canvas/Locked");
    Driver driver;
    // The commands must be registered before Execute is called, and they work on this test's
    // interface.
    UiCommands::RegisterDriverCommands(driver, *ui);
    DriverReply r = driver.Execute({{"cmd", "query"}, {"path", "Canvas/Visible"}});
    ASSERT_TRUE(r.ok) << r.error;
    Json reply = r.fields;
    EXPECT_EQ(reply["fillAmount"], 1.0f) << "kept within 0..1";
    EXPECT_EQ(reply["color"], Json::array({1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(reply["sprite"].is_null());
    EXPECT_EQ(reply["interactable"], true);
    EXPECT_EQ(driver.Execute({{"cmd", "query"}, {"path", "Canvas/Locked"}}).fields["interactable"], false);
    Draw();  // the rect is where the last drawn frame had it: a 200x100 button 300 units above the centre
    // Locked is centred at (960 + 500, 540 - 300) = (1460, 240); taking off half of 200x100 gives
    // the top-left corner (1360, 190).
    EXPECT_EQ(driver.Execute({{"cmd", "query"}, {"path", "Canvas/Locked"}}).fields["rect"],
              Json::array({1360.0f, 190.0f, 200.0f, 100.0f}));
    // An inactive object was not part of the drawn frame, so it has a null rect instead of an old
    // or empty one.
    EXPECT_TRUE(driver.Execute({{"cmd", "query"}, {"path", "Canvas/Inactive"}}).fields["rect"].is_null());
    r = driver.Execute({{"cmd", "tap"}, {"path", "Canvas/Locked"}});
    EXPECT_FALSE(r.ok);
    // Through the driver the same reason arrives as a full sentence, and this test pins the exact
    // wording.
    EXPECT_EQ(r.error, "cannot tap: 'Canvas/Locked' is not interactable.");
    r = driver.Execute({{"cmd", "buttons"}});
    // Visible and Near again, as when the command is called directly.
    EXPECT_EQ(r.fields["buttons"].size(), 2u);
}

}  // namespace
}  // namespace hs::testing
