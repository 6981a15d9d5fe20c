#pragma once
// The director of a cut-scene scene (one per such scene): it owns the skip button and its flag, loads the
// next scene behind the screen fade, and offers the level-complete menu and the ad steps to timelines and
// buttons.
//
// Scene change: NextStep stores the build index, switches to the menu "ScreenFade" (which hides every other
// main menu) and loads the scene 1.0 s of game time later, replacing the current one.
// Skip: the first press of the skip button stops the gameplay sound effects, sets isSkipButtonPressed and
// runs NextStep; every later press, and every timeline NextStep after it (TimelineTriggers checks the
// flag), is ignored. isSkipButtonPressed only ever goes from false to true.
//
// FadeOut uncovers the screen fader when it is showing. ShowAd, ShowBanner and HideBanner go through the game's ads interface (Ads::Current).
//
// Scene data: OnObjectEnable, fired when the component becomes active and by InvokeSceneEvent.
#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"

class CutSceneScript : public hs::Component {
  public:
    static constexpr float kLoadDelay = 1.0f;  // s from NextStep to the load

    hs::EventList OnObjectEnable;
    bool isSkipButtonPressed = false;

    void OnEnable() override;

    void InvokeSceneEvent();
    void FadeOut();
    void SkipButton(int index);
    void NextStep(int sceneIndex);
    void LoadScene();
    void LevelCompleteInvoke(float time);
    void LevelComplete();
    void ShowAd();
    void HideBanner();
    void ShowBanner();

  private:
    int index = 0;
};
