/*
 * Drives a baby's animator and audio source from flags at start and from later calls. Moods end in
 * Trigger and sounds in the clip overload of PlayBabySound, which are the two places where a
 * missing component is dealt with.
 */
#include "game/gameplay/Baby.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioRegistration.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "game/audio/SoundManager.hpp"

namespace {

// The argument is a pointer to a member, so one helper serves every clip of the database. It gives
// null when the sound manager or its database is absent.
std::shared_ptr<const hs::AudioClip> DatabaseClip(SoundDatabase::Clip SoundDatabase::*clip) {
    SoundManager* sounds = SoundManager::Instance();
    const SoundDatabase* database = sounds ? sounds->_soundDatabase.get() : nullptr;
    return database ? database->*clip : nullptr;
}

}  // namespace

void Baby::Start() {
    animController_ = hs::Ref<hs::Animator>(GetComponentInChildren<hs::Animator>());
    if (isHappy) Trigger(kHappy);
    if (isCry) {
        PlayBabySound(DatabaseClip(&SoundDatabase::babyCry));
        Trigger(kCry);
    }
    if (isPlaying) Trigger(kPlaying);
}

void Baby::Trigger(int32_t id) {
    if (hs::Animator* animator = animController_.Get()) animator->SetTrigger(id);
}

void Baby::SwitchState(int state) {
    Trigger(state);
}

void Baby::PlayBabyHappySound() {
    PlayBabySound(DatabaseClip(&SoundDatabase::babyHappy));
}

void Baby::PlayBabySound(std::shared_ptr<const hs::AudioClip> clip) {
    auto* source = GetComponent<hs::AudioSource>();
    // Leaving before the source is touched keeps its present clip and playback when there is
    // nothing new to play.
    if (!source || !clip) return;
    source->clip = std::move(clip);
    source->Play();
}

void Baby::PlayBabySound(const std::string& clip) {
    hs::AudioSystem* audio = hs::CurrentAudioSystem();
    if (audio && !clip.empty()) PlayBabySound(audio->LoadClip(clip));
}
