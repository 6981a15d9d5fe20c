#include "engine/audio/AudioClip.hpp"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/core/Log.hpp"

namespace hs {
namespace {

// Converts a buffer in any SDL sample format to 16-bit signed, keeping rate and channels.
std::optional<std::vector<int16_t>> ToS16(const SDL_AudioSpec& format, const Uint8* data, Uint32 length) {
    if (format.format == AUDIO_S16SYS) {
        std::vector<int16_t> out(length / 2);
        std::memcpy(out.data(), data, out.size() * 2);
        return out;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, format.channels,
                          format.freq) < 0) {
        return std::nullopt;
    }
    std::vector<Uint8> work(static_cast<size_t>(length) * cvt.len_mult);
    std::memcpy(work.data(), data, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) return std::nullopt;
    std::vector<int16_t> out(static_cast<size_t>(cvt.len_cvt) / 2);
    std::memcpy(out.data(), work.data(), out.size() * 2);
    return out;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& filePath, std::string contentPath) {
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(filePath.c_str(), &format, &data, &length) == nullptr) {
        Log::Warning("audio: cannot load clip '" + filePath + "': " + SDL_GetError());
        return nullptr;
    }
    std::optional<std::vector<int16_t>> samples = ToS16(format, data, length);
    SDL_FreeWAV(data);
    if (!samples || format.channels == 0 || format.freq <= 0) {
        Log::Warning("audio: cannot convert clip '" + filePath + "' to 16-bit samples");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::filesystem::path(filePath).stem().string();
    clip->contentPath = contentPath.empty() ? filePath : std::move(contentPath);
    clip->sampleRate = format.freq;
    clip->channels = format.channels;
    clip->samples = std::move(*samples);
    clip->samples.resize(static_cast<size_t>(clip->Frames()) * clip->channels);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, double seconds, int sampleRate) {
    auto frames = static_cast<size_t>(seconds * sampleRate + 0.5);
    return FromSamples(std::move(name), sampleRate, 1, std::vector<int16_t>(frames, 0));
}

}  // namespace hs
