/*
 * Prepares the main menu each time it shows and carries out its buttons. The mode buttons store
 * the episode in the game manager and then switch to the level selection, which reads it as it
 * opens. A locked cooking mode goes through a dialog and a rewarded video instead, and the reward
 * comes back through ModeUnlockReward, which unlocks, saves and enters the mode. The life story
 * runs a screen fade and a music change side by side, then loads its scene after a delay.
 */
#include "game/shell/MainMenu.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Platform.hpp"
#include "game/shell/GameSounds.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

hs::Analytics& Analytics() {
    return hs::Platform::Get().analytics();
}

void ClickSound() {
    if (UIManager* menus = UIManager::instance.Get()) menus->ButtonClickSound();
}

void OpenSettingsLink(const char* key) {
    hs::Platform& platform = hs::Platform::Get();
    // The opener refuses and logs anything that is not a web address, an empty setting included.
    platform.links().Open(platform.settings().GetText(key));
}

}  // namespace

void MainMenu::OnEnable() {
    DeviceBasedOptimization();
    Ads::Current().HideBanner();
    GameManager* game = GameManager::Instance.Get();
    if (game) game->isGameplay = false;
    GameSounds::Get().SetMusic(MusicStates::MAINMENU);
    // Only ever hidden here: the scene shows the lock until the mode is open.
    if (UserPrefs::isCookingModeUnlocked && cookingModeLockIcon) cookingModeLockIcon->SetActive(false);
    if (game && game->firstTimeLaunch && !isTutorialDone) {
        isTutorialDone = true;
        TutorialStatus(true);
        // Leaving here keeps the rate-us chance from appearing over the tutorial.
        return;
    }
    if (hs::Random::Range(0, kCustomAdOdds) == 0) Invoke(&MainMenu::InvokeCustomAd, kCustomAdDelay);
}

void MainMenu::MommyMode() {
    Analytics().DesignEvent("MomMode:Start");
    TutorialStatus(false);
    ClickSound();
    // Must come before the switch, because the level selection reads the episode when it is
    // enabled.
    if (GameManager* game = GameManager::Instance.Get()) game->currentEpisode = 0;
    LoadLevelSelection();
}

void MainMenu::ChefMode() {
    ClickSound();
    if (!UserPrefs::isCookingModeUnlocked) {
        if (UIManager* menus = UIManager::instance.Get()) menus->SubMenu("ModeLocked");
        return;
    }
    Analytics().DesignEvent("ChefMode:Start");
    if (GameManager* game = GameManager::Instance.Get()) game->currentEpisode = 1;
    LoadLevelSelection();
}

void MainMenu::LoadLevelSelection() {
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("LevelSelection");
}

void MainMenu::UnlockModeOnVideo() {
    // The reward kind and its receiver are set before the video is requested, so they are in place
    // whenever the reward arrives.
    Variables::_rewardType = Object_Type::MODE;
    if (GameManager* game = GameManager::Instance.Get()) game->SetRewardReferenceObject(gameObject());
    Ads::Current().ShowRewardedAd();
}

void MainMenu::ModeUnlockReward() {
    Analytics().DesignEvent("Cooking Mode Unlocked Through AD");
    // The dialog is closed first, since the unlock below goes straight on to the level selection.
    if (UIManager* menus = UIManager::instance.Get()) menus->CloseSubMenu();
    UnlockCookingMode();
}

void MainMenu::UnlockCookingMode() {
    // Set before ChefMode runs, which would otherwise find the mode locked and open the dialog
    // again.
    UserPrefs::isCookingModeUnlocked = true;
    UserPrefs::Save();
    ChefMode();
}

void MainMenu::LifeStory() {
    Analytics().DesignEvent("LifeStory:Start");
    // The fade covers the menu without hiding it.
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("ScreenFade", false);
    SoundTransitionFunction();
    Invoke(&MainMenu::LoadMainCutScene, kLifeStoryDelay);
}

void MainMenu::SoundTransitionFunction() {
    // Without a clip the current music simply plays on.
    if (clip) StartCoroutine(SoundTransition());
}

// Fades the old track out, waits for the length of that fade and only then starts the new clip, so
// the two do not overlap.
hs::Routine MainMenu::SoundTransition() {
    GameSounds::Get().SoundTrackTransition("BGMute", nullptr);
    co_await hs::WaitForSeconds{GameSounds::kSoundTrackFade};
    GameSounds::Get().SoundTrackTransition("BGPlay", clip);
}

// The main menu was left open under the fade, and the menu canvas outlives a scene change, so both
// are closed here or they would cover the story.
void MainMenu::LoadMainCutScene() {
    if (UIManager* menus = UIManager::instance.Get()) {
        menus->CloseMenu("MainMenu");
        menus->CloseSpecialMenu();
    }
    hs::Runtime::Get().sceneManager.LoadScene(GameManager::kStoryScene);
}

void MainMenu::TutorialStatus(bool value) {
    ShowObjects(tutorialObjects, value);
}

void MainMenu::ShowObjects(const std::vector<hs::Ref<hs::GameObject>>& objects, bool value) {
    for (const hs::Ref<hs::GameObject>& object : objects) {
        if (object) object->SetActive(value);
    }
}

// The two groups always get opposite states; any quality other than LOW or MEDIUM shows the live
// views.
void MainMenu::DeviceBasedOptimization() {
    const bool isSimple =
        Variables::graphics_state == GameGraphics::LOW || Variables::graphics_state == GameGraphics::MEDIUM;
    ShowObjects(renderTextures, !isSimple);
    ShowObjects(simpleImages, isSimple);
}

void MainMenu::InvokeCustomAd() {
    if (UIManager* menus = UIManager::instance.Get()) menus->ShowCustomAdChance(true);
}

void MainMenu::QuitGame() {
    Analytics().DesignEvent("GameQuitMainMenu");
    hs::Platform::Get().application().RequestQuit();
}

void MainMenu::PrivacyPolicy() {
    OpenSettingsLink(hs::Settings::kPrivacyPolicyUrl);
}

void MainMenu::RateUs() {
    OpenSettingsLink(hs::Settings::kStorePageUrl);
}
