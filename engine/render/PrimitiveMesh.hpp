#pragma once
// The built-in meshes every mesh draw names, generated on the CPU with unit normals and UVs.
// Sizes: cube 1 x 1 x 1; sphere of diameter 1; cylinder and capsule of radius 0.5 and height 2 along y;
// plane 10 x 10 in XZ facing +y; quad 1 x 1 in XY facing -z. All are centred on the origin. Triangles
// are wound counter-clockwise seen from the side the normal points to.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.hpp"

namespace hs {

enum class PrimitiveMesh { Cube, Sphere, Cylinder, Capsule, Plane, Quad };
inline constexpr int kPrimitiveMeshCount = 6;

struct MeshVertex {
    glm::vec3 position = glm::vec3(0.0f);
    glm::vec3 normal = glm::vec3(0.0f, 1.0f, 0.0f);
    glm::vec2 uv = glm::vec2(0.0f);
    glm::vec4 color = glm::vec4(1.0f);  // multiplied with the material's colour; white for primitives
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangle list
};

// A mesh uploaded to a renderer (Renderer::CreateMesh); 0 is "none".
using MeshId = std::uint32_t;
inline constexpr MeshId kNoMesh = 0;

Bounds BoundsOf(const MeshData& mesh);
// The local box of a built-in mesh (from its sizes above, without building it).
Bounds PrimitiveBounds(PrimitiveMesh mesh);

MeshData BuildPrimitiveMesh(PrimitiveMesh mesh);

// "Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad": the names scene data uses.
const char* PrimitiveMeshName(PrimitiveMesh mesh);
std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name);

}  // namespace hs
