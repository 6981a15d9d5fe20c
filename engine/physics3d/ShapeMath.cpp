/*
 * Finds the nearest points on segments and triangles, and builds triangle meshes for boxes and
 * capsules. The mesh functions append to the caller's lists, so several shapes can share one pair:
 * each takes the vertex count on entry as its base and offsets its indices by it.
 */
#include "engine/physics3d/ShapeMath.hpp"

#include <cmath>

namespace hs::physics {

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // Equal ends give a squared length of zero, and dividing by it would yield NaN, so the segment
    // counts as the point a.
    if (len2 <= 0.0f) return a;
    float t = glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Ericson, Real-Time Collision Detection, 5.1.5: by the Voronoi regions of the triangle.
glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab, so the fraction is how far along that edge p
    // projects. The corner tests for a and b must come first.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Here p projects inside the triangle. va, vb and vc are in proportion to the weights of a, b
    // and c, so dividing by their sum makes the weights add up to 1; a's weight is implied.
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

void AppendBox(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& half,
               std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) {
    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
        vertices.push_back(position + rotation * corner);
    }
    // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z; each face as two triangles, outward winding.
    static const uint32_t kFaces[12][3] = {
        {0, 4, 6}, {0, 6, 2},  // -x
        {1, 3, 7}, {1, 7, 5},  // +x
        {0, 1, 5}, {0, 5, 4},  // -y
        {2, 6, 7}, {2, 7, 3},  // +y
        {0, 2, 3}, {0, 3, 1},  // -z
        {4, 5, 7}, {4, 7, 6},  // +z
    };
    for (const auto& f : kFaces) {
        for (uint32_t k : f) indices.push_back(base + k);
    }
}

void AppendCapsule(const glm::vec3& a, const glm::vec3& b, float radius, std::vector<glm::vec3>& vertices,
                   std::vector<uint32_t>& indices) {
    constexpr int kSides = 8;
    constexpr int kRings = 3;  // per hemisphere, pole excluded
    glm::vec3 axis = b - a;
    // Equal points have no direction to normalize. Y serves then, since a sphere can be built
    // around any axis.
    axis = glm::dot(axis, axis) > 1e-12f ? glm::normalize(axis) : glm::vec3(0, 1, 0);
    // The helper must not be near parallel to the axis, or the cross product shrinks towards zero
    // and u loses its direction.
    glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    glm::vec3 v = glm::cross(axis, u);
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back(a - axis * radius);  // bottom pole
    // Rings from the bottom up: the lower hemisphere around a, then the upper one around b.
    std::vector<float> lat;
    // The latitudes are -60, -30, 0, then 0, 30, 60 degrees. The equator comes twice, around a and
    // around b, and the band between those rings is the straight side; when a equals b it has no
    // area.
    for (int k = 1; k <= kRings; ++k) lat.push_back(-90.0f + 90.0f * k / kRings);
    for (int k = 0; k < kRings; ++k) lat.push_back(90.0f * k / kRings);
    for (size_t r = 0; r < lat.size(); ++r) {
        glm::vec3 c = r < static_cast<size_t>(kRings) ? a : b;
        float phi = glm::radians(lat[r]);
        for (int s = 0; s < kSides; ++s) {
            float theta = 2.0f * 3.14159265f * s / kSides;
            glm::vec3 dir =
                (u * std::cos(theta) + v * std::sin(theta)) * std::cos(phi) + axis * std::sin(phi);
            vertices.push_back(c + dir * radius);
        }
    }
    uint32_t top = static_cast<uint32_t>(vertices.size());
    vertices.push_back(b + axis * radius);
    // Skips the pole at base and wraps s so that the last side joins the first: ring(1, 8) is base
    // + 1 + 8 + 0 = base + 9.
    auto ring = [&](size_t r, int s) { return base + 1 + static_cast<uint32_t>(r * kSides + (s % kSides)); };
    for (int s = 0; s < kSides; ++s) indices.insert(indices.end(), {base, ring(0, s + 1), ring(0, s)});
    for (size_t r = 0; r + 1 < lat.size(); ++r) {
        for (int s = 0; s < kSides; ++s) {
            indices.insert(indices.end(), {ring(r, s), ring(r, s + 1), ring(r + 1, s + 1)});
            indices.insert(indices.end(), {ring(r, s), ring(r + 1, s + 1), ring(r + 1, s)});
        }
    }
    size_t last = lat.size() - 1;
    for (int s = 0; s < kSides; ++s) indices.insert(indices.end(), {top, ring(last, s), ring(last, s + 1)});
}

}  // namespace hs::physics
