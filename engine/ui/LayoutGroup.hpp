#pragma once
// Places the active children of an object one after another along an axis (a horizontal strip of level
// buttons, a vertical list), inside the padding, `spacing` apart, each at its own size. childAlignment
// says where the row sits when it is shorter than the space, and where each child sits across the axis.
// The group sets each child's anchors to its parent's top-left corner and its anchoredPosition; it runs
// in the interface pass before the children are laid out. Its preferred size (padding, children and
// spacing) is what a ContentSizeFitter on the same object takes.
#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextAnchor.hpp"

namespace hs {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
  public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool reverseArrangement = false;

    int axis() const { return axis_; }  // 0 horizontal, 1 vertical
    void Arrange(const Rect& own) const;
    glm::vec2 PreferredSize() const;

  protected:
    explicit LayoutGroup(int axis) : axis_(axis) {}

  private:
    int axis_;
};

}  // namespace hs
