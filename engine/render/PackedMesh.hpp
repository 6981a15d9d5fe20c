#pragma once
// The compact form a mesh keeps its vertices and triangles in on the CPU (Mesh), while builders, merges
// and the renderer work on MeshData. A vertex is 28 bytes instead of
// MeshVertex's 48: position and texture coordinates stay floats (tiling coordinates run far past 0..1), the
// normal is three signed 10-bit components (about a tenth of a degree off), and the colour four unsigned
// bytes (0..1, clamped). Indices are 16-bit where every one fits, else 32-bit.
//
// Packing a MeshData and unpacking it again gives back the positions, texture coordinates, indices and
// axis-aligned unit normals exactly; other normals and colours within 0.002 per component.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/PrimitiveMesh.hpp"

namespace hs {

struct PackedVertex {
    glm::vec3 position = glm::vec3(0.0f);
    std::uint32_t normal = 0;  // x, y, z from the lowest bits up, 10 bits each, two's complement
    glm::vec2 uv = glm::vec2(0.0f);
    std::uint32_t color = 0;  // r, g, b, a from the lowest byte up
};
static_assert(sizeof(PackedVertex) == 28);

struct PackedMesh {
    std::vector<PackedVertex> vertices;
    std::vector<std::uint16_t> shortIndices;  // used when every index fits, else indices
    std::vector<std::uint32_t> indices;

    std::size_t IndexCount() const { return shortIndices.empty() ? indices.size() : shortIndices.size(); }
    std::uint32_t Index(std::size_t i) const { return shortIndices.empty() ? indices[i] : shortIndices[i]; }
    std::size_t ByteSize() const;
};

PackedMesh PackMesh(const MeshData& data);
MeshData UnpackMesh(const PackedMesh& packed);

}  // namespace hs
