#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioRegistration.hpp"
#include "engine/audio/AudioSourcePlayer.hpp"
#include "engine/audio/AudioSystem.hpp"

namespace hs {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      mute(other.mute),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      outputAudioMixerGroup(other.outputAudioMixerGroup) {}

AudioSource::~AudioSource() {
    // Only a player of the system that is still current may be handed back; any other is gone already.
    if (player && system == CurrentAudioSystem() && systemEpoch == CurrentAudioSystemEpoch()) {
        system->DestroyPlayer(*player);
    }
}

AudioSourcePlayer* AudioSource::Player() const {
    AudioSystem* current = CurrentAudioSystem();
    if (player && (system != current || systemEpoch != CurrentAudioSystemEpoch())) player = nullptr;
    if (!player && current) {
        player = &current->CreatePlayer();
        system = current;
        systemEpoch = CurrentAudioSystemEpoch();
    }
    return player;
}

void AudioSource::Sync() const {
    AudioSourcePlayer* p = player;
    if (!p) return;
    if (p->Clip() != clip) p->SetClip(clip);
    if (p->Volume() != volume) p->SetVolume(volume);
    if (p->Pitch() != pitch) p->SetPitch(pitch);
    if (p->IsMuted() != mute) p->SetMute(mute);
    if (p->IsLooping() != loop) p->SetLoop(loop);
    if (p->OutputGroup() != outputAudioMixerGroup) p->SetOutputGroup(outputAudioMixerGroup);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    // Volume and pitch are clamped by the player, so an out-of-range field is pushed again each frame;
    // that costs a compare and a clamp and keeps the field the single truth.
    if (player) {
        Player();
        Sync();
    }
}

void AudioSource::OnDisable() {
    if (player) Stop();
}

void AudioSource::Play() {
    if (!Player()) return;
    Sync();
    player->Play();
}

void AudioSource::Stop() {
    if (!Player()) return;
    player->Stop();
}

void AudioSource::Pause() {
    if (!Player()) return;
    player->Pause();
}

void AudioSource::UnPause() {
    if (!Player()) return;
    player->UnPause();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!Player()) return;
    Sync();
    player->PlayOneShot(std::move(oneShot), volumeScale);
}

bool AudioSource::isPlaying() const {
    return Player() && player->IsPlaying();
}

}  // namespace hs
