#pragma once
// The input of one runtime: keys, mouse, touch, gamepads, the driver's held inputs and the player's key
// bindings. One per runtime, in its services table: made on first use (Get), owned by the runtime and gone
// with it, so a runtime reset starts from nothing held.
//
// Rules:
// - Raw input (SDL events, the programmatic pointer, the driver's holds) is queued as it arrives and
//   delivered in the frame's input phase, in arrival order. Delivery updates what is held and hands each
//   event to the listener (the interface's event system), which may consume it: a key it consumed (Escape
//   ending an edit) is neither held nor pressed for the game, and is not "back".
// - Key names are SDL's, lower case ("w", "escape", "left shift"); Android's back key reads as "escape".
// - Back: Escape or the gamepad's B, read as a flag for the frame it was pressed in. While the pointer is
//   captured for mouse look, Escape releases the capture instead and is not a back press.
// - The game reads actions, not keys: each action is bound to a list of key names the player can change
//   (saved in the settings file) plus fixed gamepad inputs.
// - Move: x right, y forward, length at most 1. In order of precedence: the driver's joystick, an on-screen
//   stick held by a pointer, the move keys, the left stick.
// - Look: this frame's view turn, x right, y up, in screen units (a pixel of mouse or pad drag). The sum of
//   the driver's per-frame look, on-screen look pads, the mouse while captured, the right stick and the
//   look keys (the last two at kStickLookSpeed units a second at full deflection).
// - Stick axes below kStickDeadZone read as 0.
// - Key capture (a key-binding screen): while a capture waits, the next key press goes to it alone; the
//   interface, the game and the back key never see it (Escape included: the capture decides what it means).
//   The key is marked held, so its release and repeats are ordinary.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Services.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace hs {

class Settings;

enum class InputAction {
    MoveForward,
    MoveBack,
    MoveLeft,
    MoveRight,
    LookUp,
    LookDown,
    LookLeft,
    LookRight,
    Action,
    Pause,
};
inline constexpr int kInputActionCount = 10;

struct InputActionInfo {
    InputAction action;
    const char* name;         // "moveForward"
    const char* settingKey;   // "bindMoveForward"
    const char* defaultKeys;  // "w"
    const char* padButton;    // fixed gamepad button that also triggers it, or ""
};
const std::array<InputActionInfo, kInputActionCount>& InputActions();
const InputActionInfo& InfoOf(InputAction action);
std::optional<InputAction> InputActionNamed(std::string_view name);

// One delivered input. Positions are in screen pixels (top-left origin, y down).
struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Scroll,     // wheel at the mouse position
        KeyDown,    // first press only
        KeyRepeat,  // the system's key repeat
        KeyUp,
        Text,           // typed text, UTF-8
        PadButtonDown,  // name: "a", "b", "x", "y", "start", "back", "dpup", "dpdown", "dpleft", "dpright",
                        // ...
        PadButtonUp,
        PointerLeft,    // the mouse left the window
        ScreenChanged,  // the window changed size
    };
    Kind kind = Kind::KeyDown;
    int pointer = 0;
    glm::vec2 position{0.0f};
    glm::vec2 wheel{0.0f};
    std::string name;  // key name, pad button name or text
};

// The interface's event system, as the input sees it.
class InputListener {
  public:
    virtual ~InputListener() = default;
    // The drawable size, to turn window and touch coordinates into screen pixels.
    virtual glm::vec2 InputScreenSize() const = 0;
    virtual void BeginInputFrame() {}
    // True when the event was consumed and is no game input.
    virtual bool OnInputEvent(const InputEvent& event) = 0;
    virtual void EndInputFrame() {}
};

// An on-screen control that stands in for a stick or turns the view (the fixed joystick, the touch pad).
class ScreenControl {
  public:
    virtual ~ScreenControl() = default;
    // The stick value while a pointer holds it.
    virtual std::optional<glm::vec2> PointerMove() const { return std::nullopt; }
    // This frame's view turn from pointer drags on it.
    virtual glm::vec2 PointerLook() const { return glm::vec2(0.0f); }
};

class Input : public Service {
  public:
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kStickLookSpeed = 900.0f;  // look units a second at full right stick or look key
    static constexpr int kMousePointer = 0;
    static constexpr int kDriverTapPointer = -1;
    static constexpr int kDriverHeldPointer = -2;
    static constexpr int kFirstTouchPointer = 1;

    // The current runtime's input, made (with its input-phase hook) on first use.
    static Input& Get();
    // The current runtime's input if one was made, else null (for teardown paths).
    static Input* Find();

    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void SetListener(InputListener* listener) { listener_ = listener; }
    InputListener* listener() const { return listener_; }

    // ---- raw input, queued until the input phase ----
    void HandleEvent(const SDL_Event& event);
    void PointerDown(float x, float y);  // the mouse, in screen pixels
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    // The input phase (the runtime calls it through its hook): delivers the queue, updates held state.
    void ProcessFrame();
    // Delivers what is queued now, outside the input phase (a driver tap comes after earlier input).
    void Flush();

    // ---- the driver's held inputs ----
    void HoldJoystick(std::optional<glm::vec2> value) { driverJoystick_ = value; }
    void SetLook(glm::vec2 perFrame) { driverLook_ = perFrame; }
    void HoldKey(const std::string& name, bool held);
    void HoldPointer(glm::vec2 screen, bool down);

    // ---- keys and buttons ----
    bool IsKeyHeld(std::string_view name) const;
    bool WasKeyPressedThisFrame(std::string_view name) const;
    bool IsPadButtonHeld(std::string_view name) const;
    bool WasPadButtonPressedThisFrame(std::string_view name) const;
    std::optional<glm::vec2> MousePosition() const { return mouse_; }
    bool WasPointerPressedThisFrame() const { return isPointerPressedThisFrame_; }

    // ---- what the game reads ----
    bool IsHeld(InputAction action) const;
    bool WasPressedThisFrame(InputAction action) const;
    glm::vec2 Move() const;
    // Move without the on-screen sticks: what an on-screen stick reads while no pointer holds it.
    glm::vec2 DeviceMove() const;
    glm::vec2 Look() const;
    // Look without the on-screen pads: what a look pad adds to its own drags.
    glm::vec2 DeviceLook() const;
    glm::vec2 LeftStick() const { return leftStick_; }    // SDL's axes: y down
    glm::vec2 RightStick() const { return rightStick_; }  // SDL's axes: y down

    bool WasBackPressedThisFrame() const { return isBackThisFrame_; }
    // Reads the back press once: true at most once per press.
    bool ConsumeBackPressed();

    // Mouse look: the pointer is hidden and held in the window, its motion turns the view, and pointer
    // presses do not reach the interface. Escape or losing the window's focus releases it.
    void SetPointerCaptured(bool captured);
    bool isPointerCaptured() const { return isCaptured_; }

    // Interface compatibility of the look pads (on by default): on, a press over an interface element
    // belongs to that element alone; off, a look pad under it takes the drag as well, so a thumb that
    // presses a HUD button and slides on still turns the view. The button still gets its click.
    void SetUiCompatibility(bool compatible) { isUiCompatible_ = compatible; }
    bool isUiCompatible() const { return isUiCompatible_; }

    // ---- key capture ----
    using KeyCapture = std::function<void(const std::string& keyName)>;
    // The next key press goes to `capture` (replacing a capture that still waits).
    void CaptureNextKey(KeyCapture capture) { capture_ = std::move(capture); }
    void CancelKeyCapture() { capture_ = nullptr; }
    bool IsCapturingKey() const { return static_cast<bool>(capture_); }

    // ---- bindings ----
    const std::vector<std::string>& KeysFor(InputAction action) const;
    // Replaces the keys of an action; false (nothing changed) when a name is no key SDL knows.
    bool SetKeys(InputAction action, const std::vector<std::string>& keys);
    // Reads every binding from the settings; a value naming an unknown key is logged and keeps the default.
    void LoadBindings(const Settings& settings);
    // Writes every binding into the settings (the caller saves the file).
    void StoreBindings(Settings& settings) const;
    void ResetBindings();
    static std::vector<std::string> ParseKeyList(std::string_view text);
    static std::string KeyListText(const std::vector<std::string>& keys);
    static bool IsKnownKey(std::string_view name);

    // ---- on-screen controls ----
    void AddScreenControl(const ScreenControl* control);
    void RemoveScreenControl(const ScreenControl* control);

  private:
    void Queue(InputEvent event);
    void Deliver(const InputEvent& event);
    void KeyDown(const std::string& name);
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);
    glm::vec2 ScreenSize() const;
    glm::vec2 ToScreen(unsigned windowId, float x, float y) const;
    float KeyAxis(InputAction negative, InputAction positive) const;

    InputListener* listener_ = nullptr;
    std::vector<InputEvent> pending_;

    std::map<std::string, bool, std::less<>> keys_;
    std::vector<std::string> keysPressedThisFrame_;
    std::map<std::string, bool, std::less<>> padButtons_;
    std::vector<std::string> padPressedThisFrame_;
    bool isBackPending_ = false;
    bool isBackThisFrame_ = false;
    bool isPointerPressedThisFrame_ = false;
    std::optional<glm::vec2> mouse_;
    std::map<long long, int> fingers_;
    int nextFinger_ = kFirstTouchPointer;

    std::vector<_SDL_GameController*> controllers_;
    glm::vec2 leftStick_{0.0f};
    glm::vec2 rightStick_{0.0f};

    bool isCaptured_ = false;
    bool isUiCompatible_ = true;
    glm::vec2 mouseLook_{0.0f};  // gathered while delivering this frame's motion
    glm::vec2 mouseLookThisFrame_{0.0f};
    float frameSeconds_ = 0.0f;

    std::optional<glm::vec2> driverJoystick_;
    glm::vec2 driverLook_{0.0f};
    bool isHeldPointerDown_ = false;

    std::array<std::vector<std::string>, kInputActionCount> bindings_;
    KeyCapture capture_;
    std::vector<const ScreenControl*> screenControls_;
};

}  // namespace hs
