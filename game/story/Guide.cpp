/*
 * Runs the guide panel as one coroutine followed by a delayed call. StartTypeWriter picks the face
 * and starts PlayText, which ends in SkipButtonEvent, and that schedules InvokeMenu. The skip
 * button enters the same closing path early, through OnSkipButton.
 */
#include "game/story/Guide.hpp"

#include "engine/anim/TransformTween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/shell/GameSounds.hpp"
#include "game/shell/UIManager.hpp"

void Guide::Awake() {
    instance = hs::Ref<Guide>(this);
}

void Guide::OnEnable() {
    if (UIManager* menus = UIManager::instance.Get())
        menus->SetCanvasRenderMode(UIManager::RenderMode::ScreenSpaceOverlay);
    if (hs::GameObject* skip = ButttonSkip.Get()) skip->SetActive(true);
    for (const auto& tween : {guideAnimation, bgAnimation}) {
        if (hs::TransformTween* t = tween.Get()) t->PlayForward();
    }
}

void Guide::StartTypeWriter(std::string text, GuideExpressionsType type) {
    SetGuideExpression(type);
    // A text still being typed has to stop first, or two coroutines would add letters to the same
    // label.
    StopAllCoroutines();
    StartCoroutine(PlayText(std::move(text)));
}

void Guide::SetGuideExpression(GuideExpressionsType type) {
    hs::Image* face = guide.Get();
    for (const GuideExpressions& entry : guideExpressions) {
        // The first entry for the mood decides: if it has no sprites the face stays as it is, and
        // later entries for that mood are not looked at.
        if (entry.guideExpressionType != type) continue;
        if (!entry.sprites.empty() && face)
            face->sprite = entry.sprites[hs::Random::Range(0, static_cast<int>(entry.sprites.size()))];
        return;
    }
}

hs::Routine Guide::PlayText(std::string text) {
    isTyping_ = true;
    if (hs::Text* label = txt.Get()) label->text.clear();
    for (char c : text) {
        if (hs::Text* label = txt.Get()) label->text.push_back(c);
        GameSounds::Get().PlaySound(SoundState::KEY_PRESS);
        // At 0.05 s a letter, a text of 40 letters takes about 2 s.
        co_await hs::WaitForSeconds{kLetterTime};
    }
    isTyping_ = false;
    GameSounds::Get().StopGameplayEffectAudio();
    co_await hs::WaitForSeconds{kCloseAfterText};
    SkipButtonEvent();
}

void Guide::SkipButtonEvent() {
    // PlayText also ends here, on its last line, so stopping the coroutine that is running loses
    // no work.
    StopAllCoroutines();
    // A skip in the middle of the text stops PlayText before it clears this flag itself.
    isTyping_ = false;
    GameSounds::Get().StopGameplayEffectAudio();
    GameSounds::Get().PlaySound(SoundState::BUTTONCLICKSOUND);
    for (const auto& tween : {guideAnimation, bgAnimation}) {
        if (hs::TransformTween* t = tween.Get()) t->PlayReverse();
    }
    Invoke(&Guide::InvokeMenu, kMenuDelay);
}

void Guide::OnSkipButton() {
    SkipButtonEvent();
    if (hs::GameObject* skip = ButttonSkip.Get()) skip->SetActive(false);
}

void Guide::InvokeMenu() {
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("Shop");
}
