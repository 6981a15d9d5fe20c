#pragma once
// The interface system: one per runtime, created by the application after its render system (whose renderer
// it uses unless given one; none at all headless without a render system). It
//   - listens to the runtime's Input: in the frame's input phase the input delivers pointer, key, text and
//     gamepad events in order, and the system's EventSystem hands them to interface elements (arrow keys,
//     the D-pad and the left stick move the selection while no on-screen joystick wants them);
//   - lays out every drawn canvas of the loaded scenes and appends their items to a frame (AppendTo), which
//     the application's render step calls before drawing, with a focus ring (a white and a plum outline
//     just outside the control, following its corners) around the keyboard or gamepad selection while a
//     player can reach it; Tab and Shift+Tab step the selection in reading order, held arrows repeat.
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

#include "engine/input/Input.hpp"
#include "engine/render/FrameData.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiTree.hpp"

namespace hs {

class Button;
class Canvas;
class Renderer;
class Selectable;

class UiSystem : public InputListener {
  public:
    static constexpr glm::vec2 kVirtualScreen{1280.0f, 720.0f};

    // Listens to the current runtime's input.
    explicit UiSystem(Renderer* renderer = nullptr);
    // Listens to the input of the runtime made since (a runtime reset makes a new input).
    void AttachToRuntime();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The interface system in the runtime's services, or null.
    static UiSystem* Current();
    // The current system's screen, or the virtual screen when there is none.
    static glm::vec2 CurrentScreenSize();

    // The renderer given, else the current render system's; null headless without one.
    Renderer* renderer() const;
    glm::vec2 ScreenSize() const;
    // Used instead of the renderer's size when set (tests, headless runs of another size).
    void SetScreenSizeOverride(std::optional<glm::vec2> size) { screenOverride_ = size; }

    // ---- input (from Input) ----
    glm::vec2 InputScreenSize() const override { return ScreenSize(); }
    void BeginInputFrame() override;
    bool OnInputEvent(const InputEvent& event) override;
    void EndInputFrame() override;
    // Whether a raycast target of a drawn canvas lies under `screen`.
    bool IsOverUi(glm::vec2 screen);

    // ---- drawing ----
    // Lays out the canvases and appends their items, in drawing order.
    void AppendTo(FrameData& frame);
    void BuildUi(std::vector<UiItem>& out);

    // ---- element queries ----
    // The layout now (rebuilt when the hierarchy may have changed).
    const UiTree& Tree();
    void MarkTreeDirty() { isTreeDirty_ = true; }
    // Canvases join as they are enabled and leave as they are disabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    EventSystem& events() { return events_; }
    // Where `object` was drawn in the last built layout (window pixels, top-left origin), if it was.
    std::optional<UiArea> DrawnArea(const GameObject& object) const;
    // Why a player could not press `s` now (inactive, not interactable, off screen, covered), or none.
    std::optional<std::string> WhyNotPressable(const Selectable& s);
    // Whether the keyboard or gamepad may select `s`: pressable now, or only scrolled out of a scroll
    // view whose own middle a player can see and reach.
    bool IsNavigable(const Selectable& s);
    // The focus ring's two outlines around the selection as the last layout placed it; empty when nothing
    // reachable is selected.
    std::vector<UiRect> FocusRing();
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
    void KeyDown(const std::string& name);
    void PadButtonDown(const std::string& name);
    void SyncWidgets();
    void CollectCanvases();

    Renderer* renderer_;
    std::optional<glm::vec2> screenOverride_;
    EventSystem events_{*this};
    UiTree tree_;
    bool isTreeDirty_ = true;
    uint64_t canvasRuntime_ = 0;  // serial of the runtime whose canvases the tree holds
    glm::vec2 lastNavStick_{0.0f};
};

}  // namespace hs
