#pragma once
// The flow controller: the one object that decides which scene runs. It lives in the boot scene (build
// index 0), survives every load and is reached through `Instance` (the last one created; never cleared).
//
// When created it starts analytics and loads the saved state; on its first frame it shows "Loading",
// picks the graphics quality and one second later loads the story cut scene (first launch: build index 5)
// or the main menu (build index 1). Later it holds the current episode, maps the selected level of that
// episode to the scene of the level's environment (HOUSE 2, OUTDOOR 3, RESTURANT 4, OFFICE 5, anything
// else the main menu 1), loads levels behind "Loading" and formats the progression, design and ad events.
//
// Scene data: currentEpisode (0), levelEnvironmentType (one entry per episode, twelve levels each),
// starsEffect, womenCharacter, and the flags menuToggle and isGameplay (both false).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Analytics.hpp"
#include "game/shell/GameEnums.hpp"
#include "game/shell/LevelEnvironmentType.hpp"

class MaterialManager;

class GameManager : public hs::Component {
  public:
    using SceneType = ::SceneType;

    // Graphics memory below this many megabytes gets LOW quality, else HIGH.
    static constexpr int kHighGraphicsMemoryMB = 2000;
    // Build indices the controller loads itself.
    static constexpr int kMainMenuScene = 1;
    static constexpr int kStoryScene = 5;

    static inline hs::Ref<GameManager> Instance;

    // 0 mom mode, 1 cooking mode, 2 a third episode only IsEpisode3 tests.
    int32_t currentEpisode = 0;
    std::vector<LevelEnvironmentType> levelEnvironmentType;
    hs::Ref<hs::GameObject> starsEffect;
    // The mother's material component, dressed by the look shop; its field is registered by its subsystem.
    hs::Ref<MaterialManager> womenCharacter;
    // The saved firstTimeGameLaunch as it was when the controller started; fixed for the run.
    bool firstTimeLaunch = false;
    // Set once the privacy-policy menu has been shown in this run.
    bool menuToggle = false;
    // True while a level scene runs.
    bool isGameplay = false;
    // The pending scene load behind "Loading": a level's, or the main menu's at start-up and on the way
    // home, so the loading bar shows its progress.
    std::shared_ptr<hs::AsyncOperation> operation;
    // The object whose component receives the reward of the rewarded video being shown; may be empty.
    hs::Ref<hs::GameObject> _rewardReferencesObject;

    void Awake() override;
    void Start() override;

    void SetGameGraphicsLevel();
    void LoadMainCutScene();
    void LoadMainMenu();
    void LoadLoadingScreen();
    hs::Routine LoadLevel();
    void SelectGameplayScene();
    // The argument is not used: the level is always Variables::selectedLevel.
    void SelectGameplayScene(int index);
    void SetGameMode(int episode);
    bool IsEpisode1() const;
    bool IsEpisode2() const;
    bool IsEpisode3() const;
    // The build index of the selected level of the current episode; -1 (logged) when the scene data has
    // no such level.
    int GetCurrentLevelIndex() const;
    int GetLevelIndex(SceneType scene) const;
    int GetLevelIndex() const;
    void ShowStarsEffect(bool value);
    hs::GameObject* GetRewardReferenceObject() const;
    void SetRewardReferenceObject(hs::GameObject* object);

    void GAProgressEvent(hs::ProgressionStatus status);
    void DeviceEvent();
    void GARewardedAdWatched(Object_Type type);
    void SkipLevelDesignEvent();

    // The build index for an environment: HOUSE…OFFICE → 2…5, anything else → the main menu.
    static int SceneIndexFor(SceneType scene);
    // The graphics quality for a device with that much graphics memory.
    static GameGraphics GraphicsFor(int graphicsMemoryMB);

  private:
    // "Hearthside" for the mom mode, "Cooking" for every other episode.
    std::string EpisodeLabel() const;
};
