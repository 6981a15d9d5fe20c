#pragma once
// The level selection's behaviour (the menu "LevelSelection"): a horizontal strip of level buttons for the
// current episode. Every time the menu shows it recomputes everything from the saved state: which levels
// are open (zero-based 0 … unlockedLevels), the marker on the highest open one, the unlock badge on the
// level right after it, the strip's scroll position and the task pictures of the episode. The highest open
// level is where the keyboard and gamepad start (the arrows then walk the strip, scrolling it).
//
// Pressing an open level loads it behind "Loading"; pressing the badged level offers the unlock (sub-menu
// "Unlock", 200 coins or a rewarded video, LEVELUNLOCK pending with this menu's object as the reward's
// receiver); any level further on does nothing. LevelUnlockReward opens exactly one more level.
//
// unlockedLevels may be one past the last level (the episode was finished): then all levels are open, the
// marker stays where it was and nothing is badged. On a first launch the pointer tutorial shows on the
// first visit of the run only, with scrolling off until the menu shows again.
//
// OnButtonPress("Back") destroys the menu's own object, so the menu manager's entry is dead afterwards: a
// menu that can be switched to again must never bind it (leave through SwitchMenu("MainMenu") instead).
//
// Scene data: levelContainer, LevelPanel, selectedSprite, LevelsArray (each with children "LockedSprite",
// "AdPopup" and "TaskIcon"), tutorialObjects, mode1TaskIcons and mode2TaskIcons (indexed by level).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
}  // namespace hs

class LevelSelectionMenu : public hs::Component {
  public:
    static constexpr int32_t kUnlockPrice = 200;  // coins
    // Strip positions (canvas units along x) that bring the first, second and last four levels into view.
    static constexpr float kFirstGroupX = 0.0f;
    static constexpr float kSecondGroupX = -1633.0f;
    static constexpr float kLastGroupX = -3169.5f;

    hs::Ref<hs::ScrollRect> levelContainer;
    hs::Ref<hs::RectTransform> LevelPanel;
    hs::Ref<hs::RectTransform> selectedSprite;
    std::vector<hs::Ref<hs::GameObject>> LevelsArray;
    // Zero-based index of the highest open level of the current episode.
    int32_t unlockedLevels = 0;
    int32_t levelsPerEpisode = 12;
    std::vector<hs::Ref<hs::GameObject>> tutorialObjects;
    std::vector<std::shared_ptr<hs::Sprite>> mode1TaskIcons;
    std::vector<std::shared_ptr<hs::Sprite>> mode2TaskIcons;
    // A label that says which mode the strip belongs to, one text per episode (may be empty).
    hs::Ref<hs::Text> modeTitle;
    std::vector<std::string> modeTitles;
    // The tutorial was shown once in this run.
    bool isTutorialDone = false;

    void OnEnable() override;

    void OnLevelButtonPress(int LevelID);
    void LevelUnlockReward();
    void OnButtonPress(std::string ID);
    void UpdateLevelArray();

    // The strip's x for a highest open level.
    static float PanelXFor(int32_t unlocked);

  private:
    void ShowTutorial(bool value);
    void ShowTaskIcons();
    void ShowModeTitle();
    int32_t CurrentEpisode() const;
};
