/*
 * Pulses the colour of all the renderer's materials from the game clock, keeping no progress of
 * its own.
 */
#include "game/effects/AnimateMaterial.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/effects/EffectMath.hpp"

void AnimateMaterial::Start() {
    if (auto* r = GetComponent<hs::MeshRenderer>()) r->materials();
}

void AnimateMaterial::Update() {
    auto* r = GetComponent<hs::MeshRenderer>();
    if (!r) return;
    // With `animateSpeed` 2, `p` is 0 at 0 s, 1 at 2 s and 0 again at 4 s.
    const float p = effects::PingPong(hs::Time::time(), animateSpeed);
    const glm::vec4 colour = effects::ToVec(effects::Lerp(color2, color1, p));
    for (hs::Material& m : r->materials()) m.SetColor("_Color", colour);
}
