#pragma once
// The walk-mesh system of a runtime: it holds the walk mesh of the current scene and answers the game's
// walk-mesh queries against it. When a scene replaces the current one (at the end of that frame, and at
// the latest with the next query) the system gathers the scene's walkable geometry and builds its walk
// mesh, or takes it from the cache when the same geometry was built before.
//
// Rules:
// - One system per runtime, in its services table: made on first use (Get), owned by the runtime and gone
//   with it; Find never makes one.
// - Geometry: the static, non-trigger, enabled colliders of the physics world (the active objects of the
//   current and the persistent scene), in the order they entered it. A collider on the layer named
//   kWalkableLayer is floor (walkable where flat enough); every other one only blocks. Colliders that may
//   move (props, doors, cars) and triggers are left out.
// - Cache: by the geometry's content hash (NavGeometry::ContentHash), in memory for the runtime's life, and
//   on disk in the cache folder when one is set (the app sets one in the data folder). A cache file that
//   cannot be read, or is damaged, is rebuilt and written again; a failed write only costs the next load.
//   The folder keeps the 16 most recently written meshes.
// - With no walk mesh (a scene with nothing walkable) every query finds nothing and paths are Invalid. A
//   scene without walkable colliders has none, silently; walkable geometry that gives no mesh is logged.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Services.hpp"
#include "engine/nav/NavGeometry.hpp"
#include "engine/nav/NavMesh.hpp"

namespace hs {

struct NavCacheStats {
    int builds = 0;      // walk meshes built from geometry
    int memoryHits = 0;  // taken from this runtime's cache
    int diskHits = 0;    // read from the cache folder
    double lastBuildMs = 0;
};

class NavSystem : public Service {
  public:
    static constexpr const char* kWalkableLayer = "Walkable";

    // The current runtime's system, made (and hooked into the frame) on first use.
    static NavSystem& Get();
    // The current runtime's system, or null when none was made.
    static NavSystem* Find();

    NavBuildSettings settings;

    // Where walk meshes are kept between runs; empty (the default) keeps them in memory only.
    void SetCacheFolder(std::string folder) { cacheFolder_ = std::move(folder); }
    const std::string& cacheFolder() const { return cacheFolder_; }

    // Makes the walk mesh of `geometry` the current one (built, or from the cache); null when the geometry
    // has nothing to walk on (logged). The current scene's own mesh replaces it at the next scene load.
    std::shared_ptr<const NavMesh> Use(const NavGeometry& geometry);
    // The current scene's walk mesh (gathered and built now if that scene has none yet); may be null.
    const NavMesh* mesh();

    // The nearest walkable point within `maxDistance` metres of `point`.
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance);
    NavPath CalculatePath(const glm::vec3& from, const glm::vec3& to);

    const NavCacheStats& stats() const { return stats_; }

    // The walk geometry of the colliders in the physics world now (see Geometry above); empty without one.
    static NavGeometry Gather();

  private:
    void SyncWithScene();
    std::shared_ptr<const NavMesh> ReadCacheFile(uint64_t hash) const;
    void WriteCacheFile(uint64_t hash, const NavMesh& mesh) const;
    void PruneCacheFolder() const;
    std::string CacheFile(uint64_t hash) const;

    std::string cacheFolder_;
    std::map<uint64_t, std::shared_ptr<const NavMesh>> memory_;
    std::shared_ptr<const NavMesh> current_;
    uint64_t sceneLoad_ = UINT64_MAX;  // the runtime's scene load count `current_` belongs to
    NavCacheStats stats_;
};

}  // namespace hs
