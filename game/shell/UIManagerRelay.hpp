#pragma once
// Lets a menu's own buttons reach the menu manager. A menu's content is a template file, and a template
// can only name objects inside itself, so its buttons cannot name the canvas that carries UIManager.
// They name the menu's root instead, where this relay passes each step on to UIManager::instance
// unchanged (nothing happens while there is none).
#include <string>

#include "engine/core/Component.hpp"

class UIManagerRelay : public hs::Component {
  public:
    void SwitchMenu(std::string menuToShow);
    void SwitchMenuOver(std::string menuToShow);
    void CloseMenu(std::string menuToClose);
    void SubMenu(std::string menuToShow);
    void CloseSubMenu();
    void SpecialMenus(std::string menuToShow);
    void CloseSpecialMenu();
    void SetOtherMode(bool value);
    void ButtonClickSound();
    void ShowAd();
    void PolicyAccepted();
    void PolicyDeclined();
    void PrivacyPolicy();
};
