/*
 * Runs a cut scene's exits and side actions: event firing, skipping, delayed scene loads, the
 * level-complete menu and ad calls. SkipButton leads into NextStep, which stores the target and
 * schedules LoadScene.
 */
#include "game/story/CutSceneScript.hpp"

#include "engine/core/Runtime.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/UIManager.hpp"
#include "game/story/ImageFader.hpp"

void CutSceneScript::OnEnable() {
    OnObjectEnable.Invoke();
}

void CutSceneScript::InvokeSceneEvent() {
    OnObjectEnable.Invoke();
}

void CutSceneScript::FadeOut() {
    ImageFader* fader = ImageFader::instance.Get();
    // activeInHierarchy also takes the parents into account, so a fader under a switched-off
    // parent is left alone.
    if (fader && fader->gameObject()->activeInHierarchy()) fader->FadeOut();
}

void CutSceneScript::SkipButton(int sceneIndex) {
    if (isSkipButtonPressed) return;
    SoundManager::Instance()->StopGameplayEffectAudio();
    // Set here and not in NextStep, so an ordinary scene change does not count as a skip.
    isSkipButtonPressed = true;
    NextStep(sceneIndex);
    // A running typewriter text would be cut short here once the guide's typewriter exists.
}

void CutSceneScript::NextStep(int sceneIndex) {
    // The delayed call carries no argument, so the target waits in index. LoadScene reads it when
    // it runs, which means a second NextStep within the delay changes where the first load goes.
    index = sceneIndex;
    // Without a menu manager the fade is left out, but the load is still scheduled.
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("ScreenFade");
    Invoke(&CutSceneScript::LoadScene, kLoadDelay);
}

void CutSceneScript::LoadScene() {
    hs::Runtime::Get().sceneManager.LoadScene(index);
}

void CutSceneScript::LevelCompleteInvoke(float time) {
    Invoke(&CutSceneScript::LevelComplete, time);
}

void CutSceneScript::LevelComplete() {
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("LevelComplete");
}

void CutSceneScript::ShowAd() {
    Ads::Current().ShowInterstitialAd();
}

void CutSceneScript::HideBanner() {
    Ads::Current().HideBanner();
}

void CutSceneScript::ShowBanner() {
    Ads::Current().ShowBanner();
}
