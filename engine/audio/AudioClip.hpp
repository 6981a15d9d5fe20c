#pragma once
// A sound loaded into memory: 16-bit signed samples, interleaved when there is more than one channel.
// Clips are immutable once made and shared (std::shared_ptr) between the players that use them, so a
// backend may keep derived data (a converted chunk) for as long as it holds the pointer. The length in
// seconds is exact (frames / sample rate); the simulated backend times playback from it alone.
// A plain 16-bit PCM WAV file is read for its format and length at once and for its samples on their first
// use, so loading a whole sound database at start costs little and a headless run never decodes a sample.
// An output that converts or streams the samples reads them without keeping them (ReadSamples, SourceFile),
// so a clip that is only played holds no samples of its own.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace hs {

class AudioClip {
  public:
    // Reads a WAV file (any format SDL can read; converted to 16-bit). `name` defaults to the file's stem.
    // Returns null and logs a warning when the file is missing or unreadable.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& filePath,
                                                    std::string contentPath = {});

    // A clip from samples already in memory (tests, generated tones).
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> samples);
    // A silent clip of the given length, for timing-only uses of the simulated backend.
    static std::shared_ptr<const AudioClip> Silent(std::string name, double seconds, int sampleRate = 44100);

    const std::string& Name() const { return name; }
    // The path the clip was loaded by, as content names it (may be empty for clips made in memory).
    const std::string& ContentPath() const { return contentPath; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    int64_t Frames() const { return frames; }
    double Length() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
    // The samples, decoded once and kept with the clip.
    const std::vector<int16_t>& Samples() const;
    // The samples as a new buffer: read from the file again for a clip that defers them and has not kept
    // them, else a copy. A clip whose file cannot be read gives silence of its length (logged).
    std::vector<int16_t> ReadSamples() const;
    // The plain PCM WAV file the samples are read from; empty for a clip held in memory.
    const std::string& SourceFile() const { return deferredFile; }

  private:
    std::string name;
    std::string contentPath;
    int sampleRate = 44100;
    int channels = 1;
    int64_t frames = 0;
    // Where the samples of a clip read on first use are: the file, and the byte offset of its data chunk.
    std::string deferredFile;
    int64_t deferredOffset = -1;
    mutable std::once_flag decoded;
    mutable std::vector<int16_t> samples;
    mutable std::atomic<bool> isKept{false};  // whether a deferred clip's samples were decoded into `samples`
};

}  // namespace hs
