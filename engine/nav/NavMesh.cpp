/*
 * Builds a single-tile Detour walk mesh from a triangle soup with Recast, or restores one from its
 * saved bytes, and answers nearest-point and path queries on it. Both ways end in Init, which
 * gives Detour its own copy of the tile and sets up the query object the two query methods need.
 * Building runs from voxels through regions and contours to polygons, each stage reading the one
 * before. A failure gives a null mesh with a reason; a query that finds nothing gives an empty
 * result.
 */
#include "engine/nav/NavMesh.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

namespace hs {
namespace {

constexpr unsigned short kWalkFlag = 1;
// The longest polygon corridor a path may have; a longer one is cut here and reported as partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
// Bounds the work of one search: when the nodes run out, Detour returns the best corridor found so
// far.
constexpr int kMaxSearchNodes = 4096;
// A grid side past this many cells would take seconds and more memory than a level should; such geometry
// is a content fault (a stray far-away object), not a level.
constexpr int kMaxGridCells = 4096;

// Recast's intermediate results, freed however the build ends.
struct Intermediates {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    // Recast's free functions ignore null, so an early return at any stage frees just what was
    // made.
    ~Intermediates() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// The byte size of a tile with these counts, laid out as dtCreateNavMeshData lays it out; 0 when a count
// is negative.
size_t TileSize(const dtMeshHeader& h) {
    // A negative count would turn into a huge size_t. The 0 matches no real tile, since the caller
    // has already required at least a header's worth of bytes.
    for (int count : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                      h.detailTriCount, h.bvNodeCount, h.offMeshConCount}) {
        if (count < 0) return 0;
    }
    // Rounds each section up to a multiple of 4 as Detour does: 10 bytes take 12, and 12 stay 12.
    auto section = [](size_t unit, int count) {
        return (unit * static_cast<size_t>(count) + 3) & ~size_t(3);
    };
    return section(sizeof(dtMeshHeader), 1) + section(sizeof(float) * 3, h.vertCount) +
           section(sizeof(dtPoly), h.polyCount) + section(sizeof(dtLink), h.maxLinkCount) +
           section(sizeof(dtPolyDetail), h.detailMeshCount) + section(sizeof(float) * 3, h.detailVertCount) +
           section(4, h.detailTriCount) + section(sizeof(dtBVNode), h.bvNodeCount) +
           section(sizeof(dtOffMeshConnection), h.offMeshConCount);
}

NavMeshResult Fail(std::string error) {
    return {nullptr, std::move(error)};
}

const dtQueryFilter& AllAreas() {
    static const dtQueryFilter filter;  // includes every flag, costs 1 for every area
    return filter;
}

}  // namespace

NavMesh::~NavMesh() {
    // The query keeps a pointer to the mesh, so it goes first. Null is accepted by both calls, as
    // after a failed allocation in Init.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

NavMeshResult NavMesh::Build(const NavGeometry& geometry, const NavBuildSettings& s) {
    if (geometry.empty()) return Fail("there is no walkable geometry");
    if (std::none_of(geometry.walkable.begin(), geometry.walkable.end(), [](uint8_t w) { return w != 0; }))
        return Fail("no surface of the geometry is marked walkable");
    // Written as a negated chain so that a NaN in a listed setting fails as well. The cell sizes
    // are divisors below and must not be 0.
    if (!(s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 && s.agentRadius >= 0 &&
          s.agentMaxClimb >= 0 && s.agentMaxSlope >= 0 && s.agentMaxSlope < 90))
        return Fail("the build settings are out of range");
    const int nv = static_cast<int>(geometry.vertices.size());
    const int nt = geometry.triangleCount();
    // The lists are public and can be filled by hand, so their agreement is checked before Recast
    // reads them by raw pointer.
    if (static_cast<int>(geometry.indices.size()) != nt * 3) return Fail("the triangle lists disagree");
    for (int i : geometry.indices) {
        if (i < 0 || i >= nv) return Fail("a triangle names a vertex that does not exist");
    }
    // Reads the points as one packed float array. There is a first vertex, because at least one
    // triangle has just passed the index check.
    const float* verts = &geometry.vertices[0].x;
    for (int i = 0; i < nv * 3; ++i) {
        if (!std::isfinite(verts[i])) return Fail("a vertex is not a finite number");
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding favours the walker's clearance: height and radius go up, climb goes down. The
    // defaults give 18 voxels of height, 4 of climb and 2 cells of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: at the default 0.15 m a cell is 0.0225 m^2, so 0.5 m^2 becomes
    // 22 cells and the 20 m^2 merge limit 888.
    cfg.minRegionArea = static_cast<int>(s.minRegionSize / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    // Detour refuses polygons with more corners than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Checked before the grid is allocated. At the default cell size the limit is about 614 m a
    // side; `height` here is the z extent, not the vertical one.
    if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells)
        return Fail("the geometry spans " + std::to_string(static_cast<int>(cfg.bmax[0] - cfg.bmin[0])) +
                    " x " + std::to_string(static_cast<int>(cfg.bmax[2] - cfg.bmin[2])) +
                    " m, more than a walk mesh covers");

    rcContext ctx(false);
    Intermediates r;
    r.solid = rcAllocHeightfield();
    if (!r.solid ||
        !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return Fail("out of memory for the height field");
    // Marked triangles are walkable where flat enough; the rest only block.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    // Only writes the triangles that face up and are flat enough, so the others keep the null area
    // they start with.
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, geometry.indices.data(), nt,
                            areas.data());
    // Must follow the slope marking, which knows nothing of the marks and would make a flat table
    // top walkable again.
    for (int t = 0; t < nt; ++t) {
        if (!geometry.walkable[static_cast<size_t>(t)]) areas[static_cast<size_t>(t)] = RC_NULL_AREA;
    }
    if (!rcRasterizeTriangles(&ctx, verts, nv, geometry.indices.data(), areas.data(), nt, *r.solid,
                              cfg.walkableClimb))
        return Fail("the geometry could not be rasterised");
    // This filter comes first because it adds walkable spans: a blocking one within climb height
    // above a walkable one becomes a step. The next two then take away ledges and places with too
    // little headroom, including any on those steps.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

    r.compact = rcAllocCompactHeightfield();
    if (!r.compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.compact))
        return Fail("out of memory for the compact height field");
    rcFreeHeightField(r.solid);
    // The large voxel field is freed early to lower peak memory; without the null the destructor
    // would free it a second time.
    r.solid = nullptr;
    // Erosion comes before the regions so that they, and the polygons made from them, already keep
    // the walker's radius from walls. The region step in turn needs the distance field.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.compact)) return Fail("erosion failed");
    if (!rcBuildDistanceField(&ctx, *r.compact)) return Fail("the distance field could not be built");
    if (!rcBuildRegions(&ctx, *r.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return Fail("the regions could not be built");

    r.contours = rcAllocContourSet();
    if (!r.contours ||
        !rcBuildContours(&ctx, *r.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours))
        return Fail("the contours could not be built");
    // Reached when erosion and the minimum region size have left no floor.
    if (r.contours->nconts == 0) return Fail("no floor is large enough for the walker");
    r.polys = rcAllocPolyMesh();
    if (!r.polys || !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.polys))
        return Fail("the polygons could not be built");
    r.detail = rcAllocPolyMeshDetail();
    if (!r.detail || !rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, cfg.detailSampleDist,
                                            cfg.detailSampleMaxError, *r.detail))
        return Fail("the detail mesh could not be built");
    if (r.polys->npolys == 0) return Fail("no floor is large enough for the walker");
    // The query filter passes only polygons with at least one flag set, so without this step every
    // query would find nothing.
    for (int i = 0; i < r.polys->npolys; ++i) {
        if (r.polys->areas[i] == RC_WALKABLE_AREA) r.polys->flags[i] = kWalkFlag;
    }

    dtNavMeshCreateParams params{};
    params.verts = r.polys->verts;
    params.vertCount = r.polys->nverts;
    params.polys = r.polys->polys;
    params.polyAreas = r.polys->areas;
    params.polyFlags = r.polys->flags;
    params.polyCount = r.polys->npolys;
    params.nvp = r.polys->nvp;
    params.detailMeshes = r.detail->meshes;
    params.detailVerts = r.detail->verts;
    params.detailVertsCount = r.detail->nverts;
    params.detailTris = r.detail->tris;
    params.detailTriCount = r.detail->ntris;
    // Detour takes these three in metres, so they come from the settings and not from the voxel
    // counts in `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    std::copy(r.polys->bmin, r.polys->bmin + 3, params.bmin);
    std::copy(r.polys->bmax, r.polys->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Detour numbers a tile's vertices with 16 bits and refuses a mesh that has too many. The tile
    // it makes is a copy, independent of the intermediates.
    if (!dtCreateNavMeshData(&params, &data, &size)) return Fail("the walk mesh is too large for one tile");

    std::shared_ptr<NavMesh> mesh(new NavMesh());
    // Keeps the tile in the form FromBytes accepts. The buffer came from Detour's allocator, so
    // dtFree must release it.
    mesh->bytes_.assign(data, data + size);
    dtFree(data);
    std::string error;
    if (!mesh->Init(error)) return Fail(error);
    return {mesh, {}};
}

NavMeshResult NavMesh::FromBytes(std::vector<uint8_t> bytes) {
    if (bytes.size() < sizeof(dtMeshHeader)) return Fail("too short for a walk mesh");
    dtMeshHeader header;
    // Copied out rather than cast, since a byte vector promises no alignment for the header. The
    // size check above keeps the copy within the data.
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION)
        return Fail("not a walk mesh of this version");
    // Detour trusts the counts in the header and reads the sections they imply; a cut or padded file
    // must be refused here, before it reads past the end.
    if (TileSize(header) != bytes.size()) return Fail("the walk mesh data is cut short or padded");
    std::shared_ptr<NavMesh> mesh(new NavMesh());
    mesh->bytes_ = std::move(bytes);
    std::string error;
    if (!mesh->Init(error)) return Fail(error);
    return {mesh, {}};
}

bool NavMesh::Init(std::string& error) {
    // Detour writes links into the tile it is given, so it gets its own copy and bytes_ stays as
    // built or loaded.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes_.size()), DT_ALLOC_PERM));
    if (!copy) return error = "out of memory for the walk mesh", false;
    std::memcpy(copy, bytes_.data(), bytes_.size());
    mesh_ = dtAllocNavMesh();
    // Detour owns `copy` from here (DT_TILE_FREE_DATA), also when init fails.
    if (!mesh_ || dtStatusFailed(mesh_->init(copy, static_cast<int>(bytes_.size()), DT_TILE_FREE_DATA))) {
        if (!mesh_) dtFree(copy);
        return error = "the walk mesh data is damaged", false;
    }
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, kMaxSearchNodes)))
        return error = "out of memory for walk mesh queries", false;
    // The const cast selects Detour's public getTile; the non-const overload is private. A mesh
    // set up from one tile has it at index 0.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    polygonCount_ = tile && tile->header ? tile->header->polyCount : 0;
    return true;
}

std::optional<glm::vec3> NavMesh::SamplePosition(const glm::vec3& point, float maxDistance) const {
    // The sum is not finite if any coordinate is NaN or infinite, so one test covers all three.
    if (!(maxDistance >= 0) || !std::isfinite(point.x + point.y + point.z)) return std::nullopt;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero reference when no polygon is in the box, so both must be
    // tested.
    if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, &AllAreas(), &ref, nearest)) || !ref)
        return std::nullopt;
    // The search is a box; the distance asked for is a sphere. Detour answers with the nearest point on the
    // polygon's surface, which may still lie outside the sphere (a corner of the box).
    float closest[3];
    bool over = false;
    if (dtStatusFailed(query_->closestPointOnPoly(ref, &point.x, closest, &over))) return std::nullopt;
    glm::vec3 found(closest[0], closest[1], closest[2]);
    // With maxDistance 1, a point 0.8 away in both x and z is inside the box but 1.13 away, and is
    // refused.
    if (glm::length(found - point) > maxDistance) return std::nullopt;
    return found;
}

// Snaps both ends to the mesh, finds a corridor of polygons between them, then pulls it tight into
// corners. The status is set only at the end, so an early return hands back the path without
// corners and with its initial status.
NavPath NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to) const {
    NavPath path;
    const float extents[3] = {kQueryReach, kQueryHeight, kQueryReach};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(query_->findNearestPoly(&from.x, extents, &AllAreas(), &startRef, start)) || !startRef)
        return path;
    if (dtStatusFailed(query_->findNearestPoly(&to.x, extents, &AllAreas(), &endRef, end)) || !endRef)
        return path;
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    dtStatus status =
        query_->findPath(startRef, endRef, start, end, &AllAreas(), polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return path;
    // The second test catches a corridor cut at kMaxPathPolys, whose last polygon is not the goal.
    // The zero check above keeps the index valid.
    bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
    // A partial corridor ends short of the end: aim the corners at the nearest point of its last polygon.
    float target[3] = {end[0], end[1], end[2]};
    // `target` starts as the end point, so it has a usable value even if this call fails.
    if (partial) query_->closestPointOnPoly(polys[polyCount - 1], end, target, nullptr);
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(start, target, polys, polyCount, corners, nullptr, nullptr,
                                                &cornerCount, kMaxCorners)))
        return path;
    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

}  // namespace hs
