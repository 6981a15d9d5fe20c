/*
 * Simulates playback by arithmetic on the injected clock. Each voice stores an anchor, a clock
 * time and the clip position held then, and its current position is worked out from the anchor and
 * pitch when asked. Pause, Resume and SetPitch move the anchor so that earlier playback stays
 * counted. State and Voices test for the end themselves, so their answers do not depend on Update,
 * which only discards ended voices.
 */
#include "engine/audio/SimulatedAudioBackend.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"

namespace hs {

SimulatedAudioBackend::SimulatedAudioBackend(TimeSource now) : now(std::move(now)) {}

VoiceId SimulatedAudioBackend::Play(const VoiceRequest& request) {
    if (!request.clip) return kNoVoice;
    double t = now();
    VoiceId id = nextId++;
    voices[id] = Voice{request, t, 0.0, false};
    history.push_back(PlayRecord{request.clip->Name(), t, request.gain, request.pitch, request.loop});
    return id;
}

void SimulatedAudioBackend::Stop(VoiceId voice) {
    voices.erase(voice);
}

void SimulatedAudioBackend::Pause(VoiceId voice) {
    auto it = voices.find(voice);
    if (it == voices.end() || it->second.isPaused) return;
    double t = now();
    // A voice that has already ended must not be frozen, or it would report Paused instead of
    // Finished.
    if (HasEnded(it->second, t)) return;
    Reanchor(it->second, t);
    it->second.isPaused = true;
}

void SimulatedAudioBackend::Resume(VoiceId voice) {
    auto it = voices.find(voice);
    if (it == voices.end() || !it->second.isPaused) return;
    // The position was fixed by Pause, so only the time moves: paused at 2 s and resumed at clock
    // 20, a voice at pitch 1 is at 3 s when the clock reads 21.
    it->second.anchorTime = now();
    it->second.isPaused = false;
}

void SimulatedAudioBackend::SetGain(VoiceId voice, float gain) {
    auto it = voices.find(voice);
    if (it != voices.end()) it->second.request.gain = gain;
}

void SimulatedAudioBackend::SetPitch(VoiceId voice, float pitch) {
    auto it = voices.find(voice);
    if (it == voices.end()) return;
    // Must come before the new pitch is stored, so the time already played counts at the old one:
    // 2 s at pitch 1, then 1 s at pitch 2, gives position 4.
    Reanchor(it->second, now());
    it->second.request.pitch = pitch;
}

VoiceState SimulatedAudioBackend::State(VoiceId voice) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return VoiceState::Finished;
    if (it->second.isPaused) return VoiceState::Paused;
    return HasEnded(it->second, now()) ? VoiceState::Finished : VoiceState::Playing;
}

void SimulatedAudioBackend::Update() {
    double t = now();
    std::erase_if(voices, [&](const auto& entry) { return HasEnded(entry.second, t); });
}

std::vector<VoiceInfo> SimulatedAudioBackend::Voices() const {
    std::vector<VoiceInfo> out;
    for (const auto& [id, v] : voices) {
        VoiceState state = State(id);
        if (state == VoiceState::Finished) continue;
        out.push_back(
            VoiceInfo{id, v.request.clip->Name(), state, v.request.gain, v.request.pitch, v.request.loop});
    }
    std::sort(out.begin(), out.end(), [](const VoiceInfo& a, const VoiceInfo& b) { return a.id < b.id; });
    return out;
}

double SimulatedAudioBackend::Position(VoiceId voice) const {
    auto it = voices.find(voice);
    if (it == voices.end()) return 0.0;
    const Voice& v = it->second;
    double length = v.request.clip->Length();
    double pos = RawPosition(v, now());
    // A loop's raw position keeps growing: 9 s into a 4 s clip wraps to 1. The length test avoids
    // fmod by zero.
    if (v.request.loop && length > 0.0) return std::fmod(pos, length);
    return std::min(pos, length);
}

double SimulatedAudioBackend::RawPosition(const Voice& v, double t) const {
    if (v.isPaused) return v.anchorPosition;
    return v.anchorPosition + (t - v.anchorTime) * v.request.pitch;
}

bool SimulatedAudioBackend::HasEnded(const Voice& v, double t) const {
    if (v.request.loop || v.isPaused) return false;
    if (v.request.pitch <= 0.0f) return false;  // a stalled voice never reaches its end
    // Compare times rather than positions so the end lands exactly on start + length / pitch.
    double remaining = (v.request.clip->Length() - v.anchorPosition) / v.request.pitch;
    return t >= v.anchorTime + remaining;
}

void SimulatedAudioBackend::Reanchor(Voice& v, double t) const {
    // The position is computed first, since it still needs the old anchor time.
    v.anchorPosition = RawPosition(v, t);
    v.anchorTime = t;
}

}  // namespace hs
