/*
 * Connects input, layout and drawing of the interface. Input events go to the EventSystem, which
 * acts on the elements of the UiTree, and drawing emits those same elements. Tree() is the gate to
 * the layout: it rebuilds only when marked dirty or when the runtime has changed, so code that
 * alters the layout marks it first. References and pointers taken from the tree last until its
 * next build. SyncWidgets brings the graphics in line with widget state after input and before
 * drawing.
 */
#include "engine/ui/UiSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FixedJoystick.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Theme.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/TouchPad.hpp"

namespace hs {

namespace {

constexpr float kStickNavThreshold = 0.5f;

// Directions use window axes, so up is negative y. Zero means the key is not a direction, which
// callers use as the test.
glm::vec2 NavDirection(std::string_view key) {
    if (key == "up" || key == "dpup") return {0, -1};
    if (key == "down" || key == "dpdown") return {0, 1};
    if (key == "left" || key == "dpleft") return {-1, 0};
    if (key == "right" || key == "dpright") return {1, 0};
    return {0, 0};
}

std::string PointText(glm::vec2 p) {
    return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
           std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}

}  // namespace

UiSystem::UiSystem(Renderer* renderer) : renderer_(renderer) {
    AttachToRuntime();
}

UiSystem* UiSystem::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->services().ui : nullptr;
}

void UiSystem::AttachToRuntime() {
    Runtime::Get().services().ui = this;
    // The input has one listener, so attaching again after a runtime reset is what brings events
    // back to this system.
    Input::Get().SetListener(this);
    CollectCanvases();
}

void UiSystem::CollectCanvases() {
    // Canvases enabled before this system attached registered nowhere: collect them once.
    tree_.ClearCanvases();
    for (Canvas* c : Runtime::Get().FindObjectsOfType<Canvas>()) {
        if (c->isActiveAndEnabled()) tree_.AddCanvas(c);
    }
    // Remembers which runtime these pointers belong to; Tree() compares it before touching any
    // canvas.
    canvasRuntime_ = Runtime::Get().serial();
    MarkTreeDirty();
}

void UiSystem::AddCanvas(Canvas* canvas) {
    tree_.AddCanvas(canvas);
    MarkTreeDirty();
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    tree_.RemoveCanvas(canvas);
    MarkTreeDirty();
}

UiSystem::~UiSystem() {
    // Each registration is cleared only if it still points here, so destroying a replaced system
    // does not detach its successor.
    if (Input* input = Input::Find(); input && input->listener() == this) input->SetListener(nullptr);
    if (Runtime* rt = Runtime::Current(); rt && rt->services().ui == this) rt->services().ui = nullptr;
}

glm::vec2 UiSystem::CurrentScreenSize() {
    UiSystem* current = Current();
    return current ? current->ScreenSize() : kVirtualScreen;
}

Renderer* UiSystem::renderer() const {
    if (renderer_) return renderer_;
    RenderSystem* system = RenderSystem::Current();
    return system ? &system->renderer() : nullptr;
}

glm::vec2 UiSystem::ScreenSize() const {
    if (screenOverride_) return *screenOverride_;
    if (Renderer* r = renderer()) {
        glm::ivec2 s = r->DrawableSize();
        // A drawable with a zero side, as a minimised window can have, falls back to the virtual
        // screen so that layout always has an area to work with.
        if (s.x > 0 && s.y > 0) return glm::vec2(s);
    }
    return kVirtualScreen;
}

const UiTree& UiSystem::Tree() {
    // A runtime reset freed the canvases without their hooks; the new runtime's are collected afresh.
    if (canvasRuntime_ != Runtime::Get().serial()) CollectCanvases();
    // Tested after the runtime check because CollectCanvases marks the tree dirty, so newly
    // collected canvases are laid out in this same call.
    if (isTreeDirty_) {
        tree_.Build(ScreenSize());
        isTreeDirty_ = false;
    }
    return tree_;
}

// ---- input
// -------------------------------------------------------------------------------------------------

void UiSystem::BeginInputFrame() {
    // The previous frame may have moved or shown anything, so events are hit-tested against a
    // fresh layout.
    MarkTreeDirty();
    events_.BeginFrame();
    // Runs before this frame's events arrive, so the drags they bring add up from zero.
    for (TouchPad* pad : Tree().touchPads()) {
        pad->BeginFrame();
        if (!pad->hasCapture()) continue;
        // A popup laid over the pad (a pause over the HUD) needs the cursor: the pad gives the mouse back.
        auto node = RectTransform::NodeOf(*pad->gameObject());
        const UiElement* top = node ? Tree().Raycast(node->ScreenCenter()) : nullptr;
        // Climbs from the topmost hit towards the root. Reaching the pad means the pad or a child
        // of it is on top and the capture stays. Ending at null means something else covers it, or
        // nothing was hit, and the capture is released.
        const GameObject* hit = top ? top->graphic->gameObject() : nullptr;
        while (hit && hit != pad->gameObject()) hit = hit->parent();
        if (!hit) pad->ReleaseCapture();
    }
}

// The result is true only when EditKey takes a key press; every other path returns false, even if
// an element reacted to the event.
bool UiSystem::OnInputEvent(const InputEvent& e) {
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::PointerDown:
            events_.PointerDown(e.pointer, e.position);
            return false;
        case K::PointerMove:
            events_.PointerMove(e.pointer, e.position);
            return false;
        case K::PointerUp:
            events_.PointerUp(e.pointer, e.position);
            return false;
        case K::Scroll:
            events_.Scroll(e.position, e.wheel);
            return false;
        case K::KeyDown:
            if (events_.EditKey(e.name)) return true;  // Escape while editing ends the edit, it is not "back"
            KeyDown(e.name);
            return false;
        case K::KeyRepeat:
            // Repeats are limited to deleting and moving. A held return or space is left out, so
            // it submits once per press.
            if (e.name == "backspace") {
                events_.EditKey(e.name);  // held backspace keeps deleting
            } else if (NavDirection(e.name) != glm::vec2(0.0f) || e.name == "tab") {
                KeyDown(e.name);  // a held arrow walks on along a strip
            }
            return false;
        case K::Text:
            events_.TypeText(e.name);
            return false;
        case K::PadButtonDown:
            PadButtonDown(e.name);
            return false;
        case K::ScreenChanged:
            MarkTreeDirty();
            return false;
        default:
            return false;
    }
}

void UiSystem::KeyDown(const std::string& name) {
    bool hasJoystick = !Tree().joysticks().empty();
    // With an on-screen joystick present the arrow keys are left to it and do not move the
    // selection.
    if (glm::vec2 d = NavDirection(name); d != glm::vec2(0.0f) && !hasJoystick) events_.Navigate(d);
    if (name == "tab" && !hasJoystick) {
        const Input& input = Input::Get();
        // Either shift key reverses the step through the reading order.
        events_.NavigateInOrder(input.IsKeyHeld("left shift") || input.IsKeyHeld("right shift") ? -1 : 1);
    }
    // Where an on-screen joystick shows (a level), only a selection or a marked default (a popup's) is pressed.
    if (name == "return" || name == "keypad enter" || name == "space") events_.Submit(!hasJoystick);
}

void UiSystem::PadButtonDown(const std::string& name) {
    // Unlike the arrow keys, these buttons move the selection even while an on-screen joystick
    // shows.
    if (glm::vec2 d = NavDirection(name); d != glm::vec2(0.0f)) events_.Navigate(d);
    if (name == "a") events_.Submit(Tree().joysticks().empty());
}

void UiSystem::EndInputFrame() {
    // The left stick walks the selection when no on-screen joystick wants it.
    glm::vec2 stick = Input::Get().LeftStick();
    if (Tree().joysticks().empty()) {
        for (int a = 0; a < 2; ++a) {
            // Each axis navigates once as it crosses the threshold: going from 0.3 to 0.6 moves
            // the selection, and staying at 0.8 does nothing more until the stick has dropped
            // below 0.5.
            bool now = std::abs(stick[a]) >= kStickNavThreshold,
                 before = std::abs(lastNavStick_[a]) >= kStickNavThreshold;
            if (now && !before) {
                glm::vec2 d(0.0f);
                // A positive second axis gives {0, 1}, the same direction as the "down" key.
                d[a] = stick[a] > 0 ? 1.0f : -1.0f;
                events_.Navigate(d);
            }
        }
    }
    // Recorded even while a joystick is on screen, so a stick already tilted when that joystick
    // goes away does not count as a new push.
    lastNavStick_ = stick;
    events_.UpdateHover(Input::Get().MousePosition());
    SyncWidgets();
}

bool UiSystem::IsOverUi(glm::vec2 screen) {
    return Tree().Raycast(screen) != nullptr;
}

// Each widget's graphics are derived from its state here, so code that changes a state need not
// redraw it.
void UiSystem::SyncWidgets() {
    const UiTree& tree = Tree();
    for (InputField* f : tree.inputFields()) f->SyncDisplay();
    for (Toggle* t : tree.toggles()) t->ShowGraphic();
    for (FixedJoystick* j : tree.joysticks()) j->SyncHandle();
    for (auto& p : tree.selectables()) p.selectable->ApplyTransition();
}

// ---- drawing
// -----------------------------------------------------------------------------------------------

void UiSystem::AppendTo(FrameData& frame) {
    BuildUi(frame.ui);
}

void UiSystem::BuildUi(std::vector<UiItem>& out) {
    // This class is not told about every change to a rect or a canvas, so each drawing starts from
    // a new layout.
    MarkTreeDirty();
    // Must come before the loop below, or the elements would be emitted with the previous text,
    // check marks and handle positions.
    SyncWidgets();
    Renderer* r = renderer();
    for (const UiElement& e : Tree().elements()) e.graphic->Emit(e.state, r, out);
    // Appended last, so the ring is drawn over every element.
    for (UiRect& ring : FocusRing()) out.push_back(std::move(ring));
}

std::vector<UiRect> UiSystem::FocusRing() {
    constexpr float kGap = 6.0f, kInner = 5.0f, kOuter = 9.0f;  // canvas units
    Selectable* s = events_.ReachableSelected();
    const PlacedSelectable* placed = s ? Tree().Find(s) : nullptr;
    if (!placed) return {};
    // The floor keeps the ring visible around very small controls. At 0.25 the white line would be
    // 1.25 pixels wide, which the minimum in outline raises to 2.
    const float scale = std::max(placed->node.Scale().x, 0.25f);
    float radius = 0.0f;
    // A missing or non-image target graphic leaves the radius at 0.
    if (auto* image = dynamic_cast<Image*>(s->TargetGraphic())) radius = image->cornerRadius * scale;
    const UiArea area = placed->node.ScreenArea();
    // Grows the control's area by outset on every side. At scale 1 the white outline grows by 6 +
    // 5 = 11 and the plum one by 6 + 5 + 9 = 20, the difference being the plum line's own width.
    auto outline = [&](float outset, float width, glm::vec4 color) {
        UiRect ring;
        ring.area = {area.x - outset, area.y - outset, area.width + 2 * outset, area.height + 2 * outset};
        ring.color = glm::vec4(0.0f);
        // Adding the outset keeps the ring's corners concentric with the control's.
        ring.cornerRadius = radius + outset;
        ring.borderWidth = std::max(2.0f, width);
        ring.borderColor = color;
        return ring;
    };
    const Theme& theme = Theme::Default();
    const glm::vec4 plum(theme.plum.r, theme.plum.g, theme.plum.b, 1.0f);
    // White against the dark and plum against the light, so the ring shows on any background.
    return {outline((kGap + kInner) * scale, kInner * scale, glm::vec4(1.0f)),
            outline((kGap + kInner + kOuter) * scale, kOuter * scale, plum)};
}

// ---- element queries
// ---------------------------------------------------------------------------------------

std::optional<UiArea> UiSystem::DrawnArea(const GameObject& object) const {
    for (const UiElement& e : tree_.elements()) {
        if (e.graphic->gameObject() == &object) return e.state.node.ScreenArea();
    }
    // Covers selectables that have no graphic on their own object.
    for (const PlacedSelectable& p : tree_.selectables()) {
        if (p.selectable->gameObject() == &object) return p.node.ScreenArea();
    }
    return std::nullopt;
}

std::optional<std::string> UiSystem::WhyNotPressable(const Selectable& s) {
    GameObject* o = s.gameObject();
    std::string name = "'" + o->Path() + "'";
    // The order of the tests decides which reason is given when several apply. The object's own
    // state comes first, as it needs no layout.
    if (!o->activeInHierarchy()) return name + " is inactive";
    if (!s.enabled()) return name + " has its " + s.Type().name + " disabled";
    if (!s.interactable) return name + " is not interactable";
    if (!EventSystem::GroupsAllowInput(o)) return name + " is under a canvas group that is not interactable";
    const UiTree& tree = Tree();
    const PlacedSelectable* placed = tree.Find(&s);
    if (!placed) return name + " is not on a drawn canvas";
    glm::vec2 c = placed->node.ScreenCenter();
    glm::vec2 screen = tree.screenSize();
    // The right and bottom edges are exclusive: on a 1280 wide screen x = 1279 is on it and x =
    // 1280 is off.
    if (c.x < 0 || c.y < 0 || c.x >= screen.x || c.y >= screen.y)
        return name + " has its centre " + PointText(c) + " off the screen";
    // Tested before the raycast, which skips clipped elements and would report such a control as
    // covered or as catching no pointer.
    for (const UiElement& e : tree.elements()) {
        if (e.graphic->gameObject() == o && e.state.clip && !Inside(*e.state.clip, c))
            return name + " is scrolled out of its view at its centre " + PointText(c);
    }
    const UiElement* hit = tree.Raycast(c);
    if (!hit) return name + " catches no pointer at its centre " + PointText(c);
    // Compares the selectable the hit resolves to, not the graphic that was hit, since that
    // graphic may sit on another object than the selectable.
    Selectable* under = EventSystem::SelectableFor(hit->graphic->gameObject());
    if (under != &s)
        return name + " is covered at its centre " + PointText(c) + " by '" +
               hit->graphic->gameObject()->Path() + "'";
    return std::nullopt;
}

bool UiSystem::IsNavigable(const Selectable& s) {
    if (!WhyNotPressable(s)) return true;
    const GameObject* o = s.gameObject();
    if (!o->activeInHierarchy() || !s.IsInteractable()) return false;
    const UiTree& tree = Tree();
    if (!tree.Find(&s)) return false;
    const GameObject* viewObject = nullptr;
    // Finds the nearest enabled scroll view above the object; outer views are not considered.
    for (const GameObject* p = o->parent(); p && !viewObject; p = p->parent()) {
        if (auto* view = p->GetComponent<ScrollRect>(); view && view->enabled()) viewObject = p;
    }
    if (!viewObject) return false;
    std::optional<UiArea> clip;
    // The clip is taken from the object's own graphics, so a control without one there has no clip
    // and is refused below.
    for (const UiElement& e : tree.elements()) {
        if (e.graphic->gameObject() == o) clip = e.state.clip;
    }
    if (!clip || Inside(*clip, tree.Find(&s)->node.ScreenCenter())) return false;  // not merely scrolled out
    // The view itself must be in sight and on top at its middle.
    const glm::vec2 middle(clip->x + clip->width * 0.5f, clip->y + clip->height * 0.5f);
    const glm::vec2 screen = tree.screenSize();
    if (middle.x < 0 || middle.y < 0 || middle.x >= screen.x || middle.y >= screen.y) return false;
    const UiElement* hit = tree.Raycast(middle);
    // The hit may be the view or anything inside it, such as another row. A popup over the middle
    // is not below the view, so the climb ends without a match.
    for (const GameObject* h = hit ? hit->graphic->gameObject() : nullptr; h; h = h->parent()) {
        if (h == viewObject) return true;
    }
    return false;
}

std::vector<Button*> UiSystem::PressableButtons() {
    MarkTreeDirty();
    std::vector<Button*> out;
    // WhyNotPressable reads this same built layout. Marking the tree dirty inside the loop would
    // make it rebuild the list being walked.
    for (auto& p : Tree().selectables()) {
        auto* b = dynamic_cast<Button*>(p.selectable);
        if (b && !WhyNotPressable(*b)) out.push_back(b);
    }
    return out;
}

UiSystem::TapResult UiSystem::Tap(const Selectable& s) {
    // What was queued comes first, as it would for a player.
    Input::Get().Flush();
    // The flushed events may have changed the interface, so the check and the position need a new
    // layout.
    MarkTreeDirty();
    TapResult result;
    if (auto why = WhyNotPressable(s)) {
        result.error = *why;
        return result;
    }
    // Find cannot give null here, because WhyNotPressable has already refused a selectable that is
    // not placed.
    glm::vec2 c = Tree().Find(&s)->node.ScreenCenter();
    events_.PointerDown(Input::kDriverTapPointer, c);
    // Read before the release, so that nothing the release sets off can change the answer.
    result.target = events_.lastPressTarget();
    events_.PointerUp(Input::kDriverTapPointer, c);
    result.isOk = true;
    // Shows the outcome at once, without waiting for the end of an input frame.
    SyncWidgets();
    return result;
}

}  // namespace hs
