#pragma once
// The menu manager: every full-screen menu, popup and overlay, addressed by name. It sits on the boot
// scene's canvas, survives every scene load and is reached through `instance` (the last one created).
//
// Three independent groups of named menus (AllMenus records, scene data):
// - allMenus, the main menus: switching to one hides the others, unless the caller lays it over them;
// - subMenus, small dialogs on top: opening one hides the other dialogs;
// - specialMenus, overlays such as the coin bar: switched on one by one, all off together.
// A name no entry carries is ignored, except by the one-argument SwitchMenu, which still hides every main
// menu first. Which menus are active is the whole state; nothing is saved, and scene loads leave it alone.
//
// The button click goes to the sound manager (GameSounds), the interstitial request to the game's ads
// interface (Ads::Current); without either, the request does nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/shell/AllMenus.hpp"
#include "game/shell/GameEnums.hpp"

class UIController;
namespace hs {
class GameObject;
}

class UIManager : public hs::Component {
  public:
    // How the canvas that holds the menus is drawn; the guide asks for the overlay.
    enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    static inline hs::Ref<UIManager> instance;

    // Sound manager seam: plays a sound effect. Set by the audio subsystem; unset means silence.

    std::vector<AllMenus> allMenus;
    std::vector<AllMenus> subMenus;
    std::vector<AllMenus> specialMenus;
    // The in-level HUD on this canvas; its field is registered by the HUD's own subsystem.
    hs::Ref<UIController> _UIController;
    // Set by a play-other-mode button; consumed by the main-menu start.
    bool playOtherMode = false;
    // The canvas's render mode as last set; SetCanvasRenderMode applies it to the canvas on this object.
    RenderMode canvasRenderMode = RenderMode::ScreenSpaceOverlay;

    void Awake() override;

    void SwitchMenu(std::string menuToShow);
    void SwitchMenu(std::string menuToShow, bool hideAll);
    void CloseMenu(std::string menuToClose);
    void HideAll();
    bool GetActiveMenu(std::string name) const;

    void SubMenu(std::string menuToShow);
    void CloseSubMenu();
    void HideAllSubMenus();

    void SpecialMenus(std::string menuToShow);
    void CloseSpecialMenu();

    void SetOtherMode(bool value);
    void ButtonClickSound();
    // Camera mode keeps the camera and distance the canvas has, the main camera when it has none.
    void SetCanvasRenderMode(RenderMode mode);
    // Camera mode for `camera` (null: the main camera) at `planeDistance` in front of it.
    void SetCanvasCamera(hs::GameObject* camera, float planeDistance);
    void ShowAd();
    void ShowCustomAdChance(bool isMainMenu);
    void ShowCustomAd();

    void PolicyAccepted();
    void PolicyDeclined();
    void PrivacyPolicy();

    // The active menus of one group, in the group's order (the driver's state).
    static std::vector<std::string> ActiveNames(const std::vector<AllMenus>& group);
};
