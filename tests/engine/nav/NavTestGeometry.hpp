#pragma once
// The walk-mesh tests' shared geometry: a room cut by a wall, and the check that a path goes round it.
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/nav/NavMesh.hpp"

namespace hs::nav_testing {

inline const glm::mat4 kIdentity(1.0f);

// A 20 x 20 m floor (top at y = 0) cut by a 2.5 m wall along z = 2 from x = -10 to x = 6, so the only way
// from the south half to the north half is the 4 m gap at the east end; and a 4 x 4 m island to the north
// beyond a 2 m drop-off gap, which no walk reaches. The mesh keeps the walker's radius (and a cell at a
// ledge) clear of walls and edges.
inline NavGeometry Room() {
    NavGeometry g;
    g.AddBox(kIdentity, {0, -0.1f, 0}, {20, 0.2f, 20}, true);
    g.AddBox(kIdentity, {-2, 1.25f, 2}, {16, 2.5f, 0.3f}, false);
    g.AddBox(kIdentity, {0, -0.1f, 14}, {4, 0.2f, 4}, true);
    return g;
}

inline const NavMesh& RoomMesh() {
    static const NavMeshResult built = NavMesh::Build(Room(), NavBuildSettings{});
    EXPECT_TRUE(built.mesh) << built.error;
    return *built.mesh;
}

// Where the polyline crosses the wall's line z = 2, it must do so east of the wall's end.
inline void ExpectGoesRoundTheWall(const std::vector<glm::vec3>& corners) {
    int crossings = 0;
    for (size_t i = 1; i < corners.size(); ++i) {
        glm::vec3 a = corners[i - 1], b = corners[i];
        if ((a.z < 2) == (b.z < 2)) continue;
        float t = (2 - a.z) / (b.z - a.z);
        float x = a.x + t * (b.x - a.x);
        EXPECT_GE(x, 6.0f + 0.25f) << "segment " << i << " cuts through the wall";
        ++crossings;
    }
    EXPECT_EQ(crossings, 1);
}

}  // namespace hs::nav_testing
