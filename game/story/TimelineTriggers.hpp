#pragma once
// The steps a cut scene's timeline calls, inside level and story scenes. A scene change goes behind the
// screen fade like the director's, but 1.3 s after the menu "ScreenFade" shows, and not at all once the
// scene's CutSceneScript was skipped (the skip already leads to the next scene). A scene without a
// CutSceneScript changes scene normally.
//
// Level complete: an interstitial request (which never delays anything), then the menu "LevelComplete"
// 1.0 s later. LifeStoryComplete only tells analytics ("LifeStory:Complete"); it changes no saved state.
//
// The steps that drive the level's player and HUD (ShowText, GetPlayer, PlayerStatus, FpsUI, CarUI,
// PauseButtonStatus) come with the level's hub and HUD. FadeOut uncovers the screen fader when it is showing.
//
// Scene data: OnObjectEnable, fired when the component becomes active.
#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"

class TimelineTriggers : public hs::Component {
  public:
    static constexpr float kLoadDelay = 1.3f;           // s from NextStep to the load
    static constexpr float kLevelCompleteDelay = 1.0f;  // s from LevelComplete to the menu

    hs::EventList OnObjectEnable;

    void OnEnable() override;

    void FadeOut();
    void NextStep(int sceneIndex);
    void LoadScene();
    void SFXTransition();
    void OrginalSoundMixerTransition();
    void LevelComplete();
    void ShowLevelComplete();
    void LifeStoryComplete();

  private:
    int index = 0;
};
