#pragma once
// The placement of an interface object inside its parent's rectangle, as the usual game-engine layout
// works: two anchors (fractions of the parent's rectangle, (0, 0) bottom-left, (1, 1) top-right), a pivot
// (a fraction of the object's own rectangle), the pivot's offset from the anchors' reference point
// (anchoredPosition) and the size beyond the anchors' span (sizeDelta). Canvas units, y up. With equal
// anchors sizeDelta is the size; with anchors (0, 0)-(1, 1) and sizeDelta 0 the object fills its parent.
// The object's transform adds its z rotation and x/y scale about the pivot, for it and its children.
//
// Screen positions ("window pixels") are drawable pixels with the origin at the top-left and y down, the
// same pixels pointer input and the frame's interface layer use. A canvas maps its units to them through
// its scale factor. An object under a canvas without a RectTransform takes its parent's rectangle. On a tall
// canvas an enabled PortraitRect on the object places it instead.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/render/FrameData.hpp"

namespace hs {

class GameObject;

// A rectangle in an object's local space: x, y its bottom-left corner relative to the pivot.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 size() const { return {width, height}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

// An object's computed placement: its local rectangle and the map from local units to window pixels.
struct UiNode {
    glm::mat3 toScreen{1.0f};
    Rect rect;
    float canvasAspect = 0.0f;  // the root canvas's height / width, which a PortraitRect below reads

    glm::vec2 ToScreen(glm::vec2 local) const;
    glm::vec2 ToLocal(glm::vec2 screen) const;
    // Window pixels per local unit along x and y.
    glm::vec2 Scale() const;
    // Clockwise radians on screen.
    float Rotation() const;
    // The rectangle's centre and size on screen (before rotation), as the interface layer draws it.
    UiArea ScreenArea() const;
    glm::vec2 ScreenCenter() const { return ToScreen(rect.center()); }
    bool Contains(glm::vec2 screen) const { return rect.Contains(ToLocal(screen)); }
};

class RectTransform : public Component {
  public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // The local rectangle (canvas units relative to the pivot), from the parent's current size.
    Rect rect() const;
    // The placement now; empty when the object is not under a canvas.
    std::optional<UiNode> Node() const;
    // The pivot and the rectangle's centre in window pixels ((0, 0) when not under a canvas).
    glm::vec2 ScreenPosition() const;
    glm::vec2 ScreenCenter() const;
    // Moves anchoredPosition so the pivot lands on `windowPixels`.
    void SetScreenPosition(glm::vec2 windowPixels);
    // Sets the size along x (axis 0) or y (axis 1) whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The placement of `child` inside a parent placed at `parent`.
    static UiNode ChildNode(const GameObject& child, const UiNode& parent);
    // The placement of any object under a canvas, computed from its topmost canvas down.
    static std::optional<UiNode> NodeOf(const GameObject& object);
};

}  // namespace hs
