#pragma once
// The input of a walk-mesh build: a triangle soup in world space (metres, y up). Every triangle blocks the
// walker; a triangle marked walkable may also be walked on where it is flat enough (the build's slope
// limit). Floors are walkable; walls, furniture and anything else the walker must go round are not.
//
// The content hash covers the triangles, their marks and the build settings, so two scenes with the same
// walkable geometry share one built walk mesh, and any change of either rebuilds it.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace hs {

struct MeshData;

// How the walk mesh is made and for whom. Sizes in metres, the slope in degrees. The defaults fit the
// game's first-person walker (a 1.8 m tall capsule of radius 0.3 that climbs steps of 0.4 m).
struct NavBuildSettings {
    float cellSize = 0.15f;      // horizontal voxel size; smaller is finer and slower
    float cellHeight = 0.1f;     // vertical voxel size
    float agentHeight = 1.8f;    // clearance the walker needs under a ceiling
    float agentRadius = 0.3f;    // the mesh keeps this far from walls
    float agentMaxClimb = 0.4f;  // highest step walked up
    float agentMaxSlope = 45.f;  // steepest walkable floor, [0, 90)
    float minRegionSize = 0.5f;  // m^2: smaller islands are dropped
};

class NavGeometry {
  public:
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;       // three per triangle, into `vertices`
    std::vector<uint8_t> walkable;  // one per triangle: 1 may be walked on, 0 only blocks

    int triangleCount() const { return static_cast<int>(walkable.size()); }
    bool empty() const { return walkable.empty(); }

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool isWalkable);
    // An axis-aligned box of `size` centred on `center` in the local space of `toWorld`.
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, bool isWalkable);
    // World-space triangles, three indices into `points` each.
    void AddTriangles(const std::vector<glm::vec3>& points, const std::vector<uint32_t>& triangles,
                      bool isWalkable);
    // Every triangle of `mesh`, placed by `toWorld`.
    void AddMesh(const glm::mat4& toWorld, const MeshData& mesh, bool isWalkable);

    // 64-bit FNV-1a over the settings, vertices, indices and marks, in that order.
    uint64_t ContentHash(const NavBuildSettings& settings) const;
};

}  // namespace hs
