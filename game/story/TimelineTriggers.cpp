/*
 * Turns the timeline's calls into menu switches, scene loads, an ad request, a sound transition
 * and an analytics event. Waits are made with Invoke, so NextStep keeps its target in index for
 * LoadScene to read when the delay ends.
 */
#include "game/story/TimelineTriggers.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/platform/Platform.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/UIManager.hpp"
#include "game/story/ImageFader.hpp"
#include "game/story/CutSceneScript.hpp"

void TimelineTriggers::OnEnable() {
    OnObjectEnable.Invoke();
}

void TimelineTriggers::FadeOut() {
    ImageFader* fader = ImageFader::instance.Get();
    // FadeOut on the fader also schedules its switch-off, so it is called just while the fader is
    // active.
    if (fader && fader->gameObject()->activeInHierarchy()) fader->FadeOut();
}

void TimelineTriggers::NextStep(int sceneIndex) {
    CutSceneScript* director = hs::Runtime::Get().FindObjectOfType<CutSceneScript>(true);
    // Returning before index and the menu are touched leaves the scene change begun by the skip
    // undisturbed.
    if (director && director->isSkipButtonPressed) return;
    // The index is read at load time, so a second call within the delay replaces the first target.
    index = sceneIndex;
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("ScreenFade");
    Invoke(&TimelineTriggers::LoadScene, kLoadDelay);
}

void TimelineTriggers::LoadScene() {
    hs::Runtime::Get().sceneManager.LoadScene(index);
}

void TimelineTriggers::SFXTransition() {}

void TimelineTriggers::OrginalSoundMixerTransition() {
    SoundManager::Instance()->OriginalTransition();
}

void TimelineTriggers::LevelComplete() {
    Ads::Current().ShowInterstitialAd();
    Invoke(&TimelineTriggers::ShowLevelComplete, kLevelCompleteDelay);
}

void TimelineTriggers::ShowLevelComplete() {
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("LevelComplete");
}

void TimelineTriggers::LifeStoryComplete() {
    hs::Platform::Get().analytics().DesignEvent("LifeStory:Complete");
}
