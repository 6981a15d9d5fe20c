/*
 * Drives a liquid's fill and colour through two separate coroutines that share the component's
 * `time`. Each keeps its own progress, so they can overlap, and starting one does not cancel
 * another.
 */
#include "game/effects/AnimateLiquid.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/effects/EffectMath.hpp"

hs::MeshRenderer* AnimateLiquid::Renderer() const {
    return GetComponent<hs::MeshRenderer>();
}

void AnimateLiquid::Start() {
    if (hs::MeshRenderer* r = Renderer()) r->material().SetFloat("_FillAmount", min);
}

void AnimateLiquid::AnimateMaterial(float timer) {
    StartCoroutine(Fill(timer));
}

void AnimateLiquid::AnimateColor(float timer) {
    StartCoroutine(Colour(timer));
}

hs::Routine AnimateLiquid::Fill(float timer) {
    co_await hs::WaitForSeconds{kStartDelay};
    // Set after the delay and read again each frame, so a routine that starts later also changes
    // the pace of those still running.
    time = timer;
    for (float t = 0; t < 1;) {
        t = effects::Advance(t, hs::Time::deltaTime(), time);
        // With the default range 1.28 to -0.22, half progress gives 1.28 - 0.75 = 0.53.
        if (hs::MeshRenderer* r = Renderer()) r->material().SetFloat("_FillAmount", min + (max - min) * t);
        co_await hs::NextFrame{};
    }
}

hs::Routine AnimateLiquid::Colour(float timer) {
    co_await hs::WaitForSeconds{kStartDelay};
    time = timer;
    lerpedColor = color2;
    for (float t = 0; t < 1;) {
        t = effects::Advance(t, hs::Time::deltaTime(), time);
        lerpedColor = effects::Lerp(color2, color1, t);
        if (hs::MeshRenderer* r = Renderer()) {
            r->material().SetColor("_Colour", effects::ToVec(lerpedColor));
            r->material().SetColor("_TopColor", effects::ToVec(lerpedColor));
        }
        co_await hs::NextFrame{};
    }
}
