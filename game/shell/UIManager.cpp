/*
 * Shows and hides named menus by switching their objects on and off. Requests look an entry up by
 * name in one of three lists, then hide a group, show the entry, or both. No separate record of
 * the current menu is kept: the objects' own active flags are the state that every query reads.
 * Awake publishes the instance through which other code gets here.
 */
#include "game/shell/UIManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/GameSounds.hpp"
#include "game/shell/Variables.hpp"

namespace {

// The first entry of that name, or null.
const AllMenus* Find(const std::vector<AllMenus>& group, std::string_view name) {
    // With duplicate names the first entry wins; a later one can still be hidden with its group
    // but is not found by name.
    for (const AllMenus& entry : group) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

// Tests the object's own flag only, so a menu under a switched-off parent still counts as showing.
// A null entry or an empty menu handle reads as not showing.
bool IsShowing(const AllMenus* entry) {
    return entry && entry->menu && entry->menu->activeSelf();
}

void Show(const AllMenus* entry) {
    if (entry && entry->menu) entry->menu->SetActive(true);
}

void HideGroup(const std::vector<AllMenus>& group) {
    for (const AllMenus& entry : group) {
        if (entry.menu) entry.menu->SetActive(false);
    }
}

}  // namespace

// Main menus and dialogs start hidden, whatever the scene data left on. Special menus are not
// touched here and keep the state they were loaded with.
void UIManager::Awake() {
    HideAll();
    HideAllSubMenus();
    hs::DontDestroyOnLoad(gameObject());
    instance = hs::Ref<UIManager>(this);
}

void UIManager::SwitchMenu(std::string menuToShow) {
    const AllMenus* entry = Find(allMenus, menuToShow);
    // Leaving early also keeps any menu laid over this one: if B was opened over A, asking for A
    // again leaves both on.
    if (IsShowing(entry)) {
        hs::Log::Info("UIManager: menu '" + menuToShow + "' is already showing");
        return;
    }
    HideAll();
    Show(entry);
}

// Unlike the one-argument form, an unknown name returns before anything is hidden. With hideAll
// false the menu is added on top of those already showing.
void UIManager::SwitchMenu(std::string menuToShow, bool hideAll) {
    const AllMenus* entry = Find(allMenus, menuToShow);
    if (!entry || IsShowing(entry)) return;
    if (hideAll) HideAll();
    Show(entry);
}

void UIManager::CloseMenu(std::string menuToClose) {
    const AllMenus* entry = Find(allMenus, menuToClose);
    if (entry && entry->menu) entry->menu->SetActive(false);
}

void UIManager::HideAll() {
    HideGroup(allMenus);
}

// Looks in the main group only, so the name of an open dialog or overlay gives false unless a main
// menu shares it.
bool UIManager::GetActiveMenu(std::string name) const {
    return IsShowing(Find(allMenus, name));
}

// The hiding comes first, so an unknown name closes the open dialog and shows nothing in its
// place.
void UIManager::SubMenu(std::string menuToShow) {
    HideAllSubMenus();
    Show(Find(subMenus, menuToShow));
}

void UIManager::CloseSubMenu() {
    HideAllSubMenus();
}

void UIManager::HideAllSubMenus() {
    HideGroup(subMenus);
}

void UIManager::SpecialMenus(std::string menuToShow) {
    Show(Find(specialMenus, menuToShow));
}

void UIManager::CloseSpecialMenu() {
    HideGroup(specialMenus);
}

void UIManager::SetOtherMode(bool value) {
    playOtherMode = value;
}

void UIManager::ButtonClickSound() {
    GameSounds::Get().PlaySound(SoundState::BUTTONCLICKSOUND);
}

void UIManager::SetCanvasRenderMode(RenderMode mode) {
    // Stored before the canvas lookup, so the field records the request even when this object has
    // no canvas.
    canvasRenderMode = mode;
    hs::Canvas* canvas = GetComponent<hs::Canvas>();
    if (!canvas) return;
    if (mode == RenderMode::ScreenSpaceCamera) {
        // Keeps a camera and distance given before; else the main camera at the distance the canvas has.
        canvas->SetCameraMode(canvas->worldCamera.Get(), canvas->planeDistance);
    } else {
        canvas->renderMode = mode == RenderMode::WorldSpace ? hs::Canvas::RenderMode::WorldSpace
                                                            : hs::Canvas::RenderMode::ScreenSpaceOverlay;
    }
}

// Sets the mode field directly instead of calling SetCanvasRenderMode, which would pass on the
// canvas's existing camera and distance rather than these.
void UIManager::SetCanvasCamera(hs::GameObject* camera, float planeDistance) {
    canvasRenderMode = RenderMode::ScreenSpaceCamera;
    if (hs::Canvas* canvas = GetComponent<hs::Canvas>()) canvas->SetCameraMode(camera, planeDistance);
}

void UIManager::ShowAd() {
    Ads::Current().ShowInterstitialAd();
}

void UIManager::ShowCustomAdChance(bool isMainMenu) {
    // The level index is zero-based, so indexes 0, 3 and 6 pass while 4 does not (4 % 3 is 1). The
    // main menu passes whatever the level.
    if (isMainMenu || Variables::selectedLevel % 3 == 0) ShowCustomAd();
}

void UIManager::ShowCustomAd() {
    // A player who has rated and sent a suggestion is not asked again.
    if (UserPrefs::isRatesUS && UserPrefs::isUserSuggestion) return;
    // Only a draw of 0 opens the dialog. Going through SubMenu closes any other open dialog first.
    if (hs::Random::Range(0, 2) == 0) SubMenu("RateUS");
}

void UIManager::PolicyAccepted() {
    ButtonClickSound();
    // The flag has to be set before Save for the write to include it.
    UserPrefs::isPolicyAccepted = true;
    UserPrefs::Save();
    SwitchMenu("MainMenu");
}

void UIManager::PolicyDeclined() {
    // Nothing is saved, so the policy is asked again on the next launch.
    ButtonClickSound();
    SwitchMenu("MainMenu");
}

void UIManager::PrivacyPolicy() {
    ButtonClickSound();
    hs::Platform& platform = hs::Platform::Get();
    // The opener refuses and logs anything that is not a web address, an empty setting included.
    platform.links().Open(platform.settings().GetText(hs::Settings::kPrivacyPolicyUrl));
}

// Applies the same own-flag test as IsShowing, and returns copies of the names that stay valid if
// the menus change later.
std::vector<std::string> UIManager::ActiveNames(const std::vector<AllMenus>& group) {
    std::vector<std::string> names;
    for (const AllMenus& entry : group) {
        if (entry.menu && entry.menu->activeSelf()) names.push_back(entry.name);
    }
    return names;
}
