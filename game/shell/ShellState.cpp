/*
 * Builds JSON snapshots of the shell's state on request: menus, run-time globals, preferences and
 * the game manager. Each reply is made afresh from the values of that moment, and a missing
 * manager shows up as empty lists or null instead of an error.
 */
#include "game/shell/ShellState.hpp"

#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

using nlohmann::json;

json ShellStateMenus() {
    // The explicit arrays make each group read [] rather than null, so a reader can loop over all
    // three keys with or without a manager.
    json menus = {{"main", json::array()}, {"sub", json::array()}, {"special", json::array()}};
    if (UIManager* manager = UIManager::instance.Get()) {
        menus["main"] = UIManager::ActiveNames(manager->allMenus);
        menus["sub"] = UIManager::ActiveNames(manager->subMenus);
        menus["special"] = UIManager::ActiveNames(manager->specialMenus);
    }
    return menus;
}

json ShellStateVariables() {
    return {
        {"_rewardType", EnumName(Variables::_rewardType)},
        {"graphics_state", EnumName(Variables::graphics_state)},
        {"currentRequiredCoins", Variables::currentRequiredCoins},
        {"selectedLevel", Variables::selectedLevel},
    };
}

json ShellStateUserPrefs() {
    return UserPrefs::StateJson();
}

json ShellStateGameManager() {
    GameManager* manager = GameManager::Instance.Get();
    // nullptr converts to JSON null, which tells "no manager" apart from a manager whose values
    // are all zero or false.
    if (!manager) return nullptr;
    return {
        {"currentEpisode", manager->currentEpisode},
        {"firstTimeLaunch", manager->firstTimeLaunch},
        {"menuToggle", manager->menuToggle},
        {"isGameplay", manager->isGameplay},
    };
}
