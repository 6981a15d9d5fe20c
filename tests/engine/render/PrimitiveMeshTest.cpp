/*
 * Checks the built-in meshes against a table of expected sizes. The tests walk kCases, build each
 * mesh afresh and look at its vertex count, bounds, normals, texture coordinates, index range and
 * winding; the last one turns names into meshes and back. The table is written by hand, so a new
 * primitive is covered here only once it has a row.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/PrimitiveMesh.hpp"

namespace hs {
namespace {

struct MeshCase {
    PrimitiveMesh mesh;
    std::size_t vertices;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
};

// The counts pin how finely each mesh is divided, so a change to a builder has to be matched here.
// The sphere comes to 561 vertices, the cylinder to 134 and the capsule to 594.
const MeshCase kCases[] = {
    {PrimitiveMesh::Cube, 24, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Sphere, 33 * 17, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Cylinder, 33 * 2 + 2 * 34, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveMesh::Capsule, 33 * 18, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveMesh::Plane, 121, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    {PrimitiveMesh::Quad, 4, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
};

TEST(PrimitiveMesh, EveryMeshHasItsSizeUnitNormalsAndUvsInRange) {
    for (const MeshCase& c : kCases) {
        SCOPED_TRACE(PrimitiveMeshName(c.mesh));
        const MeshData mesh = BuildPrimitiveMesh(c.mesh);
        EXPECT_EQ(mesh.vertices.size(), c.vertices);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // Starts inside out, so the first vertex replaces both corners.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.x, 1.0f);
            EXPECT_GE(v.uv.y, 0.0f);
            EXPECT_LE(v.uv.y, 1.0f);
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], c.boundsMin[axis], 1e-4f);
            EXPECT_NEAR(hi[axis], c.boundsMax[axis], 1e-4f);
        }
        for (std::uint32_t index : mesh.indices) EXPECT_LT(index, mesh.vertices.size());
    }
}

// Back-face culling relies on this: each non-degenerate triangle turns counter-clockwise around the
// normals of its corners, i.e. its geometric normal agrees with them.
TEST(PrimitiveMesh, TrianglesFaceTheWayTheirNormalsPoint) {
    for (const MeshCase& c : kCases) {
        SCOPED_TRACE(PrimitiveMeshName(c.mesh));
        const MeshData mesh = BuildPrimitiveMesh(c.mesh);
        int checked = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            // The cross product points to the side from which a, b, d run counter-clockwise, and
            // its length is twice the triangle's area. A triangle without area has no direction to
            // compare and is skipped.
            const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(face) < 1e-7f) continue;  // the poles of round meshes
            const glm::vec3 normals = a.normal + b.normal + d.normal;
            EXPECT_GT(glm::dot(face, normals), 0.0f) << "triangle " << i / 3;
            ++checked;
        }
        // Without this, a mesh with no triangles, or only degenerate ones, would pass unchecked.
        EXPECT_GT(checked, 0);
    }
}

TEST(PrimitiveMesh, NamesRoundTripAndUnknownNamesAreRejected) {
    for (const MeshCase& c : kCases) EXPECT_EQ(PrimitiveMeshFromName(PrimitiveMeshName(c.mesh)), c.mesh);
    // Matching is by exact spelling: a lower-case name is not accepted.
    EXPECT_FALSE(PrimitiveMeshFromName("cube").has_value());
    EXPECT_FALSE(PrimitiveMeshFromName("").has_value());
}

}  // namespace
}  // namespace hs
