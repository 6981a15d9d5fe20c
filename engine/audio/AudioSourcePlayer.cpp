/*
 * Starts and steers backend voices for one source and keeps only their ids, so whether a voice
 * still sounds is asked of the backend. Settings are stored here first: volume, mute and group
 * then go out through Refresh, pitch goes straight to the voices, and new voices get the stored
 * values in their request. The system must outlive the player, whose destructor still calls into
 * the backend.
 */
#include "engine/audio/AudioSourcePlayer.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"

namespace hs {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 3.0f;

AudioSourcePlayer::AudioSourcePlayer(AudioSystem& system) : system(system) {}

AudioSourcePlayer::~AudioSourcePlayer() {
    Stop();
}

// Hands f each held voice with its gain scale; the main voice counts as 1, so callers treat both
// kinds alike. f must not change oneShots, which is being iterated.
template <typename F>
void AudioSourcePlayer::ForEachVoice(F&& f) const {
    if (mainVoice != kNoVoice) f(mainVoice, 1.0f);
    for (const OneShot& s : oneShots) f(s.voice, s.scale);
}

float AudioSourcePlayer::BaseGain() const {
    if (isMuted) return 0.0f;
    // Volume 0.5 into a group at gain 0.5 gives 0.25; a one-shot with scale 0.5 is then sent
    // 0.125.
    return volume * system.OutputGain(outputGroup);
}

void AudioSourcePlayer::SetClip(std::shared_ptr<const AudioClip> value) {
    if (value == clip) return;
    StopMain();
    clip = std::move(value);
}

void AudioSourcePlayer::StopMain() {
    if (mainVoice != kNoVoice) system.Backend().Stop(mainVoice);
    mainVoice = kNoVoice;
}

void AudioSourcePlayer::Play() {
    StopMain();
    if (!clip) return;
    mainVoice = system.Backend().Play(VoiceRequest{clip, isLooping, BaseGain(), pitch});
}

void AudioSourcePlayer::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    float scale = std::max(0.0f, volumeScale);
    VoiceId voice = system.Backend().Play(VoiceRequest{std::move(oneShot), false, BaseGain() * scale, pitch});
    // kNoVoice means nothing started, so there is no voice to track.
    if (voice != kNoVoice) oneShots.push_back(OneShot{voice, scale});
}

void AudioSourcePlayer::Stop() {
    AudioBackend& backend = system.Backend();
    ForEachVoice([&](VoiceId v, float) { backend.Stop(v); });
    mainVoice = kNoVoice;
    oneShots.clear();
    isPaused = false;
}

void AudioSourcePlayer::Pause() {
    AudioBackend& backend = system.Backend();
    ForEachVoice([&](VoiceId v, float) { backend.Pause(v); });
    isPaused = true;
}

void AudioSourcePlayer::UnPause() {
    AudioBackend& backend = system.Backend();
    ForEachVoice([&](VoiceId v, float) { backend.Resume(v); });
    isPaused = false;
}

bool AudioSourcePlayer::IsPlaying() const {
    const AudioBackend& backend = system.Backend();
    bool playing = false;
    ForEachVoice([&](VoiceId v, float) { playing = playing || backend.State(v) == VoiceState::Playing; });
    return playing;
}

void AudioSourcePlayer::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    Refresh();
}

void AudioSourcePlayer::SetPitch(float value) {
    pitch = std::clamp(value, kMinPitch, kMaxPitch);
    AudioBackend& backend = system.Backend();
    // Refresh sends gains only, so voices already sounding need the new pitch from here.
    ForEachVoice([&](VoiceId v, float) { backend.SetPitch(v, pitch); });
}

void AudioSourcePlayer::SetMute(bool value) {
    isMuted = value;
    Refresh();
}

void AudioSourcePlayer::SetOutputGroup(std::string group) {
    outputGroup = std::move(group);
    Refresh();
}

void AudioSourcePlayer::Refresh() {
    AudioBackend& backend = system.Backend();
    // Ended voices are dropped before gains go out, so no id found finished here gets a SetGain.
    if (mainVoice != kNoVoice && backend.State(mainVoice) == VoiceState::Finished) mainVoice = kNoVoice;
    std::erase_if(oneShots, [&](const OneShot& s) { return backend.State(s.voice) == VoiceState::Finished; });
    float base = BaseGain();
    ForEachVoice([&](VoiceId v, float scale) { backend.SetGain(v, base * scale); });
}

}  // namespace hs
