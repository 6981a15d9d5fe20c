#pragma once
// Internal to the render module: the coarser versions of a mesh, drawn in place of the full one when the
// object covers fewer pixels: the medium one at a middling size, the coarse one when small. A software renderer transforms and sets up every triangle on one thread,
// so a level full of rounded, lathed furniture costs more in triangles than in pixels; far objects need
// no fillet of a few millimetres.
//
// Made by vertex clustering: the mesh's box is cut into cells (kLodCells along its longest side, cubes of
// that size), and the vertices of one cell whose normals face the same way (the same dominant axis and
// sign) become one vertex at their mean, with their mean normal, colour and uv. Triangles whose corners
// fall into fewer than three clusters go, and so do repeats of a kept triangle. Keeping faces of different facing apart keeps flat sides flat
// and thin parts (a chair's leg) their width.
#include <optional>

#include "engine/render/PrimitiveMesh.hpp"

namespace hs {

inline constexpr int kLodCells = 12;
// The medium mesh's cells: a sofa's fillets go, its cushions' shapes stay.
inline constexpr int kMediumLodCells = 32;

// The coarse mesh of `full`, or none when clustering would not save at least a third of its triangles
// (the full mesh is then drawn at every distance).
std::optional<MeshData> CoarseMeshData(const MeshData& full, int cells = kLodCells);

}  // namespace hs
