/*
 * Turns the chosen graphics quality into one row of settings and writes that row to the volume and
 * the render system. OnEnable looks the volume up before applying, because SetGameGraphicsLevel
 * and the three accessors reach it only through postEffect.
 */
#include "game/shell/GraphicsSettings.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/PostProcessVolume.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/shell/Variables.hpp"

namespace {

// What differs between the qualities; colour grading has no field because it is on in every case.
struct QualityRow {
    bool isGlobal;
    bool hasVignette;
    bool hasOcclusion;
    float occlusion;
    int engineLevel;
};

void SetEngineQuality(int level) {
    hs::RenderSystem* render = hs::RenderSystem::Current();
    // Without a current render system only the engine level is skipped; the volume settings
    // written before this call stay in force.
    if (render && render->QualityLevel() != level) render->SetQualityLevel(level);
}

}  // namespace

hs::VignetteSettings* GraphicsSettings::vignette() const {
    return postEffect ? &postEffect->vignette : nullptr;
}

hs::AmbientOcclusionSettings* GraphicsSettings::ambientOcclusion() const {
    return postEffect ? &postEffect->ambientOcclusion : nullptr;
}

hs::ColorGradingSettings* GraphicsSettings::colorGrading() const {
    return postEffect ? &postEffect->colorGrading : nullptr;
}

void GraphicsSettings::OnEnable() {
    postEffect = hs::Ref<hs::PostProcessVolume>(GetComponent<hs::PostProcessVolume>());
    SetGameGraphicsLevel();
}

void GraphicsSettings::SetGameGraphicsLevel() {
    hs::PostProcessVolume* volume = postEffect.Get();
    if (!volume) return;
    QualityRow row{};
    // The row is chosen before anything is written, so the early return for an unknown value
    // cannot leave a half-applied mix.
    switch (Variables::graphics_state) {
        case GameGraphics::LOW:
            row = {false, false, false, 0.0f, kLowQualityLevel};
            break;
        case GameGraphics::MEDIUM:
            row = {true, false, true, kMediumOcclusion, kMediumQualityLevel};
            break;
        case GameGraphics::HIGH:
            row = {true, true, true, kHighOcclusion, kHighQualityLevel};
            break;
        default:
            return;
    }
    volume->isGlobal = row.isGlobal;
    volume->vignette.enabled = row.hasVignette;
    volume->ambientOcclusion.enabled = row.hasOcclusion;
    // Off at LOW: the intensity stays as it was, the effect is simply not drawn.
    if (row.hasOcclusion) volume->ambientOcclusion.intensity = row.occlusion;
    volume->colorGrading.enabled = true;
    SetEngineQuality(row.engineLevel);
}
