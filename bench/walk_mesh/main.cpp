// bench_walk_mesh: what a level's walk mesh costs when its scene loads: built from the geometry, taken
// from the runtime's cache, and read from the cache folder in a later run; and a path query across it.
//
// The scene is house-sized: a 20 x 16 m ground floor in six rooms joined by doorways, outer and inner
// walls 2.7 m high, 90 pieces of furniture (boxes, and cylinders as chairs and lamps, 64 sides each), a
// porch of three steps. Every figure is the median of the runs.
//
// Usage: bench_walk_mesh [--runs N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/render/PrimitiveMesh.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kTargetBuildMs = 100;  // a scene load may spend this on its walk mesh without a cache

glm::mat4 At(glm::vec3 p) {
    return glm::translate(glm::mat4(1.0f), p);
}

void Wall(hs::NavGeometry& g, glm::vec3 from, glm::vec3 to) {
    glm::vec3 size = glm::abs(to - from) + glm::vec3(0.2f, 0, 0.2f);
    size.y = 2.7f;
    glm::vec3 center = (from + to) * 0.5f + glm::vec3(0, 1.35f, 0);
    g.AddBox(glm::mat4(1.0f), center, size, false);
}

hs::NavGeometry House() {
    hs::NavGeometry g;
    g.AddBox(glm::mat4(1.0f), {0, -0.1f, 0}, {20, 0.2f, 16}, true);  // floor
    // Outer walls, the front one with the entrance.
    Wall(g, {-10, 0, -8}, {-1, 0, -8});
    Wall(g, {1, 0, -8}, {10, 0, -8});
    Wall(g, {-10, 0, 8}, {10, 0, 8});
    Wall(g, {-10, 0, -8}, {-10, 0, 8});
    Wall(g, {10, 0, -8}, {10, 0, 8});
    // Inner walls: three rooms a side of a corridor along x, each with a 1.2 m doorway.
    for (float x : {-10.0f, -3.5f, 3.5f}) {
        Wall(g, {x, 0, -1.5f}, {x + 2.4f, 0, -1.5f});
        Wall(g, {x + 3.6f, 0, -1.5f}, {x + 6.5f, 0, -1.5f});
        Wall(g, {x, 0, 1.5f}, {x + 2.4f, 0, 1.5f});
        Wall(g, {x + 3.6f, 0, 1.5f}, {x + 6.5f, 0, 1.5f});
    }
    for (float x : {-3.5f, 3.5f}) {
        Wall(g, {x, 0, -8}, {x, 0, -1.5f});
        Wall(g, {x, 0, 1.5f}, {x, 0, 8});
    }
    // Furniture: in each room a grid of boxes of varying sizes and a row of round chairs.
    const hs::MeshData cylinder = hs::BuildPrimitiveMesh(hs::PrimitiveMesh::Cylinder);
    int piece = 0;
    for (float rx : {-6.75f, 0.0f, 6.75f}) {
        for (float rz : {-4.75f, 4.75f}) {
            for (int i = 0; i < 9; ++i, ++piece) {
                float h = 0.4f + 0.15f * static_cast<float>(piece % 7);
                glm::vec3 size(0.5f + 0.1f * static_cast<float>(i % 4), h,
                               0.4f + 0.1f * static_cast<float>(i % 3));
                glm::vec3 p(rx - 2.2f + 1.1f * static_cast<float>(i % 5), h * 0.5f,
                            rz + (i < 5 ? -1.8f : 1.8f));
                g.AddBox(glm::rotate(At(p), glm::radians(15.0f * static_cast<float>(i)), {0, 1, 0}), {}, size,
                         false);
            }
            for (int i = 0; i < 6; ++i) {
                glm::mat4 m = glm::scale(At({rx - 1.5f + 0.6f * static_cast<float>(i), 0.45f, rz}),
                                         {0.4f, 0.45f, 0.4f});
                g.AddMesh(m, cylinder, false);
            }
        }
    }
    // The porch: three steps up to the entrance, walkable.
    for (int s = 0; s < 3; ++s) {
        float h = 0.18f * static_cast<float>(s + 1);
        g.AddBox(glm::mat4(1.0f), {0, -0.3f + h * 0.5f - 0.25f, -9.0f - 0.35f * static_cast<float>(2 - s)},
                 {3, h + 0.2f, 0.35f}, true);
    }
    return g;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class Fn>
double TimeMs(Fn&& fn) {
    auto start = Clock::now();
    fn();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 9;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    }
    const hs::NavGeometry house = House();
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("hs-bench-walkmesh-" + std::to_string(::getpid()));

    std::vector<double> build, memory, disk, path;
    int polygons = 0;
    size_t bytes = 0;
    hs::NavPathStatus status = hs::NavPathStatus::Invalid;
    size_t corners = 0;
    for (int r = 0; r < runs; ++r) {
        fs::remove_all(folder);
        hs::Runtime::Reset();
        hs::NavSystem& first = hs::NavSystem::Get();
        first.SetCacheFolder(folder.string());
        build.push_back(TimeMs([&] { first.Use(house); }));
        memory.push_back(TimeMs([&] { first.Use(house); }));
        hs::Runtime::Reset();  // a later run of the game
        hs::NavSystem& later = hs::NavSystem::Get();
        later.SetCacheFolder(folder.string());
        disk.push_back(TimeMs([&] { later.Use(house); }));
        if (later.stats().diskHits != 1)
            std::fprintf(stderr, "bench_walk_mesh: the cache folder was not used\n");
        hs::NavPath p;
        path.push_back(TimeMs([&] { p = later.CalculatePath({-6.75f, 0, -4}, {6.75f, 0, 5}); }));
        polygons = later.mesh()->polygonCount();
        bytes = later.mesh()->bytes().size();
        status = p.status;
        corners = p.corners.size();
    }
    fs::remove_all(folder);
    hs::Runtime::Reset();

    std::printf("walk mesh of a house-sized scene: %d triangles in, %d polygons, %zu bytes\n",
                house.triangleCount(), polygons, bytes);
    std::printf("  build from geometry      %8.2f ms   (target <= %.0f ms)\n", Median(build), kTargetBuildMs);
    std::printf("  from the runtime cache   %8.3f ms   (hash of the geometry)\n", Median(memory));
    std::printf("  from the cache folder    %8.3f ms\n", Median(disk));
    std::printf("  path across the house    %8.3f ms   (%s, %zu corners)\n", Median(path),
                status == hs::NavPathStatus::Complete ? "complete" : "NOT complete", corners);
    std::printf("bench_walk_mesh build_ms=%.2f memory_ms=%.3f disk_ms=%.3f path_ms=%.3f polygons=%d\n",
                Median(build), Median(memory), Median(disk), Median(path), polygons);
    return 0;
}
