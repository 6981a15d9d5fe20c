/*
 * Builds a smaller mesh in two passes. The first sends every vertex to a cluster keyed by grid
 * cell and facing, summing its attributes and noting the cluster in remap. The means become the
 * new vertices, and the second pass rewrites the triangles through remap, dropping collapsed and
 * repeated ones. The result is given up when it saves too few triangles.
 */
#include "engine/render/MeshLod.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace hs {
namespace {

// 0..5: +x, -x, +y, -y, +z, -z, whichever axis the normal leans on most.
int FacingOf(const glm::vec3& n) {
    const glm::vec3 a = glm::abs(n);
    // Ties go to x, then y: (0.7, 0.7, 0) gives 0, and so does a zero normal.
    if (a.x >= a.y && a.x >= a.z) return n.x >= 0 ? 0 : 1;
    if (a.y >= a.z) return n.y >= 0 ? 2 : 3;
    return n.z >= 0 ? 4 : 5;
}

struct Cluster {
    MeshVertex sum;
    float count = 0;
};

}  // namespace

std::optional<MeshData> CoarseMeshData(const MeshData& full, int cells) {
    const std::size_t triangles = full.indices.size() / 3;
    if (triangles < 64 || full.vertices.empty() || cells < 1) return std::nullopt;
    const Bounds box = BoundsOf(full);
    const glm::vec3 size = box.max - box.min;
    const float cell = std::max({size.x, size.y, size.z}) / static_cast<float>(cells);
    // Vertices that all share one point give a zero cell, which must not reach the divisions
    // below; the negated test refuses a NaN too.
    if (!(cell > 0.0f)) return std::nullopt;
    // The extra cell on each axis takes vertices lying on the box's far side. A 2 x 1 x 0 box with
    // cells = 4 has cell 0.5 and counts (5, 3, 2); its far x falls in column 4.
    const glm::ivec3 counts = glm::max(glm::ivec3(glm::ceil(size / cell)), glm::ivec3(1)) + 1;

    std::unordered_map<std::uint64_t, std::uint32_t> clusterOf;
    std::vector<Cluster> clusters;
    std::vector<std::uint32_t> remap(full.vertices.size());
    for (std::size_t i = 0; i < full.vertices.size(); ++i) {
        const MeshVertex& v = full.vertices[i];
        const glm::ivec3 c = glm::clamp(glm::ivec3(glm::floor((v.position - box.min) / cell)), glm::ivec3(0), counts - 1);
        // Each pair of cell and facing gets its own number: with counts (5, 3, 2), cell (4, 2, 1)
        // is 29, and facing 2 makes the key 29 * 6 + 2 = 176.
        const std::uint64_t key =
            ((static_cast<std::uint64_t>(c.z) * static_cast<std::uint64_t>(counts.y) + static_cast<std::uint64_t>(c.y)) *
                 static_cast<std::uint64_t>(counts.x) +
             static_cast<std::uint64_t>(c.x)) * 6 +
            static_cast<std::uint64_t>(FacingOf(v.normal));
        auto [it, isNew] = clusterOf.try_emplace(key, static_cast<std::uint32_t>(clusters.size()));
        if (isNew) clusters.push_back({MeshVertex{glm::vec3(0), glm::vec3(0), glm::vec2(0), glm::vec4(0)}, 0});
        Cluster& k = clusters[it->second];
        k.sum.position += v.position;
        k.sum.normal += v.normal;
        k.sum.uv += v.uv;
        k.sum.color += v.color;
        k.count += 1;
        remap[i] = it->second;
    }

    MeshData coarse;
    coarse.vertices.reserve(clusters.size());
    for (const Cluster& k : clusters) {
        MeshVertex v;
        v.position = k.sum.position / k.count;
        const float length = glm::length(k.sum.normal);
        // Zero normals sum to zero and cannot be normalised, so up stands in.
        v.normal = length > 1e-6f ? k.sum.normal / length : glm::vec3(0, 1, 0);
        v.uv = k.sum.uv / k.count;
        v.color = k.sum.color / k.count;
        coarse.vertices.push_back(v);
    }
    // Neighbouring triangles of a fine fillet often fall onto the same three clusters: one is kept. The
    // same corners in the other turn are the back of a thin part and stay.
    std::unordered_set<std::uint64_t> kept;
    const bool isKeyed = clusters.size() < (1u << 21);  // three corners fit one key
    for (std::size_t t = 0; t + 2 < full.indices.size(); t += 3) {
        std::uint32_t a = remap[full.indices[t]], b = remap[full.indices[t + 1]], c = remap[full.indices[t + 2]];
        if (a == b || b == c || a == c) continue;
        // Turned to start at its lowest corner, keeping its winding.
        while (a > b || a > c) std::tie(a, b, c) = std::make_tuple(b, c, a);
        // The turn above makes (7, 3, 5) and (5, 7, 3) both (3, 5, 7), hence one key, while the
        // reverse (3, 7, 5) keeps its own.
        const std::uint64_t key = (static_cast<std::uint64_t>(a) << 42) | (static_cast<std::uint64_t>(b) << 21) | c;
        if (isKeyed && !kept.insert(key).second) continue;
        coarse.indices.insert(coarse.indices.end(), {a, b, c});
    }
    // 90 triangles may become 60, as 180 > 180 is false, but 61 are too many.
    if (coarse.indices.empty() || coarse.indices.size() / 3 * 3 > triangles * 2) return std::nullopt;
    return coarse;
}

}  // namespace hs
