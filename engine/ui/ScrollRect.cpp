/*
 * Scrolls by changing the content's anchoredPosition, while limits and corrections are worked out
 * in the viewport's local units. Bounds measures both rectangles, Overshoot turns them into a
 * correction, and Move converts a delta and applies it. Drags move the content at once and add up
 * in frameDrag_, which LateUpdate turns into velocity; once the drag ends, LateUpdate uses that
 * velocity to glide, or springs the content back.
 */
#include "engine/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace hs {

namespace {

// A screen-pixel move as a move in `node`'s local units.
glm::vec2 LocalDelta(const UiNode& node, glm::vec2 screenDelta) {
    // Subtracting the image of the origin cancels the translation and leaves only scale, rotation
    // and the flip of y.
    return node.ToLocal(screenDelta) - node.ToLocal(glm::vec2(0.0f));
}

// The content's rectangle in the viewport's local units.
Rect RectIn(const UiNode& of, const UiNode& in) {
    glm::vec2 a = in.ToLocal(of.ToScreen(of.rect.min()));
    glm::vec2 b = in.ToLocal(of.ToScreen(of.rect.max()));
    // A mirrored scale can swap the corners, so they are sorted to keep width and height from
    // going negative.
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// On false the outputs are not filled in, so callers must return before reading them.
bool ScrollRect::Bounds(Rect& view, Rect& contentRect) const {
    RectTransform* vp = Viewport();
    RectTransform* c = content.Get();
    if (!vp || !c) return false;
    auto vn = vp->Node();
    auto cn = c->Node();
    if (!vn || !cn) return false;
    view = vn->rect;
    contentRect = RectIn(*cn, *vn);
    return true;
}

glm::vec2 ScrollRect::Overshoot() const {
    Rect view, c;
    if (!Bounds(view, c)) return glm::vec2(0.0f);
    glm::vec2 off(0.0f);
    glm::vec2 contentPivot = content->pivot;
    for (int a = 0; a < 2; ++a) {
        if (Axes()[a] == 0.0f) continue;
        float vmin = view.min()[a], vmax = view.max()[a];
        float cmin = c.min()[a], cmax = c.max()[a];
        // Content smaller than the view is placed by its pivot: with view 0 to 300, content 50 to
        // 150 and pivot 1, the excess is 200 and the correction 200 - 50 = 150.
        if (cmax - cmin < vmax - vmin) {
            float excess = (vmax - vmin) - (cmax - cmin);
            off[a] = vmin + excess * contentPivot[a] - cmin;
        } else if (cmin > vmin) {
            off[a] = vmin - cmin;
        } else if (cmax < vmax) {
            off[a] = vmax - cmax;
        }
    }
    return off;
}

// Applies the delta as given; keeping within bounds and off locked axes is up to the caller.
void ScrollRect::Move(glm::vec2 viewportDelta) {
    RectTransform* c = content.Get();
    RectTransform* vp = Viewport();
    if (!c || !vp || viewportDelta == glm::vec2(0.0f)) return;
    GameObject* parent = c->gameObject()->parent();
    auto vn = vp->Node();
    auto pn = parent ? RectTransform::NodeOf(*parent) : std::nullopt;
    if (!vn || !pn) return;
    // Viewport units to the units of the content's parent, where anchoredPosition lives.
    glm::vec2 screen = vn->ToScreen(viewportDelta) - vn->ToScreen(glm::vec2(0.0f));
    c->anchoredPosition += LocalDelta(*pn, screen);
}

glm::vec2 ScrollRect::normalizedPosition() const {
    Rect view, c;
    if (!Bounds(view, c)) return glm::vec2(0.0f);
    glm::vec2 out(0.0f);
    for (int a = 0; a < 2; ++a) {
        float hidden = c.size()[a] - view.size()[a];
        // Leaves 0 and avoids a division by zero when nothing is hidden.
        if (hidden <= 0.0f) continue;
        // View 0 to 300 and content -150 to 650 hide 500 units, so the position is 150 / 500 =
        // 0.3.
        out[a] = std::clamp((view.min()[a] - c.min()[a]) / hidden, 0.0f, 1.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    Rect view, c;
    if (!Bounds(view, c)) return;
    glm::vec2 move(0.0f);
    for (int a = 0; a < 2; ++a) {
        float hidden = c.size()[a] - view.size()[a];
        if (hidden <= 0.0f) continue;
        // The inverse of normalizedPosition: 0.3 with 500 hidden units puts the content's low edge
        // 150 below the view's.
        float wantMin = view.min()[a] - std::clamp(position[a], 0.0f, 1.0f) * hidden;
        move[a] = wantMin - c.min()[a];
    }
    Move(move);
    StopMovement();
}

void ScrollRect::ScrollIntoView(const GameObject& child, float margin) {
    RectTransform* vp = Viewport();
    auto vn = vp ? vp->Node() : std::nullopt;
    auto cn = RectTransform::NodeOf(child);
    if (!vn || !cn) return;
    const Rect view = vn->rect;
    const Rect target = RectIn(*cn, *vn);
    glm::vec2 move(0.0f);
    for (int a = 0; a < 2; ++a) {
        if (Axes()[a] == 0.0f) continue;
        const float lo = view.min()[a] + margin, hi = view.max()[a] - margin;
        // With view 0 to 300 and margin 10, a child at 280 to 330 moves by -40. The low edge is
        // tested second and overrides, so a child too large to fit lines up at its left or bottom.
        if (target.max()[a] > hi) move[a] = hi - target.max()[a];
        if (target.min()[a] + move[a] < lo) move[a] = lo - target.min()[a];
    }
    Move(move);
    // The margin can ask for more than the content has at its ends, so the excess is taken back.
    if (movementType != MovementType::Unrestricted) Move(Overshoot());
    StopMovement();
}

void ScrollRect::OnBeginDrag() {
    isDragging_ = true;
    frameDrag_ = glm::vec2(0.0f);
    StopMovement();
}

void ScrollRect::OnDrag(glm::vec2 screenDelta) {
    RectTransform* vp = Viewport();
    auto vn = vp ? vp->Node() : std::nullopt;
    if (!vn) return;
    glm::vec2 d = LocalDelta(*vn, screenDelta) * Axes();
    glm::vec2 before = Overshoot();
    if (movementType == MovementType::Elastic) {
        // Past the edge the content follows the pointer at half speed, so the pull feels like a rubber band.
        for (int a = 0; a < 2; ++a) {
            // A correction and a drag of opposite signs mean pulling further out: at -20 a drag of
            // 10 becomes 5, while -10 goes back at full speed.
            if (before[a] != 0.0f && (before[a] > 0.0f) != (d[a] > 0.0f)) d[a] *= 0.5f;
        }
    }
    Move(d);
    if (movementType == MovementType::Clamped) Move(Overshoot());
    // Summed, since several drag events may arrive before the next LateUpdate.
    frameDrag_ += d;
}

void ScrollRect::OnEndDrag() {
    // velocity stays as the last LateUpdate of the drag left it and becomes the glide's starting
    // speed.
    isDragging_ = false;
}

void ScrollRect::OnScroll(glm::vec2 wheel) {
    // Wheel up shows what lies above (or, on a horizontal strip, what lies before).
    glm::vec2 move(-wheel.x, -wheel.y);
    if (horizontal && !vertical) move = {std::abs(wheel.y) > std::abs(wheel.x) ? wheel.y : -wheel.x, 0.0f};
    Move(move * kWheelStep * scrollSensitivity * Axes());
    // Elastic views are corrected at once here too, so the wheel never starts a spring back.
    if (movementType != MovementType::Unrestricted) Move(Overshoot());
    StopMovement();
}

void ScrollRect::LateUpdate() {
    float dt = Time::unscaledDeltaTime();
    // Also guards the division by dt below.
    if (dt <= 0.0f) return;
    if (isDragging_) {
        // A frame without movement gives 0, so holding still before release prevents a glide.
        velocity = inertia ? frameDrag_ / dt : glm::vec2(0.0f);
        frameDrag_ = glm::vec2(0.0f);
        return;
    }
    glm::vec2 off = Overshoot();
    glm::vec2 move(0.0f);
    for (int a = 0; a < 2; ++a) {
        if (movementType == MovementType::Elastic && off[a] != 0.0f) {
            // The exponential makes the spring independent of frame rate: after `elasticity`
            // seconds e^-4, about 2%, of the overshoot is left. Zero elasticity snaps back in one
            // frame.
            float k = elasticity > 0.0f ? 1.0f - std::exp(-dt / (elasticity * 0.25f)) : 1.0f;
            // The decay alone would never quite arrive, so the last half unit is taken whole.
            move[a] = std::abs(off[a]) < 0.5f ? off[a] : off[a] * k;
            velocity[a] = 0.0f;
        } else if (inertia && velocity[a] != 0.0f) {
            // The power of dt keeps slowing independent of frame rate: at 0.135, a speed of 1000
            // falls to 135 after one second.
            velocity[a] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity[a]) < 1.0f) velocity[a] = 0.0f;
            move[a] = velocity[a] * dt;
        }
    }
    Move(move * Axes());
    if (movementType == MovementType::Clamped) {
        // Measured after the move; only the axis that hit an edge loses its speed, the other
        // glides on.
        glm::vec2 back = Overshoot();
        for (int a = 0; a < 2; ++a) {
            if (back[a] != 0.0f) velocity[a] = 0.0f;
        }
        Move(back);
    }
}

}  // namespace hs
