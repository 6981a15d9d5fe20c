/*
 * Turns one back press into at most one action, aimed at the topmost thing that is open. Back
 * tries the link notice, sub menus, popups, level buttons and finally the full menus, and returns
 * at the first that acts. The order of these tests is therefore the priority, and a new layer must
 * be inserted where it lies on screen.
 */
#include "game/shell/BackKey.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "game/shell/LinkNotice.hpp"
#include "game/shell/PopUpUI.hpp"
#include "game/shell/UIManager.hpp"

namespace {

bool AnyActive(const std::vector<AllMenus>& group) {
    for (const AllMenus& m : group) {
        if (hs::GameObject* o = m.menu.Get(); o && o->activeInHierarchy()) return true;
    }
    return false;
}

// The popup whose back action applies now, if any (the tags its BackButton acts on).
PopUpUI* PopupOnTop() {
    // The tag order decides when several popups exist. A tagged object without a PopUpUI does not
    // end the search.
    for (const char* tag :
         {"Pause", "Enjoying", "LevelSettings", "LockedLevelScriptCoinVideo", "NoMoreAds"}) {
        hs::GameObject* o = hs::Runtime::Get().FindWithTag(tag);
        if (PopUpUI* popup = o ? o->GetComponent<PopUpUI>() : nullptr) return popup;
    }
    return nullptr;
}

// In a level the back key presses the button a player would: the HUD's pause, the guide's skip, the
// utensils shop's way back.
struct LevelBack {
    const char* menu;
    const char* button;
};
// These names and paths must match the scene's objects; a renamed button is not found, and the
// press is then not handled here.
constexpr LevelBack kLevelBack[] = {
    {"HUD", "Canvas/HUD/PauseButton"},
    {"GuideMenu", "Canvas/GuideMenu/Panel/Skip"},
    {"Shop", "Canvas/Shop/Panel/Back"},
};

bool PressLevelButton(const UIManager& menus) {
    for (const LevelBack& entry : kLevelBack) {
        if (!menus.GetActiveMenu(entry.menu)) continue;
        hs::GameObject* o = hs::Runtime::Get().FindByPath(entry.button);
        hs::Button* button = o && o->activeInHierarchy() ? o->GetComponent<hs::Button>() : nullptr;
        // The first active menu decides. If its button is missing, hidden or disabled, later
        // entries are not tried, but Back still goes on to its menu checks.
        if (!button || !button->IsInteractable()) return false;
        button->onClick.Invoke();
        return true;
    }
    return false;
}

}  // namespace

void BackKey::Update() {
    if (hs::Input::Get().ConsumeBackPressed()) Back();
}

bool BackKey::Back() {
    UIManager* menus = UIManager::instance.Get();
    if (!menus) return false;
    if (auto* notice = GetComponent<LinkNotice>(); notice && notice->IsShowing()) {
        menus->ButtonClickSound();
        notice->Hide();
        return true;
    }
    if (AnyActive(menus->subMenus)) {
        menus->ButtonClickSound();
        menus->CloseSubMenu();
        return true;
    }
    if (PopUpUI* popup = PopupOnTop()) {
        popup->BackButton();  // plays the click itself
        return true;
    }
    if (PressLevelButton(*menus)) return true;
    if (menus->GetActiveMenu("PrivacyPolicy")) {
        // Going back counts as declining the policy, not as accepting it.
        menus->PolicyDeclined();
        return true;
    }
    if (menus->GetActiveMenu("LevelSelection")) {
        menus->ButtonClickSound();
        menus->SwitchMenu("MainMenu");
        return true;
    }
    if (menus->GetActiveMenu("MainMenu")) {
        menus->ButtonClickSound();
        menus->SubMenu(kQuitConfirm);
        return true;
    }
    // Update has already consumed the press and ignores this result, so an unhandled press is
    // simply dropped.
    return false;
}
