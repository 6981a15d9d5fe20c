#pragma once
// One episode's environments, scene data of the flow controller: levelsType[n] is the environment of the
// episode's zero-based level n, which decides the scene loaded for it. modeName labels the entry for
// designers; no game logic reads it.
#include <string>
#include <vector>

#include "game/shell/GameEnums.hpp"

struct LevelEnvironmentType {
    std::string modeName;
    std::vector<SceneType> levelsType;
};
