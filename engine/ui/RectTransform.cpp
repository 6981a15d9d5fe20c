/*
 * Finds where interface objects land on screen by composing matrices from the topmost canvas down.
 * NodeOf gathers the ancestors, takes the canvas's root node and runs ChildNode once per level, so
 * each node holds a rectangle around its pivot and a map to window pixels. The queries go through
 * that walk again on each call and keep no result, so they follow changes to anchors and parents
 * at once. The two setters run Place's arithmetic backwards to find the field value that gives a
 * wanted position or size.
 */
#include "engine/ui/RectTransform.hpp"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PortraitRect.hpp"
#include "engine/ui/UiSystem.hpp"

namespace hs {

namespace {

// glm matrices are indexed by column, so m[2] is the offset added to a point whose third component
// is 1.
glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// The columns are the images of the local axes: scale first, then turn. With 90 degrees and s =
// (2, 1), local (1, 0) becomes (0, 2).
glm::mat3 RotateScale(float radians, glm::vec2 s) {
    float c = std::cos(radians), n = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c * s.x, n * s.x, 0.0f);
    m[1] = glm::vec3(-n * s.y, c * s.y, 0.0f);
    return m;
}

// Where the pivot of `rt` (a RectTransform or a PortraitRect) sits in its parent's local space, and the
// rectangle it spans.
template <class Placement>
void Place(const Placement& rt, const Rect& parent, glm::vec2& pivotPos, Rect& own) {
    // Along x, a parent from -100 to 100 with anchors 0.25 and 0.75 gives lo -50 and hi 50;
    // sizeDelta 20 makes the size 120, and a pivot of 0.5 lands at 0 with own.x = -60.
    glm::vec2 lo = parent.min() + rt.anchorMin * parent.size();
    glm::vec2 hi = parent.min() + rt.anchorMax * parent.size();
    glm::vec2 size = (hi - lo) + rt.sizeDelta;
    pivotPos = lo + (hi - lo) * rt.pivot + rt.anchoredPosition;
    own = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

// The topmost canvas at or above `object`, and the chain from just below it down to `object`.
const Canvas* RootCanvas(const GameObject& object, std::vector<const GameObject*>& chain) {
    const Canvas* root = nullptr;
    std::vector<const GameObject*> path;
    // The path runs upwards, so in the loop below a higher canvas replaces a lower one, and nested
    // canvases stay in the chain as ordinary objects.
    for (const GameObject* o = &object; o; o = o->parent()) path.push_back(o);
    size_t rootAt = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (auto* c = path[i]->GetComponent<Canvas>()) {
            root = c;
            rootAt = i;
        }
    }
    if (!root) return nullptr;
    // The canvas's own object is left out; if `object` is that canvas, the chain is empty and
    // NodeOf returns the root node itself.
    chain.assign(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(rootAt));
    return root;
}

}  // namespace

glm::vec2 UiNode::ToScreen(glm::vec2 local) const {
    return glm::vec2(toScreen * glm::vec3(local, 1.0f));
}

glm::vec2 UiNode::ToLocal(glm::vec2 screen) const {
    return glm::vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f));
}

glm::vec2 UiNode::Scale() const {
    // Column lengths drop the rotation and also the sign, so a mirrored object still reports
    // positive scale.
    return {glm::length(glm::vec2(toScreen[0])), glm::length(glm::vec2(toScreen[1]))};
}

float UiNode::Rotation() const {
    // Local x points right on screen when unrotated; screen y grows downwards, so atan2 is clockwise.
    return std::atan2(toScreen[0][1], toScreen[0][0]);
}

UiArea UiNode::ScreenArea() const {
    glm::vec2 c = ScreenCenter();
    glm::vec2 s = Scale() * rect.size();
    return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
}

UiNode RectTransform::ChildNode(const GameObject& child, const UiNode& parent) {
    const auto* rt = child.GetComponent<RectTransform>();
    // The object's own rotation and scale are not applied in this case either.
    if (!rt) return parent;
    UiNode node;
    node.canvasAspect = parent.canvasAspect;
    glm::vec2 pivotPos;
    float extraScale = 1.0f;
    const auto* tall = child.GetComponent<PortraitRect>();
    // The aspect is height / width, so a 1080x1920 canvas has about 1.78 and a 1920x1080 one 0.56.
    // A PortraitRect counts only beside a RectTransform, because of the return above.
    if (tall && tall->enabled() && parent.canvasAspect >= tall->minAspect) {
        Place(*tall, parent.rect, pivotPos, node.rect);
        if (tall->scale > 0.0f) extraScale = tall->scale;
    } else {
        Place(*rt, parent.rect, pivotPos, node.rect);
    }
    const Transform& t = child.transform();
    // Most interface objects are not turned; reading Euler angles back from a quaternion is not free.
    const bool isTurned = t.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    float angle = isTurned ? glm::radians(t.localEulerAngles().z) : 0.0f;
    // Read from right to left: scale and turn about the pivot, move the pivot into place in the
    // parent, then map to pixels. In another order the pivot's offset would be turned or scaled
    // too.
    node.toScreen = parent.toScreen * Translate(pivotPos) *
                    RotateScale(angle, glm::vec2(t.localScale().x, t.localScale().y) * extraScale);
    return node;
}

std::optional<UiNode> RectTransform::NodeOf(const GameObject& object) {
    std::vector<const GameObject*> chain;
    const Canvas* canvas = RootCanvas(object, chain);
    if (!canvas) return std::nullopt;
    UiNode node = canvas->RootNode(UiSystem::CurrentScreenSize());
    // The chain starts at the object, so it is walked backwards: each level needs its parent's
    // finished node.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) node = ChildNode(**it, node);
    return node;
}

Rect RectTransform::rect() const {
    if (auto node = Node()) return node->rect;
    // Without a canvas the anchors' span counts as zero, which leaves sizeDelta as the whole size.
    return {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
}

std::optional<UiNode> RectTransform::Node() const {
    if (!gameObject()) return std::nullopt;
    return NodeOf(*gameObject());
}

glm::vec2 RectTransform::ScreenPosition() const {
    auto node = Node();
    return node ? node->ToScreen({0, 0}) : glm::vec2(0.0f);
}

glm::vec2 RectTransform::ScreenCenter() const {
    auto node = Node();
    return node ? node->ScreenCenter() : glm::vec2(0.0f);
}

void RectTransform::SetScreenPosition(glm::vec2 windowPixels) {
    GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    if (!parent) return;
    auto parentNode = NodeOf(*parent);
    if (!parentNode) return;
    glm::vec2 local = parentNode->ToLocal(windowPixels);
    glm::vec2 lo = parentNode->rect.min() + anchorMin * parentNode->rect.size();
    glm::vec2 hi = parentNode->rect.min() + anchorMax * parentNode->rect.size();
    // Place's pivotPos solved for anchoredPosition. If the anchors' reference point is at -100 and
    // the target at 30, the result is 130.
    anchoredPosition = local - (lo + (hi - lo) * pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    float parentSize = 0.0f;
    if (GameObject* parent = gameObject() ? gameObject()->parent() : nullptr) {
        if (auto node = NodeOf(*parent)) parentSize = node->rect.size()[axis];
    }
    // Place's size solved for sizeDelta: anchors 0 and 1 in a parent 300 wide need -50 for a size
    // of 250. With no parent under a canvas, parentSize stays 0 and sizeDelta becomes `size`, in
    // line with the fallback in rect().
    sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parentSize;
}

}  // namespace hs
