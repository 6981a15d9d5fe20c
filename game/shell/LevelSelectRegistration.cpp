/*
 * Ties three menu behaviours to the data registry by text names, so that fields can be filled from
 * data and steps called by name. A member that is not listed here cannot be reached that way, and
 * renaming a string breaks the data that uses it even though the code still compiles.
 */
#include "game/shell/LevelSelectRegistration.hpp"

#include "engine/data/Registry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/shell/LevelSelectionMenu.hpp"
#include "game/shell/PopUpUI.hpp"
#include "game/shell/UnlockMenu.hpp"

void RegisterLevelSelectTypes() {
    hs::Registry& registry = hs::Registry::Get();
    using L = LevelSelectionMenu;
    // Values given here for unlockedLevels and levelsPerEpisode are only starting values: OnEnable
    // overwrites both for episodes 0 and 1. LevelUnlockReward is a step although no level button
    // calls it, because this menu's object is handed over as the receiver of the reward.
    registry.Add<L>("LevelSelectionMenu")
        .Field("levelContainer", &L::levelContainer)
        .Field("LevelPanel", &L::LevelPanel)
        .Field("selectedSprite", &L::selectedSprite)
        .Field("LevelsArray", &L::LevelsArray)
        .Field("unlockedLevels", &L::unlockedLevels)
        .Field("levelsPerEpisode", &L::levelsPerEpisode)
        .Field("tutorialObjects", &L::tutorialObjects)
        .Field("mode1TaskIcons", &L::mode1TaskIcons)
        .Field("mode2TaskIcons", &L::mode2TaskIcons)
        .Field("modeTitle", &L::modeTitle)
        .Field("modeTitles", &L::modeTitles)
        .Field("isTutorialDone", &L::isTutorialDone)
        .Step("OnLevelButtonPress", &L::OnLevelButtonPress)
        .Step("LevelUnlockReward", &L::LevelUnlockReward)
        .Step("OnButtonPress", &L::OnButtonPress)
        .Step("UpdateLevelArray", &L::UpdateLevelArray);
    using P = PopUpUI;
    registry.Add<P>("PopUpUI")
        .Field("OnEnableEvent", &P::OnEnableEvent)
        .Field("tag", &P::tag)
        .Step("OnEnableEventFunction", &P::OnEnableEventFunction)
        .Step("OnButtonPress", &P::OnButtonPress)
        .Step("ShowLevelCompletePopup", &P::ShowLevelCompletePopup)
        .Step("LoadNextLevel", &P::LoadNextLevel)
        .Step("SetGameGraphics", &P::SetGameGraphics)
        .Step("SetGraphicsToggle", &P::SetGraphicsToggle)
        .Step("ShowAd", &P::ShowAd)
        .Step("BackButton", &P::BackButton)
        .Step("RateUs", &P::RateUs)
        .Step("SetCurrentLevel", &P::SetCurrentLevel)
        .Step("SetLevelCompletePopup", &P::SetLevelCompletePopup);
    // Only the price text is registered, so no step of this type can be called by name.
    registry.Add<UnlockMenu>("UnlockMenu")
        .Field("priceText", &UnlockMenu::priceText);
}
