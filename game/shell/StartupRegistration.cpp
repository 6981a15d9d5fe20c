/*
 * Binds the names used in data to the C++ types, fields and methods of the start-up screens, main
 * menu and back key. RegisterStartupTypes fetches the one registry and hands it to three local
 * helpers, each of which adds its own types. A Field entry exposes a data member and a Step entry
 * exposes a method that can be called by name.
 */
#include "game/shell/StartupRegistration.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/data/Registry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/shell/BackKey.hpp"
#include "game/shell/LinkNotice.hpp"
#include "game/shell/Loading.hpp"
#include "game/shell/MainMenu.hpp"
#include "game/shell/OnAppStart.hpp"
#include "game/shell/Permission_Call.hpp"
#include "game/shell/PrivacyPolicy.hpp"
#include "game/shell/SceneSwitch_Corvane.hpp"
#include "game/shell/VersionShower.hpp"

namespace {

// The member pointers are checked by the compiler but the strings are not. Renaming a C++ member
// therefore leaves its string as it was, while changing a string breaks the data that still uses
// the old name.
void RegisterStartupScreens(hs::Registry& registry) {
    registry.Add<OnAppStart>("OnAppStart").Step("LoadLevelSelection", &OnAppStart::LoadLevelSelection);
    registry.Add<Loading>("Loading").Field("fillbar", &Loading::fillbar).Field("hint", &Loading::hint);
    // Registered by type name alone: it exposes no field to fill in and no step to call.
    registry.Add<PrivacyPolicy>("PrivacyPolicy");
    registry.Add<VersionShower>("VersionShower").Field("t", &VersionShower::t);
    registry.Add<Permission_Call>("Permission_Call");
    registry.Add<LinkNotice>("LinkNotice")
        .Field("panel", &LinkNotice::panel)
        .Field("address", &LinkNotice::address)
        .Field("showSeconds", &LinkNotice::showSeconds)
        .Step("Show", &LinkNotice::Show)
        .Step("Hide", &LinkNotice::Hide);
    using S = SceneSwitch_Corvane;
    // The alias S only shortens the member pointers; the registered name stays the full type name.
    registry.Add<S>("SceneSwitch_Corvane")
        .Field("TimeDelay", &S::TimeDelay)
        .Field("SceneName", &S::SceneName)
        .Field("abTestingVariantId", &S::abTestingVariantId)
        .Step("Switch", &S::Switch)
        .Step("LoadMainCutScene", &S::LoadMainCutScene);
}

// Back is the single step exposed, and no field is bound.
void RegisterBackKey(hs::Registry& registry) {
    registry.Add<BackKey>("BackKey").Step("Back", &BackKey::Back);
}

void RegisterMainMenu(hs::Registry& registry) {
    using M = MainMenu;
    // The "PrivacyPolicy" step below is a method of this type and is separate from the component
    // type registered under the same word. Steps are listed under their type, so the two names do
    // not stand for the same thing.
    registry.Add<M>("MainMenu")
        .Field("cookingModeLockIcon", &M::cookingModeLockIcon)
        .Field("tutorialObjects", &M::tutorialObjects)
        .Field("clip", &M::clip)
        .Field("isTutorialDone", &M::isTutorialDone)
        .Field("renderTextures", &M::renderTextures)
        .Field("simpleImages", &M::simpleImages)
        .Step("MommyMode", &M::MommyMode)
        .Step("ChefMode", &M::ChefMode)
        .Step("LoadLevelSelection", &M::LoadLevelSelection)
        .Step("UnlockModeOnVideo", &M::UnlockModeOnVideo)
        .Step("ModeUnlockReward", &M::ModeUnlockReward)
        .Step("UnlockCookingMode", &M::UnlockCookingMode)
        .Step("LifeStory", &M::LifeStory)
        .Step("SoundTransitionFunction", &M::SoundTransitionFunction)
        .Step("LoadMainCutScene", &M::LoadMainCutScene)
        .Step("TutorialStatus", &M::TutorialStatus)
        .Step("DeviceBasedOptimization", &M::DeviceBasedOptimization)
        .Step("InvokeCustomAd", &M::InvokeCustomAd)
        .Step("QuitGame", &M::QuitGame)
        .Step("PrivacyPolicy", &M::PrivacyPolicy)
        .Step("RateUs", &M::RateUs);
}

}  // namespace

void RegisterStartupTypes() {
    hs::Registry& registry = hs::Registry::Get();
    RegisterStartupScreens(registry);
    RegisterMainMenu(registry);
    RegisterBackKey(registry);
}
