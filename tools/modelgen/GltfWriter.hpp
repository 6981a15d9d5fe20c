#pragma once
// Writes a finished model as one self-contained glTF 2.0 text file: its buffer is embedded as base64, so a
// designer opens the single file in an ordinary 3D tool. Per vertex: position, normal, uv and the floor
// shade as COLOR_0; one material per paint (a flat base colour, rough and not metallic, blended when
// transparent, KHR_materials_unlit when unlit). The same model gives the same bytes on every run.
#include <string>

#include "tools/modelgen/ModelBuilder.hpp"

namespace hs::modelgen {

std::string WriteGltf(const ModelBuilder& model);

}  // namespace hs::modelgen
