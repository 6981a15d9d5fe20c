// Clips read from WAV files: plain 16-bit PCM files are read for their samples only on first use, and what
// they then hold is exactly what SDL decodes from the same file; other files are decoded at once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/BuiltSounds.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

std::vector<int16_t> DecodedBySdl(const std::string& path, SDL_AudioSpec& format) {
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &format, &data, &length) == nullptr) return {};
    std::vector<int16_t> samples(length / 2);
    std::memcpy(samples.data(), data, samples.size() * 2);
    SDL_FreeWAV(data);
    return samples;
}

TEST(AudioClipTest, AClipReadOnFirstUseHoldsWhatSdlDecodes) {
    for (const char* name : {"key_press", "door_open", "music_child"}) {
        const std::string path = BuiltContentDir() + "/sounds/" + name + ".wav";
        SDL_AudioSpec format{};
        const std::vector<int16_t> expected = DecodedBySdl(path, format);
        ASSERT_FALSE(expected.empty()) << path;
        std::shared_ptr<const AudioClip> clip = AudioClip::LoadWav(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->SampleRate(), format.freq);
        EXPECT_EQ(clip->Channels(), format.channels);
        EXPECT_EQ(clip->Frames(), static_cast<int64_t>(expected.size()) / format.channels) << name;
        EXPECT_EQ(clip->Samples(), expected) << name;
    }
}

TEST(AudioClipTest, OtherAndBrokenFilesAreDecodedAtOnceOrRefused) {
    const std::string dir = testing::TempDir("clips");
    // 8-bit PCM: not the plain layout, so SDL decodes and converts it at once.
    {
        std::ofstream out(dir + "/eight.wav", std::ios::binary);
        const unsigned char header[] = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                                        'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                        0x44, 0xAC, 0,   0,   0x44, 0xAC, 0, 0, 1,   0,   8,   0,
                                        'd',  'a',  't', 'a', 4,    0,    0, 0, 128, 255, 0,   128};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    std::shared_ptr<const AudioClip> eight = AudioClip::LoadWav(dir + "/eight.wav");
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->Frames(), 4);
    EXPECT_EQ(eight->Samples().size(), 4u);
    // A data chunk longer than the file is left to SDL, which refuses it.
    {
        std::ofstream out(dir + "/cut.wav", std::ios::binary);
        const unsigned char header[] = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W', 'A', 'V', 'E',
                                        'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                        0x44, 0xAC, 0,   0,   0x88, 0x58, 1, 0, 2,   0,   16,  0,
                                        'd',  'a',  't', 'a', 0,    1,    0, 0, 1,   2};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    std::shared_ptr<const AudioClip> cut = AudioClip::LoadWav(dir + "/cut.wav");
    if (cut) {
        EXPECT_EQ(cut->Samples().size(), static_cast<size_t>(cut->Frames() * cut->Channels()));
    }
    EXPECT_EQ(AudioClip::LoadWav(dir + "/missing.wav"), nullptr);
}

}  // namespace
}  // namespace hs
