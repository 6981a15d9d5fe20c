/*
 * Turns the saved progress of the current episode into the state of a row of level buttons.
 * OnEnable copies the level count and the highest open level into the menu, and UpdateLevelArray
 * draws locks, marker and badge from those two numbers, so they must be current before it runs.
 * OnLevelButtonPress compares the pressed index with the same number to load a level or offer an
 * unlock. LevelUnlockReward raises the saved number, reads it back and redraws.
 */
#include "game/shell/LevelSelectionMenu.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/Constants.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

void ClickSound() {
    if (UIManager* menus = UIManager::instance.Get()) menus->ButtonClickSound();
}

// Null when the button has no child of that name, which lets callers skip a decoration that a
// button lacks.
hs::GameObject* Child(const hs::GameObject& button, std::string_view name) {
    hs::Transform* child = button.transform().Find(name);
    return child ? child->gameObject() : nullptr;
}

void ShowChild(const hs::GameObject& button, std::string_view name, bool value) {
    if (hs::GameObject* child = Child(button, name)) child->SetActive(value);
}

void SetInteractable(const hs::GameObject& button, bool value) {
    if (auto* b = button.GetComponent<hs::Button>()) b->interactable = value;
}

// Places `marker` on `target`: in its parent's space when they share a parent (the strip), else on screen.
void MoveMarker(hs::RectTransform& marker, const hs::GameObject& target) {
    auto* rect = target.GetComponent<hs::RectTransform>();
    if (!rect) return;
    if (marker.gameObject()->parent() == target.parent()) {
        // An anchored position means something only together with the anchors and pivot it is
        // measured from, so all four are copied.
        marker.anchorMin = rect->anchorMin;
        marker.anchorMax = rect->anchorMax;
        marker.pivot = rect->pivot;
        marker.anchoredPosition = rect->anchoredPosition;
        return;
    }
    marker.SetScreenPosition(rect->ScreenCenter());
}

}  // namespace

// Without a game manager the menu behaves as for episode 0.
int32_t LevelSelectionMenu::CurrentEpisode() const {
    const GameManager* game = GameManager::Instance.Get();
    return game ? game->currentEpisode : 0;
}

// The index is zero-based: 3 still shows the first group, 4 to 7 the second, and 8 or more the
// last, including 12 when all twelve levels are done.
float LevelSelectionMenu::PanelXFor(int32_t unlocked) {
    if (unlocked <= 3) return kFirstGroupX;
    if (unlocked <= 7) return kSecondGroupX;
    return kLastGroupX;
}

void LevelSelectionMenu::OnEnable() {
    Ads::Current().HideBanner();
    const GameManager* game = GameManager::Instance.Get();
    const bool isFirstLaunch = game && game->firstTimeLaunch;
    if (!isFirstLaunch || isTutorialDone) {
        if (levelContainer) levelContainer->SetEnabled(true);
    } else {
        // Set at once, so the next showing takes the branch above and turns scrolling back on.
        isTutorialDone = true;
        ShowTutorial(true);
        if (levelContainer) levelContainer->SetEnabled(false);
    }
    // A time scale left over from a paused game would otherwise carry on into this menu.
    hs::Time::SetTimeScale(1.0f);

    const int32_t episode = CurrentEpisode();
    // Only the two episodes have a level count and a saved entry; any other keeps the last values.
    const bool isKnownEpisode = episode == 0 || episode == 1;
    if (!isKnownEpisode) {
        hs::Log::Warning("LevelSelectionMenu: episode " + std::to_string(episode) +
                         " has no levels; showing the last ones");
    }
    // The check also keeps a negative episode from being cast to a huge index.
    if (isKnownEpisode) levelsPerEpisode = Constants::levelsPerEpisode[static_cast<size_t>(episode)];
    // Buttons beyond the episode's count are hidden: with 12 levels and 15 buttons, indexes 12 to
    // 14 disappear.
    for (size_t i = 0; i < LevelsArray.size(); ++i) {
        if (LevelsArray[i]) LevelsArray[i]->SetActive(static_cast<int32_t>(i) < levelsPerEpisode);
    }
    if (isKnownEpisode) unlockedLevels = UserPrefs::unlockedLevelsPerEp[static_cast<size_t>(episode)];
    UpdateLevelArray();
    ShowTaskIcons();
    ShowModeTitle();
}

// Locks every button first and then opens the ones that are due, so it can run again after an
// unlock without leftovers from the last state. The focus index is capped: with 12 levels and
// unlockedLevels at 12, it is 11.
void LevelSelectionMenu::UpdateLevelArray() {
    if (LevelPanel) LevelPanel->anchoredPosition = {PanelXFor(unlockedLevels), 0.0f};
    const auto count = static_cast<int32_t>(LevelsArray.size());
    // Enter and the first arrow press start at the highest open level (the last one once all are done).
    const int32_t focused = std::min(unlockedLevels, levelsPerEpisode - 1);
    for (int32_t i = 0; i < count; ++i) {
        hs::GameObject* button = LevelsArray[static_cast<size_t>(i)].Get();
        if (!button) continue;
        SetInteractable(*button, false);
        ShowChild(*button, "LockedSprite", true);
        if (auto* b = button->GetComponent<hs::Button>()) b->isDefaultFocus = i == focused;
    }
    // The bound is inclusive because unlockedLevels is an index, not a count: 4 opens the five
    // buttons 0 to 4 and puts the marker on 4.
    for (int32_t i = 0; i <= unlockedLevels && i < count; ++i) {
        // One past the last level means the episode is finished: there is no such button to open or mark.
        if (i == levelsPerEpisode) continue;
        hs::GameObject* button = LevelsArray[static_cast<size_t>(i)].Get();
        if (!button) continue;
        SetInteractable(*button, true);
        if (auto* b = button->GetComponent<hs::Button>())
            b->transition = hs::Selectable::Transition::ColorTint;
        ShowChild(*button, "LockedSprite", false);
        if (i == unlockedLevels && selectedSprite) MoveMarker(*selectedSprite, *button);
    }
    // Clears the badge of the previous state, since an unlock moves it one button on.
    for (const hs::Ref<hs::GameObject>& button : LevelsArray) {
        if (button) ShowChild(*button, "AdPopup", false);
    }
    // With 12 levels, unlockedLevels 10 offers index 11. At 11 the offer would be 12, which is no
    // level, and at 12 the episode is finished, so neither shows a badge.
    const int32_t offered = unlockedLevels + 1;
    if (unlockedLevels != levelsPerEpisode && offered != levelsPerEpisode && offered >= 0 &&
        offered < count) {
        if (hs::GameObject* button = LevelsArray[static_cast<size_t>(offered)].Get()) {
            // It keeps its lock: pressing it offers the unlock rather than the level.
            ShowChild(*button, "AdPopup", true);
            SetInteractable(*button, true);
        }
    }
}

void LevelSelectionMenu::ShowTaskIcons() {
    const std::vector<std::shared_ptr<hs::Sprite>>& icons =
        CurrentEpisode() == 0 ? mode1TaskIcons : mode2TaskIcons;
    for (size_t i = 0; i < LevelsArray.size(); ++i) {
        if (!LevelsArray[i]) continue;
        hs::GameObject* icon = Child(*LevelsArray[i], "TaskIcon");
        auto* image = icon ? icon->GetComponent<hs::Image>() : nullptr;
        // A level without a picture in the list gets its old one cleared, so none stays from the
        // other episode.
        if (image) image->sprite = i < icons.size() ? icons[i] : nullptr;
    }
}

void LevelSelectionMenu::ShowModeTitle() {
    const int episode = CurrentEpisode();
    // An episode without a title keeps the text already shown.
    if (!modeTitle || episode < 0 || episode >= static_cast<int>(modeTitles.size())) return;
    modeTitle->text = modeTitles[static_cast<size_t>(episode)];
}

void LevelSelectionMenu::ShowTutorial(bool value) {
    for (const hs::Ref<hs::GameObject>& object : tutorialObjects) {
        if (object) object->SetActive(value);
    }
}

void LevelSelectionMenu::OnLevelButtonPress(int LevelID) {
    ClickSound();
    GameManager* game = GameManager::Instance.Get();
    if (game && game->firstTimeLaunch) ShowTutorial(false);
    UIManager* menus = UIManager::instance.Get();
    // With unlockedLevels at 4, buttons 0 to 4 load their level, 5 opens the unlock dialog and 6
    // onwards only click.
    if (LevelID <= unlockedLevels) {
        if (menus) menus->ShowAd();
        Variables::selectedLevel = LevelID;
        if (game) game->SelectGameplayScene();
        return;
    }
    if (LevelID == unlockedLevels + 1) {
        // Reward kind, receiver and price are all set before the dialog opens, so it never shows
        // with the values of an earlier offer.
        Variables::_rewardType = Object_Type::LEVELUNLOCK;
        if (game) game->SetRewardReferenceObject(gameObject());
        Variables::currentRequiredCoins = kUnlockPrice;
        if (menus) menus->SubMenu("Unlock");
    }
}

// The saved entry is raised and stored first, then copied back, so the menu's number cannot drift
// from the saved one. In an episode other than 0 or 1 nothing is opened, but the dialog still
// closes.
void LevelSelectionMenu::LevelUnlockReward() {
    const int32_t episode = CurrentEpisode();
    if (episode == 0 || episode == 1) UserPrefs::unlockedLevelsPerEp[static_cast<size_t>(episode)] += 1;
    UserPrefs::Save();
    if (episode == 0 || episode == 1)
        unlockedLevels = UserPrefs::unlockedLevelsPerEp[static_cast<size_t>(episode)];
    UpdateLevelArray();
    if (UIManager* menus = UIManager::instance.Get()) menus->CloseSubMenu();
}

void LevelSelectionMenu::OnButtonPress(std::string ID) {
    ClickSound();
    if (ID != "Back") return;
    hs::Time::SetTimeScale(1.0f);
    hs::Destroy(gameObject());
}
