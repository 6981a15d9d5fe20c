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

int16_t SampleAt(const AudioClip& clip, int64_t frame, int side) {
    int c = std::min(side, clip.Channels() - 1);
    return clip.Samples()[static_cast<size_t>(frame * clip.Channels() + c)];
}

// Resamples `clip` by `step` source frames per output frame into interleaved stereo.
std::vector<int16_t> ConvertToStereo(const AudioClip& clip, double step) {
    int64_t inFrames = clip.Frames();
    if (inFrames == 0) return {};
    auto outFrames = static_cast<int64_t>(std::floor(static_cast<double>(inFrames) / step));
    outFrames = std::max<int64_t>(outFrames, 1);
    std::vector<int16_t> out(static_cast<size_t>(outFrames) * kOutputChannels);
    for (int64_t i = 0; i < outFrames; ++i) {
        double pos = static_cast<double>(i) * step;
        auto i0 = static_cast<int64_t>(pos);
        double frac = pos - static_cast<double>(i0);
        int64_t i1 = std::min(i0 + 1, inFrames - 1);
        for (int side = 0; side < kOutputChannels; ++side) {
            double a = SampleAt(clip, std::min(i0, inFrames - 1), side);
            double b = SampleAt(clip, i1, side);
            double v = frac == 0.0 ? a : a + (b - a) * frac;
            out[static_cast<size_t>(i * kOutputChannels + side)] = static_cast<int16_t>(std::lround(v));
        }
    }
    return out;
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
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int channelCount = Mix_AllocateChannels(options.channels);
    Log::Info("audio: SDL2_mixer output on driver '" + std::string(SDL_GetCurrentAudioDriver()) + "', " +
              std::to_string(options.sampleRate) + " Hz, " + std::to_string(channelCount) + " channels");
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend(options.sampleRate, channelCount));
}

SdlMixerAudioBackend::SdlMixerAudioBackend(int sampleRate, int channelCount)
    : sampleRate(sampleRate), channels(static_cast<size_t>(channelCount)) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : cache) Mix_FreeChunk(converted->chunk);
    cache.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    auto key = std::make_pair(clip.get(), static_cast<int>(std::lround(pitch * 1000.0f)));
    auto it = cache.find(key);
    if (it != cache.end()) return it->second->chunk;
    auto converted = std::make_unique<Converted>();
    converted->clip = clip;
    double step = static_cast<double>(clip->SampleRate()) / sampleRate * (key.second / 1000.0);
    converted->frames = ConvertToStereo(*clip, step);
    if (converted->frames.empty()) return nullptr;
    converted->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted->frames.data()),
                                         static_cast<Uint32>(converted->frames.size() * sizeof(int16_t)));
    if (converted->chunk == nullptr) return nullptr;
    Mix_Chunk* chunk = converted->chunk;
    cache.emplace(key, std::move(converted));
    return chunk;
}

VoiceId SdlMixerAudioBackend::Play(const VoiceRequest& request) {
    if (!request.clip) return kNoVoice;
    Mix_Chunk* chunk = ChunkFor(request.clip, std::clamp(request.pitch, 0.01f, 100.0f));
    if (chunk == nullptr) {
        Log::Warning("audio: clip '" + request.clip->Name() + "' has no samples to play");
        return kNoVoice;
    }
    int channel = -1;
    for (size_t i = 0; i < channels.size(); ++i) {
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
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(request.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play '" + request.clip->Name() + "': " + Mix_GetError());
        return kNoVoice;
    }
    VoiceId id = nextId++;
    channels[static_cast<size_t>(channel)] = Channel{id, request};
    return id;
}

int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == kNoVoice) return -1;
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].voice == voice) return static_cast<int>(i);
    }
    return -1;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels[static_cast<size_t>(channel)] = Channel{};
}

void SdlMixerAudioBackend::Pause(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Pause(channel);
}

void SdlMixerAudioBackend::Resume(VoiceId voice) {
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Resume(channel);
}

void SdlMixerAudioBackend::SetGain(VoiceId voice, float gain) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    channels[static_cast<size_t>(channel)].request.gain = gain;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixerAudioBackend::SetPitch(VoiceId voice, float pitch) {
    int channel = ChannelOf(voice);
    if (channel >= 0) channels[static_cast<size_t>(channel)].request.pitch = pitch;
}

VoiceState SdlMixerAudioBackend::State(VoiceId voice) const {
    int channel = ChannelOf(voice);
    if (channel < 0 || Mix_Playing(channel) == 0) return VoiceState::Finished;
    return Mix_Paused(channel) != 0 ? VoiceState::Paused : VoiceState::Playing;
}

void SdlMixerAudioBackend::Update() {
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].voice != kNoVoice && Mix_Playing(static_cast<int>(i)) == 0) channels[i] = Channel{};
    }
}

std::vector<VoiceInfo> SdlMixerAudioBackend::Voices() const {
    std::vector<VoiceInfo> out;
    for (const Channel& c : channels) {
        VoiceState state = State(c.voice);
        if (state == VoiceState::Finished) continue;
        out.push_back(VoiceInfo{c.voice, c.request.clip->Name(), state, c.request.gain, c.request.pitch,
                                c.request.loop});
    }
    return out;
}

}  // namespace hs
