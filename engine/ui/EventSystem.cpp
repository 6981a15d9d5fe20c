/*
 * Turns pointer, wheel, keyboard and navigation input into calls on interface elements. A press is
 * matched to an element by a raycast into the interface tree; its Pointer entry then holds the
 * pressed control and the drag handler until the release, which decides whether it was a click.
 * Selection, hover and text focus are separate references, each mirrored by a flag on the element,
 * so change them through SetSelected, UpdateHover and SetFocus to keep both in step. Clicks and
 * scrolling into view mark the tree dirty because they can change what is on screen.
 */
#include "engine/ui/EventSystem.hpp"

#include <SDL.h>

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/FixedJoystick.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TouchPad.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiTree.hpp"

namespace hs {

namespace {

// The first enabled scroll view, joystick or touch pad at or above `object`.
Component* DragHandlerFor(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (!c->enabled()) continue;
            Component* raw = c.get();
            if (dynamic_cast<ScrollRect*>(raw) || dynamic_cast<FixedJoystick*>(raw) ||
                dynamic_cast<TouchPad*>(raw))
                return raw;
        }
    }
    return nullptr;
}

}  // namespace

Selectable* EventSystem::selected() const {
    return selected_.Get();
}
InputField* EventSystem::focused() const {
    return focused_.Get();
}
GameObject* EventSystem::lastPressTarget() const {
    return lastPressTarget_.Get();
}

// Climbs from the hit graphic, so a press on a button's label finds the button. A control that is
// enabled but not interactable still ends the search: it absorbs the press instead of passing it
// to a control further up.
Selectable* EventSystem::SelectableFor(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent()) {
        for (Selectable* s : o->GetComponents<Selectable>()) {
            if (s->enabled()) return s;
        }
    }
    return nullptr;
}

// One enabled group with interactable off anywhere up the chain blocks input; a group nearer the
// object cannot switch it back on.
bool EventSystem::GroupsAllowInput(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (g->enabled() && !g->interactable) return false;
        }
    }
    return true;
}

// Tests the pads' areas directly instead of raycasting, so a pad is found even when another
// graphic covers it.
TouchPad* EventSystem::LookPadUnder(glm::vec2 screen) const {
    for (TouchPad* pad : ui_.Tree().touchPads()) {
        if (!pad->isActiveAndEnabled() || !GroupsAllowInput(pad->gameObject())) continue;
        auto node = RectTransform::NodeOf(*pad->gameObject());
        if (node && node->Contains(screen)) return pad;
    }
    return nullptr;
}

Selectable* EventSystem::SelectableAt(glm::vec2 screen) {
    const UiElement* hit = ui_.Tree().Raycast(screen);
    return hit ? SelectableFor(hit->graphic->gameObject()) : nullptr;
}

void EventSystem::PointerDown(int id, glm::vec2 screen) {
    // A second press without a release between them ends the first one properly, so its press
    // count and drag are not left hanging. This must come before the reference below is taken, as
    // PointerUp may erase the entry.
    if (auto it = pointers_.find(id); it != pointers_.end() && it->second.isDown) PointerUp(id, screen);
    Pointer& p = pointers_[id];
    p = Pointer{};
    p.isDown = true;
    p.position = p.pressPosition = screen;
    pressedThisFrame_ = true;

    const UiElement* hit = ui_.Tree().Raycast(screen);
    GameObject* hitObject = hit ? hit->graphic->gameObject() : nullptr;
    Selectable* s = SelectableFor(hitObject);
    // Pressing anything but the focused field ends its editing; pressing the field itself keeps
    // it.
    if (focused() && s != static_cast<Selectable*>(focused())) SetFocus(nullptr);
    SetSelected(nullptr);
    if (s && s->IsInteractable()) {
        p.press = s;
        // A count rather than a flag, since several pointers may hold the same control; each one
        // takes back only its own press.
        ++s->pressCount_;
        lastPressTarget_ = s->gameObject();
    }
    Component* drag = DragHandlerFor(hitObject);
    if (drag && !GroupsAllowInput(drag->gameObject())) drag = nullptr;
    // The press landed on something without a usable drag handler, so a pad lying under it may
    // still take the drag.
    if (!drag && hit && !Input::Get().isUiCompatible()) drag = LookPadUnder(screen);
    if (!drag) return;
    p.drag = drag;
    if (auto* j = dynamic_cast<FixedJoystick*>(drag)) {
        j->OnPointerDown(screen);
        p.isDragging = true;
    } else if (auto* t = dynamic_cast<TouchPad*>(drag)) {
        // The pad is also told whether this same pointer is pressing a control, since one touch
        // can do both.
        t->OnPointerDown(id, p.press.Get() != nullptr);
        p.isDragging = true;
    }
}

void EventSystem::PointerMove(int id, glm::vec2 screen) {
    Pointer& p = pointers_[id];
    glm::vec2 delta = screen - p.position;
    p.position = screen;
    if (!p.isDown) return;
    Component* drag = p.drag.Get();
    if (!drag) return;
    if (auto* j = dynamic_cast<FixedJoystick*>(drag)) {
        j->OnDrag(screen);
    } else if (auto* t = dynamic_cast<TouchPad*>(drag)) {
        t->OnDrag(delta);
    } else if (auto* s = dynamic_cast<ScrollRect*>(drag)) {
        if (!p.isDragging) {
            // Until the pointer has travelled the threshold the press may still become a click, so
            // the view stays put.
            if (glm::length(screen - p.pressPosition) < kDragThreshold) return;
            p.isDragging = true;
            // The first drag step covers the whole way from the press point, so the content
            // catches up with the pointer instead of lagging by the threshold.
            delta = screen - p.pressPosition;
            if (Selectable* pressed = p.press.Get())
                pressed->pressCount_ = std::max(0, pressed->pressCount_ - 1);
            // Once scrolling starts the press is given up, and the release will not click the
            // control under the pointer.
            p.press.Reset();
            s->OnBeginDrag();
        }
        s->OnDrag(delta);
    }
}

void EventSystem::PointerUp(int id, glm::vec2 screen) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || !it->second.isDown) return;
    // Delivers the last stretch of movement first; it may also turn the press into a scroll, which
    // cancels the click.
    PointerMove(id, screen);
    // Copied because the map entry may be erased just below, and the handlers called afterwards
    // can change the map. The mouse keeps its entry, as it still has a position between presses.
    Pointer p = it->second;
    it->second.isDown = false;
    if (id != kMousePointer) pointers_.erase(it);

    if (Component* drag = p.drag.Get()) {
        if (auto* j = dynamic_cast<FixedJoystick*>(drag)) j->OnPointerUp();
        if (auto* t = dynamic_cast<TouchPad*>(drag)) t->OnPointerUp();
        // A scroll view gets an end only if the threshold was passed, matching its OnBeginDrag.
        if (auto* s = dynamic_cast<ScrollRect*>(drag); s && p.isDragging) s->OnEndDrag();
    }
    Selectable* pressed = p.press.Get();
    if (!pressed) return;
    pressed->pressCount_ = std::max(0, pressed->pressCount_ - 1);
    // A click needs the release to be over the same control as the press, and the control to be
    // interactable still.
    if (SelectableAt(screen) == pressed && pressed->IsInteractable()) {
        pressed->OnClick();
        ui_.MarkTreeDirty();  // a click may open or close menus
    }
}

void EventSystem::Scroll(glm::vec2 screen, glm::vec2 wheel) {
    const UiElement* hit = ui_.Tree().Raycast(screen);
    for (GameObject* o = hit ? hit->graphic->gameObject() : nullptr; o; o = o->parent()) {
        // A view blocked by its own group is skipped, so the wheel can reach an outer view.
        if (auto* s = o->GetComponent<ScrollRect>(); s && s->enabled() && GroupsAllowInput(o)) {
            s->OnScroll(wheel);
            return;
        }
    }
}

// No mouse position means nothing is hovered, which clears the previous control's flag.
void EventSystem::UpdateHover(std::optional<glm::vec2> mouse) {
    Selectable* now = mouse ? SelectableAt(*mouse) : nullptr;
    Selectable* before = hovered_.Get();
    if (before == now) return;
    if (before) before->isHovered_ = false;
    if (now) now->isHovered_ = true;
    hovered_ = now;
}

void EventSystem::ReleaseAll() {
    // Collected first because PointerUp erases touch entries, which would break a loop over the
    // map. Each pointer is released at its last position, so this can still click.
    std::vector<std::pair<int, glm::vec2>> down;
    for (auto& [id, p] : pointers_) {
        if (p.isDown) down.emplace_back(id, p.position);
    }
    for (auto& [id, at] : down) PointerUp(id, at);
}

void EventSystem::SetSelected(Selectable* s) {
    Selectable* before = selected_.Get();
    if (before == s) return;
    if (before) before->isSelected_ = false;
    if (s) s->isSelected_ = true;
    selected_ = s;
}

std::vector<const PlacedSelectable*> EventSystem::Reachable() {
    std::vector<const PlacedSelectable*> out;
    for (auto& p : ui_.Tree().selectables()) {
        if (ui_.IsNavigable(*p.selectable)) out.push_back(&p);
    }
    return out;
}

// The selection may have become hidden or blocked since it was made; it then counts as none,
// though selected() still returns it.
Selectable* EventSystem::ReachableSelected() {
    Selectable* s = selected();
    return s && ui_.IsNavigable(*s) ? s : nullptr;
}

Selectable* EventSystem::MarkedDefault() {
    std::vector<const PlacedSelectable*> candidates = Reachable();
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if ((*it)->selectable->isDefaultFocus && !ui_.WhyNotPressable(*(*it)->selectable))
            return (*it)->selectable;
    }
    return nullptr;
}

Selectable* EventSystem::DefaultSelectable() {
    std::vector<const PlacedSelectable*> candidates = Reachable();
    if (candidates.empty()) return nullptr;
    // Later in drawing order lies on top: a dialog's default wins over the screen's below it.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if ((*it)->selectable->isDefaultFocus && !ui_.WhyNotPressable(*(*it)->selectable))
            return (*it)->selectable;
    }
    // With no marked default the topmost element is chosen, and the leftmost among those at
    // exactly the same height.
    auto first = std::min_element(candidates.begin(), candidates.end(), [](auto* a, auto* b) {
        glm::vec2 pa = a->node.ScreenCenter(), pb = b->node.ScreenCenter();
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });
    return (*first)->selectable;
}

void EventSystem::Focus(Selectable* s) {
    SetSelected(s);
    if (!s) return;
    // Starts at the parent and stops at the nearest enabled scroll view; views further out are not
    // scrolled.
    for (GameObject* o = s->gameObject()->parent(); o; o = o->parent()) {
        if (auto* view = o->GetComponent<ScrollRect>(); view && view->enabled()) {
            // Room for the focus ring around it.
            view->ScrollIntoView(*s->gameObject(), kFocusMargin);
            ui_.MarkTreeDirty();
            return;
        }
    }
}

void EventSystem::Navigate(glm::vec2 direction) {
    std::vector<const PlacedSelectable*> candidates = Reachable();
    if (candidates.empty()) return;
    Selectable* current = ReachableSelected();
    const PlacedSelectable* from = nullptr;
    for (auto* c : candidates) {
        if (c->selectable == current) from = c;
    }
    // Without a usable selection the first key press only shows where the focus is, and does not
    // move.
    if (!from) {
        Focus(DefaultSelectable());
        return;
    }
    glm::vec2 origin = from->node.ScreenCenter();
    glm::vec2 dir = glm::normalize(direction);
    const PlacedSelectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (auto* c : candidates) {
        if (c == from) continue;
        glm::vec2 v = c->node.ScreenCenter() - origin;
        float dot = glm::dot(dir, v);
        // Skips what lies behind or exactly sideways; this also drops a centre equal to the
        // origin, which would divide by zero below.
        if (dot <= 0.0f) continue;
        // The score is the cosine of the angle divided by the distance, favouring near and
        // straight ahead. Going right, an element at (100, 0) scores 100/10000 = 0.01 and one at
        // (100, 100) 100/20000 = 0.005, so the first wins.
        float score = dot / glm::dot(v, v);
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }
    if (best) Focus(best->selectable);
}

void EventSystem::NavigateInOrder(int step) {
    std::vector<const PlacedSelectable*> order = Reachable();
    if (order.empty()) return;
    // Rows first: an element starts a new row when its centre lies below the middle of the row's first.
    std::stable_sort(order.begin(), order.end(),
                     [](auto* a, auto* b) { return a->node.ScreenCenter().y < b->node.ScreenCenter().y; });
    std::vector<std::pair<int, const PlacedSelectable*>> rows;
    int row = 0;
    float rowBottom = -std::numeric_limits<float>::infinity();
    for (auto* c : order) {
        UiArea a = c->node.ScreenArea();
        // The limit is the lower edge of the row's first element: for one at y 100 with height 40
        // it is 140, so a centre at 130 joins the row and one at 150 opens the next. Starting at
        // minus infinity makes the first element open row 1.
        if (a.y + a.height * 0.5f > rowBottom) {
            ++row;
            rowBottom = a.y + a.height;
        }
        rows.emplace_back(row, c);
    }
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) {
        return a.first != b.first ? a.first < b.first
                                  : a.second->node.ScreenCenter().x < b.second->node.ScreenCenter().x;
    });
    Selectable* current = ReachableSelected();
    int at = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].second->selectable == current) at = static_cast<int>(i);
    }
    if (at < 0) {
        Focus(DefaultSelectable());
        return;
    }
    const int n = static_cast<int>(rows.size());
    // Adding n before the second remainder keeps the index positive: from 0 with step -1 and n 5,
    // -1 becomes 4, the last element.
    Focus(rows[static_cast<size_t>(((at + step) % n + n) % n)].second->selectable);
}

void EventSystem::Submit(bool startAtDefault) {
    Selectable* s = ReachableSelected();
    if (!s) {
        // Without a selection only a control marked as its screen's default is pressed (a popup's over a
        // level), unless the caller lets the first control stand in.
        s = startAtDefault ? DefaultSelectable() : MarkedDefault();
        if (!s) return;
        Focus(s);
    }
    // A selected control can be reachable yet not pressable, so this is checked for an existing
    // selection too.
    if (!s || ui_.WhyNotPressable(*s)) return;
    lastPressTarget_ = s->gameObject();
    s->OnClick();
    ui_.MarkTreeDirty();
}

void EventSystem::SetFocus(InputField* field) {
    InputField* before = focused();
    if (before == field) return;
    // The new focus is stored before onEndEdit runs, so a listener that asks for the focused field
    // sees the current one.
    focused_ = field;
    if (field) field->isFocused_ = true;
    bool hasVideo = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    // Text input starts only when no field had the focus; moving from field to field leaves it
    // running. Without SDL's video subsystem these calls are skipped, while focus itself still
    // works.
    if (hasVideo && field && !before) SDL_StartTextInput();
    if (hasVideo && !field) SDL_StopTextInput();
    if (before) {
        before->isFocused_ = false;
        before->onEndEdit.Invoke();
    }
}

bool EventSystem::TypeText(std::string_view utf8) {
    InputField* f = focused();
    if (!f) return false;
    f->AppendText(utf8);
    return true;
}

// Returns whether the key was used, so the caller can treat it otherwise when no field is focused.
// Return and escape both just end editing, and the text stays as typed.
bool EventSystem::EditKey(std::string_view key) {
    InputField* f = focused();
    if (!f) return false;
    if (key == "backspace") {
        f->Backspace();
        return true;
    }
    if (key == "return" || key == "keypad enter" || key == "escape") {
        SetFocus(nullptr);
        return true;
    }
    return false;
}

}  // namespace hs
