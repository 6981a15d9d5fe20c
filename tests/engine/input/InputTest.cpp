/*
 * Checks how keys, sticks, the mouse and a gamepad become movement, looking, actions and back
 * presses. Input goes in as values held by the driver, as SDL events or through a screen control,
 * and a frame is then run before the results are read. The tests share the Input::Get() instance,
 * so stack-allocated controls and listeners are detached from it before they go out of scope. The
 * gamepad tests go through SDL itself with a virtual joystick, whose events are polled and handed
 * to the same HandleEvent.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Settings.hpp"

namespace hs {
namespace {

// Held input shows up in Move, Look and the pressed-this-frame checks once a frame has run, so
// tests call this between setting input and reading it.
void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Get().RunFrame();
}

// The event starts zeroed, so its repeat count is 0 and it reads as a fresh press without
// modifiers.
SDL_Event Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

struct FakeStick : ScreenControl {
    // Empty means that nobody touches the stick, which lets the next source take over. That
    // differs from a held stick with a value of zero.
    std::optional<glm::vec2> held;
    glm::vec2 drag{0.0f};
    std::optional<glm::vec2> PointerMove() const override { return held; }
    glm::vec2 PointerLook() const override { return drag; }
};

// Records what reaches the interface and consumes the keys it is told to.
struct Listener : InputListener {
    std::vector<std::string> seen;
    std::string consume;
    glm::vec2 InputScreenSize() const override { return {1280, 720}; }
    // Records the name before deciding, so consumed events appear in seen too. Returning true
    // takes the event away from the game.
    bool OnInputEvent(const InputEvent& e) override {
        seen.push_back(e.name);
        return !consume.empty() && e.name == consume;
    }
};

// Compares with a small tolerance, since values such as the diagonal are not exact in a float.
void ExpectVec(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST(Input, MoveTakesTheFirstSourceThatIsActiveAndStaysWithinTheUnitCircle) {
    Input& input = Input::Get();
    FakeStick stick;
    input.AddScreenControl(&stick);
    struct Case {
        const char* what;
        std::optional<glm::vec2> driver;
        std::optional<glm::vec2> screen;
        std::vector<std::string> keys;
        glm::vec2 expected;
    };
    // One over the square root of 2. Two keys give (1, 1), which is about 1.414 long, and bringing
    // it back to length 1 leaves 0.7071 on each axis.
    const float d = 0.70710678f;
    const std::vector<Case> cases = {
        {"nothing held", {}, {}, {}, {0, 0}},
        {"w and d walk diagonally at full speed, not faster", {}, {}, {"w", "d"}, {d, d}},
        {"s and a", {}, {}, {"s", "a"}, {-d, -d}},
        {"opposite keys cancel", {}, {}, {"w", "s"}, {0, 0}},
        {"a held on-screen stick wins over keys", {}, glm::vec2(0.3f, -0.2f), {"w"}, {0.3f, -0.2f}},
        {"the driver's joystick wins over everything", glm::vec2(2, 0), glm::vec2(0.3f, 0.1f), {"w"}, {1, 0}},
        {"arrow keys look, they do not walk", {}, {}, {"up"}, {0, 0}},
    };
    for (const Case& c : cases) {
        input.HoldJoystick(c.driver);
        stick.held = c.screen;
        // Releases each key used in the table before pressing those of this case. Otherwise a key
        // from an earlier row would stay held and change the result.
        for (const char* k : {"w", "a", "s", "d", "up"}) input.HoldKey(k, false);
        for (const std::string& k : c.keys) input.HoldKey(k, true);
        Frame();
        ExpectVec(input.Move(), c.expected, c.what);
    }
    // The stick lives on this function's stack, so the shared input must let go of its address
    // before the test returns.
    input.RemoveScreenControl(&stick);
}

TEST(Input, LookAddsTheDriverThePadsAndTheLookKeysAtTheirSpeed) {
    Input& input = Input::Get();
    FakeStick pad;
    pad.drag = {3, 4};
    input.AddScreenControl(&pad);
    input.SetLook({5, -2});
    input.HoldKey("left", true);
    Frame();
    // A held look key turns at a speed per second, so its share of one frame is that speed times
    // the unscaled frame time. The driver's look and the pad's drag are added as they are: x is 5
    // + 3 - perFrame and y is -2 + 4 = 2.
    float perFrame = Input::kStickLookSpeed * Runtime::Get().time.unscaledDeltaTime;
    // DeviceLook leaves out the on-screen pads and Look includes them, so the two differ by
    // exactly the drag of (3, 4).
    ExpectVec(input.DeviceLook(), {5 - perFrame, -2}, "without the pad");
    ExpectVec(input.Look(), {8 - perFrame, 2}, "with the pad");
    input.RemoveScreenControl(&pad);
    input.SetLook({0, 0});
    input.HoldKey("left", false);
    Frame();
    ExpectVec(input.Look(), {0, 0}, "nothing held looks nowhere");
}

TEST(Input, ActionsFollowTheirBindingsAndBindingsRoundTripThroughTheSettings) {
    Input& input = Input::Get();
    EXPECT_FALSE(input.SetKeys(InputAction::Action, {"no such key"}));
    EXPECT_EQ(input.KeysFor(InputAction::Action), (std::vector<std::string>{"e"}))
        << "a refused binding changes nothing";
    // Key names are accepted in any case and kept in lower case, which the stored text "f, left
    // shift" confirms further down.
    ASSERT_TRUE(input.SetKeys(InputAction::Action, {"F", "Left Shift"}));
    ASSERT_TRUE(input.SetKeys(InputAction::MoveForward, {"i"}));

    // The old key e is pressed along with left shift. The action has to come from left shift, the
    // second key of the new list, so any one of the bound keys is enough.
    input.HoldKey("e", true);
    input.HoldKey("left shift", true);
    Frame();
    EXPECT_TRUE(input.IsHeld(InputAction::Action));
    EXPECT_TRUE(input.WasPressedThisFrame(InputAction::Action));
    Frame();
    EXPECT_TRUE(input.IsHeld(InputAction::Action));
    EXPECT_FALSE(input.WasPressedThisFrame(InputAction::Action)) << "a press counts in its own frame only";
    // Holds the old forward key but not the new one, so any movement would mean that the old
    // binding was still alive.
    input.HoldKey("w", true);
    input.HoldKey("i", false);
    Frame();
    ExpectVec(input.Move(), {0, 0}, "w no longer walks");

    Settings settings;
    input.StoreBindings(settings);
    EXPECT_EQ(settings.GetText("bindAction"), "f, left shift");
    // A separate instance starts from the defaults, so the bindings it ends up with can only have
    // come through the settings.
    Input other;
    other.LoadBindings(settings);
    EXPECT_EQ(other.KeysFor(InputAction::Action), (std::vector<std::string>{"f", "left shift"}));
    EXPECT_EQ(other.KeysFor(InputAction::MoveForward), (std::vector<std::string>{"i"}));

    // A hand-edited file with a key that does not exist keeps that action's default and says why.
    ASSERT_TRUE(
        settings.LoadText(R"({"bindPause": "escape, ctrl+q", "bindLookUp": "Keypad 8"})", "settings.json"));
    // Clears earlier messages so that the single line expected below is the one about bindPause.
    Log::Drain();
    other.LoadBindings(settings);
    // One bad name rejects the whole list: Pause keeps its default p and does not take the first
    // name on its own. The valid bindLookUp in the same file is still applied.
    EXPECT_EQ(other.KeysFor(InputAction::Pause), (std::vector<std::string>{"p"}));
    EXPECT_EQ(other.KeysFor(InputAction::LookUp), (std::vector<std::string>{"keypad 8"}));
    std::vector<LogLine> lines = Log::Drain();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("bindPause"), std::string::npos) << lines[0].text;
}

TEST(Input, EscapeIsBackOncePerPressUnlessTheInterfaceTookItOrTheMouseWasCaptured) {
    Input& input = Input::Get();
    Listener listener;
    input.SetListener(&listener);

    input.HandleEvent(Key(SDLK_ESCAPE, true));
    Frame();
    EXPECT_TRUE(input.WasBackPressedThisFrame());
    // WasBackPressedThisFrame only looks, while ConsumeBackPressed also uses the press up, so only
    // one caller can act on it.
    EXPECT_TRUE(input.ConsumeBackPressed());
    EXPECT_FALSE(input.ConsumeBackPressed()) << "read once";
    // No release has been sent yet, so this frame sees a key that is still held.
    Frame();
    EXPECT_FALSE(input.WasBackPressedThisFrame()) << "held is no new press";
    input.HandleEvent(Key(SDLK_ESCAPE, false));

    input.SetPointerCaptured(true);
    input.HandleEvent(Key(SDLK_ESCAPE, true));
    Frame();
    EXPECT_FALSE(input.isPointerCaptured()) << "Escape gives the mouse back";
    EXPECT_FALSE(input.WasBackPressedThisFrame()) << "and does nothing else";
    // The key has to go up before the next down event can count as a new press.
    input.HandleEvent(Key(SDLK_ESCAPE, false));
    input.HandleEvent(Key(SDLK_ESCAPE, true));
    Frame();
    EXPECT_TRUE(input.WasBackPressedThisFrame()) << "the next Escape is back";
    input.HandleEvent(Key(SDLK_ESCAPE, false));

    listener.consume = "escape";  // an input field ending its edit
    input.HandleEvent(Key(SDLK_ESCAPE, true));
    input.HandleEvent(Key(SDLK_AC_BACK, true));
    Frame();
    EXPECT_FALSE(input.WasBackPressedThisFrame());
    EXPECT_FALSE(input.IsKeyHeld("escape"));
    // Escape went down four times and up three times, and the Android back key went down once,
    // which makes 8. The press that freed the mouse is included, so the listener hears events even
    // when they do not count as back.
    EXPECT_EQ(listener.seen, std::vector<std::string>(8, "escape"))
        << "four presses and three releases reach the interface; Android's back key reads as Escape";
    input.SetListener(nullptr);
}

TEST(Input, LosingTheWindowFocusLetsGoOfHeldKeysAndTheMouse) {
    Input& input = Input::Get();
    input.HandleEvent(Key(SDLK_w, true));
    input.SetPointerCaptured(true);
    Frame();
    // Makes sure that the key really walks first. Otherwise the checks after the focus loss could
    // pass without showing anything.
    ASSERT_GT(input.Move().y, 0.0f);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // After the focus is gone the key-up event may never arrive, so without this release the
    // player would keep walking.
    input.HandleEvent(focus);
    Frame();
    EXPECT_FALSE(input.IsKeyHeld("w"));
    EXPECT_FALSE(input.isPointerCaptured());
}

TEST(Input, ARuntimeResetStartsWithNothingHeld) {
    Input::Get().HoldKey("w", true);
    Input::Get().HoldJoystick(glm::vec2(1, 0));
    Frame();
    // Nothing is released by hand, so the reset alone must clear the key and the joystick.
    // Input::Get() is called afresh afterwards and no reference from before the reset is kept.
    Runtime::Reset();
    Frame();
    EXPECT_FALSE(Input::Get().IsKeyHeld("w"));
    ExpectVec(Input::Get().Move(), {0, 0}, "after reset");
}

// A gamepad through SDL's virtual joystick: the same events a real pad sends.
class Gamepad : public ::testing::Test {
  protected:
    // The order is fixed: SDL must be running before the virtual device is attached, and the
    // device must exist before it can be opened. The final Pump delivers the device's arrival to
    // the input, so a test can move the sticks at once.
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        Pump();
    }
    void TearDown() override {
        Runtime::Reset();  // the input closes its controller while SDL still runs
        // TearDown also runs when an ASSERT in SetUp failed, so the joystick may still be null
        // here.
        if (joystick) SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(index);
        SDL_Quit();
    }
    // Updating turns the virtual device's new state into queued SDL events, which are passed on
    // before the frame runs. Changing the order would delay the input by a frame.
    void Pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) Input::Get().HandleEvent(e);
        Frame();
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, value);
        Pump();
    }
    // The release is set but not pumped, so the frame that saw the press is still the current one
    // when the test checks it. The next Pump delivers the release.
    void Press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick, button, 1);
        Pump();
        SDL_JoystickSetVirtualButton(joystick, button, 0);
    }

    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(Gamepad, TheLeftStickWalksTheRightStickLooksAndSmallDeflectionsAreIgnored) {
    Input& input = Input::Get();
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away from the player
    ExpectVec(input.Move(), {0, 1}, "stick forward");
    // SDL axes reach 32767, so 3000 is about 9 percent of full deflection and must count as rest.
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -3000);
    ExpectVec(input.Move(), {0, 0}, "inside the dead zone");
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    float perFrame = Input::kStickLookSpeed * Runtime::Get().time.unscaledDeltaTime;
    ExpectVec(input.Look(), {perFrame, 0}, "full right stick turns right");
}

TEST_F(Gamepad, BIsBackAndTheFixedButtonsTriggerTheirActions) {
    Input& input = Input::Get();
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(input.WasBackPressedThisFrame());
    // Delivers the release of B and moves on a frame, so that its back press is over before the
    // next button is tried.
    Pump();
    Press(SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(input.WasPressedThisFrame(InputAction::Action));
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(input.WasPressedThisFrame(InputAction::Pause));
    EXPECT_FALSE(input.WasBackPressedThisFrame());
}

}  // namespace
}  // namespace hs
