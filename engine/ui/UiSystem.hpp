#pragma once
// The interface system: one per runtime, created by the application after its render system (whose renderer
// it uses unless given one; none at all headless without a render system). It
//   - reads input in the frame's input phase: SDL events given to HandleEvent and the programmatic
//     pointer calls are queued and delivered then, in order, through its EventSystem;
//   - lays out every drawn canvas of the loaded scenes and appends their items to a frame (AppendTo), which
//     the application's render step calls before drawing;
//   - holds the driver's inputs (joystick, per-frame look, keys, pointer) until they change;
//   - turns the back key (Escape, Android back, gamepad B) into a flag read once per frame.
// The screen is the renderer's drawable size; without a renderer a virtual 1280x720 screen, so layout,
// hit tests and taps work headless. Window pixels everywhere: top-left origin, y down.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/FrameData.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiTree.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace hs {

class Button;
class Renderer;
class Selectable;

class UiSystem {
  public:
    static constexpr glm::vec2 kVirtualScreen{1280.0f, 720.0f};
    static constexpr float kStickLookSpeed = 900.0f;  // canvas units per second at full right stick

    // Registers its input work as an input-phase hook of the current runtime.
    explicit UiSystem(Renderer* renderer = nullptr);
    // Adds the input hook to the runtime made since (a runtime reset drops hooks).
    void AttachToRuntime();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* Current() { return current_; }
    // The current system's screen, or the virtual screen when there is none.
    static glm::vec2 CurrentScreenSize();

    // The renderer given, else the current render system's; null headless without one.
    Renderer* renderer() const;
    glm::vec2 ScreenSize() const;
    // Used instead of the renderer's size when set (tests, headless runs of another size).
    void SetScreenSizeOverride(std::optional<glm::vec2> size) { screenOverride_ = size; }

    // ---- input ----
    void HandleEvent(const SDL_Event& event);
    // The mouse pointer, in window pixels; delivered at the next input phase (or ProcessInput).
    void PointerDown(float x, float y);
    void PointerMove(float x, float y);
    void PointerUp(float x, float y);
    // The input phase: delivers what was queued, updates hover, held inputs and element states.
    void ProcessInput();

    bool ConsumeBackPressed();
    bool WasBackPressedThisFrame() const { return isBackThisFrame_; }
    bool IsKeyHeld(std::string_view name) const;  // lower-case SDL key names: "w", "escape"
    bool WasKeyPressedThisFrame(std::string_view name) const;
    bool WasPointerPressedThisFrame() const { return events_.wasPressedThisFrame(); }
    // Whether a raycast target of a drawn canvas lies under `screen`.
    bool IsOverUi(glm::vec2 screen);
    // Joystick input when no pointer holds a joystick: the driver's, else the movement keys, else the
    // gamepad's left stick.
    glm::vec2 HeldJoystick() const;

    // ---- held inputs (the driver) ----
    void HoldJoystick(std::optional<glm::vec2> value) { driverJoystick_ = value; }
    void SetLook(glm::vec2 perFrame) { driverLook_ = perFrame; }
    void HoldKey(const std::string& name, bool held);
    void HoldPointer(glm::vec2 screen, bool down);

    // ---- drawing ----
    // Lays out the canvases and appends their items, in drawing order.
    void AppendTo(FrameData& frame);
    void BuildUi(std::vector<UiItem>& out);

    // ---- element queries ----
    // The layout now (rebuilt when the hierarchy may have changed).
    const UiTree& Tree();
    void MarkTreeDirty() { isTreeDirty_ = true; }
    EventSystem& events() { return events_; }
    // Why a player could not press `s` now (inactive, not interactable, off screen, covered), or none.
    std::optional<std::string> WhyNotPressable(const Selectable& s);
    // Every button a player could press now, in drawing order.
    std::vector<Button*> PressableButtons();
    // Presses and releases the pointer at the centre of `s`, as a player would; the error says why that is
    // not possible now. On success the selectable that took the press.
    struct TapResult {
        bool isOk = false;
        std::string error;
        GameObject* target = nullptr;
    };
    TapResult Tap(const Selectable& s);

  private:
    void Queue(std::function<void()> work) { pending_.push_back(std::move(work)); }
    void KeyDown(const std::string& name);
    void KeyUp(const std::string& name);
    void GamepadAxis(int axis, float value);
    void SyncWidgets();
    glm::vec2 ToDrawable(int windowId, float x, float y) const;

    static inline UiSystem* current_ = nullptr;

    Renderer* renderer_;
    std::optional<glm::vec2> screenOverride_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    EventSystem events_{*this};
    UiTree tree_;
    bool isTreeDirty_ = true;
    std::vector<std::function<void()>> pending_;

    std::map<std::string, bool, std::less<>> keys_;
    std::vector<std::string> keysPressedThisFrame_;
    bool isBackPending_ = false;
    bool isBackThisFrame_ = false;
    std::optional<glm::vec2> mouse_;
    std::map<long long, int> fingers_;
    int nextFinger_ = EventSystem::kFirstTouchPointer;

    std::vector<_SDL_GameController*> controllers_;
    glm::vec2 leftStick_{0.0f};
    glm::vec2 rightStick_{0.0f};
    glm::vec2 lastNavStick_{0.0f};

    std::optional<glm::vec2> driverJoystick_;
    glm::vec2 driverLook_{0.0f};
    std::optional<glm::vec2> heldPointer_;
    bool isHeldPointerDown_ = false;
};

}  // namespace hs
