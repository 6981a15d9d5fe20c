/*
 * Runs the result and pause popups: enabling one acts on its tag, and button IDs then steer the
 * time scale, the banner and scene changes through the game and menu managers. A won level goes
 * from OnEnable through SetCurrentLevel into SetLevelCompletePopup. Those steps share
 * Variables::selectedLevel, the game manager's currentEpisode and the saved unlocked levels, so
 * their order matters. Both managers are looked up again on each call and tested for null, which
 * skips the calls that need them.
 */
#include "game/shell/PopUpUI.hpp"

#include <array>

#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/Constants.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/GameSounds.hpp"
#include "game/shell/GraphicsSettings.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

void PlaySound(SoundState state) {
    GameSounds::Get().PlaySound(state);
}

// Looks at the tags of scene objects, which are separate from the `tag` field of this component.
bool Exists(std::string_view objectTag) {
    return hs::Runtime::Get().FindWithTag(objectTag) != nullptr;
}

// Levels of an episode; -1 for an episode that has none, so no level matches its end.
int32_t LevelsOf(int32_t episode) {
    if (episode < 0 || static_cast<size_t>(episode) >= Constants::levelsPerEpisode.size()) return -1;
    return Constants::levelsPerEpisode[static_cast<size_t>(episode)];
}

void OpenSettingsLink(const std::string& address) {
    // The opener refuses and logs anything that is not a web address, an empty setting included.
    hs::Platform::Get().links().Open(address);
}

}  // namespace

void PopUpUI::OnEnable() {
    OnEnableEvent.Invoke();
    GameManager* game = GameManager::Instance.Get();
    if (tag == "LevelComplete") {
        // Reported before the record moves the selected level on, so it names the level just finished.
        if (game) game->GAProgressEvent(hs::ProgressionStatus::Complete);
        PlaySound(SoundState::LEVELCOMPLETIONSOUND);
        SetCurrentLevel();
    } else if (tag == "LevelFail") {
        if (game) game->GAProgressEvent(hs::ProgressionStatus::Fail);
        PlaySound(SoundState::LEVELFAIL);
    } else if (tag == "Pause") {
        ShowAd();
        SetGraphicsToggle();
        hs::Time::SetTimeScale(0.0f);
    }
}

void PopUpUI::OnEnableEventFunction() {
    OnEnableEvent.Invoke();
}

void PopUpUI::OnButtonPress(std::string ID) {
    if (UIManager* menus = UIManager::instance.Get()) menus->ButtonClickSound();
    GameManager* game = GameManager::Instance.Get();
    if (ID == "Next") {
        ShowAd();
        if (game) {
            // The effect is reached through the game manager rather than this popup, so hiding the
            // popup would not be enough to turn it off.
            game->ShowStarsEffect(false);
            game->SelectGameplayScene();
        }
    } else if (ID == "Restart") {
        hs::Time::SetTimeScale(1.0f);
        if (game) game->LoadLoadingScreen();
    } else if (ID == "Home") {
        hs::Time::SetTimeScale(1.0f);
        if (game) {
            game->ShowStarsEffect(false);
            game->LoadMainMenu();
        }
    } else if (ID == "Resume") {
        hs::Time::SetTimeScale(1.0f);
        Ads::Current().ShowBanner();
        if (UIManager* menus = UIManager::instance.Get()) menus->CloseMenu("Pause");
    } else if (ID == "Close") {
        hs::Destroy(gameObject());
    } else if (ID == "Policy") {
        OpenSettingsLink(hs::Platform::Get().settings().GetText(hs::Settings::kPrivacyPolicyUrl));
    }
}

void PopUpUI::ShowLevelCompletePopup() {
    // A pause popup still on screen keeps game time stopped; without one, time runs at normal
    // speed behind the completion popup.
    if (!Exists("Pause")) hs::Time::SetTimeScale(1.0f);
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("LevelComplete");
}

void PopUpUI::LoadNextLevel() {
    if (GameManager* game = GameManager::Instance.Get()) game->LoadLoadingScreen();
}

// Any other text leaves the quality unchanged, but the components are still called.
void PopUpUI::SetGameGraphics(std::string s) {
    if (s == "L") Variables::graphics_state = GameGraphics::LOW;
    if (s == "M") Variables::graphics_state = GameGraphics::MEDIUM;
    if (s == "H") Variables::graphics_state = GameGraphics::HIGH;
    // The call passes no level, so the choice has to be in Variables::graphics_state before this
    // loop.
    for (GraphicsSettings* settings : hs::Runtime::Get().FindObjectsOfType<GraphicsSettings>()) {
        settings->SetGameGraphicsLevel();
    }
}

void PopUpUI::SetGraphicsToggle() {
    const auto state = static_cast<int32_t>(Variables::graphics_state);
    // The state doubles as an index into the paths below (1 picks kMediumToggle), so a value
    // outside 0..2 leaves the toggles as they are.
    if (state < 0 || state > 2) return;
    const std::array<const char*, 3> paths = {kLowToggle, kMediumToggle, kHighToggle};
    std::array<hs::Toggle*, 3> toggles{};
    for (size_t i = 0; i < paths.size(); ++i) {
        hs::Transform* child = transform().Find(paths[i]);
        toggles[i] = child ? child->gameObject()->GetComponent<hs::Toggle>() : nullptr;
    }
    // Without notifying: showing the quality must not apply it again. The one to show goes on first, so a
    // group that keeps one toggle on lets the others go.
    if (hs::Toggle* on = toggles[static_cast<size_t>(state)]) on->SetIsOn(true, false);
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (toggles[i] && static_cast<int32_t>(i) != state) toggles[i]->SetIsOn(false, false);
    }
}

void PopUpUI::ShowAd() {
    if (UIManager* menus = UIManager::instance.Get()) menus->ShowAd();
}

// Goes through the button IDs instead of repeating their effects, so the back key also clicks and,
// for a pause, restores the time scale and the banner.
void PopUpUI::BackButton() {
    if (Exists("Pause")) OnButtonPress("Resume");
    if (Exists("Enjoying")) OnButtonPress("Close");
    if (Exists("LevelSettings")) OnButtonPress("Close");
    if (Exists("LockedLevelScriptCoinVideo")) OnButtonPress("Close");
    if (Exists("NoMoreAds")) OnButtonPress("Close");
}

void PopUpUI::RateUs() {
    const hs::Settings& settings = hs::Platform::Get().settings();
    // The two settings are joined with nothing between them, so the address setting must end
    // exactly where the package id begins.
    OpenSettingsLink(settings.GetText(hs::Settings::kStoreDetailsUrl) +
                     settings.GetText(hs::Settings::kPackageId));
}

void PopUpUI::SetCurrentLevel() {
    // Raised before the popup is set up, because SetLevelCompletePopup compares the new value with
    // the level count and may replace it.
    Variables::selectedLevel += 1;
    SetLevelCompletePopup();
    GameManager* game = GameManager::Instance.Get();
    // Read only after SetLevelCompletePopup, which can move the episode from 0 to 1. In that case
    // the selected level equals the unlocked one, so the test below returns without unlocking or
    // saving.
    const int32_t episode = game ? game->currentEpisode : 0;
    if (episode != 0 && episode != 1) {
        UserPrefs::Save();
        return;
    }
    int32_t& unlocked = UserPrefs::unlockedLevelsPerEp[static_cast<size_t>(episode)];
    // Replaying an earlier level opens nothing and writes nothing.
    if (Variables::selectedLevel <= unlocked) return;
    // Opens one level at a time. With 3 unlocked, finishing level 3 selects 4 and opens it;
    // finishing level 1 selects 2 and has already returned above.
    unlocked += 1;
    UserPrefs::Save();
}

void PopUpUI::SetLevelCompletePopup() {
    GameManager* game = GameManager::Instance.Get();
    const int32_t episode = game ? game->currentEpisode : 0;
    // Levels count from 0 and the selection has already moved on, so finishing index 11 of a
    // 12-level episode gives 12 == 12.
    const bool isEpisodeEnd = Variables::selectedLevel == LevelsOf(episode);
    const bool isGameEnd = isEpisodeEnd && episode == 1;
    ShowChild(kGameEndPopup, isGameEnd);
    // The end of episode 0 shows this variant too, as only the end of episode 1 counts as the end
    // of the game.
    ShowChild(kLevelEndPopup, !isGameEnd);
    ShowChild(kEpisodeEndPopup, false);
    if (isEpisodeEnd && episode == 0 && game) {
        // The mom mode is over: "Next" goes on with the cooking mode where the player left it.
        game->currentEpisode = 1;
        Variables::selectedLevel = UserPrefs::unlockedLevelsPerEp[1];
    }
}

void PopUpUI::ShowChild(const char* path, bool value) {
    if (hs::Transform* child = transform().Find(path)) child->gameObject()->SetActive(value);
}
