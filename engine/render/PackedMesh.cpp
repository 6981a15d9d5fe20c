/*
 * Converts mesh vertices between float form and a smaller packed form. PackMesh squeezes each
 * normal and colour into one 32-bit word and picks the index width, and UnpackMesh reverses both
 * through IndexCount and Index. At most one of the two index lists is ever filled here, which is
 * what those accessors rely on to tell them apart.
 */
#include "engine/render/PackedMesh.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hs {

namespace {

constexpr float kNormalScale = 511.0f;

// Each component is clamped, scaled and rounded, then masked to 10 bits so a negative value cannot
// spill into its neighbours: -1 becomes -511, stored as 513.
std::uint32_t PackNormal(const glm::vec3& n) {
    std::uint32_t bits = 0;
    for (int c = 0; c < 3; ++c) {
        const auto value =
            static_cast<std::int32_t>(std::lround(std::clamp(n[c], -1.0f, 1.0f) * kNormalScale));
        bits |= (static_cast<std::uint32_t>(value) & 0x3ffu) << (10 * c);
    }
    return bits;
}

glm::vec3 UnpackNormal(std::uint32_t bits) {
    glm::vec3 n(0.0f);
    for (int c = 0; c < 3; ++c) {
        std::int32_t value = static_cast<std::int32_t>((bits >> (10 * c)) & 0x3ffu);
        // Restores the sign: a stored 513 becomes -511, which divides to exactly -1.
        if (value >= 512) value -= 1024;
        // The pattern 512 means -512, just beyond the scale; PackNormal does not produce it, but
        // the floor keeps it at -1.
        n[c] = std::max(static_cast<float>(value) / kNormalScale, -1.0f);
    }
    return n;
}

std::uint32_t PackColor(const glm::vec4& color) {
    std::uint32_t bits = 0;
    for (int c = 0; c < 4; ++c) {
        // Rounds to the nearest step, so 0.5 gives 127.5, is stored as 128 and comes back as about
        // 0.502.
        const auto value = static_cast<std::uint32_t>(std::lround(std::clamp(color[c], 0.0f, 1.0f) * 255.0f));
        bits |= value << (8 * c);
    }
    return bits;
}

glm::vec4 UnpackColor(std::uint32_t bits) {
    glm::vec4 color(0.0f);
    for (int c = 0; c < 4; ++c) color[c] = static_cast<float>((bits >> (8 * c)) & 0xffu) / 255.0f;
    return color;
}

}  // namespace

std::size_t PackedMesh::ByteSize() const {
    return vertices.size() * sizeof(PackedVertex) + shortIndices.size() * sizeof(std::uint16_t) +
           indices.size() * sizeof(std::uint32_t);
}

PackedMesh PackMesh(const MeshData& data) {
    PackedMesh packed;
    packed.vertices.reserve(data.vertices.size());
    for (const MeshVertex& v : data.vertices)
        packed.vertices.push_back({v.position, PackNormal(v.normal), v.uv, PackColor(v.color)});
    // An index past the vertices is kept as it is, so a renderer refuses the mesh as it would have.
    const bool isShort = std::all_of(data.indices.begin(), data.indices.end(), [](std::uint32_t i) {
        // 65535 itself still fits; a single index of 65536 moves the whole list to 32 bits.
        return i <= std::numeric_limits<std::uint16_t>::max();
    });
    if (isShort && !data.indices.empty()) {
        packed.shortIndices.assign(data.indices.begin(), data.indices.end());
    } else {
        packed.indices = data.indices;
    }
    return packed;
}

MeshData UnpackMesh(const PackedMesh& packed) {
    MeshData data;
    data.vertices.reserve(packed.vertices.size());
    for (const PackedVertex& v : packed.vertices)
        data.vertices.push_back({v.position, UnpackNormal(v.normal), v.uv, UnpackColor(v.color)});
    data.indices.reserve(packed.IndexCount());
    for (std::size_t i = 0; i < packed.IndexCount(); ++i) data.indices.push_back(packed.Index(i));
    return data;
}

}  // namespace hs
