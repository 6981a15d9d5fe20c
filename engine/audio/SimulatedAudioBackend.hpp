#pragma once
// A headless backend that plays nothing but keeps exact play positions on an injected clock, so
// tests and headless runs can ask what is sounding and get the answer a listener would.
//
// The time source returns unscaled seconds and must never go backwards. A voice started at time t0
// with pitch p on a clip of length L is Playing exactly while now < t0 + L / p (a pitch change
// re-anchors the position at the moment it is made); looping voices play until stopped; a paused
// voice's position is frozen until Resume. Every Play is also appended to a history that tests read.
#include <functional>
#include <unordered_map>

#include "engine/audio/AudioBackend.hpp"

namespace hs {

struct PlayRecord {
    std::string clipName;
    double time = 0.0;  // clock time of the Play, in seconds
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

class SimulatedAudioBackend : public AudioBackend {
  public:
    using TimeSource = std::function<double()>;

    explicit SimulatedAudioBackend(TimeSource now);

    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    VoiceState State(VoiceId voice) const override;
    void Update() override;
    std::vector<VoiceInfo> Voices() const override;
    const char* Name() const override { return "simulated"; }

    // Seconds into the clip (wrapped for loops); 0 for an unknown voice.
    double Position(VoiceId voice) const;
    const std::vector<PlayRecord>& History() const { return history; }
    void ClearHistory() { history.clear(); }

  private:
    struct Voice {
        VoiceRequest request;
        double anchorTime = 0.0;      // clock time at which anchorPosition held
        double anchorPosition = 0.0;  // seconds into the clip, unwrapped
        bool isPaused = false;
    };

    double RawPosition(const Voice& v, double now) const;
    bool HasEnded(const Voice& v, double now) const;
    void Reanchor(Voice& v, double now) const;

    TimeSource now;
    VoiceId nextId = 1;
    std::unordered_map<VoiceId, Voice> voices;
    std::vector<PlayRecord> history;
};

}  // namespace hs
