/*
 * Checks the walk mesh built from the shared test room: its routes, its nearest points, its
 * restoring from bytes and the reasons a build is refused, plus the content hash of the geometry
 * it is built from. The query tests share one mesh, built with default settings at the first
 * RoomMesh() call and only read afterwards, so they do not depend on each other's order. Expected
 * positions follow from the room's measurements less the clearance kept at walls and edges, which
 * is why they are compared with tolerances.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/nav/NavMesh.hpp"
#include "tests/engine/nav/NavTestGeometry.hpp"

namespace hs {
namespace {

using namespace nav_testing;

TEST(NavMesh, PathGoesRoundTheWallThroughTheGap) {
    const NavMesh& mesh = RoomMesh();
    NavPath path = mesh.CalculatePath({0, 0, -3}, {0, 0, 7});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);  // start, at least one turn round the wall's end, end
    EXPECT_NEAR(path.corners.front().x, 0, 0.05f);
    EXPECT_NEAR(path.corners.front().z, -3, 0.05f);
    EXPECT_NEAR(path.corners.back().x, 0, 0.05f);
    EXPECT_NEAR(path.corners.back().z, 7, 0.05f);
    for (const glm::vec3& c : path.corners) EXPECT_NEAR(c.y, 0, 0.2f);
    ExpectGoesRoundTheWall(path.corners);
}

TEST(NavMesh, PathsThatCannotArriveSayHowFarTheyGet) {
    const NavMesh& mesh = RoomMesh();
    // The island is walkable but cut off: the path stops at the floor's edge nearest to it.
    NavPath partial = mesh.CalculatePath({0, 0, -3}, {0, 0, 14});
    ASSERT_EQ(partial.status, NavPathStatus::Partial);
    ExpectGoesRoundTheWall(partial.corners);
    // The floor ends at z = 10 and the mesh stops short of that edge, so the last corner lies a
    // little below 10.
    EXPECT_GT(partial.corners.back().z, 9.0f);
    EXPECT_LT(partial.corners.back().z, 10.0f);
    // A start far off the mesh (above the roofless room, or outside it) has no path at all.
    EXPECT_EQ(mesh.CalculatePath({0, 6, -3}, {0, 0, 7}).status, NavPathStatus::Invalid);
    EXPECT_TRUE(mesh.CalculatePath({30, 0, 0}, {0, 0, 7}).corners.empty());
}

TEST(NavMesh, NearestWalkablePointWithinADistance) {
    const NavMesh& mesh = RoomMesh();
    struct Case {
        const char* what;
        glm::vec3 point;
        float maxDistance;
        // Empty when nothing may be found within maxDistance.
        std::optional<glm::vec3> expected;  // compared to 0.1 m
    };
    // Reach is measured in a straight line to the mesh, not to the floor's edge. For the last case
    // the mesh's corner is near (9.55, 0, 9.55), so the offsets 1.05, 0.6 and 1.05 give about 1.6
    // m, more than the 1 m allowed.
    const Case cases[] = {
        {"on the floor", {3, 0, -3}, 1.0f, glm::vec3(3, 0, -3)},
        {"half a metre above it", {3, 0.5f, -3}, 1.0f, glm::vec3(3, 0, -3)},
        {"one metre above, asked within half", {3, 1.0f, -3}, 0.5f, std::nullopt},
        {"beyond the floor's edge, within reach", {10.2f, 0, -3}, 1.0f, glm::vec3(9.55f, 0, -3)},
        {"far beyond the edge", {15, 0, -3}, 1.0f, std::nullopt},
        {"inside the wall, out of reach", {-5, 0, 2}, 0.2f, std::nullopt},
        {"a corner of the search box, outside the sphere", {10.6f, 0.6f, 10.6f}, 1.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<glm::vec3> found = mesh.SamplePosition(c.point, c.maxDistance);
        // Stopping here on a mismatch keeps the lines below from reading an empty expected value.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            // Heights come in steps of the build's cell height (0.1 m).
            EXPECT_NEAR(found->x, c.expected->x, 0.1f);
            EXPECT_NEAR(found->y, c.expected->y, 0.15f);
            EXPECT_NEAR(found->z, c.expected->z, 0.1f);
        }
    }
    // From inside the wall the nearest point lies beside it, the walker's radius off its face.
    std::optional<glm::vec3> beside = mesh.SamplePosition({-5, 0, 2}, 1.0f);
    ASSERT_TRUE(beside);
    // The wall is centred on z = 2 and 0.3 m thick, so 0.15 reaches its face and 0.25 is the least
    // clearance accepted beyond it. The absolute value allows either side, as both are equally
    // near.
    EXPECT_GT(std::abs(beside->z - 2), 0.15f + 0.25f);
}

TEST(NavMesh, RestoredFromItsBytesAnswersAlike) {
    const NavMesh& mesh = RoomMesh();
    NavMeshResult restored = NavMesh::FromBytes(mesh.bytes());
    ASSERT_TRUE(restored.mesh) << restored.error;
    EXPECT_EQ(restored.mesh->polygonCount(), mesh.polygonCount());
    NavPath a = mesh.CalculatePath({0, 0, -3}, {0, 0, 7});
    NavPath b = restored.mesh->CalculatePath({0, 0, -3}, {0, 0, 7});
    // The loop below indexes both lists by the length of the first, so the lengths must agree
    // before it runs.
    ASSERT_EQ(a.corners.size(), b.corners.size());
    // Compared exactly: the same mesh data and the same query should give the same floats.
    for (size_t i = 0; i < a.corners.size(); ++i) EXPECT_EQ(a.corners[i], b.corners[i]);

    std::vector<uint8_t> damaged = mesh.bytes();
    // Flipping all the bits changes the byte whatever its value was. The copy keeps the shared
    // mesh intact for the other tests.
    damaged[0] ^= 0xff;
    EXPECT_FALSE(NavMesh::FromBytes(damaged).mesh);
    EXPECT_FALSE(NavMesh::FromBytes({1, 2, 3}).mesh);
    // Both iterators must belong to one container, so this line needs bytes() to return a
    // reference and not a fresh copy.
    std::vector<uint8_t> cut(mesh.bytes().begin(), mesh.bytes().begin() + mesh.bytes().size() / 2);
    EXPECT_FALSE(NavMesh::FromBytes(cut).mesh);
}

TEST(NavMesh, GeometryThatGivesNoWalkMeshSaysWhy) {
    NavGeometry empty;
    NavGeometry wallsOnly;
    wallsOnly.AddBox(kIdentity, {0, 1, 0}, {4, 2, 0.2f}, false);
    NavGeometry tooSteep;
    // Marked walkable, so it gets past the check for marks and is turned down for its 60 degree
    // slope instead.
    tooSteep.AddBox(glm::rotate(kIdentity, glm::radians(60.0f), glm::vec3(1, 0, 0)), {0, 0, 0}, {4, 0.2f, 4},
                    true);
    NavGeometry notFinite = Room();
    notFinite.vertices[3].y = std::nanf("");
    NavGeometry badIndex = Room();
    // Far past the vertices of the room's three boxes.
    badIndex.indices[5] = 100000;
    NavGeometry farApart = Room();
    // Not walkable, yet it still counts towards the extent the mesh would have to cover.
    farApart.AddBox(kIdentity, {5000, 0, 0}, {1, 1, 1}, false);
    NavGeometry tiny;
    // With more than 0.25 m kept clear on either side, a 0.4 m wide top has nothing left.
    tiny.AddBox(kIdentity, {0, -0.1f, 0}, {0.4f, 0.2f, 0.4f}, true);  // narrower than the walker

    struct Case {
        const char* what;
        // A reference, so the geometries above must outlive the table.
        const NavGeometry& geometry;
        const char* reason;
    };
    const Case cases[] = {
        {"nothing", empty, "no walkable geometry"},
        {"walls only", wallsOnly, "marked walkable"},
        {"a ramp steeper than the walker climbs", tooSteep, "no floor"},
        {"a vertex that is not a number", notFinite, "finite"},
        {"an index past the vertices", badIndex, "vertex that does not exist"},
        {"a stray object kilometres away", farApart, "more than a walk mesh covers"},
        {"a floor too small to stand on", tiny, "no floor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshResult r = NavMesh::Build(c.geometry, NavBuildSettings{});
        EXPECT_FALSE(r.mesh);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    }
}

// Each variant changes one thing from the same base, so a failure names the input the hash missed.
// The first check, equal hashes for two separately made rooms, is what lets a hash stand for the
// content.
TEST(NavGeometry, HashFollowsTheTrianglesTheirMarksAndTheSettings) {
    NavBuildSettings settings;
    const uint64_t base = Room().ContentHash(settings);
    EXPECT_EQ(Room().ContentHash(settings), base);
    NavGeometry moved = Room();
    moved.vertices[0].x += 0.001f;
    EXPECT_NE(moved.ContentHash(settings), base);
    NavGeometry remarked = Room();
    // The first box of the room is its walkable floor, so clearing its first mark is a real
    // change.
    remarked.walkable[0] = 0;
    EXPECT_NE(remarked.ContentHash(settings), base);
    NavBuildSettings wider;
    wider.agentRadius = 0.5f;
    EXPECT_NE(Room().ContentHash(wider), base);
}

}  // namespace
}  // namespace hs
