#pragma once
// Real output through SDL2_mixer: each voice takes one mixer channel; gain is the channel volume.
//
// The device is opened as 16-bit stereo at the requested rate and SDL converts to whatever the
// hardware wants, so every chunk we hand the mixer is in that one format. A clip is converted to it
// (duplicating mono to both sides) when first played and kept in a cache; past kChunkCacheBytes the
// chunks that have gone longest unplayed and are not sounding are dropped, to be converted again when
// next played.
//
// Long clips (music) are not converted at all: a voice of a clip at least kStreamSeconds long that is
// read from a WAV file and plays at pitch 1 is streamed from that file by the mixer's music stream,
// which holds a few buffers instead of the whole clip in stereo. There is one such stream; a second
// long clip sounding at the same time (a cross-fade) takes a converted chunk as any other clip does.
//
// Pitch is done by resampling: a voice with pitch p plays a copy of its clip resampled (linear
// interpolation) to 1/p of its length, so both the tone and the duration change, as a tape would.
// Resampled copies are cached per clip and pitch. SDL2_mixer cannot change the rate of a channel
// that is sounding, so SetPitch on a live voice is kept for the voice's next start only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/AudioBackend.hpp"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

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
    // Bytes of converted chunks held now, and whether a voice is being streamed (tests, benchmarks).
    std::size_t ChunkBytes() const { return chunkBytes; }
    bool IsStreaming() const { return stream.voice != kNoVoice; }

    static constexpr double kStreamSeconds = 4.0;
    static constexpr std::size_t kChunkCacheBytes = 3u << 20;

  private:
    using ChunkKey = std::pair<const AudioClip*, int>;  // clip and pitch in thousandths
    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // keeps the source alive as long as the chunk
        std::vector<int16_t> frames;            // interleaved stereo at the device rate
        Mix_Chunk* chunk = nullptr;
        std::uint64_t lastPlayed = 0;  // play count at its last start
    };
    struct Channel {
        VoiceId voice = kNoVoice;
        VoiceRequest request;
        ChunkKey key{nullptr, 0};
    };
    struct Stream {
        VoiceId voice = kNoVoice;
        VoiceRequest request;
        Mix_Music* music = nullptr;
    };

    SdlMixerAudioBackend(int sampleRate, int channelCount);
    static ChunkKey KeyOf(const VoiceRequest& request);
    Mix_Chunk* ChunkFor(const VoiceRequest& request);
    void TrimChunks();
    bool IsSounding(const ChunkKey& key) const;
    VoiceId StartStream(const VoiceRequest& request);
    void EndStream();
    int ChannelOf(VoiceId voice) const;

    int sampleRate;
    VoiceId nextId = 1;
    std::uint64_t plays = 0;
    std::vector<Channel> channels;
    Stream stream;
    std::map<ChunkKey, std::unique_ptr<Converted>> cache;
    std::size_t chunkBytes = 0;
};

}  // namespace hs
