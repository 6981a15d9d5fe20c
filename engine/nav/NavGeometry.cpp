/*
 * Gathers triangles from boxes, meshes and ready-made lists into one world-space soup, and hashes
 * it together with the build settings. The adders append to three parallel lists: points, three
 * indices a triangle, and one mark a triangle. They rebase indices on the point count before the
 * call, so they can be mixed in any order.
 */
#include "engine/nav/NavGeometry.hpp"

#include <utility>

#include "engine/render/PrimitiveMesh.hpp"

namespace hs {
namespace {

struct Fnv64 {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    }
    // Hashes the raw bytes of `v`, so a type with padding would give unstable results; used here
    // for floats and sizes.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

}  // namespace

void NavGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool isWalkable) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    walkable.push_back(isWalkable ? 1 : 0);
}

void NavGeometry::AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size,
                         bool isWalkable) {
    glm::vec3 h = size * 0.5f;
    int base = static_cast<int>(vertices.size());
    // Bits 0, 1 and 2 of i choose the x, y and z side: i = 5 is (+x, -y, +z). The face table below
    // relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        vertices.push_back(glm::vec3(toWorld * glm::vec4(center + corner, 1.0f)));
    }
    // Counter-clockwise seen from outside (Recast takes the upward winding as the walkable side).
    static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    for (const auto& f : kFaces) {
        int a = base + f[0], b = base + f[1], c = base + f[2], d = base + f[3];
        // Swapping b and d reverses the quad's winding, and so both of its triangles: (a, b, c)
        // becomes (a, d, c).
        if (mirrored) std::swap(b, d);
        indices.insert(indices.end(), {a, b, c});
        indices.insert(indices.end(), {a, c, d});
        walkable.push_back(isWalkable ? 1 : 0);
        walkable.push_back(isWalkable ? 1 : 0);
    }
}

void NavGeometry::AddTriangles(const std::vector<glm::vec3>& points, const std::vector<uint32_t>& triangles,
                               bool isWalkable) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    // One or two leftover indices at the end are ignored, which keeps three indices to each mark.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) indices.push_back(base + static_cast<int>(triangles[i + k]));
        walkable.push_back(isWalkable ? 1 : 0);
    }
}

void NavGeometry::AddMesh(const glm::mat4& toWorld, const MeshData& mesh, bool isWalkable) {
    int base = static_cast<int>(vertices.size());
    for (const MeshVertex& v : mesh.vertices)
        vertices.push_back(glm::vec3(toWorld * glm::vec4(v.position, 1.0f)));
    // A mirroring placement turns the winding over; turn it back so up-facing floors stay walkable.
    bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        int a = static_cast<int>(mesh.indices[i]), b = static_cast<int>(mesh.indices[i + 1]),
            c = static_cast<int>(mesh.indices[i + 2]);
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
        walkable.push_back(isWalkable ? 1 : 0);
    }
}

uint64_t NavGeometry::ContentHash(const NavBuildSettings& s) const {
    Fnv64 f;
    for (float v : {s.cellSize, s.cellHeight, s.agentHeight, s.agentRadius, s.agentMaxClimb, s.agentMaxSlope,
                    s.minRegionSize})
        f.Value(v);
    // The counts go in before their arrays so that bytes cannot shift from one list to the next
    // unnoticed. The marks need no count: there is one for every three indices.
    f.Value(vertices.size());
    f.Bytes(vertices.data(), vertices.size() * sizeof(glm::vec3));
    f.Value(indices.size());
    f.Bytes(indices.data(), indices.size() * sizeof(int));
    f.Bytes(walkable.data(), walkable.size());
    return f.h;
}

}  // namespace hs
