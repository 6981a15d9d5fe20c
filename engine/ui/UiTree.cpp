/*
 * Flattens the canvases into lists that drawing, hit tests and queries share. Build sorts the
 * outermost drawn canvases and Visit walks each one parent first, handing down the node, clip,
 * opacity and raycast blocking. Elements therefore end up in drawing order, and Raycast reads them
 * backwards to find the topmost. The lists hold plain pointers and are refilled by each Build, so
 * nothing taken from them may be kept past the next one.
 */
#include "engine/ui/UiTree.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/FixedJoystick.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/TouchPad.hpp"

namespace hs {

namespace {

// No value for `a` means unclipped, so the result is then simply `b`.
std::optional<UiArea> Intersect(const std::optional<UiArea>& a, const UiArea& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    // Areas that do not meet give a zero size, not none, which would mean unclipped: x 0..100 with
    // x 150..200 gives x 150 and width 0.
    return UiArea{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool HasCanvasAbove(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent()) {
        if (p->GetComponent<Canvas>()) return true;
    }
    return false;
}

void FitSize(GameObject& o, const UiNode& parent) {
    auto* fitter = o.GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->enabled()) return;  // most objects: no further lookups
    auto* group = o.GetComponent<LayoutGroup>();
    auto* rt = o.GetComponent<RectTransform>();
    if (!group || !group->enabled() || !rt) return;
    glm::vec2 preferred = group->PreferredSize();
    ContentSizeFitter::FitMode modes[2] = {fitter->horizontalFit, fitter->verticalFit};
    for (int a = 0; a < 2; ++a) {
        if (modes[a] != ContentSizeFitter::FitMode::PreferredSize) continue;
        // A rect's size is its anchor span times the parent's size plus sizeDelta, solved here for
        // sizeDelta. To be 300 wide with anchors 0 to 0.5 in a parent of 400 it needs 300 - 200 =
        // 100.
        rt->sizeDelta[a] = preferred[a] - (rt->anchorMax[a] - rt->anchorMin[a]) * parent.rect.size()[a];
    }
}

// Where an object stands in hierarchy order: the persistent scene before the current one, then the
// sibling index at each level from the root down.
std::vector<int> HierarchyKey(const GameObject& o) {
    std::vector<int> key;
    for (const GameObject* at = &o; at; at = at->parent()) key.push_back(at->transform().GetSiblingIndex());
    const Scene* scene = o.scene();
    key.push_back(scene == &Runtime::Get().persistentScene() ? 0 : 1);
    // Collected from the object upwards, then reversed so that comparison starts at the scene. A
    // parent's key is the beginning of its child's and sorts first: {1, 2} comes before {1, 2, 0}.
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void UiTree::AddCanvas(Canvas* canvas) {
    // A canvas may be added twice, by collection and by its own enabling; it must be listed once.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
    canvases_.push_back(canvas);
    isCanvasOrderKnown_ = false;
}

void UiTree::RemoveCanvas(Canvas* canvas) {
    // Removing keeps the others in their relative order, so the known order stays valid.
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), canvas), canvases_.end());
}

void UiTree::ClearCanvases() {
    canvases_.clear();
    isCanvasOrderKnown_ = false;
}

bool Inside(const UiArea& area, glm::vec2 p) {
    return p.x >= area.x && p.y >= area.y && p.x <= area.x + area.width && p.y <= area.y + area.height;
}

void UiTree::Build(glm::vec2 screenSize) {
    screenSize_ = screenSize;
    elements_.clear();
    selectables_.clear();
    joysticks_.clear();
    touchPads_.clear();
    toggles_.clear();
    inputFields_.clear();
    viewports_.clear();

    const uint64_t version = Runtime::Get().hierarchyVersion();
    // Keys climb every canvas's ancestors, so the order is kept until a canvas is added or the
    // hierarchy changes. This reads through each canvas pointer, so those of a freed runtime must
    // be cleared first, as UiSystem::Tree does.
    if (!isCanvasOrderKnown_ || canvasOrderVersion_ != version) {
        std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
        keyed.reserve(canvases_.size());
        for (Canvas* c : canvases_) keyed.emplace_back(HierarchyKey(*c->gameObject()), c);
        std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < keyed.size(); ++i) canvases_[i] = keyed[i].second;
        isCanvasOrderKnown_ = true;
        canvasOrderVersion_ = version;
    }
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_) {
        GameObject& o = *c->gameObject();
        // The first canvas of an object speaks for it, as a canvas below another is part of the outer one.
        if (o.IsDestroyed() || o.GetComponent<Canvas>() != c) continue;
        // A canvas below another is reached through the outer one's walk; as a root too it would
        // add its elements twice.
        if (c->isDrawn() && !HasCanvasAbove(o)) roots.push_back(c);
    }
    // Higher sorting orders are visited later and so lie on top. The stable sort keeps hierarchy
    // order among equal ones.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) Visit(*c->gameObject(), UiNode{}, c, Inherited{});
}

// `in` is a copy, so what this object changes reaches its children but not its siblings.
void UiTree::Visit(GameObject& o, const UiNode& parent, const Canvas* rootCanvas, Inherited in) {
    if (!o.activeInHierarchy() || o.IsDestroyed()) return;
    // Must come before the node is computed, which depends on the size set here. A root canvas
    // takes its node from the screen instead.
    if (!rootCanvas) FitSize(o, parent);
    UiNode node = rootCanvas ? rootCanvas->RootNode(screenSize_) : RectTransform::ChildNode(o, parent);

    // One pass over the object's components for its groups and views (as GetComponents would find them).
    for (auto& c : o.components()) {
        if (c->IsDestroyed()) continue;
        if (auto* g = c->As<CanvasGroup>(); g && g->enabled()) {
            // Opacity multiplies down the hierarchy: a group at 0.5 inside another at 0.5 gives
            // 0.25.
            in.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            in.blocksRaycasts = in.blocksRaycasts && g->blocksRaycasts;
        }
        if (auto* s = c->As<ScrollRect>()) {
            if (RectTransform* v = s->Viewport(); v && s->enabled()) viewports_.push_back(v->gameObject());
        }
    }
    // A scroll view at or above its viewport has been visited by now, so its viewport is already
    // listed. The clip applies to the viewport's own graphics as well as its children.
    if (std::find(viewports_.begin(), viewports_.end(), &o) != viewports_.end())
        in.clip = Intersect(in.clip, node.ScreenArea());

    // A second pass, so that a group or view affects every graphic of the object wherever it
    // stands among the components.
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        Component* raw = c.get();
        if (auto* g = raw->As<Graphic>())
            elements_.push_back({g, {node, in.clip, in.alpha}, in.blocksRaycasts});
        if (auto* s = raw->As<Selectable>()) selectables_.push_back({s, node});
        if (auto* t = raw->As<Toggle>()) toggles_.push_back(t);
        if (auto* f = raw->As<InputField>()) inputFields_.push_back(f);
        if (auto* j = raw->As<FixedJoystick>()) joysticks_.push_back(j);
        if (auto* p = raw->As<TouchPad>()) touchPads_.push_back(p);
    }
    // Runs before the children are visited, because their nodes follow from the arrangement.
    if (auto* group = o.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange(node.rect);
    for (auto& child : o.children()) Visit(*child, node, nullptr, in);
}

const PlacedSelectable* UiTree::Find(const Selectable* s) const {
    for (auto& p : selectables_) {
        if (p.selectable == s) return &p;
    }
    return nullptr;
}

const UiElement* UiTree::Raycast(glm::vec2 screen) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        const UiElement& e = *it;
        // Graphics that are not targets let the pointer through to what lies below. Opacity is not
        // tested, so a fully transparent target still catches it.
        if (!e.graphic->raycastTarget || !e.blocksRaycasts) continue;
        if (e.state.clip && !Inside(*e.state.clip, screen)) continue;
        if (e.state.node.Contains(screen)) return &e;
    }
    return nullptr;
}

}  // namespace hs
