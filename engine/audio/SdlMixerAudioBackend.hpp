#pragma once
// Real output through SDL2_mixer: each voice takes one mixer channel; gain is the channel volume.
//
// The device is opened as 16-bit stereo at the requested rate and SDL converts to whatever the
// hardware wants, so every chunk we hand the mixer is in that one format. A clip is converted to it
// once (duplicating mono to both sides) and kept in a cache for as long as the backend lives.
//
// Pitch is done by resampling: a voice with pitch p plays a copy of its clip resampled (linear
// interpolation) to 1/p of its length, so both the tone and the duration change, as a tape would.
// Resampled copies are cached per clip and pitch. SDL2_mixer cannot change the rate of a channel
// that is sounding, so SetPitch on a live voice is kept for the voice's next start only.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/AudioBackend.hpp"

struct Mix_Chunk;

namespace hs {

struct SdlMixerOptions {
    int sampleRate = 44100;
    int bufferFrames = 1024;
    int channels = 32;  // mixer channels = voices that may sound at once
};

class SdlMixerAudioBackend : public AudioBackend {
  public:
    // Initialises SDL's audio subsystem and opens the device. Null when no device can be opened; callers
    // fall back to the simulated backend. The reason goes to `failure` when given, else to the log.
    static std::unique_ptr<SdlMixerAudioBackend> Open(const SdlMixerOptions& options = {},
                                                      std::string* failure = nullptr);
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPitch(VoiceId voice, float pitch) override;
    VoiceState State(VoiceId voice) const override;
    void Update() override;
    std::vector<VoiceInfo> Voices() const override;
    const char* Name() const override { return "sdl2_mixer"; }

    int SampleRate() const { return sampleRate; }

  private:
    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // keeps the source alive as long as the chunk
        std::vector<int16_t> frames;            // interleaved stereo at the device rate
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        VoiceId voice = kNoVoice;
        VoiceRequest request;
    };

    SdlMixerAudioBackend(int sampleRate, int channelCount);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
    int ChannelOf(VoiceId voice) const;

    int sampleRate;
    VoiceId nextId = 1;
    std::vector<Channel> channels;
    // Keyed by clip and pitch in thousandths.
    std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Converted>> cache;
};

}  // namespace hs
