#pragma once
// The quality presets, chosen by index like a project's quality settings. 0, 1, 2 are a plain low, medium
// and high; 3, 4, 5 are the low, medium and high levels the game selects. A preset limits what the
// renderer spends (multisampling, post-processing, the 3D pass's resolution, the detail of far models),
// whatever a frame's settings ask for. The high presets draw the light's shadow. A software renderer (no
// graphics processor: every pixel costs CPU time) draws without multisampling at every level, and its 3D
// pass at kSoftwareRenderScale of the preset's scale.
#include <string_view>

namespace hs {

struct QualityPreset {
    const char* name = "";
    int msaaSamples = 0;  // 0 (off), 2 or 4 samples for the scene
    bool allowsPostProcessing = false;
    bool allowsAmbientOcclusion = false;
    // The 3D pass is drawn at this fraction of the viewport's width and height and scaled up by the final
    // pass; the interface is always drawn at full size, so it stays sharp. 0 < renderScale <= 1.
    float renderScale = 1.0f;
    // A model whose bounding sphere is drawn fewer window pixels high than this is drawn with its coarse
    // meshes (Mesh::Coarse); 0 draws every model in full.
    float coarseBelowPixels = 0.0f;
    // One drawn fewer pixels high than this (and not coarse) is drawn with its medium meshes (Mesh::Medium).
    float mediumBelowPixels = 0.0f;
    // The directional light's shadow map, texels along a side (0: no shadow), over a sphere of
    // shadowDistance metres across that starts at the camera and reaches ahead of it.
    int shadowMapSize = 0;
    float shadowDistance = 0.0f;
};

inline constexpr int kQualityLevelCount = 6;
inline constexpr float kSoftwareRenderScale = 0.8f;
inline constexpr int kDefaultQualityLevel = 5;

// The preset of `level`, clamped to 0 .. kQualityLevelCount - 1.
const QualityPreset& QualityPresetAt(int level);
int ClampQualityLevel(int level);

}  // namespace hs
