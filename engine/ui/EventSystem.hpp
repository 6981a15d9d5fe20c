#pragma once
// Delivers pointer, keyboard and gamepad input to interface elements.
//
// Pointers (the mouse is one, each touch another, the driver has its own) work alike. A press goes to the
// topmost raycast target under it (later canvas sortingOrder, then later in the hierarchy, on top); the
// element that takes it is the first selectable at or above that graphic, and only if it is interactable
// (a disabled element still covers what lies behind it). A click fires on release when the selectable
// under the pointer is the one that took the press. Joysticks and touch pads take hold at once; a scroll
// view takes over once the pointer moved kDragThreshold pixels, and then the press is cancelled, so
// dragging a strip of buttons does not click one. Inactive objects, disabled components and subtrees under
// a non-interactable canvas group take no input. With the input's interface compatibility off, a press
// whose element takes no drag also goes to an enabled touch pad under it (see Input::SetUiCompatibility).
//
// Selection (gamepad and keyboard): Navigate moves it to the reachable element whose centre lies best in
// that direction (the usual dot/distance score); NavigateInOrder steps through them in reading order (rows
// from the top, left to right in a row), as Tab does; Submit clicks it. Reachable is pressable now, or
// inside a scroll view that is itself in sight and only scrolled out of it: selecting such an element
// scrolls its view until it shows whole. Where nothing reachable is selected, the first arrow press or
// Submit starts at the screen's default (the topmost reachable element marked isDefaultFocus, else the
// top-left one), so Enter acts on the first press. Any pointer press clears the selection. The focused
// input field receives typed text; a press elsewhere ends its edit.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/input/Input.hpp"

namespace hs {

class Component;
class GameObject;
class InputField;
class Selectable;
class TouchPad;
class UiSystem;
struct PlacedSelectable;
struct UiElement;

class EventSystem {
  public:
    static constexpr int kMousePointer = Input::kMousePointer;
    static constexpr int kDriverTapPointer = Input::kDriverTapPointer;
    static constexpr int kDriverHeldPointer = Input::kDriverHeldPointer;
    static constexpr int kFirstTouchPointer = Input::kFirstTouchPointer;
    static constexpr float kDragThreshold = 10.0f;  // window pixels
    static constexpr float kFocusMargin = 28.0f;    // canvas units kept around a control scrolled into view

    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    // Window pixels, top-left origin.
    void PointerDown(int pointer, glm::vec2 screen);
    void PointerMove(int pointer, glm::vec2 screen);
    void PointerUp(int pointer, glm::vec2 screen);
    void Scroll(glm::vec2 screen, glm::vec2 wheel);
    // Marks the selectable under the mouse as hovered (none when the mouse is not over the window).
    void UpdateHover(std::optional<glm::vec2> mouse);
    void ReleaseAll();

    void Navigate(glm::vec2 direction);  // window-pixel direction: (0, -1) is up
    void NavigateInOrder(int step);      // +1 the next, -1 the previous in reading order, wrapping
    // With nothing reachable selected, `startAtDefault` presses the screen's default; without it nothing
    // happens (a level's screen, where Enter or A must not press a HUD button by surprise).
    void Submit(bool startAtDefault = true);
    // Where a first arrow press or Submit starts on the screen as it stands, or null.
    Selectable* DefaultSelectable();
    // The topmost reachable control marked isDefaultFocus, or null.
    Selectable* MarkedDefault();
    // The selection when a player can reach it now, else null (it went inactive or under a dialog).
    Selectable* ReachableSelected();
    Selectable* selected() const;
    void SetSelected(Selectable* selectable);

    InputField* focused() const;
    void SetFocus(InputField* field);
    // Typing for the focused field; false when no field has the focus.
    bool TypeText(std::string_view utf8);
    // Backspace, Enter and Escape for the focused field; false when not consumed.
    bool EditKey(std::string_view keyName);

    // The selectable that took the last press or submit (kept until the next one).
    GameObject* lastPressTarget() const;
    bool wasPressedThisFrame() const { return pressedThisFrame_; }
    void BeginFrame() { pressedThisFrame_ = false; }

    // The first enabled selectable at or above `object`.
    static Selectable* SelectableFor(GameObject* object);
    // Whether no canvas group at or above `object` stops input.
    static bool GroupsAllowInput(const GameObject* object);

  private:
    struct Pointer {
        bool isDown = false;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        Ref<Selectable> press;
        Ref<Component> drag;  // scroll view, joystick or touch pad
        bool isDragging = false;
    };

    Selectable* SelectableAt(glm::vec2 screen);
    // The first enabled touch pad whose rectangle holds `screen`, whatever covers it.
    TouchPad* LookPadUnder(glm::vec2 screen) const;
    std::vector<const PlacedSelectable*> Reachable();
    // Selects `s` and scrolls it into its view.
    void Focus(Selectable* s);

    UiSystem& ui_;
    std::map<int, Pointer> pointers_;
    Ref<Selectable> selected_;
    Ref<Selectable> hovered_;
    Ref<InputField> focused_;
    Ref<GameObject> lastPressTarget_;
    bool pressedThisFrame_ = false;
};

}  // namespace hs
