/*
 * Starts a scene's music through one shared coroutine, gated by playSound at the start and by the
 * clip on request.
 */
#include "game/audio/CutSceneSoundManager.hpp"

#include "game/audio/SoundManager.hpp"

void CutSceneSoundManager::Start() {
    if (playSound) StartCoroutine(Transition());
}

void CutSceneSoundManager::SoundTransitionFunction() {
    if (clip) StartCoroutine(Transition());
}

hs::Routine CutSceneSoundManager::Transition() {
    co_await hs::NextFrame{};
    SoundManager::Instance()->SoundTrackTransition("BGPlay", clip);
}
