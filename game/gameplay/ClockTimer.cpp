/*
 * Runs a countdown as a coroutine that drives the fill bar, the label and the sounds, then
 * finishes the prop. Timer starts Run, which advances progress_ from 0 to 1 once per frame, and
 * ShowProgress draws it. OnDisable resets the same state when the clock is cut short.
 */
#include "game/gameplay/ClockTimer.hpp"

#include <cmath>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/PropController.hpp"
#include "game/shell/GameSounds.hpp"

void ClockTimer::Timer(PropController* prop, float timer) {
    StartCoroutine(Run(hs::Ref<PropController>(prop), timer));
}

void ClockTimer::OnDisable() {
    // Sound is stopped only for a running clock, so closing an idle one does not cut off another
    // gameplay effect.
    if (isRunning_) GameSounds::Get().StopGameplayEffectAudio();
    isRunning_ = false;
    progress_ = 0.0f;
    if (hs::GameObject* shown = clock.Get()) shown->SetActive(false);
}

void ClockTimer::ShowProgress(float timer) {
    if (hs::Image* fill = timerFillbar.Get()) fill->SetFillAmount(progress_);
    if (hs::Text* label = secondsText.Get()) {
        // Rounded up, so the label reaches 0 only at the end: 4 seconds at progress 0.3 leaves 2.8
        // and shows 3. The last step can carry progress past 1, hence the floor at 0.
        const float left = std::max(0.0f, timer * (1.0f - progress_));
        label->text = std::to_string(static_cast<int>(std::ceil(left)));
    }
}

hs::Routine ClockTimer::Run(hs::Ref<PropController> prop, float timer) {
    isRunning_ = true;
    hs::GameObject* shown = clock.Get();
    if (shown && timer != 0.0f) shown->SetActive(true);
    if (LevelManager* level = LevelManager::instance.Get()) level->UpdateTask();
    progress_ = 0.0f;
    ShowProgress(timer);
    GameSounds& sounds = GameSounds::Get();
    sounds.PlaySound(SoundState::CLOCK_TICKING);
    while (progress_ < 1.0f) {
        co_await hs::NextFrame{};
        if (hs::Time::timeScale() == 1.0f) {
            // Asked for again on each running frame, because the paused branch stops the ticking
            // and it has to come back.
            sounds.PlaySound(SoundState::CLOCK_TICKING);
            // A timer of zero or less completes in one unpaused frame instead of dividing by it.
            progress_ += timer > 0.0f ? hs::Time::deltaTime() / timer : 1.0f;
            ShowProgress(timer);
        } else {
            sounds.StopGameplayEffectAudio();
        }
    }
    sounds.StopGameplayEffectAudio();
    sounds.PlaySound(SoundState::DONE);
    progress_ = 1.0f;
    ShowProgress(timer);
    co_await hs::WaitForSeconds{kDonePause};
    // The prop is held by a Ref across the waits, so one destroyed meanwhile is skipped.
    if (PropController* p = prop.Get()) p->SetProperties();
    if (LevelManager* level = LevelManager::instance.Get()) level->UpdateTask();
    isRunning_ = false;
    if (hs::GameObject* hidden = clock.Get()) hidden->SetActive(false);
}
