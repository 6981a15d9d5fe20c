/*
 * Samples the global game clock rather than a counter of its own, so pulses with equal speed stay
 * in step.
 */
#include "game/effects/ColorLerp.hpp"

#include "engine/core/Time.hpp"
#include "engine/render/Material.hpp"
#include "game/effects/EffectMath.hpp"

void ColorLerp::Update() {
    if (!m) return;
    const float p = effects::PingPong(hs::Time::time(), speed);
    m->SetColor("_Color", effects::ToVec(effects::Lerp(color2, color1, p)));
}
