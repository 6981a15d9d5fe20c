/*
 * Hides the main game's menus if a UIManager exists, then sets normal time speed and loads the
 * configured scene.
 */
#include "game/knife/KnifeGameEntry.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "game/shell/UIManager.hpp"

void KnifeGameEntry::Open() {
    if (UIManager* menus = UIManager::instance.Get()) {
        menus->HideAll();
        menus->HideAllSubMenus();
        menus->CloseSpecialMenu();
    }
    hs::Time::SetTimeScale(1.0f);
    hs::Runtime::Get().sceneManager.LoadScene(sceneName);
}
