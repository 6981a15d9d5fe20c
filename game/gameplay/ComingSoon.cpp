/*
 * Start swaps the loading screen for the dialog and remembers its object; Update then watches for
 * that object to become inactive and loads the main menu. Without menus the handle stays empty and
 * Update does nothing.
 */
#include "game/gameplay/ComingSoon.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"

void ComingSoon::Start() {
    hs::Log::Info("this level scene has no levels yet: the player is told and goes back");
    UIManager* menus = UIManager::instance.Get();
    if (!menus) return;
    menus->CloseMenu("Loading");
    menus->SubMenu(kMenu);
    dialog_ = hs::Ref<hs::GameObject>(hs::Runtime::Get().FindByPath(std::string("Canvas/") + kMenu));
}

void ComingSoon::Update() {
    if (!dialog_ || isLeaving_) return;
    if (dialog_->activeInHierarchy()) return;
    // Set before the load so that later frames do not ask for it again.
    isLeaving_ = true;
    if (GameManager* game = GameManager::Instance.Get()) game->LoadMainMenu();
}
