#pragma once
// Registers the render components (Camera, MeshRenderer, SpriteRenderer, Light, ParticleSystem,
// PostProcessVolume), their enumerations and records, and the "Texture" asset loader with the data
// registry. Scene data names fields as the headers do; for example
//   { "type": "MeshRenderer", "mesh": "Sphere", "color": "#d05040", "texture": "pictures/wood.png" }
//   { "type": "PostProcessVolume", "isGlobal": true, "vignette": { "enabled": true, "intensity": 0.4 } }
// A texture named in data is checked to exist when read and uploaded on first use. Safe to call again.
namespace hs {

void RegisterRenderTypes();

}  // namespace hs
