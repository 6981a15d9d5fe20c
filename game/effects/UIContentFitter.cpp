/*
 * Measures the target afresh each frame and sets axis 0, the width, then axis 1, the height: 200
 * wide with an offset of 20 gives 220.
 */
#include "game/effects/UIContentFitter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

void UIContentFitter::Update() {
    const hs::RectTransform* target = targetTransform.Get();
    auto* own = GetComponent<hs::RectTransform>();
    if (!target || !own) return;
    const hs::Rect r = target->rect();
    own->SetSizeWithCurrentAnchors(0, r.width + offset.x);
    own->SetSizeWithCurrentAnchors(1, r.height + offset.y);
}
