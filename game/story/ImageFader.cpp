#include "game/story/ImageFader.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "game/audio/CutSceneSoundManager.hpp"

void ImageFader::Awake() {
    instance = hs::Ref<ImageFader>(this);
    if (!img) img = hs::Ref<hs::Image>(GetComponent<hs::Image>());
}

void ImageFader::OnEnable() {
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
    StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeAlpha(to, seconds));
}

hs::Routine ImageFader::FadeAlpha(float to, float seconds) {
    hs::Image* image = img.Get();
    if (!image) co_return;
    const float from = image->color.a;
    for (float t = 0.0f; t < seconds;) {
        co_await hs::NextFrame{};
        if (!(image = img.Get())) co_return;
        t += hs::Time::deltaTime();
        image->color.a = from + (to - from) * std::min(1.0f, t / seconds);
    }
    image->color.a = to;
}
