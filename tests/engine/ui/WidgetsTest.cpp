/*
 * Drives toggles, a joystick, look pads, a scroll view and a text field with simulated input, in
 * headless scenes built from JSON. The tests mostly queue pointer, key or text input through
 * Input, run a frame so the widgets act on it, then read component state. Clicks and finished
 * edits also reach the shared Probe, whose list of labels grows through a test, so each check on
 * it covers everything recorded so far. Positions are canvas units around the screen centre with y
 * up, while pointer input is window pixels with y down; At converts between them.
 */
#include <SDL.h>

#include <cstring>

#include "tests/engine/ui/UiTestSupport.hpp"

namespace hs::testing {
namespace {

using Strings = std::vector<std::string>;

// Adds nothing to UiTest but the suite name; each test here loads its own scene, unlike Scrolling,
// which loads one in SetUp.
class Widgets : public UiTest {};

// The references are full paths, so the toggle must sit directly under a root named Canvas, and
// with inGroup that root needs a child named Group. The mark takes no raycasts, which leaves the
// click to the toggle's own image. The event records the name whether the toggle goes on or off.
std::string ToggleJson(const std::string& name, glm::vec2 pos, bool isOn, bool inGroup) {
    return R"({"name": ")" + name + R"(", "components": [)" + RectJson(pos, {100, 100}) +
           R"(, {"type": "Image"}, {"type": "Toggle", "isOn": )" + (isOn ? "true" : "false") +
           (inGroup ? R"(, "group": {"ref": "Canvas/Group"})" : "") + R"(, "graphic": {"ref": "Canvas/)" +
           name + R"(/Check"}, "onValueChanged": )" + OnClick(name) + R"(}],
              "children": [{"name": "Check", "components": [)" +
           RectJson({0, 0}, {60, 60}) + R"(, {"type": "Image", "raycastTarget": false}]}]})";
}

TEST_F(Widgets, TogglesFlipShowTheirMarkAndAGroupKeepsExactlyOneOn) {
    Load(CanvasJson("Canvas", R"({"name": "Group", "components": [{"type": "ToggleGroup"}]},)" +
                                  ToggleJson("Low", {-300, 0}, true, true) + "," +
                                  ToggleJson("High", {-100, 0}, false, true) + "," +
                                  ToggleJson("Alone", {300, 0}, true, false)));
    auto* low = Get<Toggle>("Canvas/Low");
    auto* high = Get<Toggle>("Canvas/High");
    auto* alone = Get<Toggle>("Canvas/Alone");
    // No frame has run yet, so the mark must already follow isOn from the loaded data.
    EXPECT_FALSE(Get<Image>("Canvas/High/Check")->isShownByToggle());
    Click(At({-100, 0}));
    EXPECT_TRUE(high->isOn());
    EXPECT_FALSE(low->isOn());
    EXPECT_FALSE(Get<Image>("Canvas/Low/Check")->isShownByToggle());
    EXPECT_TRUE(Get<Image>("Canvas/High/Check")->isShownByToggle());
    Click(At({-100, 0}));  // the group does not let the last one go off
    EXPECT_TRUE(high->isOn());
    Click(At({300, 0}));
    EXPECT_FALSE(alone->isOn());
    alone->SetIsOn(false);  // no change, no event
    Click(At({300, 0}));
    EXPECT_TRUE(alone->isOn());
    // Low comes before High although High was clicked: the toggle that goes off reports first. The
    // second click on High and the SetIsOn call that changed nothing leave no entry.
    EXPECT_EQ(Calls(), (Strings{"Low", "High", "Alone", "Alone"}));
}

TEST_F(Widgets, JoystickReadsTheDragInsideItsAreaAndTheHeldInputsOtherwise) {
    Load(CanvasJson(
        "Canvas",
        R"({"name": "Stick", "components": [)" + RectJson({-600, -300}, {300, 300}) +
            R"(, {"type": "Image"}, {"type": "FixedJoystick", "handle": {"ref": "Canvas/Stick/Handle"}}],
                        "children": [{"name": "Handle", "components": [)" +
            RectJson({0, 0}, {80, 80}) + R"(, {"type": "Image"}]}]})"));
    auto* stick = Get<FixedJoystick>("Canvas/Stick");
    auto* handle = Get<RectTransform>("Canvas/Stick/Handle");
    glm::vec2 c = At({-600, -300});
    struct Case {
        glm::vec2 pointer;  // window pixels from the centre
        glm::vec2 value;
    };
    // The area is 300 wide, so the radius is 150 and the value is the offset divided by it: 75 /
    // 150 = 0.5. Window y points down, so an offset of -150 reads as +1. The offset (300, 300) is
    // about 424 long and is shortened to length 1, which gives 0.7071 on each axis.
    const Case cases[] = {
        {{75, 0}, {0.5f, 0}},
        {{0, -150}, {0, 1}},
        {{-150, 0}, {-1, 0}},
        {{300, 300}, {0.7071f, -0.7071f}},  // outside the circle: kept on it
    };
    // One press is held through all the cases. Values are measured from the centre of the area,
    // not from the press point: relative to this press the first case would give 74 / 150 = 0.493
    // and miss the tolerance.
    Input::Get().PointerDown(c.x + 1, c.y);
    for (const Case& k : cases) {
        Input::Get().PointerMove(c.x + k.pointer.x, c.y + k.pointer.y);
        Frame();
        EXPECT_NEAR(stick->Horizontal(), k.value.x, 1e-3f) << k.pointer.x << "," << k.pointer.y;
        EXPECT_NEAR(stick->Vertical(), k.value.y, 1e-3f) << k.pointer.x << "," << k.pointer.y;
        EXPECT_NEAR(handle->anchoredPosition.x, k.value.x * 150, 0.1f);
    }
    Input::Get().PointerUp(c.x + 300, c.y + 300);
    Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(0.0f));
    EXPECT_EQ(handle->anchoredPosition, glm::vec2(0.0f));

    // With no finger on the stick, Direction falls back to the held inputs. The held joystick is
    // read without a frame in between, and it is cleared before the key test so that W alone
    // decides the result.
    Input::Get().HoldJoystick(glm::vec2(0.6f, -0.8f));
    EXPECT_EQ(stick->Direction(), glm::vec2(0.6f, -0.8f));
    Input::Get().HoldJoystick(std::nullopt);
    Input::Get().HoldKey("w", true);
    Frame();
    EXPECT_EQ(stick->Direction(), glm::vec2(0, 1));
}

TEST_F(Widgets, TouchPadGivesThisFramesDragAndTheDriversLook) {
    // Anchors from (0.5, 0) to (1, 1) with zero size stretch the pad over the right half of the
    // screen, x from 960 to 1920, so the press at 1400 lands on it.
    Load(CanvasJson("Canvas", R"({"name": "Pad", "components": [)" +
                                  RectJson({0, 0}, {0, 0}, {0.5f, 0}, glm::vec2(1, 1), {0, 0}) +
                                  R"(, {"type": "Image", "color": "#00000000"}, {"type": "TouchPad"}]})"));
    auto* pad = Get<TouchPad>("Canvas/Pad");
    Input::Get().PointerDown(1400, 500);
    // Both moves fall before the same frame and add up: 10 + 20 = 30 to the right, and -5 - 15 =
    // -20 in window y, which is 20 up.
    Input::Get().PointerMove(1410, 495);
    Input::Get().PointerMove(1430, 480);
    Frame();
    EXPECT_EQ(pad->Delta(), glm::vec2(30, 20)) << "canvas units, y up";
    Frame();
    EXPECT_EQ(pad->Delta(), glm::vec2(0, 0)) << "no movement this frame";
    Input::Get().PointerUp(1430, 480);
    // Unlike a drag, whose delta lasts one frame, this look stays in force on later frames.
    Input::Get().SetLook({5, -2});
    Frame();
    EXPECT_EQ(pad->Delta(), glm::vec2(5, -2));
    Frame();
    EXPECT_EQ(pad->Delta(), glm::vec2(5, -2)) << "held until changed";
}

// A look pad over the right half of the screen with a button lying on it.
std::string PadUnderButtonJson(bool capturesMouse) {
    // Action comes after Pad among the canvas's children, so it lies on top. At {400, -200} it
    // covers window x 1260 to 1460 and y 690 to 790, inside the pad's half.
    return R"({"name": "Pad", "components": [)" + RectJson({0, 0}, {0, 0}, {0.5f, 0}, glm::vec2(1, 1), {0, 0}) +
           R"(, {"type": "Image", "color": "#00000000"}, {"type": "TouchPad", "capturesMouse": )" +
           (capturesMouse ? "true" : "false") + "}]}," + ButtonJson("Action", {400, -200});
}

TEST_F(Widgets, WithInterfaceCompatibilityOffALookPadTakesDragsThatStartOnAButton) {
    Load(CanvasJson("Canvas", PadUnderButtonJson(false)));
    auto* pad = Get<TouchPad>("Canvas/Pad");
    glm::vec2 button = At({400, -200});
    struct Case {
        bool compatible;
        glm::vec2 look;  // canvas units: the drag's 20 px right, 10 px down
    };
    const Case cases[] = {{true, {0, 0}}, {false, {20, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.compatible ? "compatible" : "not compatible");
        Input::Get().SetUiCompatibility(c.compatible);
        Input::Get().PointerDown(button.x, button.y);
        // Window y drops by 10, so the look is +10 with y up. The release point is still inside
        // the 200x100 button, so the click counts in both cases.
        Input::Get().PointerMove(button.x + 20, button.y - 10);
        Frame();
        EXPECT_EQ(pad->Delta(), c.look);
        Input::Get().PointerUp(button.x + 20, button.y - 10);
        Frame();
        EXPECT_FALSE(pad->isTouched());
    }
    EXPECT_EQ(Calls(), (Strings{"Action", "Action"})) << "the button clicks either way";
}

TEST_F(Widgets, AMousePressOnACapturingPadCapturesThePointerUntilEscapeOrThePadGoes) {
    Load(CanvasJson("Canvas", PadUnderButtonJson(true)));
    auto* pad = Get<TouchPad>("Canvas/Pad");
    Input& input = Input::Get();
    // Window point (1160, 440): on the pad, and clear of Action both where it starts and where it
    // is moved later.
    glm::vec2 open = At({200, 100});

    input.HoldPointer(open, true);  // the driver's pointer is no mouse
    Frame();
    input.HoldPointer(open, false);
    Frame();
    EXPECT_FALSE(input.isPointerCaptured());

    input.PointerDown(open.x, open.y);
    Frame();
    EXPECT_TRUE(input.isPointerCaptured());
    Frame();
    EXPECT_FALSE(pad->isTouched()) << "the capturing press ends at once";
    input.HoldKey("escape", true);
    Frame();
    input.HoldKey("escape", false);
    EXPECT_FALSE(input.isPointerCaptured());
    EXPECT_FALSE(input.ConsumeBackPressed()) << "the first Escape only gives the mouse back";

    // No PointerUp is needed before this press, because the capture already ended the one before
    // it.
    input.PointerDown(open.x, open.y);
    Frame();
    ASSERT_TRUE(input.isPointerCaptured());
    // Deactivating the pad frees the pointer within the call; no frame runs before the check.
    pad->gameObject()->SetActive(false);  // the HUD hides
    EXPECT_FALSE(input.isPointerCaptured());

    pad->gameObject()->SetActive(true);
    input.PointerDown(open.x, open.y);
    Frame();
    ASSERT_TRUE(input.isPointerCaptured());
    // The pad spans x 960 to 1920, so its centre is 1440, which is {480, 0} in canvas units.
    Get<RectTransform>("Canvas/Action")->anchoredPosition = {480, 0};  // a popup over the pad's centre
    Frame();
    EXPECT_FALSE(input.isPointerCaptured());
    EXPECT_TRUE(Calls().empty());

    // A drag that starts on a button lying on the pad turns the view but never captures: the click lands.
    input.SetUiCompatibility(false);
    glm::vec2 button = At({480, 0});
    input.PointerDown(button.x, button.y);
    Frame();
    EXPECT_FALSE(input.isPointerCaptured());
    EXPECT_TRUE(pad->isTouched());
    input.PointerUp(button.x, button.y);
    Frame();
    EXPECT_EQ(Calls(), (Strings{"Action"}));
}

class Scrolling : public UiTest {
  protected:
    void SetUp() override {
        // The base SetUp has to come first: it registers the types and opens the content folder
        // that Load writes to.
        UiTest::SetUp();
        // A 1000-wide viewport over a 3000-wide strip; Item sits under the viewport's centre at the start.
        Load(CanvasJson(
            "Canvas",
            R"({"name": "Scroll", "components": [)" + RectJson({0, 0}, {1000, 200}) +
                R"(, {"type": "Image"}, {"type": "ScrollRect", "content": {"ref": "Canvas/Scroll/Content"},
                                            "vertical": false, "movementType": "Clamped", "inertia": false}],
                            "children": [{"name": "Content", "components": [)" +
                RectJson({0, 0}, {3000, 200}, {0, 0.5f}, {}, {0, 0.5f}) + R"(],
                                          "children": [)" +
                ButtonJson("Item", {0, 0}) + "]}]}"));
        // ButtonJson anchors to the parent's centre, which would put Item at 1500 along the strip.
        // Anchored to the left edge instead, 500 is half of the 1000-wide viewport.
        Get<RectTransform>("Canvas/Scroll/Content/Item")->anchorMin = {0, 0.5f};
        Get<RectTransform>("Canvas/Scroll/Content/Item")->anchorMax = {0, 0.5f};
        Get<RectTransform>("Canvas/Scroll/Content/Item")->anchoredPosition = {500, 0};
        scroll = Get<ScrollRect>("Canvas/Scroll");
        content = Get<RectTransform>("Canvas/Scroll/Content");
    }
    // Presses at the viewport's centre, moves in ten equal steps, releases, and only then runs one
    // frame, so the whole drag is handled in that frame.
    void Drag(float dx) {
        glm::vec2 c = At({0, 0});
        Input::Get().PointerDown(c.x, c.y);
        for (int i = 1; i <= 10; ++i) Input::Get().PointerMove(c.x + dx * static_cast<float>(i) / 10, c.y);
        Input::Get().PointerUp(c.x + dx, c.y);
        Frame();
    }
    ScrollRect* scroll = nullptr;
    // Hides UiTest::content, the content folder, inside this fixture. Load and Write belong to the
    // base class and still use the folder.
    RectTransform* content = nullptr;
};

TEST_F(Scrolling, ClampedDragsStopAtBothEndsAndDoNotClickWhatTheyStartOn) {
    // The strip can travel 3000 - 1000 = 2000 to the left, so x stays between -2000 and 0, and
    // normalizedPosition is 1 at the far end.
    Drag(-5000);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -2000);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 1);
    Drag(+800);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -1200);
    Drag(+5000);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
    EXPECT_TRUE(Calls().empty()) << "every drag began on Item";
    // With the strip back at 0, Item is under the centre again, so a plain click reaches it.
    Click(At({0, 0}));
    EXPECT_EQ(Calls(), (Strings{"Item"}));
    scroll->SetEnabled(false);  // scrolling switched off: the drag only presses
    Drag(-500);
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
}

TEST_F(Scrolling, ElasticPullsSpringBackAndTheWheelStepsWithinBounds) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Drag(+300);
    EXPECT_GT(content->anchoredPosition.x, 50) << "pulled past the start (and already springing back)";
    Frame(60);
    EXPECT_NEAR(content->anchoredPosition.x, 0, 0.5f);
    // Wheel steps take effect at once, without a frame. The strip scrolls only sideways, so the
    // vertical wheel moves it along x. Three steps back from -kWheelStep would end at +2 steps,
    // but the wheel stops at 0 even in Elastic mode.
    ui->events().Scroll(At({0, 0}), {0, -1});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, -ScrollRect::kWheelStep);
    ui->events().Scroll(At({0, 0}), {0, 3});
    EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);
}

// The event is zeroed and at most size - 1 bytes are copied, so the text stays terminated;
// anything longer than the event's buffer is cut.
SDL_Event TextEvent(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    return e;
}

SDL_Event KeyEvent(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

TEST_F(Widgets, InputFieldTakesTypingUpToItsLimitWhileFocused) {
    Load(CanvasJson("Canvas", R"({"name": "Field", "components": [)" + RectJson({0, 0}, {600, 100}) +
                                  R"(, {"type": "Image"}, {"type": "InputField", "characterLimit": 5,
                                        "textComponent": {"ref": "Canvas/Field/Text"},
                                        "placeholder": {"ref": "Canvas/Field/Placeholder"},
                                        "onEndEdit": )" +
                                  OnClick("end") + R"(}],
                        "children": [{"name": "Text", "components": [)" +
                                  RectJson({0, 0}, {580, 90}) +
                                  R"(, {"type": "Text", "raycastTarget": false}]},
                                     {"name": "Placeholder", "components": [)" +
                                  RectJson({0, 0}, {580, 90}) +
                                  R"(, {"type": "Text", "text": "Your idea", "raycastTarget": false}]}]})"));
    auto* field = Get<InputField>("Canvas/Field");
    Input::Get().HandleEvent(TextEvent("ignored"));  // not focused yet
    Click(At({0, 0}));
    EXPECT_TRUE(field->isFocused());
    Input::Get().HandleEvent(TextEvent("h\xC3\xA9llo world"));  // "héllo world": five characters fit
    Frame();
    EXPECT_EQ(field->text, "h\xC3\xA9llo");
    EXPECT_EQ(Get<Text>("Canvas/Field/Text")->text, field->text);
    EXPECT_FALSE(Get<Text>("Canvas/Field/Placeholder")->enabled());
    // Three presses take "héllo" back to "hé", one character each.
    Input::Get().HandleEvent(KeyEvent(SDLK_BACKSPACE));
    Input::Get().HandleEvent(KeyEvent(SDLK_BACKSPACE));
    Input::Get().HandleEvent(KeyEvent(SDLK_BACKSPACE));
    // The limit counts code units here: "hé" is 2, the first emoji makes 4, and the second would
    // make 6, over the limit of 5.
    Input::Get().HandleEvent(
        TextEvent("\xF0\x9F\x98\x80\xF0\x9F\x98\x80"));  // two emoji, two code units each
    Frame();
    EXPECT_EQ(field->text, "h\xC3\xA9\xF0\x9F\x98\x80") << "the second emoji would pass the limit";
    Input::Get().HandleEvent(KeyEvent(SDLK_ESCAPE));
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::Get().WasBackPressedThisFrame()) << "Escape ended the edit instead";
    EXPECT_EQ(Calls(), (Strings{"end"}));
    Click(At({0, 0}));
    // The field is 100 high, so 400 above its centre is well outside it. Nothing was typed after
    // refocusing, yet the end event still fires.
    Click(At({0, 400}));  // a press elsewhere ends the edit too
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(Calls(), (Strings{"end", "end"}));
}

}  // namespace
}  // namespace hs::testing
