/*
 * Moves one image's alpha in two separate runs: a coroutine that clears, covers and then reports,
 * and FadeOut, which uncovers and ends by deactivating the object. Both go through StartFade.
 */
#include "game/story/ImageFader.hpp"

#include "engine/anim/AnimSystem.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Image.hpp"
#include "game/audio/CutSceneSoundManager.hpp"

void ImageFader::Awake() {
    instance = hs::Ref<ImageFader>(this);
    if (!img) img = hs::Ref<hs::Image>(GetComponent<hs::Image>());
}

void ImageFader::OnEnable() {
    // A switch-off still pending from an earlier FadeOut would hide the object in the middle of
    // the new cover.
    CancelInvoke();
    StopAllCoroutines();
    StartCoroutine(FadeIn());
}

hs::Routine ImageFader::FadeIn() {
    StartFade(0.0f, kClearSeconds);
    co_await hs::WaitForSeconds{kSoundDelay};
    if (auto* sound = hs::Runtime::Get().FindObjectOfType<CutSceneSoundManager>())
        sound->SoundTransitionFunction();
    StartFade(1.0f, kCoverSeconds);
    // The cover takes 1 s of these 2 s, which leaves about 1 s of full cover before the callback.
    co_await hs::WaitForSeconds{kCoveredWait};
    if (raiseLevelComplete) raiseLevelComplete();
}

void ImageFader::FadeOut() {
    StartFade(0.0f, kUncoverSeconds);
    Invoke(&ImageFader::InvokeDisableObject, kUncoverSeconds);
}

void ImageFader::InvokeDisableObject() {
    gameObject()->SetActive(false);
}

void ImageFader::StartFade(float to, float seconds) {
    hs::AnimSystem& anim = hs::AnimSystem::Get();
    anim.Kill(*gameObject());
    hs::Image* image = img.Get();
    if (!image) return;
    // The setter keeps the reference and resolves it at each update, so an image that is gone by
    // then is skipped.
    anim.Value(*this, image->color.a, to, seconds,
               [target = img](float alpha) {
                   if (hs::Image* shown = target.Get()) shown->color.a = alpha;
               })
        .SetEase(hs::Ease::Linear);
}
