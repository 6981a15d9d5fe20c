#pragma once
// One pass over every drawn canvas (internal to the interface module): runs the layout groups and size
// fitters, computes each object's placement, and lists in drawing order (canvas sortingOrder, then
// hierarchy order, parents before children) the graphics with their clip and group alpha, and the
// selectables, joysticks, touch pads and scroll views that input reaches. The lists hold raw pointers:
// they are valid only until the hierarchy changes, so the system rebuilds the tree at every entry point.
// The tree keeps the enabled canvases (added and removed as they are enabled and disabled) in hierarchy
// order, sorted again only when the runtime's hierarchy changed, so a build never walks the scenes.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hs {

class Canvas;
class FixedJoystick;
class GameObject;
class InputField;
class ScrollRect;
class Selectable;
class Toggle;
class TouchPad;

struct UiElement {
    Graphic* graphic = nullptr;
    UiDrawState state;
    bool blocksRaycasts = true;
};

struct PlacedSelectable {
    Selectable* selectable = nullptr;
    UiNode node;
};

class UiTree {
  public:
    void Build(glm::vec2 screenSize);
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void ClearCanvases();

    glm::vec2 screenSize() const { return screenSize_; }
    const std::vector<UiElement>& elements() const { return elements_; }
    const std::vector<PlacedSelectable>& selectables() const { return selectables_; }
    const std::vector<FixedJoystick*>& joysticks() const { return joysticks_; }
    const std::vector<TouchPad*>& touchPads() const { return touchPads_; }
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    const std::vector<InputField*>& inputFields() const { return inputFields_; }
    const PlacedSelectable* Find(const Selectable* s) const;

    // The topmost raycast target under `screen` (window pixels), or null.
    const UiElement* Raycast(glm::vec2 screen) const;

  private:
    struct Inherited {
        std::optional<UiArea> clip;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };
    void Visit(GameObject& object, const UiNode& parent, const Canvas* rootCanvas, Inherited inherited);

    glm::vec2 screenSize_{0.0f};
    std::vector<UiElement> elements_;
    std::vector<PlacedSelectable> selectables_;
    std::vector<FixedJoystick*> joysticks_;
    std::vector<TouchPad*> touchPads_;
    std::vector<Toggle*> toggles_;
    std::vector<InputField*> inputFields_;
    std::vector<const GameObject*> viewports_;
    std::vector<Canvas*> canvases_;  // enabled; in hierarchy order when isCanvasOrderKnown_
    bool isCanvasOrderKnown_ = false;
    uint64_t canvasOrderVersion_ = 0;  // the runtime's hierarchy version they were sorted at
};

bool Inside(const UiArea& area, glm::vec2 p);

}  // namespace hs
