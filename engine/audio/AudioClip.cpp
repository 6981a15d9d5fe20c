/*
 * Builds sound clips and serves their 16-bit samples. LoadWav first tries ReadPcm16Layout, which
 * takes just the rate, channel count and data position and leaves the samples in the file; other
 * files are decoded at once through SDL and ToS16. Samples() fills the clip's own buffer on first
 * use and keeps it, while ReadSamples() returns a fresh buffer; both fall back on ReadDeferred. A
 * negative deferredOffset marks a clip that held its samples from the start.
 */
#include "engine/audio/AudioClip.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.hpp"

namespace hs {
namespace {

// Converts a buffer in any SDL sample format to 16-bit signed, keeping rate and channels.
std::optional<std::vector<int16_t>> ToS16(const SDL_AudioSpec& format, const Uint8* data, Uint32 length) {
    if (format.format == AUDIO_S16SYS) {
        // The halving rounds down, so an odd trailing byte is dropped: 7 bytes give 3 samples.
        std::vector<int16_t> out(length / 2);
        std::memcpy(out.data(), data, out.size() * 2);
        return out;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, format.channels,
                          format.freq) < 0) {
        return std::nullopt;
    }
    // SDL converts in place and the data may grow on the way, so the buffer needs len_mult times
    // the input: 1000 bytes of 8-bit sound need at least 2000.
    std::vector<Uint8> work(static_cast<size_t>(length) * cvt.len_mult);
    std::memcpy(work.data(), data, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) < 0) return std::nullopt;
    // len_cvt is the size after conversion, which can be less than the work buffer holds.
    std::vector<int16_t> out(static_cast<size_t>(cvt.len_cvt) / 2);
    std::memcpy(out.data(), work.data(), out.size() * 2);
    return out;
}

struct PcmLayout {
    int sampleRate = 0;
    int channels = 0;
    int64_t dataOffset = 0;
    int64_t dataBytes = 0;
};

uint32_t Le32(const unsigned char* p) {
    // The top byte is cast before its shift because 128 or more would run into the sign bit of an
    // int. Bytes 68, 172, 0, 0 give 44100.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// The layout of a plain 16-bit PCM WAV file (what our tools write), read from its chunks; none for any other
// kind, which is then decoded at once through SDL.
std::optional<PcmLayout> ReadPcm16Layout(const std::string& path) {
    // ReadDeferred copies file bytes straight into int16_t without swapping, which is right only
    // on a little-endian machine.
    if (SDL_BYTEORDER != SDL_LIL_ENDIAN) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    PcmLayout layout;
    unsigned char header[12];
    bool isFormatOk = false, hasData = false;
    if (std::fread(header, 1, 12, f) == 12 && std::memcmp(header, "RIFF", 4) == 0 &&
        std::memcmp(header + 8, "WAVE", 4) == 0) {
        unsigned char chunk[8];
        int64_t at = 12;
        while (!hasData && std::fread(chunk, 1, 8, f) == 8) {
            const uint32_t size = Le32(chunk + 4);
            at += 8;
            if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
                unsigned char fmt[16];
                if (std::fread(fmt, 1, 16, f) != 16) break;
                // Format tag 1 is integer PCM. Requiring a channel here also keeps LoadWav from
                // dividing by zero.
                isFormatOk = Le16(fmt) == 1 && Le16(fmt + 14) == 16 && Le16(fmt + 2) > 0;
                layout.channels = Le16(fmt + 2);
                layout.sampleRate = static_cast<int>(Le32(fmt + 4));
                // Seeks from the chunk's start, as 16 bytes of it are already read, and skips the
                // pad byte after an odd size. An 18-byte format chunk at 20 leads to the next
                // header at 38.
                if (std::fseek(f, static_cast<long>(at + size + (size & 1)), SEEK_SET) != 0) break;
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                // The scan ends at the data chunk, so a format chunk behind it is not seen and the
                // file goes to SDL.
                layout.dataOffset = at;
                layout.dataBytes = size;
                hasData = true;
            } else if (std::fseek(f, static_cast<long>(at + size + (size & 1)), SEEK_SET) != 0) {
                break;
            }
            at += size + (size & 1);
        }
    }
    std::fseek(f, 0, SEEK_END);
    const long fileBytes = std::ftell(f);
    std::fclose(f);
    if (!isFormatOk || !hasData || layout.sampleRate <= 0) return std::nullopt;
    if (layout.dataOffset + layout.dataBytes > fileBytes) return std::nullopt;  // truncated: let SDL judge it
    return layout;
}

// The samples of a deferred clip, from its file; silence of the same length when the file is gone or short.
std::vector<int16_t> ReadDeferred(const std::string& file, int64_t offset, size_t count) {
    std::vector<int16_t> out(count, 0);
    std::FILE* f = std::fopen(file.c_str(), "rb");
    const bool isRead = f && std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
                        std::fread(out.data(), 2, out.size(), f) == out.size();
    if (f) std::fclose(f);
    if (!isRead) {
        Log::Warning("audio: clip '" + file + "' could not be read again; it plays silent");
        // A short read may have filled part of the buffer; clearing it all gives silence instead
        // of a sound that breaks off.
        std::fill(out.begin(), out.end(), int16_t{0});
    }
    return out;
}

}  // namespace

const std::vector<int16_t>& AudioClip::Samples() const {
    // Threads asking at the same time wait here until one has filled the buffer, so the returned
    // reference is to finished samples.
    std::call_once(decoded, [this] {
        if (deferredOffset < 0) return;
        samples = ReadDeferred(deferredFile, deferredOffset, static_cast<size_t>(frames * channels));
        isKept.store(true, std::memory_order_release);
    });
    return samples;
}

std::vector<int16_t> AudioClip::ReadSamples() const {
    // This path skips the once flag. The acquire load pairs with the release store in Samples(),
    // so seeing true means the buffer is complete; until then it must not be touched.
    if (deferredOffset < 0 || isKept.load(std::memory_order_acquire)) return samples;
    return ReadDeferred(deferredFile, deferredOffset, static_cast<size_t>(frames * channels));
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& filePath, std::string contentPath) {
    if (std::optional<PcmLayout> layout = ReadPcm16Layout(filePath)) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = std::filesystem::path(filePath).stem().string();
        clip->contentPath = contentPath.empty() ? filePath : std::move(contentPath);
        clip->sampleRate = layout->sampleRate;
        clip->channels = layout->channels;
        // Two bytes per sample: 176400 bytes in stereo are 44100 frames. Division drops an
        // incomplete last frame.
        clip->frames = layout->dataBytes / (2 * layout->channels);
        clip->deferredFile = filePath;
        clip->deferredOffset = layout->dataOffset;
        return clip;
    }
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(filePath.c_str(), &format, &data, &length) == nullptr) {
        Log::Warning("audio: cannot load clip '" + filePath + "': " + SDL_GetError());
        return nullptr;
    }
    std::optional<std::vector<int16_t>> samples = ToS16(format, data, length);
    // ToS16 has made its own copy, so SDL's buffer can go before the checks and no failure path
    // leaks it.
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
    clip->frames = static_cast<int64_t>(samples->size()) / format.channels;
    clip->samples = std::move(*samples);
    // Cuts a partial last frame: 7 stereo samples become 3 frames, 6 samples.
    clip->samples.resize(static_cast<size_t>(clip->frames) * clip->channels);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->frames = channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0;
    clip->samples = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, double seconds, int sampleRate) {
    // Adding a half rounds to the nearest frame: 0.5 seconds at 11025 Hz is 5512.5 and becomes
    // 5513.
    auto frames = static_cast<size_t>(seconds * sampleRate + 0.5);
    return FromSamples(std::move(name), sampleRate, 1, std::vector<int16_t>(frames, 0));
}

}  // namespace hs
