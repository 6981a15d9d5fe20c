#include "app/DriverSetup.hpp"

#include "engine/driver/Driver.hpp"
#include "game/shell/ShellState.hpp"

void AddGameDriverHooks(hs::Driver& driver) {
    driver.AddStateField("menus", ShellStateMenus);
    driver.AddStateField("variables", ShellStateVariables);
    driver.AddStateField("userPrefs", ShellStateUserPrefs);
    driver.AddStateField("gameManager", ShellStateGameManager);
}
