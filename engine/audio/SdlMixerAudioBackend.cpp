/*
 * Turns voice requests into SDL2_mixer playback once Open has started the device. Play first
 * offers a request to the single music stream, and otherwise fetches a converted chunk and puts it
 * on an idle mixer channel. An entry in `channels` has the same index as the mixer channel it
 * describes, and later calls find a voice by looking for its id there or in `stream`. An ended
 * voice keeps its entry until Update, Stop or a new voice on that channel replaces it.
 */
#include "engine/audio/SdlMixerAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

namespace hs {
namespace {

constexpr int kOutputChannels = 2;

// Resamples `samples` (interleaved, `channels` a frame) by `step` source frames per output frame into
// interleaved stereo.
std::vector<int16_t> ConvertToStereo(const std::vector<int16_t>& samples, int channels, double step) {
    const int64_t inFrames = channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    if (inFrames == 0) return {};
    auto sampleAt = [&](int64_t frame, int side) {
        // Mono gives both sides channel 0; of a clip with more than two channels only the first
        // two are heard.
        return samples[static_cast<size_t>(frame * channels + std::min(side, channels - 1))];
    };
    auto outFrames = static_cast<int64_t>(std::floor(static_cast<double>(inFrames) / step));
    // A very short clip at a high step would round down to nothing: 1 frame at step 2 gives
    // floor(0.5) = 0, so one frame is kept.
    outFrames = std::max<int64_t>(outFrames, 1);
    std::vector<int16_t> out(static_cast<size_t>(outFrames) * kOutputChannels);
    for (int64_t i = 0; i < outFrames; ++i) {
        double pos = static_cast<double>(i) * step;
        auto i0 = static_cast<int64_t>(pos);
        double frac = pos - static_cast<double>(i0);
        // Past the last frame the sample is held: 3 frames at step 0.5 make 6, and the sixth reads
        // position 2.5, where both neighbours are frame 2.
        int64_t i1 = std::min(i0 + 1, inFrames - 1);
        for (int side = 0; side < kOutputChannels; ++side) {
            double a = sampleAt(std::min(i0, inFrames - 1), side);
            double b = sampleAt(i1, side);
            double v = frac == 0.0 ? a : a + (b - a) * frac;
            out[static_cast<size_t>(i * kOutputChannels + side)] = static_cast<int16_t>(std::lround(v));
        }
    }
    return out;
}

// Gain 0.5 becomes 64 of the mixer's 128 steps; gains above 1 play at full volume.
int MixerVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(const SdlMixerOptions& options,
                                                                 std::string* failure) {
    auto fail = [failure](std::string why) {
        if (failure) {
            *failure = std::move(why);
        } else {
            Log::Warning("audio: " + why);
        }
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        fail(std::string("cannot start SDL audio: ") + SDL_GetError());
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, and our chunks stay in one format.
    if (Mix_OpenAudioDevice(options.sampleRate, AUDIO_S16SYS, kOutputChannels, options.bufferFrames, nullptr,
                            0) < 0) {
        fail(std::string("cannot open the audio device: ") + Mix_GetError());
        // SDL counts subsystem starts, so the successful one above is undone before giving up.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The mixer reports how many channels it really allocated; that number sizes `channels`, so an
    // index there is a valid mixer channel.
    int channelCount = Mix_AllocateChannels(options.channels);
    Log::Info("audio: SDL2_mixer output on driver '" + std::string(SDL_GetCurrentAudioDriver()) + "', " +
              std::to_string(options.sampleRate) + " Hz, " + std::to_string(channelCount) + " channels");
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(options.sampleRate, channelCount));
}

SdlMixerAudioBackend::SdlMixerAudioBackend(int sampleRate, int channelCount)
    : sampleRate(sampleRate), channels(static_cast<size_t>(channelCount)) {}

// Playback stops before the chunks are freed, the chunks go before the sample buffers they point
// into, and the device closes after everything that used it.
SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    EndStream();
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : cache) Mix_FreeChunk(converted->chunk);
    cache.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Pitches that round to the same thousandth share a chunk: 1.0004 and 1.0 both give 1000. The
// clip's address can serve as a key because the cache entry holds the clip, so no other clip can
// take that address meanwhile.
SdlMixerAudioBackend::ChunkKey SdlMixerAudioBackend::KeyOf(const VoiceRequest& request) {
    return {request.clip.get(), static_cast<int>(std::lround(std::clamp(request.pitch, 0.01f, 100.0f) * 1000.0f))};
}

// Returns the cached chunk for the clip and pitch, or converts one. Null means that the clip had
// no samples or the mixer refused the buffer; nothing is cached then.
Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const VoiceRequest& request) {
    const ChunkKey key = KeyOf(request);
    auto it = cache.find(key);
    if (it != cache.end()) {
        it->second->lastPlayed = plays;
        return it->second->chunk;
    }
    const AudioClip& clip = *request.clip;
    auto converted = std::make_unique<Converted>();
    converted->clip = request.clip;
    converted->lastPlayed = plays;
    // Built from the rounded pitch in the key, so the chunk suits every request that shares it. A
    // 22050 Hz clip on a 44100 Hz device at pitch 1.5 steps 0.5 * 1.5 = 0.75 source frames.
    double step = static_cast<double>(clip.SampleRate()) / sampleRate * (key.second / 1000.0);
    converted->frames = ConvertToStereo(clip.ReadSamples(), clip.Channels(), step);
    if (converted->frames.empty()) return nullptr;
    // The mixer does not copy this buffer, so `frames` must neither be resized nor freed while the
    // chunk exists. Moving the unique_ptr into the cache leaves it in place.
    converted->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted->frames.data()),
                                         static_cast<Uint32>(converted->frames.size() * sizeof(int16_t)));
    if (converted->chunk == nullptr) return nullptr;
    Mix_Chunk* chunk = converted->chunk;
    chunkBytes += converted->frames.size() * sizeof(int16_t);
    cache.emplace(key, std::move(converted));
    TrimChunks();
    return chunk;
}

// SDL2_mixer counts a paused channel as playing, so the chunk of a paused voice is protected from
// trimming too.
bool SdlMixerAudioBackend::IsSounding(const ChunkKey& key) const {
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].voice != kNoVoice && channels[i].key == key && Mix_Playing(static_cast<int>(i)) != 0)
            return true;
    }
    return false;
}

// Each pass drops the entry with the lowest `lastPlayed` that may go. The limit is 3 MiB, about
// 17.8 s of stereo at 44100 Hz (176400 bytes a second). It can stay exceeded while the rest is
// sounding; the next conversion tries again.
void SdlMixerAudioBackend::TrimChunks() {
    while (chunkBytes > kChunkCacheBytes) {
        auto oldest = cache.end();
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            // The chunk just made is the newest; it is about to be played, so it is kept.
            if (it->second->lastPlayed == plays || IsSounding(it->first)) continue;
            if (oldest == cache.end() || it->second->lastPlayed < oldest->second->lastPlayed) oldest = it;
        }
        if (oldest == cache.end()) return;  // everything held is sounding
        chunkBytes -= oldest->second->frames.size() * sizeof(int16_t);
        Mix_FreeChunk(oldest->second->chunk);
        cache.erase(oldest);
    }
}

// Returning kNoVoice is not an error here: Play then goes on to a converted chunk. A stream that
// has ended still blocks a new one until EndStream clears it, through Update or Stop.
VoiceId SdlMixerAudioBackend::StartStream(const VoiceRequest& request) {
    const AudioClip& clip = *request.clip;
    if (stream.voice != kNoVoice || clip.SourceFile().empty() || clip.Length() < kStreamSeconds ||
        std::abs(request.pitch - 1.0f) > 0.0005f)
        return kNoVoice;
    Mix_Music* music = Mix_LoadMUS(clip.SourceFile().c_str());
    if (music == nullptr) return kNoVoice;  // a converted chunk plays it instead
    Mix_VolumeMusic(MixerVolume(request.gain));
    if (Mix_PlayMusic(music, request.loop ? -1 : 1) < 0) {
        Mix_FreeMusic(music);
        return kNoVoice;
    }
    stream = Stream{nextId++, request, music};
    return stream.voice;
}

void SdlMixerAudioBackend::EndStream() {
    if (stream.music == nullptr) return;
    Mix_HaltMusic();
    Mix_FreeMusic(stream.music);
    stream = Stream{};
}

VoiceId SdlMixerAudioBackend::Play(const VoiceRequest& request) {
    if (!request.clip) return kNoVoice;
    // Counted before ChunkFor, so the chunk this call uses carries the current count and
    // TrimChunks leaves it alone.
    ++plays;
    if (VoiceId streamed = StartStream(request); streamed != kNoVoice) return streamed;
    Mix_Chunk* chunk = ChunkFor(request);
    if (chunk == nullptr) {
        Log::Warning("audio: clip '" + request.clip->Name() + "' has no samples to play");
        return kNoVoice;
    }
    int channel = -1;
    for (size_t i = 0; i < channels.size(); ++i) {
        // Asks the mixer rather than the voice id, so a channel whose voice has ended is reused
        // even before Update clears it. The old id is then no longer found and reads as Finished.
        if (Mix_Playing(static_cast<int>(i)) == 0) {
            channel = static_cast<int>(i);
            break;
        }
    }
    if (channel < 0) {
        Log::Warning("audio: every mixer channel is busy; '" + request.clip->Name() + "' is dropped");
        return kNoVoice;
    }
    // Volume first, so the first mixed buffer already has the gain.
    Mix_Volume(channel, MixerVolume(request.gain));
    // Here the number is of extra repeats, so 0 plays once, while Mix_PlayMusic takes the number
    // of plays, so 1 does. In both, -1 loops without end.
    if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play '" + request.clip->Name() + "': " + Mix_GetError());
        return kNoVoice;
    }
    VoiceId id = nextId++;
    channels[static_cast<size_t>(channel)] = Channel{id, request, KeyOf(request)};
    return id;
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
    // Free entries hold kNoVoice, so without this test the null id would match the first of them.
    if (voice == kNoVoice) return -1;
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].voice == voice) return static_cast<int>(i);
    }
    return -1;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    // An idle stream also holds kNoVoice, so the id is tested first; the other per-voice calls do
    // the same.
    if (voice != kNoVoice && voice == stream.voice) return EndStream();
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels[static_cast<size_t>(channel)] = Channel{};
}

void SdlMixerAudioBackend::Pause(VoiceId voice) {
    if (voice != kNoVoice && voice == stream.voice) return Mix_PauseMusic();
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Pause(channel);
}

void SdlMixerAudioBackend::Resume(VoiceId voice) {
    if (voice != kNoVoice && voice == stream.voice) return Mix_ResumeMusic();
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Resume(channel);
}

void SdlMixerAudioBackend::SetGain(VoiceId voice, float gain) {
    if (voice != kNoVoice && voice == stream.voice) {
        stream.request.gain = gain;
        Mix_VolumeMusic(MixerVolume(gain));
        return;
    }
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    channels[static_cast<size_t>(channel)].request.gain = gain;
    Mix_Volume(channel, MixerVolume(gain));
}

// Only the recorded pitch changes, which Voices reports. The channel's `key` keeps the starting
// pitch on purpose of lookup: it must still name the chunk that is sounding, or IsSounding would
// let it be freed.
void SdlMixerAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (voice != kNoVoice && voice == stream.voice) {
        stream.request.pitch = pitch;
        return;
    }
    int channel = ChannelOf(voice);
    if (channel >= 0) channels[static_cast<size_t>(channel)].request.pitch = pitch;
}

VoiceState SdlMixerAudioBackend::State(VoiceId voice) const {
    if (voice != kNoVoice && voice == stream.voice) {
        // Playing is tested before paused because a paused stream still counts as playing; the
        // channel branch below relies on the same.
        if (Mix_PlayingMusic() == 0) return VoiceState::Finished;
        return Mix_PausedMusic() != 0 ? VoiceState::Paused : VoiceState::Playing;
    }
    int channel = ChannelOf(voice);
    if (channel < 0 || Mix_Playing(channel) == 0) return VoiceState::Finished;
    return Mix_Paused(channel) != 0 ? VoiceState::Paused : VoiceState::Playing;
}

// Clears voices that ended by themselves. The stream depends on this, since no new one can start
// until the old is released.
void SdlMixerAudioBackend::Update() {
    if (stream.voice != kNoVoice && Mix_PlayingMusic() == 0) EndStream();
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].voice != kNoVoice && Mix_Playing(static_cast<int>(i)) == 0) channels[i] = Channel{};
    }
}

std::vector<VoiceInfo> SdlMixerAudioBackend::Voices() const {
    std::vector<VoiceInfo> out;
    auto add = [&](VoiceId voice, const VoiceRequest& request) {
        VoiceState state = State(voice);
        // Ended voices may still hold an entry if Update has not run since.
        if (state == VoiceState::Finished) return;
        out.push_back(VoiceInfo{voice, request.clip->Name(), state, request.gain, request.pitch, request.loop});
    };
    if (stream.voice != kNoVoice) add(stream.voice, stream.request);
    for (const Channel& c : channels) {
        if (c.voice != kNoVoice) add(c.voice, c.request);
    }
    // Ids only grow, so this is the order in which the voices started, with the stream in its
    // place among them.
    std::sort(out.begin(), out.end(), [](const VoiceInfo& a, const VoiceInfo& b) { return a.id < b.id; });
    return out;
}

}  // namespace hs
