#pragma once
// The main menu's behaviour (the menu "MainMenu" on the boot scene's canvas, shown in the main-menu
// scene). The player picks a mode here: the mom mode (episode 0), the cooking mode (episode 1; while
// locked a rewarded video unlocks it) or the life story (the story cut scene, build index 5, 2 s after
// the button behind the screen fade).
//
// Each time the menu shows: the decoration follows the graphics quality (live views at HIGH, plain
// pictures at LOW and MEDIUM), the banner goes, gameplay ends, the main-menu music plays, the cooking
// mode's lock goes once the mode is open; then the pointer tutorial on the first visit of a first launch,
// else one time in ten the rate-us chance half a second later. The back key asks before quitting
// (BackKey).
//
// Scene data: cookingModeLockIcon, tutorialObjects, clip (music for the life story; may be empty),
// renderTextures and simpleImages. isTutorialDone lasts for the run.
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace hs {
class AudioClip;
}

class MainMenu : public hs::Component {
  public:
    static constexpr float kLifeStoryDelay = 2.0f;  // s from the button to the story's load
    static constexpr float kCustomAdDelay = 0.5f;   // s from showing to the rate-us chance
    static constexpr int kCustomAdOdds = 10;        // the chance comes once in this many showings

    hs::Ref<hs::GameObject> cookingModeLockIcon;
    std::vector<hs::Ref<hs::GameObject>> tutorialObjects;
    std::shared_ptr<const hs::AudioClip> clip;
    bool isTutorialDone = false;
    std::vector<hs::Ref<hs::GameObject>> renderTextures;
    std::vector<hs::Ref<hs::GameObject>> simpleImages;

    void OnEnable() override;

    void MommyMode();
    void ChefMode();
    void LoadLevelSelection();
    void UnlockModeOnVideo();
    void ModeUnlockReward();
    void UnlockCookingMode();
    void LifeStory();
    void SoundTransitionFunction();
    hs::Routine SoundTransition();
    void LoadMainCutScene();
    void TutorialStatus(bool value);
    static void ShowObjects(const std::vector<hs::Ref<hs::GameObject>>& objects, bool value);
    void DeviceBasedOptimization();
    void InvokeCustomAd();
    void QuitGame();
    void PrivacyPolicy();
    void RateUs();
};
