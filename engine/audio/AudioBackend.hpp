#pragma once
// The seam between the audio module and an output. A backend plays voices: one clip started once
// (or looped) with a gain and a pitch. Players above it never see channels or devices. Two backends
// exist: SdlMixerAudioBackend (real output) and SimulatedAudioBackend (headless, timed on a clock).
//
// Rules every backend keeps:
// - a VoiceId is never reused; an id that is unknown, stopped or ended reads as VoiceState::Finished;
// - pitch is a playback-rate factor (1 = as recorded) and also scales how long a voice lasts;
// - gain is linear (0 = silent, 1 = as recorded); values above 1 may be clamped by the output;
// - a looping voice never finishes by itself; a paused voice keeps its position until resumed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hs {

class AudioClip;

using VoiceId = uint64_t;
constexpr VoiceId kNoVoice = 0;

enum class VoiceState { Finished, Playing, Paused };

struct VoiceRequest {
    std::shared_ptr<const AudioClip> clip;  // never null
    bool loop = false;
    float gain = 1.0f;
    float pitch = 1.0f;
};

// What a backend reports about a live voice (for the driver, logs and tests).
struct VoiceInfo {
    VoiceId id = kNoVoice;
    std::string clipName;
    VoiceState state = VoiceState::Finished;
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts a voice; returns kNoVoice when the output cannot take one more (logged).
    virtual VoiceId Play(const VoiceRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // Changes the rate of a voice already sounding. Backends that cannot do that live say so in
    // their header; a new pitch always applies to the next Play.
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual VoiceState State(VoiceId voice) const = 0;
    // Once a frame: forgets voices that ended.
    virtual void Update() = 0;
    virtual std::vector<VoiceInfo> Voices() const = 0;
    virtual const char* Name() const = 0;
};

}  // namespace hs
