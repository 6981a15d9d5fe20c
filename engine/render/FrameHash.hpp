#pragma once
// Internal to the renderers: 64-bit fingerprints of a frame's parts, so a backend can tell a frame that
// shows exactly what the last one showed and reuse its picture. The scene's fingerprint covers everything
// the 3D part draws (camera, light, meshes with their materials, sprites, particles, post-processing); the
// interface's covers its items in order. Equal pictures give equal fingerprints; different ones differ
// except for a 64-bit collision, which is as unlikely as it gets. Texture ids stand for their pixels: a
// renderer's textures never change once made, and ids are not reused.
#include <cstdint>
#include <vector>

#include "engine/render/FrameData.hpp"

namespace hs {

std::uint64_t HashScene(const FrameData& frame);
std::uint64_t HashUi(const std::vector<UiItem>& items);

}  // namespace hs
