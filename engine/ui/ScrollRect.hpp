#pragma once
// A scroll view: its content moves inside the viewport by pointer drags and the mouse wheel, on the axes
// that are switched on, and everything below the viewport is clipped to it. Clamped keeps the content
// covering the viewport (a content smaller than the viewport sits at its pivot's side); elastic lets a drag
// pull past the edge and springs back over `elasticity` seconds; unrestricted never corrects. After a
// release the content glides on (inertia), slowing by decelerationRate per second. A disabled scroll view
// ignores drags (a tutorial switches scrolling off that way). Motion runs on unscaled time, so it works
// while the game is paused.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hs {

class ScrollRect : public Component {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    static constexpr float kWheelStep = 50.0f;  // canvas units per wheel notch at sensitivity 1

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed kept after one second
    float scrollSensitivity = 1.0f;
    glm::vec2 velocity{0.0f};  // canvas units per second

    RectTransform* Viewport() const;
    // 0 = left / bottom end, 1 = right / top end; 0 when the content does not exceed the viewport.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    void StopMovement() { velocity = glm::vec2(0.0f); }
    // Moves the content the least that shows all of `child` (an object inside the content) with `margin`
    // canvas units of the viewport around it, on the axes that scroll; stays within bounds unless
    // unrestricted. A child larger than the viewport shows its start.
    void ScrollIntoView(const GameObject& child, float margin = 0.0f);
    bool isDragging() const { return isDragging_; }

    // From the event system: drags in window pixels, wheel in notches (y > 0 away from the user).
    void OnBeginDrag();
    void OnDrag(glm::vec2 screenDelta);
    void OnEndDrag();
    void OnScroll(glm::vec2 wheel);

    void LateUpdate() override;

  private:
    bool Bounds(Rect& view, Rect& contentRect) const;
    // The move (viewport units) that brings the content back within bounds; 0 on free axes.
    glm::vec2 Overshoot() const;
    void Move(glm::vec2 viewportDelta);
    glm::vec2 Axes() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }

    bool isDragging_ = false;
    glm::vec2 frameDrag_{0.0f};
};

}  // namespace hs
