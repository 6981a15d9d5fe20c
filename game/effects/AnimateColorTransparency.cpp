/*
 * Fades a material colour once by advancing a 0 to 1 progress each frame, then stops doing work.
 */
#include "game/effects/AnimateColorTransparency.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/effects/EffectMath.hpp"

void AnimateColorTransparency::Start() {
    isDone_ = !isTransparencyAnimation;
    if (isTransparencyAnimation) {
        if (auto* r = GetComponent<hs::MeshRenderer>()) r->material().SetColor("_Color", effects::ToVec(color1));
    }
}

void AnimateColorTransparency::Update() {
    if (isDone_) return;
    t_ = effects::Advance(t_, hs::Time::deltaTime(), timer);
    if (auto* r = GetComponent<hs::MeshRenderer>())
        r->material().SetColor("_Color", effects::ToVec(effects::Lerp(color1, color2, t_)));
    // Tested after the colour is set, so the frame that reaches 1 still draws the end colour.
    isDone_ = t_ >= 1.0f;
}
