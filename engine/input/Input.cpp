/*
 * Turns SDL events and driver commands into one queue of input events, and delivers that queue
 * once per frame in the runtime's input phase. HandleEvent and the driver calls append to the
 * queue; ProcessFrame clears the per-frame state, flushes the queue through Deliver and then
 * publishes the back press and the mouse turn. Deliver updates the held and pressed tables and
 * passes events to the listener, which can swallow a key press. Stick positions and captured mouse
 * motion skip the queue and are kept as state. The queries combine those tables with the key
 * bindings, the on-screen controls and the driver's overrides, so gameplay can ask for actions
 * instead of devices.
 */
#include "engine/input/Input.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Settings.hpp"

namespace hs {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is required: tolower is undefined for negative char values, which
    // bytes beyond ASCII can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Sint16 reaches -32768, and -32768 / 32767 is slightly below -1, hence the clamp. Values outside
// the dead zone are not rescaled, so the output jumps from 0 straight to the zone's edge value.
float StickValue(Sint16 raw) {
    float v = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    return std::abs(v) < Input::kStickDeadZone ? 0.0f : v;
}

// Keeps diagonals from being faster than straight movement: (1, 1) has length 1.41 and becomes
// about (0.71, 0.71), while (0.3, 0.4) with length 0.5 stays as it is. A zero vector is never
// divided.
glm::vec2 AtMostUnit(glm::vec2 v) {
    float len = glm::length(v);
    return len > 1.0f ? v / len : v;
}

bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// InfoOf indexes this table by the enum's value, so the rows must stand in enum order. The default
// keys are parsed by ParseKeyList and may be a comma-separated list; the last column must match
// SDL's button string, and an empty one means no pad button.
const std::array<InputActionInfo, kInputActionCount>& InputActions() {
    static const std::array<InputActionInfo, kInputActionCount> table = {{
        {InputAction::MoveForward, "moveForward", "bindMoveForward", "w", ""},
        {InputAction::MoveBack, "moveBack", "bindMoveBack", "s", ""},
        {InputAction::MoveLeft, "moveLeft", "bindMoveLeft", "a", ""},
        {InputAction::MoveRight, "moveRight", "bindMoveRight", "d", ""},
        {InputAction::LookUp, "lookUp", "bindLookUp", "up", ""},
        {InputAction::LookDown, "lookDown", "bindLookDown", "down", ""},
        {InputAction::LookLeft, "lookLeft", "bindLookLeft", "left", ""},
        {InputAction::LookRight, "lookRight", "bindLookRight", "right", ""},
        {InputAction::Action, "action", "bindAction", "e", "x"},
        {InputAction::Pause, "pause", "bindPause", "p", "start"},
    }};
    return table;
}

const InputActionInfo& InfoOf(InputAction action) {
    return InputActions()[static_cast<size_t>(action)];
}

std::optional<InputAction> InputActionNamed(std::string_view name) {
    for (const InputActionInfo& info : InputActions()) {
        if (name == info.name) return info.action;
    }
    return std::nullopt;
}

// ---- lifetime
// ----------------------------------------------------------------------------------------------

Input& Input::Get() {
    if (Input* input = Find()) return *input;
    // Owned by the runtime, so a runtime reset starts with a fresh one (and drops its hook with it).
    Runtime& runtime = Runtime::Get();
    // Registering the instance in services() is what makes the next Find return it. Without that,
    // each Get would adopt another Input and add another hook.
    Input& input = runtime.Adopt(std::make_unique<Input>());
    runtime.services().input = &input;
    runtime.AddPhaseHook(FramePhase::Input, [&input] { input.ProcessFrame(); });
    return input;
}

Input* Input::Find() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->services().input : nullptr;
}

Input::Input() {
    ResetBindings();
}

Input::~Input() {
    // Clears the slot only if it still points here, so destroying an old instance cannot
    // unregister a newer one.
    if (Runtime* runtime = Runtime::Current(); runtime && runtime->services().input == this)
        runtime->services().input = nullptr;
    // Controller handles die with their SDL subsystem, so they are closed only while it is still
    // running. The mouse mode below is guarded in the same way by the video subsystem.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        for (auto* c : controllers_) SDL_GameControllerClose(c);
    }
    if (isCaptured_ && SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetRelativeMouseMode(SDL_FALSE);
}

// ---- raw input
// ---------------------------------------------------------------------------------------------

glm::vec2 Input::ScreenSize() const {
    // Without a listener there is no layout to ask, so a fixed 1280 by 720 screen stands in.
    return listener_ ? listener_->InputScreenSize() : glm::vec2(1280.0f, 720.0f);
}

// Scales window coordinates to the listener's screen size. In a 640x360 window with a 1280x720
// screen, (320, 180) becomes (640, 360). An unknown window or one of zero size leaves the point
// unscaled, which also avoids a division by zero.
glm::vec2 Input::ToScreen(unsigned windowId, float x, float y) const {
    glm::vec2 p(x, y);
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) p *= ScreenSize() / glm::vec2(static_cast<float>(ww), static_cast<float>(wh));
    }
    return p;
}

void Input::Queue(InputEvent event) {
    pending_.push_back(std::move(event));
}

void Input::HandleEvent(const SDL_Event& e) {
    using K = InputEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report touches as mouse events. Fingers have their own cases below, so
            // these copies are dropped here or a tap would count twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || isCaptured_)
                return;
            InputEvent ev;
            ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp;
            ev.pointer = kMousePointer;
            ev.position =
                ToScreen(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            Queue(std::move(ev));
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            if (isCaptured_) {
                // Relative motion: the cursor stays put, the view turns (screen y down, look y up).
                mouseLook_ +=
                    glm::vec2(static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel));
                return;
            }
            InputEvent ev;
            ev.kind = K::PointerMove;
            ev.pointer = kMousePointer;
            ev.position =
                ToScreen(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            Queue(std::move(ev));
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // Flipped direction means SDL reports the wheel with reversed signs, and the factor
            // turns them back. The event carries no position yet; Deliver fills it in from the
            // last mouse position.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputEvent ev;
            ev.kind = K::Scroll;
            ev.wheel = glm::vec2(static_cast<float>(e.wheel.x) * sign, static_cast<float>(e.wheel.y) * sign);
            Queue(std::move(ev));
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) Queue({K::PointerLeft});
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Queue({K::ScreenChanged});
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window had the focus never arrive: let go of them all.
                for (auto& [name, held] : keys_) {
                    // The releases are queued instead of written to keys_ here, so the listener
                    // hears of each one too. Queue touches only pending_, which keeps this loop
                    // over keys_ valid.
                    if (held) Queue({K::KeyUp, 0, {}, {}, name});
                }
                SetPointerCaptured(false);
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            long long finger = static_cast<long long>(e.tfinger.fingerId);
            // Each touch gets a fresh pointer number, so a finger id that SDL reuses is not
            // mistaken for the earlier touch.
            if (e.type == SDL_FINGERDOWN) fingers_[finger] = nextFinger_++;
            auto it = fingers_.find(finger);
            // A motion or release whose press was not seen has no pointer number and is dropped.
            if (it == fingers_.end()) return;
            InputEvent ev;
            ev.kind = e.type == SDL_FINGERDOWN ? K::PointerDown
                      : e.type == SDL_FINGERUP ? K::PointerUp
                                               : K::PointerMove;
            ev.pointer = it->second;
            // SDL gives finger positions as fractions of the window, so (0.5, 0.25) on a 1280x720
            // screen is (640, 180).
            ev.position = glm::vec2(e.tfinger.x, e.tfinger.y) * ScreenSize();
            // The pointer number was copied into the event above; erasing the entry first would
            // leave `it` dangling.
            if (e.type == SDL_FINGERUP) fingers_.erase(it);
            Queue(std::move(ev));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Lowercased to match the bindings, which ParseKeyList and SetKeys store the same way;
            // SDL itself says "Left Shift".
            std::string name = Lower(SDL_GetKeyName(e.key.keysym.sym));
            if (e.key.keysym.sym == SDLK_AC_BACK) name = "escape";  // the platform back key
            // A repeat gets its own kind, so a key kept down does not count as pressed again and
            // again.
            K kind = e.type == SDL_KEYUP ? K::KeyUp : e.key.repeat ? K::KeyRepeat : K::KeyDown;
            Queue({kind, 0, {}, {}, std::move(name)});
            return;
        }
        case SDL_TEXTINPUT:
            Queue({K::Text, 0, {}, {}, e.text.text});
            return;
        case SDL_CONTROLLERDEVICEADDED:
            // In the added event `which` is a device index, but in the removed event it is an
            // instance id. The two numbers are not interchangeable, which is why the open and
            // close functions take different arguments.
            OpenController(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(e.cdevice.which);
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            if (!name) return;
            Queue({e.type == SDL_CONTROLLERBUTTONDOWN ? K::PadButtonDown : K::PadButtonUp, 0, {}, {}, name});
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            float v = StickValue(e.caxis.value);
            // Axes are state, not events: the latest value holds from now on.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) leftStick_.x = v;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) leftStick_.y = v;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX) rightStick_.x = v;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY) rightStick_.y = v;
            return;
        }
        default:
            return;
    }
}

void Input::OpenController(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    for (auto* open : controllers_) {
        if (open == c) {  // SDL hands out one handle per device; a second open only counts a reference
            SDL_GameControllerClose(c);
            return;
        }
    }
    controllers_.push_back(c);
}

void Input::CloseController(int instanceId) {
    for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instanceId) {
            SDL_GameControllerClose(*it);
            controllers_.erase(it);
            break;
        }
    }
    // Sticks and buttons are shared by all controllers, so they are reset only when the last one
    // goes. No further axis or release event would arrive to bring them back to rest.
    if (controllers_.empty()) {
        leftStick_ = rightStick_ = glm::vec2(0.0f);
        for (auto& [name, held] : padButtons_) held = false;
    }
}

void Input::PointerDown(float x, float y) {
    // Driver positions are already in screen units and skip ToScreen. Using the mouse's pointer
    // number means Deliver also remembers the position, so a later scroll lands there.
    Queue({InputEvent::Kind::PointerDown, kMousePointer, {x, y}});
}

void Input::PointerMove(float x, float y) {
    Queue({InputEvent::Kind::PointerMove, kMousePointer, {x, y}});
}

void Input::PointerUp(float x, float y) {
    Queue({InputEvent::Kind::PointerUp, kMousePointer, {x, y}});
}

void Input::HoldKey(const std::string& rawName, bool held) {
    // Decided at delivery, against what is held then: holding a held key again is no new press.
    Queue({held ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp,
           kDriverHeldPointer,
           {},
           {},
           Lower(rawName)});
}

void Input::HoldPointer(glm::vec2 screen, bool down) {
    using K = InputEvent::Kind;
    // The state is tracked when the call is made, not at delivery: the first hold sends a press,
    // further holds send moves, and a release without a hold sends nothing.
    if (down) Queue({isHeldPointerDown_ ? K::PointerMove : K::PointerDown, kDriverHeldPointer, screen});
    if (!down && isHeldPointerDown_) Queue({K::PointerUp, kDriverHeldPointer, screen});
    isHeldPointerDown_ = down;
}

// ---- delivery
// ----------------------------------------------------------------------------------------------

void Input::ProcessFrame() {
    // Unscaled time keeps stick and key looking at the same speed when game time is slowed or
    // stopped.
    frameSeconds_ = Runtime::Get().time.unscaledDeltaTime;
    // Everything that describes one frame is cleared before the flush, since delivery fills it
    // again. Clearing afterwards would wipe presses before gameplay could query them.
    isBackThisFrame_ = false;
    isPointerPressedThisFrame_ = false;
    keysPressedThisFrame_.clear();
    padPressedThisFrame_.clear();
    if (listener_) listener_->BeginInputFrame();
    Flush();
    // Escape and the pad's "b" only set the pending flag during delivery. It becomes visible here,
    // after the whole queue is done, and lasts until it is consumed or the next frame begins.
    if (isBackPending_) {
        isBackPending_ = false;
        isBackThisFrame_ = true;
    }
    // Mouse motion adds up between frames and is handed over once, so DeviceLook can be called
    // several times in a frame with the same answer.
    mouseLookThisFrame_ = mouseLook_;
    mouseLook_ = glm::vec2(0.0f);
    if (listener_) listener_->EndInputFrame();
}

void Input::Flush() {
    std::vector<InputEvent> work;
    // Swapping the queue out first lets handlers queue events while the loop runs. Those wait for
    // the next flush, as does the PointerUp that SetPointerCaptured queues when a handler calls
    // it.
    work.swap(pending_);
    for (const InputEvent& e : work) Deliver(e);
}

void Input::Deliver(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::KeyDown:
            // A driver hold of a key already held is no new press.
            if (e.pointer == kDriverHeldPointer && IsKeyHeld(e.name)) return;
            // A waiting capture takes the key before the listener and before gameplay. The key is
            // marked as held but not added to this frame's presses, so choosing a new key does not
            // also trigger the action bound to it.
            if (capture_) {
                keys_[e.name] = true;
                // The capture is moved out and cleared before it runs, so the callback can install
                // another one without it being wiped afterwards.
                KeyCapture capture = std::move(capture_);
                capture_ = nullptr;
                capture(e.name);
                return;
            }
            // A press the listener takes does not reach KeyDown: the key is neither held nor
            // pressed for gameplay, and Escape does not count as back.
            if (listener_ && listener_->OnInputEvent(e)) return;
            KeyDown(e.name);
            return;
        case K::KeyUp:
            if (e.pointer == kDriverHeldPointer && !IsKeyHeld(e.name)) return;
            // Releases update the table whatever the listener answers, otherwise a key could stay
            // held after it was let go.
            keys_[e.name] = false;
            if (listener_) listener_->OnInputEvent(e);
            return;
        case K::PadButtonDown:
            padButtons_[e.name] = true;
            padPressedThisFrame_.push_back(e.name);
            // The pad's "b" is back for the whole game, independent of the bindings. The
            // listener's answer does not cancel it.
            if (e.name == "b") isBackPending_ = true;
            if (listener_) listener_->OnInputEvent(e);
            return;
        case K::PadButtonUp:
            padButtons_[e.name] = false;
            if (listener_) listener_->OnInputEvent(e);
            return;
        case K::PointerDown:
            if (e.pointer == kMousePointer) mouse_ = e.position;
            // Set for every pointer, fingers and the driver's included, while only the mouse
            // pointer updates mouse_.
            isPointerPressedThisFrame_ = true;
            break;
        case K::PointerMove:
        case K::PointerUp:
            if (e.pointer == kMousePointer) mouse_ = e.position;
            break;
        case K::PointerLeft:
            // With no position, scrolling is ignored until the mouse moves or presses again.
            mouse_.reset();
            break;
        case K::Scroll: {
            if (!mouse_) return;  // the wheel scrolls what lies under the mouse
            // The event is const here, so a copy receives the mouse position.
            InputEvent at = e;
            at.position = *mouse_;
            if (listener_) listener_->OnInputEvent(at);
            return;
        }
        default:
            break;
    }
    if (listener_) listener_->OnInputEvent(e);
}

// Reached only by presses that neither a capture nor the listener took.
void Input::KeyDown(const std::string& name) {
    keys_[name] = true;
    keysPressedThisFrame_.push_back(name);
    if (name != "escape") return;
    if (isCaptured_) {
        SetPointerCaptured(false);  // the first Escape gives the mouse back; the next one is "back"
    } else {
        isBackPending_ = true;
    }
}

// ---- queries
// -----------------------------------------------------------------------------------------------

bool Input::IsKeyHeld(std::string_view name) const {
    auto it = keys_.find(name);
    // Released keys stay in the table as false, so finding the name is not enough.
    return it != keys_.end() && it->second;
}

// Independent of the held state: a key pressed and released within one frame is reported here
// although IsKeyHeld is already false.
bool Input::WasKeyPressedThisFrame(std::string_view name) const {
    return Contains(keysPressedThisFrame_, name);
}

bool Input::IsPadButtonHeld(std::string_view name) const {
    auto it = padButtons_.find(name);
    return it != padButtons_.end() && it->second;
}

bool Input::WasPadButtonPressedThisFrame(std::string_view name) const {
    return Contains(padPressedThisFrame_, name);
}

// Keys come from the changeable bindings, the pad button from the fixed table. One held key of
// several is enough.
bool Input::IsHeld(InputAction action) const {
    for (const std::string& key : KeysFor(action)) {
        if (IsKeyHeld(key)) return true;
    }
    const char* pad = InfoOf(action).padButton;
    return *pad != '\0' && IsPadButtonHeld(pad);
}

bool Input::WasPressedThisFrame(InputAction action) const {
    for (const std::string& key : KeysFor(action)) {
        if (WasKeyPressedThisFrame(key)) return true;
    }
    const char* pad = InfoOf(action).padButton;
    return *pad != '\0' && WasPadButtonPressedThisFrame(pad);
}

float Input::KeyAxis(InputAction negative, InputAction positive) const {
    // Opposite actions held together cancel out: 1 - 1 gives 0.
    return (IsHeld(positive) ? 1.0f : 0.0f) - (IsHeld(negative) ? 1.0f : 0.0f);
}

glm::vec2 Input::DeviceMove() const {
    if (driverJoystick_) return AtMostUnit(*driverJoystick_);
    glm::vec2 keys(KeyAxis(InputAction::MoveLeft, InputAction::MoveRight),
                   KeyAxis(InputAction::MoveBack, InputAction::MoveForward));
    // Keys win over the stick, but when they cancel to zero the stick is read instead.
    if (keys != glm::vec2(0.0f)) return AtMostUnit(keys);
    // SDL's stick y grows downwards while forward is positive here, hence the minus.
    return AtMostUnit({leftStick_.x, -leftStick_.y});
}

glm::vec2 Input::Move() const {
    // Checked here as well as in DeviceMove, because the on-screen controls below would otherwise
    // override the driver.
    if (driverJoystick_) return AtMostUnit(*driverJoystick_);
    for (const ScreenControl* c : screenControls_) {
        // The first control that returns a value decides, even if that value is zero, and the
        // devices are then not read. Order of registration is therefore priority.
        if (auto v = c->PointerMove()) return AtMostUnit(*v);
    }
    return DeviceMove();
}

glm::vec2 Input::DeviceLook() const {
    glm::vec2 keys(KeyAxis(InputAction::LookLeft, InputAction::LookRight),
                   KeyAxis(InputAction::LookDown, InputAction::LookUp));
    glm::vec2 stick(rightStick_.x, -rightStick_.y);
    // Mouse motion is already an amount for this frame, while stick and keys are a rate and need
    // the frame time. Half a stick over 0.02 seconds adds 0.01 times kStickLookSpeed.
    return driverLook_ + mouseLookThisFrame_ + (stick + keys) * kStickLookSpeed * frameSeconds_;
}

glm::vec2 Input::Look() const {
    glm::vec2 look = DeviceLook();
    // Unlike Move, looking adds up every source, so a drag on screen and a stick can turn the view
    // together.
    for (const ScreenControl* c : screenControls_) look += c->PointerLook();
    return look;
}

// Clears the flag as it reads it, so a single back press is handled by one caller only: the first
// to ask.
bool Input::ConsumeBackPressed() {
    bool was = isBackThisFrame_;
    isBackThisFrame_ = false;
    return was;
}

void Input::SetPointerCaptured(bool captured) {
    if (captured == isCaptured_) return;
    isCaptured_ = captured;
    // Drops motion gathered under the previous mode, so the view does not jump when capture starts
    // or ends.
    mouseLook_ = glm::vec2(0.0f);
    // The press that asked for the capture ends here: its release never arrives while captured.
    if (captured && mouse_) Queue({InputEvent::Kind::PointerUp, kMousePointer, *mouse_});
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        // A refusal by SDL is only logged; isCaptured_ stays true. Without a video subsystem the
        // call is skipped and just the state changes.
        if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0 && captured)
            Log::Warning(std::string("The mouse cannot be captured for looking around: ") + SDL_GetError());
    }
}

// ---- bindings
// ----------------------------------------------------------------------------------------------

std::vector<std::string> Input::ParseKeyList(std::string_view text) {
    std::vector<std::string> keys;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view part = Trim(text.substr(0, comma));
        if (!part.empty()) keys.push_back(Lower(part));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return keys;
}

std::string Input::KeyListText(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& k : keys) text += (text.empty() ? "" : ", ") + k;
    return text;
}

bool Input::IsKnownKey(std::string_view name) {
    // The copy into a string supplies the terminator that SDL's C function needs and a string_view
    // does not promise.
    return SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

const std::vector<std::string>& Input::KeysFor(InputAction action) const {
    return bindings_[static_cast<size_t>(action)];
}

// All or nothing: one unknown name leaves the old binding untouched, because the new list is
// stored only after the loop. An empty list is accepted and leaves the action without keys.
bool Input::SetKeys(InputAction action, const std::vector<std::string>& keys) {
    std::vector<std::string> lowered;
    for (const std::string& k : keys) {
        if (!IsKnownKey(k)) return false;
        lowered.push_back(Lower(k));
    }
    bindings_[static_cast<size_t>(action)] = std::move(lowered);
    return true;
}

void Input::ResetBindings() {
    for (const InputActionInfo& info : InputActions())
        bindings_[static_cast<size_t>(info.action)] = ParseKeyList(info.defaultKeys);
}

void Input::LoadBindings(const Settings& settings) {
    // Starting from the defaults means an action with a missing or rejected setting ends up with
    // its default keys, as the warning says.
    ResetBindings();
    for (const InputActionInfo& info : InputActions()) {
        if (!settings.Has(info.settingKey)) continue;
        const std::string& text = settings.GetText(info.settingKey);
        std::vector<std::string> keys = ParseKeyList(text);
        // SetKeys would accept an empty list, so text without any key name has to be caught first.
        if (keys.empty() || !SetKeys(info.action, keys)) {
            Log::Warning(
                std::string("Setting '") + info.settingKey + "': \"" + text +
                "\" names no key the game knows (key names as SDL spells them, separated by commas); " +
                "the action '" + info.name + "' keeps \"" + info.defaultKeys + "\".");
        }
    }
}

// Writes each action, unchanged defaults included, in the comma-separated form that LoadBindings
// parses.
void Input::StoreBindings(Settings& settings) const {
    for (const InputActionInfo& info : InputActions())
        settings.Set(info.settingKey, KeyListText(KeysFor(info.action)));
}

// ---- on-screen controls
// ------------------------------------------------------------------------------------

void Input::AddScreenControl(const ScreenControl* control) {
    // Adding a control twice would make Look count its motion twice. The list does not own its
    // entries, so a control must be removed before it is destroyed; Move and Look call through
    // these pointers.
    if (std::find(screenControls_.begin(), screenControls_.end(), control) == screenControls_.end())
        screenControls_.push_back(control);
}

void Input::RemoveScreenControl(const ScreenControl* control) {
    std::erase(screenControls_, control);
}

}  // namespace hs
