/*
 * Checks that a mesh survives being packed and unpacked. Each test sends a MeshData through
 * PackMesh and UnpackMesh and compares the result with the input. Positions, texture coordinates
 * and indices must come back exactly, while normals and fractional colours may be off by 0.002.
 * Whether indices were stored in 16 or 32 bits is read from shortIndices, which is empty for the
 * wide form.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/render/Mesh.hpp"
#include "engine/render/PackedMesh.hpp"

namespace hs {
namespace {

TEST(PackedMesh, EveryPrimitiveComesBackAsItWasBuilt) {
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        const MeshData built = BuildPrimitiveMesh(static_cast<PrimitiveMesh>(i));
        SCOPED_TRACE(PrimitiveMeshName(static_cast<PrimitiveMesh>(i)));
        const PackedMesh packed = PackMesh(built);
        EXPECT_FALSE(packed.shortIndices.empty()) << "a small mesh takes 16-bit indices";
        const MeshData back = UnpackMesh(packed);
        // Stops the test on a size mismatch, since the loop below reads both arrays with the same
        // v.
        ASSERT_EQ(back.vertices.size(), built.vertices.size());
        EXPECT_EQ(back.indices, built.indices);
        for (std::size_t v = 0; v < built.vertices.size(); ++v) {
            EXPECT_EQ(back.vertices[v].position, built.vertices[v].position);
            EXPECT_EQ(back.vertices[v].uv, built.vertices[v].uv);
            EXPECT_EQ(back.vertices[v].color, built.vertices[v].color);
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(back.vertices[v].normal[c], built.vertices[v].normal[c], 0.002f);
        }
    }
}

TEST(PackedMesh, NormalsAndColoursKeepTheirSignsAndRangesAndFarUvsStayExact) {
    MeshData data;
    // The uv of 1000.125 would lose its fraction in a 16-bit float, which steps by 0.5 at that
    // size. The second colour goes past both ends of 0..1.
    data.vertices = {
        {{1, 2, 3}, {0, -1, 0}, {-7.25f, 31.5f}, {0.5f, 0.0f, 1.0f, 0.25f}},
        {{-4, 5, 6}, glm::normalize(glm::vec3(-1, 1, -1)), {1000.125f, 0}, {1.5f, -0.5f, 0.999f, 1.0f}},
        {{0, 0, 0}, {1, 0, 0}, {0, 0}, {1, 1, 1, 1}},
    };
    data.indices = {0, 1, 2};
    const MeshData back = UnpackMesh(PackMesh(data));
    EXPECT_EQ(back.vertices[0].normal, glm::vec3(0, -1, 0));
    EXPECT_EQ(back.vertices[2].normal, glm::vec3(1, 0, 0));
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(back.vertices[1].normal[c], data.vertices[1].normal[c], 0.002f);
    EXPECT_EQ(back.vertices[1].uv, glm::vec2(1000.125f, 0));
    EXPECT_EQ(back.vertices[0].uv, glm::vec2(-7.25f, 31.5f));
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(back.vertices[0].color[c], data.vertices[0].color[c], 0.002f);
    EXPECT_EQ(back.vertices[1].color.r, 1.0f) << "clamped to 0..1";
    EXPECT_EQ(back.vertices[1].color.g, 0.0f);
}

TEST(PackedMesh, IndicesPastSixteenBitsOrPastTheVerticesStayThirtyTwoBit) {
    MeshData big;
    big.vertices.resize(70000);
    // 69999 is above 65535, the largest 16-bit index. Cut to 16 bits it would become 4463, another
    // valid vertex of this mesh.
    big.indices = {0, 1, 69999};
    const PackedMesh packedBig = PackMesh(big);
    EXPECT_TRUE(packedBig.shortIndices.empty());
    EXPECT_EQ(UnpackMesh(packedBig).indices, big.indices);

    // A broken index is kept as it is, so the renderer refuses the mesh rather than drawing another vertex.
    MeshData broken;
    broken.vertices.resize(3);
    // Three vertices alone would allow short indices, so the choice must also look at the index
    // values.
    broken.indices = {0, 1, 70000};
    EXPECT_EQ(UnpackMesh(PackMesh(broken)).indices, broken.indices);

    const std::shared_ptr<Mesh> mesh = Mesh::FromData(big);
    EXPECT_EQ(mesh->VertexCount(), 70000u);
    EXPECT_EQ(mesh->TriangleCount(), 1u);
}

}  // namespace
}  // namespace hs
