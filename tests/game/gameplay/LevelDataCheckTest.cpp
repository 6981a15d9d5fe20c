// The level data check: what makes a level unplayable or a trap for the player, named for the designer;
// and the level set-up, which does not start such a level.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "game/gameplay/GameplayManager.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/PropController.hpp"
#include "game/gameplay/TaskColliders.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

// Builds a small level and a house around it, spoils one thing at a time, and checks that the
// spoilt part is the first fault CheckLevelData names. MakeLevel makes a playable template,
// MakeHouse puts it behind a GameplayManager, and the tests then read the fault list or ask
// CanPlaySelectedLevel. Both builders create their objects in the global runtime, so
// hs::Runtime::Reset has to come before each new pair. Variables::selectedLevel is global as well,
// and outlives that reset.
constexpr int kLevels = 12;
constexpr int kDoorTaskLayer = 2;

// A playable level: two tasks, a pick-up and the place it goes, one door-task volume on the door-task layer.
hs::GameObject* MakeLevel() {
    hs::GameObject* level = hs::GameObject::Create("Level");
    level->SetActive(false);
    auto* manager = level->AddComponent<LevelManager>();
    manager->currentTaskSystem.task = {{"Take it"}, {"Put it down"}};
    // The mask holds one bit per layer: layer 2 gives 1u << 2 = 4. A volume on a layer whose bit
    // is missing is a fault.
    manager->doorTaskMask.value = 1u << kDoorTaskLayer;
    // Props are added in chain order: first the active pick-up that starts the chain, then the
    // inactive preview place that ends it. The spoiling cases rely on this order, with props[0] as
    // the start and pop_back taking the place away.
    for (bool isPlace : {false, true}) {
        hs::GameObject* o = hs::GameObject::Create(isPlace ? "Place" : "Pick", &level->transform());
        auto* prop = o->AddComponent<PropController>();
        prop->prop.isPreview = isPlace;
        prop->prop.isActive = !isPlace;
        manager->currentTaskSystem.props.emplace_back(prop);
    }
    hs::GameObject* volumes = hs::GameObject::Create("TaskColliders", &level->transform());
    volumes->AddComponent<TaskColliders>();
    hs::GameObject::Create("DoorTask", &volumes->transform())->layer = kDoorTaskLayer;
    return level;
}

GameplayManager& MakeHouse(int levels, int spots, hs::GameObject* level) {
    auto* gameplay = hs::GameObject::Create("Gameplay")->AddComponent<GameplayManager>();
    hs::GameObject* holder = hs::GameObject::Create("StartSpots");
    for (int i = 0; i < spots; ++i) hs::GameObject::Create("Spot", &holder->transform());
    GameplayManager::Episodes episode;
    episode.playerTransformParent = hs::Ref<hs::GameObject>(holder);
    // Each entry refers to the same template, so spoiling that one object spoils the level at
    // every index.
    for (int i = 0; i < levels; ++i)
        episode.levelsPerEpisode.push_back({"Level", hs::Ref<hs::GameObject>(level), false});
    gameplay->episodes = {episode};
    return *gameplay;
}

TEST(LevelDataCheck, EveryFaultThatWouldStrandAPlayerIsNamed) {
    struct Case {
        const char* what;
        std::function<void(hs::GameObject& level)> spoil;
        int levels = kLevels;
        int spots = kLevels;
        std::string expected;  // part of the first fault; empty: none
    };
    // Looks the component up at each call, because every case builds a new level and a kept
    // pointer would belong to the old one.
    auto manager = [](hs::GameObject& level) { return level.GetComponent<LevelManager>(); };
    const Case cases[] = {
        {"a playable house", [](hs::GameObject&) {}, kLevels, kLevels, ""},
        {"a level index with no entry", [](hs::GameObject&) {}, kLevels - 1, kLevels, "has 11 levels"},
        {"no start spot", [](hs::GameObject&) {}, kLevels, 5, "levelsPerEpisode[5] has no start spot"},
        {"an empty task list", [&](hs::GameObject& l) { manager(l)->currentTaskSystem.task.clear(); },
         kLevels, kLevels, "empty task list"},
        {"a template without its script",
         [&](hs::GameObject& l) {
             // The frame run after Destroy lets the removal take effect before the check looks for
             // the script.
             hs::Destroy(manager(l));
             hs::Runtime::Get().RunFrame();
         },
         kLevels, kLevels, "no LevelManager"},
        {"a chain that ends on a pick-up",
         [&](hs::GameObject& l) { manager(l)->currentTaskSystem.props.pop_back(); }, kLevels, kLevels,
         "ends on the pick-up 'Pick'"},
        {"a chain that never starts",
         [&](hs::GameObject& l) { manager(l)->currentTaskSystem.props[0]->prop.isActive = false; }, kLevels,
         kLevels, "never starts"},
        {"a door-task layer the mask leaves out",
         [&](hs::GameObject& l) { manager(l)->doorTaskMask.value = 0; }, kLevels, kLevels,
         "'DoorTask' lies on layer 2, which doorTaskMask leaves out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hs::Runtime::Reset();
        hs::GameObject* level = MakeLevel();
        c.spoil(*level);
        // With 12 levels and 5 spots, spots 0 to 4 exist, so the first fault is at index 5. The
        // spoiling has to be done before this call.
        const std::vector<std::string> faults = MakeHouse(c.levels, c.spots, level).CheckLevelData();
        if (c.expected.empty()) {
            // GoogleTest evaluates the streamed message only when the check fails, so front() is
            // not called on an empty list.
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_FALSE(faults.empty());
            EXPECT_NE(faults.front().find(c.expected), std::string::npos) << faults.front();
        }
    }
}

TEST(LevelDataCheck, ALevelThatCannotBePlayedIsNotStarted) {
    hs::Runtime::Reset();
    hs::GameObject* level = MakeLevel();
    GameplayManager& gameplay = MakeHouse(kLevels, kLevels, level);
    Variables::selectedLevel = 3;
    EXPECT_TRUE(gameplay.CanPlaySelectedLevel());
    // Indices count from 0, so with 12 levels the last valid one is 11 and 12 has no entry.
    Variables::selectedLevel = kLevels;  // past the last one
    EXPECT_FALSE(gameplay.CanPlaySelectedLevel());
    Variables::selectedLevel = 3;
    // The index is valid again here, so the refusal can only come from the level's own data.
    level->GetComponent<LevelManager>()->currentTaskSystem.task.clear();
    EXPECT_FALSE(gameplay.CanPlaySelectedLevel());
    Variables::selectedLevel = 0;
}

}  // namespace
