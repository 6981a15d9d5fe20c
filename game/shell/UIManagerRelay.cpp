/*
 * Forwards menu requests from buttons to the current UIManager. Every method goes through
 * WithMenus, which looks the manager up at the moment of the call, so the relay keeps no pointer
 * that could outlive it.
 */
#include "game/shell/UIManagerRelay.hpp"

#include "game/shell/UIManager.hpp"

namespace {

// Runs f before returning, which is why callers can capture their string arguments by reference.
// Without a manager f is not called at all.
template <class F>
void WithMenus(F&& f) {
    if (UIManager* menus = UIManager::instance.Get()) f(*menus);
}

}  // namespace

// Picks the one-argument overload, so the other main menus are hidden.
void UIManagerRelay::SwitchMenu(std::string menuToShow) {
    WithMenus([&](UIManager& m) { m.SwitchMenu(menuToShow); });
}

// The two-argument switch with hideAll false: a step binding carries one argument only.
void UIManagerRelay::SwitchMenuOver(std::string menuToShow) {
    WithMenus([&](UIManager& m) { m.SwitchMenu(menuToShow, false); });
}

void UIManagerRelay::CloseMenu(std::string menuToClose) {
    WithMenus([&](UIManager& m) { m.CloseMenu(menuToClose); });
}

void UIManagerRelay::SubMenu(std::string menuToShow) {
    WithMenus([&](UIManager& m) { m.SubMenu(menuToShow); });
}

void UIManagerRelay::CloseSubMenu() {
    WithMenus([](UIManager& m) { m.CloseSubMenu(); });
}

void UIManagerRelay::SpecialMenus(std::string menuToShow) {
    WithMenus([&](UIManager& m) { m.SpecialMenus(menuToShow); });
}

void UIManagerRelay::CloseSpecialMenu() {
    WithMenus([](UIManager& m) { m.CloseSpecialMenu(); });
}

void UIManagerRelay::SetOtherMode(bool value) {
    WithMenus([&](UIManager& m) { m.SetOtherMode(value); });
}

void UIManagerRelay::ButtonClickSound() {
    WithMenus([](UIManager& m) { m.ButtonClickSound(); });
}

void UIManagerRelay::ShowAd() {
    WithMenus([](UIManager& m) { m.ShowAd(); });
}

// The manager's method plays the click itself, so a button bound to this step needs no separate
// ButtonClickSound step; PolicyDeclined and PrivacyPolicy do the same.
void UIManagerRelay::PolicyAccepted() {
    WithMenus([](UIManager& m) { m.PolicyAccepted(); });
}

void UIManagerRelay::PolicyDeclined() {
    WithMenus([](UIManager& m) { m.PolicyDeclined(); });
}

void UIManagerRelay::PrivacyPolicy() {
    WithMenus([](UIManager& m) { m.PrivacyPolicy(); });
}
