#pragma once
// A walk mesh: the floor a walker of the build's size can stand on, as convex polygons (Recast), and the
// queries the game asks of it (Detour): the nearest walkable point within a distance, and the corners of
// the shortest path between two points.
//
// Rules:
// - Built once from a NavGeometry, or restored from the bytes of an earlier build (the cache); a mesh never
//   changes afterwards, so one mesh may serve several scenes and queries are const.
// - Query points are world positions in metres. A path's end points are first moved onto the mesh: within
//   kQueryReach horizontally and kQueryHeight vertically; farther away there is no path (Invalid).
// - All walkable areas are one kind; every query searches all of them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/nav/NavGeometry.hpp"

class dtNavMesh;
class dtNavMeshQuery;

namespace hs {

enum class NavPathStatus {
    Complete,  // the path reaches the end point
    Partial,   // the end cannot be reached; the path stops at the reachable point nearest to it
    Invalid,   // a point is off the mesh, or there is no mesh
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    // The start (on the mesh), every turn, then the end (on the mesh); empty when Invalid.
    std::vector<glm::vec3> corners;
};

struct NavMeshResult;

class NavMesh {
  public:
    static constexpr float kQueryReach = 1.0f;   // m, horizontal
    static constexpr float kQueryHeight = 2.0f;  // m, vertical

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the walk mesh of `geometry`; no mesh (with the reason) when nothing in it is walkable.
    static NavMeshResult Build(const NavGeometry& geometry, const NavBuildSettings& settings);
    // Restores a mesh from bytes() of an earlier build; no mesh when the bytes are not such a mesh.
    static NavMeshResult FromBytes(std::vector<uint8_t> bytes);

    // The nearest point of the mesh within `maxDistance` (straight-line, metres) of `point`.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;
    NavPath CalculatePath(const glm::vec3& from, const glm::vec3& to) const;

    int polygonCount() const { return polygonCount_; }
    // The built tile as Detour stores it, for the cache.
    const std::vector<uint8_t>& bytes() const { return bytes_; }

  private:
    NavMesh() = default;
    bool Init(std::string& error);

    std::vector<uint8_t> bytes_;  // pristine: Detour writes its links into its own copy
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    int polygonCount_ = 0;
};

struct NavMeshResult {
    std::shared_ptr<const NavMesh> mesh;  // empty on failure
    std::string error;                    // why, when empty
};

}  // namespace hs
