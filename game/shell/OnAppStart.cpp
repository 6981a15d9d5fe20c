/*
 * Chooses the first menu once the boot scene starts: the level selection of the other mode when
 * that was asked for, else the privacy policy or the main menu. The coins bar is added in each
 * case.
 */
#include "game/shell/OnAppStart.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"

void OnAppStart::Start() {
    UIManager* menus = UIManager::instance.Get();
    GameManager* game = GameManager::Instance.Get();
    if (!menus || !game) {
        hs::Log::Warning("OnAppStart: no GameManager or UIManager in the boot scene; no menu chosen");
        return;
    }
    if (menus->playOtherMode) {
        // Episode 0 becomes 1 and any other becomes 0. This precedes the switch because the level
        // selection reads the episode as it opens.
        game->currentEpisode = game->currentEpisode == 0 ? 1 : 0;
        LoadLevelSelection();
        // Cleared so that the next start takes the normal path.
        menus->playOtherMode = false;
    } else {
        // menuToggle marks that the policy was offered in this run, so it is offered at most once.
        const bool isPolicySettled =
            game->menuToggle || (!game->firstTimeLaunch && UserPrefs::isPolicyAccepted);
        std::string menu = "MainMenu";
        if (!isPolicySettled) {
            game->menuToggle = true;
            menu = "PrivacyPolicy";
        }
        menus->SwitchMenu(menu);
    }
    menus->SpecialMenus("CoinsBar");
}

void OnAppStart::LoadLevelSelection() {
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("LevelSelection");
}
