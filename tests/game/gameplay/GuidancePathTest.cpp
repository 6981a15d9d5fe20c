// The golden path's markers, its walk-mesh route, and the holders that show task and progress volumes one at
// a time.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/nav/NavSystem.hpp"
#include "game/gameplay/GoldenPathCue.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/ProgressTriggers.hpp"
#include "game/gameplay/References.hpp"
#include "game/gameplay/ShowGoldenPath.hpp"
#include "game/gameplay/TaskColliders.hpp"
#include "tests/engine/nav/NavTestGeometry.hpp"

namespace {

using Points = std::vector<glm::vec3>;

// Compares the distance between the points with zero, so one check covers all three axes within
// 0.001 units. The message prints only the actual point, which is why it has to be passed first.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-3f)
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

// Builds a walker whose path component has an inactive object as its marker template. The runtime
// holds the objects, so the returned reference must not be used after the next Runtime::Reset.
ShowGoldenPath& MakePath(glm::vec3 at) {
    hs::GameObject* walker = hs::GameObject::Create("Walker");
    walker->transform().SetPosition(at);
    auto* path = walker->AddComponent<ShowGoldenPath>();
    hs::GameObject* marker = hs::GameObject::Create("Marker");
    marker->SetActive(false);
    path->finalEffect = hs::Ref<hs::GameObject>(marker);
    return *path;
}

// Lists the direct children in sibling order, without grandchildren; a holder without children
// gives an empty list.
std::vector<hs::GameObject*> Children(hs::GameObject& holder) {
    std::vector<hs::GameObject*> out;
    for (int i = 0; i < holder.transform().childCount(); ++i)
        out.push_back(holder.transform().GetChild(i)->gameObject());
    return out;
}

TEST(GoldenPath, MarkersFollowEachSegmentByTheStepAndTheNextSegmentStartsFromTheLastMarker) {
    struct Case {
        const char* what;
        float incrementFactor;
        Points points;
        Points markers;
    };
    // The factor is a fraction of a segment, not a distance. With 0.5, the segment from x 0 to 4
    // gets markers at 2 and 4; the next one starts from that last marker at (4, 0, 0) and gets z 2
    // and 4. A factor of 2 is cut to the whole segment, which leaves one marker at its end.
    const Case cases[] = {
        {"a tenth: nine markers, the last at 0.9",
         0.1f,
         {{0, 0, 0}, {10, 0, 0}},
         {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}, {8, 0, 0}, {9, 0, 0}}},
        {"a step past the end: one marker on each point after the first",
         2.0f,
         {{0, 0, 0}, {4, 0, 0}, {4, 0, 6}},
         {{4, 0, 0}, {4, 0, 6}}},
        {"halves over a corner: the second segment starts at the first one's last marker",
         0.5f,
         {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}},
         {{2, 0, 0}, {4, 0, 0}, {4, 0, 2}, {4, 0, 4}}},
        {"a step of zero counts as one, never an endless segment", 0.0f, {{0, 0, 0}, {3, 0, 0}}, {{3, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the walker and markers of the previous case; MakePath has to come after it.
        hs::Runtime::Reset();
        ShowGoldenPath& path = MakePath(c.points.front());
        path.incrementFactor = c.incrementFactor;
        // The points are set by hand and no frame is run, so this tests the spacing alone, without
        // a route search.
        path.pathPoints = c.points;
        path.LayMarkers();
        // Fatal on a mismatch, because the loop below indexes allEffects by the expected count.
        ASSERT_EQ(path.allEffects.size(), c.markers.size());
        for (size_t i = 0; i < c.markers.size(); ++i) {
            hs::GameObject* marker = path.allEffects[i].Get();
            ASSERT_TRUE(marker);
            ExpectNear(marker->transform().position(), c.markers[i], "marker " + std::to_string(i));
            EXPECT_EQ(marker->transform().parent()->gameObject()->name, "GoldenPath");
        }
    }
}

TEST(GoldenPath, ARequestRefinesForASecondThenLaysATrailRoundTheWallOrStraightWithoutAWalkMesh) {
    for (bool hasMesh : {true, false}) {
        SCOPED_TRACE(hasMesh ? "on the walk mesh" : "no walk mesh");
        hs::Runtime::Reset();
        if (hasMesh) {
            // The mesh case runs first, so the second pass depends on the reset above to be
            // without a walk mesh.
            ASSERT_TRUE(hs::NavSystem::Get().Use(hs::nav_testing::Room()));
        }
        ShowGoldenPath& path = MakePath({0, 0, -3});
        path.range = 0.0f;  // end exactly at the target's walkable point
        path.incrementFactor = 0.25f;
        hs::GameObject* target = hs::GameObject::Create("Target");
        target->transform().SetPosition({0, 0, 7});
        // LeadTo only files the request. The next frame takes it up and clears calculatePath, as
        // checked below, and the trail is laid later.
        path.LeadTo(target);
        hs::Runtime::Get().RunFrame();
        EXPECT_FALSE(path.calculatePath);
        // One frame has already run, so these checks fall after frames 31 and 71. At sixty frames
        // a second the second of refining ends near frame 60, between the two.
        for (int frame = 0; frame < 30; ++frame) hs::Runtime::Get().RunFrame();
        EXPECT_TRUE(path.allEffects.empty()) << "laid before the second of refining was over";
        for (int frame = 0; frame < 40; ++frame) hs::Runtime::Get().RunFrame();
        ASSERT_FALSE(path.allEffects.empty());
        // The start and end are read below, so a route of fewer than two points must stop the
        // test.
        ASSERT_GE(path.pathPoints.size(), 2u);
        ExpectNear(path.pathPoints.front(), {0, 0, -3}, "start");
        if (hasMesh) {
            // A straight line has just two points; a third means that the route bends.
            EXPECT_GT(path.pathPoints.size(), 2u);
            hs::nav_testing::ExpectGoesRoundTheWall(path.pathPoints);
            // With range 0 the end is the walkable point nearest the target, which may lie
            // slightly off z 7, hence the wider tolerance.
            EXPECT_NEAR(path.targetPosition().z, 7.0f, 0.3f);
        } else {
            // No walkable point near the target: the end stays at the target's position at start.
            ASSERT_EQ(path.pathPoints.size(), 2u);
            ExpectNear(path.pathPoints.back(), {0, 0, 7}, "end");
        }
    }
}

TEST(GoldenPath, ALevelsCueSendsThePathToEachTasksTargetAsTheInstructionChanges) {
    hs::Runtime::Reset();
    ShowGoldenPath& path = MakePath({0, 0, 0});
    // Tagged before the hub's SetVariables runs: nothing in this test hands the path to the cue
    // directly, so it has to be found through the tag and the hub.
    path.gameObject()->SetTag("Player");
    auto* hub = hs::GameObject::Create("Gameplay")->AddComponent<References>();
    hub->SetVariables();
    hs::GameObject* door = hs::GameObject::Create("Door");
    hs::GameObject* bed = hs::GameObject::Create("Bed");
    hs::GameObject* level = hs::GameObject::Create("Level");
    // Kept inactive until the tasks and targets are filled in, so that the level's components do
    // not start on empty lists.
    level->SetActive(false);
    level->AddComponent<LevelManager>()->currentTaskSystem.task = {{"open"}, {"look"}, {"sleep"}};
    // Targets are matched to tasks by index: "open" leads to the door, "look" has an empty entry
    // and "sleep" leads to the bed.
    level->AddComponent<GoldenPathCue>()->targets = {
        hs::Ref<hs::GameObject>(door), {}, hs::Ref<hs::GameObject>(bed)};
    level->SetActive(true);
    hs::Runtime::Get().RunFrame();
    hs::Runtime::Get().RunFrame();
    EXPECT_EQ(path.target.Get(), door) << "the first task's target at the start";
    // Moves from task 0 to task 1, whose target is empty, so the path keeps the door. The second
    // call reaches task 2 and the bed.
    LevelManager::instance->UpdateTask();
    hs::Runtime::Get().RunFrame();
    EXPECT_EQ(path.target.Get(), door) << "a task without a target lays no new trail";
    LevelManager::instance->UpdateTask();
    hs::Runtime::Get().RunFrame();
    EXPECT_EQ(path.target.Get(), bed);
}

TEST(PathHolders, TaskAndProgressVolumesShowOneAtATimeAndADisabledHolderLeavesThemAlone) {
    hs::Runtime::Reset();
    // Makes a holder with one child per flag, named A, B, C and so on, each set active or not as
    // the flag says.
    auto holder = [](const char* name, std::vector<bool> active) {
        hs::GameObject* h = hs::GameObject::Create(name);
        for (size_t i = 0; i < active.size(); ++i) {
            hs::GameObject* child = hs::GameObject::Create(std::string(1, char('A' + i)), &h->transform());
            child->SetActive(active[i]);
        }
        return h;
    };
    hs::GameObject* tasks = holder("Tasks", {true, true, true});
    auto* taskColliders = tasks->AddComponent<TaskColliders>();
    hs::GameObject* progress = holder("Progress", {true, true, true});
    auto* progressTriggers = progress->AddComponent<ProgressTriggers>();
    hs::GameObject* frozen = holder("Frozen", {false, true, false});
    // Set before the first frame, because that is when a holder reduces its children to the first
    // one. The second child stays the visible one, which shows that the holder was left alone.
    frozen->AddComponent<TaskColliders>()->disableUpdates = true;
    // A holder without children has nothing to show; the frame below must simply get through it.
    holder("Empty", {})->AddComponent<ProgressTriggers>();
    hs::Runtime::Get().RunFrame();

    auto shown = [](hs::GameObject* h) {
        std::vector<bool> out;
        // Reads each child's own flag, so the state of the holder does not affect the result.
        for (hs::GameObject* c : Children(*h)) out.push_back(c->activeSelf());
        return out;
    };
    EXPECT_EQ(shown(tasks), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shown(progress), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(shown(frozen), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(taskColliders->currentIndex(), 0);
    EXPECT_EQ(progressTriggers->currentIndex(), 0);

    // The next volume is shown; the one before is the caller's to hide (a consumed volume).
    taskColliders->UpdateTaskColliders();
    EXPECT_EQ(shown(tasks), (std::vector<bool>{true, true, false}));
    frozen->GetComponent<TaskColliders>()->UpdateTaskColliders();
    EXPECT_EQ(shown(frozen), (std::vector<bool>{false, true, false}));
    // Past the end nothing more happens.
    for (int i = 0; i < 3; ++i) progressTriggers->UpdateTaskTriggers();
    EXPECT_EQ(shown(progress), (std::vector<bool>{true, true, true}));
}

}  // namespace
