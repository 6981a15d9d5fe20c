#pragma once
// The application shell's part of the driver's `state` reply. Each function describes one key:
//   menus        {"main": [...], "sub": [...], "special": [...]}: the active menus of each group, in menu
//                order (empty lists without a menu manager)
//   variables    every Variables field under its own name, enumerations by name
//   userPrefs    every UserPrefs field under its own name, arrays as lists
//   gameManager  {"currentEpisode", "firstTimeLaunch", "menuToggle", "isGameplay"}, or null without one
#include <nlohmann/json.hpp>

nlohmann::json ShellStateMenus();
nlohmann::json ShellStateVariables();
nlohmann::json ShellStateUserPrefs();
nlohmann::json ShellStateGameManager();
