/*
 * Takes the game from boot to its scenes: Awake starts analytics and loads the saved state, Start
 * picks the story or the main menu, and level loads go through LoadLoadingScreen. A level is
 * chosen by two shared values, currentEpisode and Variables::selectedLevel, which must be set
 * before SelectGameplayScene, because GetCurrentLevelIndex reads them as the load starts. The
 * progress and skip events read the same two values when called, so they describe whichever level
 * is selected at that moment.
 */
#include "game/shell/GameManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Platform.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

hs::Analytics& Analytics() {
    return hs::Platform::Get().analytics();
}

hs::SceneManager& Scenes() {
    return hs::Runtime::Get().sceneManager;
}

// The menu manager, or null (logged) when the boot scene has none: menu requests then do nothing.
UIManager* Menus() {
    UIManager* menus = UIManager::instance.Get();
    if (!menus) hs::Log::Warning("GameManager: no UIManager in the boot scene; menus stay as they are");
    return menus;
}

}  // namespace

void GameManager::Awake() {
    Instance = hs::Ref<GameManager>(this);
    hs::DontDestroyOnLoad(gameObject());
    Analytics().Initialize();
    UserPrefs::Load();
}

void GameManager::Start() {
    // Relies on Awake having loaded the saved state. The copy is taken before the Save below, and
    // DeviceEvent later tests this copy, not the saved flag.
    firstTimeLaunch = UserPrefs::firstTimeGameLaunch;
    UIManager* menus = Menus();
    if (menus) menus->SwitchMenu("Loading");
    if (firstTimeLaunch) {
        if (menus) menus->SwitchMenu("ScreenFade", false);
        Invoke(&GameManager::LoadMainCutScene, 1.0f);
        // Saved at once, so the next launch is not a first launch even if this one ends during the story.
        UserPrefs::Save();
    } else {
        Invoke(&GameManager::LoadMainMenu, 1.0f);
    }
    // Runs in the same call as the delayed loads are scheduled, so the quality is set before the
    // next scene's components read it.
    SetGameGraphicsLevel();
}

GameGraphics GameManager::GraphicsFor(int graphicsMemoryMB) {
    // The test is strict: 1999 MB gives LOW, 2000 MB gives HIGH.
    return graphicsMemoryMB < kHighGraphicsMemoryMB ? GameGraphics::LOW : GameGraphics::HIGH;
}

void GameManager::SetGameGraphicsLevel() {
    // MEDIUM is never chosen here; only the graphics toggles set it. Not saved: chosen again every launch.
    Variables::graphics_state = GraphicsFor(hs::Platform::Get().GraphicsMemoryMB());
}

void GameManager::LoadMainCutScene() {
    if (UIManager* menus = Menus()) menus->CloseMenu("Loading");
    // A plain LoadScene leaves `operation` untouched, so unlike the main menu and level loads this
    // one offers no progress to show.
    Scenes().LoadScene(kStoryScene);
}

void GameManager::LoadMainMenu() {
    if (UIManager* menus = Menus()) menus->SwitchMenu("Loading");
    operation = Scenes().LoadSceneAsync(kMainMenuScene);
}

void GameManager::LoadLoadingScreen() {
    if (UIManager* menus = Menus()) menus->SwitchMenu("Loading");
    StartCoroutine(LoadLevel());
}

hs::Routine GameManager::LoadLevel() {
    operation = Scenes().LoadSceneAsync(GetCurrentLevelIndex());
    // Nothing follows this wait, so it does not hold back the load already started above; it only
    // keeps the coroutine alive a little longer.
    co_await hs::WaitForSeconds{0.5f};
}

void GameManager::SelectGameplayScene() {
    LoadLoadingScreen();
}

void GameManager::SelectGameplayScene(int /*index*/) {
    LoadLoadingScreen();
}

void GameManager::SetGameMode(int episode) {
    currentEpisode = episode;
}

bool GameManager::IsEpisode1() const {
    return currentEpisode == 0;
}

bool GameManager::IsEpisode2() const {
    return currentEpisode == 1;
}

bool GameManager::IsEpisode3() const {
    return currentEpisode == 2;
}

int GameManager::SceneIndexFor(SceneType scene) {
    const auto value = static_cast<int32_t>(scene);
    // Build indices follow the enumeration shifted by one: HOUSE (1) gives 2, OFFICE (4) gives 5.
    // NONE and DAY_CARE lie outside 1 to 4 and so give the main menu.
    return value >= 1 && value <= 4 ? value + 1 : kMainMenuScene;
}

int GameManager::GetCurrentLevelIndex() const {
    const int32_t level = Variables::selectedLevel;
    // SetGameMode accepts any number, so the range is tested here. With two entries in
    // levelEnvironmentType, episode 2 leaves `levels` null and ends in the warning below.
    const bool hasEpisode =
        currentEpisode >= 0 && static_cast<size_t>(currentEpisode) < levelEnvironmentType.size();
    const std::vector<SceneType>* levels =
        hasEpisode ? &levelEnvironmentType[static_cast<size_t>(currentEpisode)].levelsType : nullptr;
    if (!levels || level < 0 || static_cast<size_t>(level) >= levels->size()) {
        hs::Log::Warning("GameManager: levelEnvironmentType has no level " + std::to_string(level) +
                         " for episode " + std::to_string(currentEpisode) + "; nothing to load");
        return -1;
    }
    return SceneIndexFor((*levels)[static_cast<size_t>(level)]);
}

int GameManager::GetLevelIndex(SceneType scene) const {
    return SceneIndexFor(scene);
}

int GameManager::GetLevelIndex() const {
    return Variables::selectedLevel;
}

void GameManager::ShowStarsEffect(bool value) {
    if (starsEffect) starsEffect->SetActive(value);
}

hs::GameObject* GameManager::GetRewardReferenceObject() const {
    return _rewardReferencesObject.Get();
}

void GameManager::SetRewardReferenceObject(hs::GameObject* object) {
    _rewardReferencesObject = hs::Ref<hs::GameObject>(object);
}

std::string GameManager::EpisodeLabel() const {
    return currentEpisode == 0 ? "Hearthside" : "Cooking";
}

void GameManager::GAProgressEvent(hs::ProgressionStatus status) {
    // Levels count from 0 in the code and from 1 in event texts: episode 0 with selectedLevel 4
    // reports "Mode Hearthside Level 5".
    Analytics().ProgressionEvent(
        status, "Mode " + EpisodeLabel() + " Level " + std::to_string(Variables::selectedLevel + 1));
}

void GameManager::DeviceEvent() {
    // The flag is false until Start has run, so a call before that sends nothing even on a first
    // launch.
    if (!firstTimeLaunch) return;
    Analytics().DesignEvent("TotalDevices");
    Analytics().DesignEvent("DeviceGraphicsLevel:" + EnumName(Variables::graphics_state));
}

void GameManager::GARewardedAdWatched(Object_Type type) {
    Analytics().AdEvent(hs::AdAction::RewardReceived, hs::AdType::RewardedVideo, "Both",
                        "RewardReceived:" + EnumName(type));
}

void GameManager::SkipLevelDesignEvent() {
    // Uses the same label and one-based number as GAProgressEvent: episode 1 with selectedLevel 0
    // sends "Cooking:LevelSkipped 1".
    Analytics().DesignEvent(EpisodeLabel() + ":LevelSkipped " + std::to_string(Variables::selectedLevel + 1));
}
