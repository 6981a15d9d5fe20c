/*
 * Makes the application shell reachable from data by binding names to the fields and steps of the
 * game manager, the menu manager and the records they use. RegisterShellTypes is the single way
 * in: it passes one registry through the three local helpers and then calls the registration
 * functions of the startup, settings and level-select groups. As in those groups, the strings must
 * match the scene data, while the C++ names behind them may change.
 */
#include "game/shell/ShellRegistration.hpp"

#include <string>
#include <vector>

#include "engine/data/Registry.hpp"
#include "engine/platform/Analytics.hpp"
#include "game/shell/AllMenus.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/LevelEnvironmentType.hpp"
#include "game/shell/LevelSelectRegistration.hpp"
#include "game/shell/SettingsRegistration.hpp"
#include "game/shell/StartupRegistration.hpp"
#include "game/shell/UIManager.hpp"

namespace {

void RegisterRecords(hs::Registry& registry) {
    registry.AddRecord<AllMenus>("AllMenus").Field("name", &AllMenus::name).Field("menu", &AllMenus::menu);
    registry.AddRecord<LevelEnvironmentType>("LevelEnvironmentType")
        .Field("modeName", &LevelEnvironmentType::modeName)
        .Field("levelsType", &LevelEnvironmentType::levelsType);
    // Step arguments of the shell's own steps, by name.
    registry.AddEnum<hs::ProgressionStatus>({"Start", "Complete", "Fail"});
    // The names are given without values, so they can be matched only by position; keep this list
    // in the order of the enumerators.
    registry.AddEnum<UIManager::RenderMode>({"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
}

void RegisterGameManager(hs::Registry& registry) {
    using G = GameManager;
    // SelectGameplayScene and GetLevelIndex are overloaded, so a plain member pointer would be
    // ambiguous and each cast picks one version. Both versions share a step name and differ in
    // their argument: none, or an int for the scene and a SceneType for the index. GAProgressEvent
    // takes a ProgressionStatus, whose names RegisterRecords supplies.
    registry.Add<G>("GameManager")
        .Field("currentEpisode", &G::currentEpisode)
        .Field("levelEnvironmentType", &G::levelEnvironmentType)
        .Field("starsEffect", &G::starsEffect)
        .Field("firstTimeLaunch", &G::firstTimeLaunch)
        .Field("menuToggle", &G::menuToggle)
        .Field("isGameplay", &G::isGameplay)
        .Field("_rewardReferencesObject", &G::_rewardReferencesObject)
        .Step("SetGameGraphicsLevel", &G::SetGameGraphicsLevel)
        .Step("LoadMainCutScene", &G::LoadMainCutScene)
        .Step("LoadMainMenu", &G::LoadMainMenu)
        .Step("LoadLoadingScreen", &G::LoadLoadingScreen)
        .Step("SelectGameplayScene", static_cast<void (G::*)()>(&G::SelectGameplayScene))
        .Step("SelectGameplayScene", static_cast<void (G::*)(int)>(&G::SelectGameplayScene))
        .Step("SetGameMode", &G::SetGameMode)
        .Step("IsEpisode1", &G::IsEpisode1)
        .Step("IsEpisode2", &G::IsEpisode2)
        .Step("IsEpisode3", &G::IsEpisode3)
        .Step("GetCurrentLevelIndex", &G::GetCurrentLevelIndex)
        .Step("GetLevelIndex", static_cast<int (G::*)() const>(&G::GetLevelIndex))
        .Step("GetLevelIndex", static_cast<int (G::*)(SceneType) const>(&G::GetLevelIndex))
        .Step("ShowStarsEffect", &G::ShowStarsEffect)
        .Step("GetRewardReferenceObject", &G::GetRewardReferenceObject)
        .Step("SetRewardReferenceObject", &G::SetRewardReferenceObject)
        .Step("GAProgressEvent", &G::GAProgressEvent)
        .Step("DeviceEvent", &G::DeviceEvent)
        .Step("GARewardedAdWatched", &G::GARewardedAdWatched)
        .Step("SkipLevelDesignEvent", &G::SkipLevelDesignEvent);
}

void RegisterUIManager(hs::Registry& registry) {
    using U = UIManager;
    // SwitchMenu also has two versions under one name, with and without the bool, and needs the
    // same casts. The PrivacyPolicy step is the menu manager's own method, not the component class
    // of that name.
    registry.Add<U>("UIManager")
        .Field("allMenus", &U::allMenus)
        .Field("subMenus", &U::subMenus)
        .Field("specialMenus", &U::specialMenus)
        .Field("playOtherMode", &U::playOtherMode)
        .Step("SwitchMenu", static_cast<void (U::*)(std::string)>(&U::SwitchMenu))
        .Step("SwitchMenu", static_cast<void (U::*)(std::string, bool)>(&U::SwitchMenu))
        .Step("CloseMenu", &U::CloseMenu)
        .Step("HideAll", &U::HideAll)
        .Step("GetActiveMenu", &U::GetActiveMenu)
        .Step("SubMenu", &U::SubMenu)
        .Step("CloseSubMenu", &U::CloseSubMenu)
        .Step("HideAllSubMenus", &U::HideAllSubMenus)
        .Step("SpecialMenus", &U::SpecialMenus)
        .Step("CloseSpecialMenu", &U::CloseSpecialMenu)
        .Step("SetOtherMode", &U::SetOtherMode)
        .Step("ButtonClickSound", &U::ButtonClickSound)
        .Step("SetCanvasRenderMode", &U::SetCanvasRenderMode)
        .Step("ShowAd", &U::ShowAd)
        .Step("ShowCustomAdChance", &U::ShowCustomAdChance)
        .Step("ShowCustomAd", &U::ShowCustomAd)
        .Step("PolicyAccepted", &U::PolicyAccepted)
        .Step("PolicyDeclined", &U::PolicyDeclined)
        .Step("PrivacyPolicy", &U::PrivacyPolicy);
}

}  // namespace

void RegisterShellTypes() {
    hs::Registry& registry = hs::Registry::Get();
    // Puts the records and enumerations in ahead of the managers whose fields and step arguments
    // use them.
    RegisterRecords(registry);
    RegisterGameManager(registry);
    RegisterUIManager(registry);
    RegisterStartupTypes();
    // Takes no registry argument, since it fetches the same shared instance through
    // Registry::Get().
    RegisterSettingsTypes();
    RegisterLevelSelectTypes();
}
