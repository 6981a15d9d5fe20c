/*
 * Positions the active children of a layout group by rewriting their anchors and anchored
 * positions, leaving their sizes alone. Measuring and arranging use the same child filter, so
 * inactive or destroyed children take up neither room nor spacing.
 */
#include "engine/ui/LayoutGroup.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace hs {

namespace {

std::vector<RectTransform*> LaidOutChildren(const GameObject& self, bool reverse) {
    std::vector<RectTransform*> out;
    for (auto& child : self.children()) {
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    }
    if (reverse) std::reverse(out.begin(), out.end());
    return out;
}

}  // namespace

glm::vec2 LayoutGroup::PreferredSize() const {
    glm::vec2 size(padding.left + padding.right, padding.top + padding.bottom);
    if (!gameObject()) return size;
    auto children = LaidOutChildren(*gameObject(), false);
    float along = 0.0f, across = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        // Spacing goes between children only: three of 50 with spacing 10 come to 170.
        along += children[i]->sizeDelta[axis_] + (i > 0 ? spacing : 0.0f);
        across = std::max(across, children[i]->sizeDelta[1 - axis_]);
    }
    size[axis_] += along;
    size[1 - axis_] += across;
    return size;
}

void LayoutGroup::Arrange(const Rect& own) const {
    if (!gameObject()) return;
    auto children = LaidOutChildren(*gameObject(), reverseArrangement);
    // Work in "from the top-left" space: x right, y down.
    glm::vec2 inner(own.width - padding.left - padding.right, own.height - padding.top - padding.bottom);
    glm::vec2 fraction(AnchorFractionX(childAlignment), 1.0f - AnchorFractionY(childAlignment));
    float total =
        PreferredSize()[axis_] - (axis_ == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    // The free space is shared out by the alignment fraction: 300 inside, a total of 220 and a
    // fraction of 0.5 start the row at 40. A row longer than the space gives a negative start for
    // fractions above 0.
    float cursor = (inner[axis_] - total) * fraction[axis_];
    for (RectTransform* rt : children) {
        glm::vec2 size = rt->sizeDelta;
        glm::vec2 topLeft(0.0f);
        topLeft[axis_] = cursor;
        topLeft[1 - axis_] = (inner[1 - axis_] - size[1 - axis_]) * fraction[1 - axis_];
        topLeft += glm::vec2(padding.left, padding.top);
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f, 1.0f);
        // The position refers to the pivot and its y points up, hence the minus: a top of 10,
        // height 40 and pivot 0.5 give -30.
        rt->anchoredPosition = {topLeft.x + size.x * rt->pivot.x,
                                -(topLeft.y + size.y * (1.0f - rt->pivot.y))};
        cursor += size[axis_] + spacing;
    }
}

}  // namespace hs
