/*
 * Checks how the walk-mesh system gets its current mesh: from memory, from a file in the cache
 * folder, or by building it, with the counters in stats() telling which of them happened. Use() is
 * given geometry directly in the cache tests, while the scene test lets the system collect it from
 * loaded colliders. The system belongs to the runtime, so Runtime::Reset() forgets the meshes in
 * memory and the counters but leaves the folder's files. After a reset the system must be fetched
 * again and given its folder before the next Use().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Runtime.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/physics3d/PhysicsRegistration.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"
#include "tests/engine/nav/NavTestGeometry.hpp"
#include "tests/support/ContentFolder.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

using namespace nav_testing;

TEST(NavSystem, SameGeometryIsBuiltOnceThenTakenFromMemoryAndFromTheCacheFolder) {
    const std::string folder = testing::TempDir("walkmesh");
    NavSystem& first = NavSystem::Get();
    first.SetCacheFolder(folder);
    ASSERT_TRUE(first.Use(Room()));
    ASSERT_TRUE(first.Use(Room()));
    EXPECT_EQ(first.stats().builds, 1);
    EXPECT_EQ(first.stats().memoryHits, 1);
    EXPECT_EQ(first.CalculatePath({0, 0, -3}, {0, 0, 7}).status, NavPathStatus::Complete);
    // One extra box is enough to make this different geometry, which needs its own build.
    NavGeometry other = Room();
    other.AddBox(kIdentity, {5, 0.5f, -5}, {1, 1, 1}, false);
    ASSERT_TRUE(first.Use(other));
    EXPECT_EQ(first.stats().builds, 2);

    // A new runtime (a later run of the game) reads both from the folder instead of building them.
    Runtime::Reset();
    // The earlier reference belongs to the runtime that was reset and must not be used from here
    // on.
    NavSystem& second = NavSystem::Get();
    second.SetCacheFolder(folder);
    ASSERT_TRUE(second.Use(Room()));
    ASSERT_TRUE(second.Use(other));
    EXPECT_EQ(second.stats().builds, 0);
    EXPECT_EQ(second.stats().diskHits, 2);
    // The mesh in use is that of the last Use(), the room with the extra box. The box stands at z
    // = -5, behind the start at z = -3, so the route is the same.
    ExpectGoesRoundTheWall(second.CalculatePath({0, 0, -3}, {0, 0, 7}).corners);
}

TEST(NavSystem, ADamagedCacheFileIsBuiltAgainAndRewritten) {
    const std::string folder = testing::TempDir("walkmesh-damaged");
    NavSystem::Get().SetCacheFolder(folder);
    ASSERT_TRUE(NavSystem::Get().Use(Room()));
    // One mesh was built into a new folder, so the first entry is its file.
    std::filesystem::path file = *std::filesystem::directory_iterator(folder);
    const auto size = std::filesystem::file_size(file);
    // Reads the whole file, lets the case alter the bytes and writes them back. Each stream is a
    // temporary that closes at the end of its statement, so the file is complete before the system
    // opens it. Truncating makes a shortened string leave a shorter file.
    auto damage = [&](auto&& how) {
        std::string bytes(size, '\0');
        std::ifstream(file, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
        how(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
    struct Case {
        const char* what;
        std::function<void(std::string&)> how;
    };
    const Case cases[] = {
        {"a flipped byte in the mesh", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 100); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"another file's header", [](std::string& b) { b[0] = 'X'; }},
    };
    // The cases share one file. Each starts from a whole one because the system rewrote it in the
    // round before, which the size check below confirms.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        damage(c.how);
        // Without the reset the mesh would be answered from memory and the damaged file would not
        // be read.
        Runtime::Reset();
        NavSystem& system = NavSystem::Get();
        system.SetCacheFolder(folder);
        ASSERT_TRUE(system.Use(Room()));
        EXPECT_EQ(system.stats().builds, 1);
        EXPECT_EQ(system.stats().diskHits, 0);
        EXPECT_EQ(std::filesystem::file_size(file), size);  // written whole again
        EXPECT_EQ(system.CalculatePath({0, 0, -3}, {0, 0, 7}).status, NavPathStatus::Complete);
    }
}

TEST(NavSystem, TheCacheFolderKeepsOnlyTheNewestMeshes) {
    const std::string folder = testing::TempDir("walkmesh-many");
    NavSystem& system = NavSystem::Get();
    system.SetCacheFolder(folder);
    for (int i = 0; i < 20; ++i) {
        NavGeometry g = Room();
        // The box moves 0.5 m each time, from x = -8 to x = 1.5, so the 20 geometries all differ
        // and none is answered by an earlier mesh.
        g.AddBox(kIdentity, {-8.0f + 0.5f * static_cast<float>(i), 0.5f, -6}, {0.4f, 1, 0.4f}, false);
        ASSERT_TRUE(system.Use(g));
    }
    auto files =
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    EXPECT_EQ(files, 16);
}

TEST(NavSystem, ALoadedSceneGetsTheWalkMeshOfItsStaticColliders) {
    // The scene's collider components can be created only once their types are registered, so this
    // precedes loading.
    RegisterPhysicsTypes();
    testing::ContentFolder content;
    ASSERT_TRUE(content.Open("walkmesh-scene",
                             R"("layers": ["Default", "", "", "", "", "", "", "", "", "", "", "Walkable"])"));
    PhysicsWorld::Get().SetLayerNames(content.library.layerNames());
    std::ifstream in(HS_SOURCE_DIR "/tests/fixtures/walk-mesh/Room.json");
    std::stringstream room;
    room << in.rdbuf();
    content.Write("scenes/Main.json", room.str());
    NavSystem& system = NavSystem::Get();
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load == 0 ? "loaded at start, built at the first query" : "loaded again in a frame");
        // Leaves only this load's faults for the check below.
        content.library.ClearFaults();
        if (load == 0) {
            // No frame runs on this path, so the mesh is not made until CalculatePath asks for it.
            Runtime::Get().sceneManager.LoadNow(*Runtime::Get().sceneManager.Find(0));
        } else {
            // The load is carried out by the frame that follows, and the unchanged geometry is
            // then found in memory.
            Runtime::Get().sceneManager.LoadScene(0);
            Runtime::Get().RunFrame();
            EXPECT_EQ(system.stats().memoryHits, 1);  // at the end of the loading frame, before any query
        }
        ASSERT_TRUE(content.library.faults().empty()) << content.library.faults()[0].Text();
        NavPath path = system.CalculatePath({0, 0, -3}, {0, 0, 7});
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        ExpectGoesRoundTheWall(path.corners);
        ASSERT_TRUE(system.SamplePosition({9, 0, -3}, 0.5f));
    }
    // Two loads gave one build and one memory hit; the queries themselves added neither.
    EXPECT_EQ(system.stats().builds, 1);
    EXPECT_EQ(system.stats().memoryHits, 1);
}

TEST(NavSystem, ASceneWithNothingWalkableFindsNothing) {
    // Relies on a fresh runtime, since a mesh left by another test would be found here.
    NavSystem& system = NavSystem::Get();
    EXPECT_EQ(system.mesh(), nullptr);
    EXPECT_FALSE(system.SamplePosition({0, 0, 0}, 100));
    EXPECT_EQ(system.CalculatePath({0, 0, 0}, {1, 0, 1}).status, NavPathStatus::Invalid);
}

}  // namespace
}  // namespace hs
