// The real output path: SDL2_mixer plays through SDL's disk audio driver, which writes every mixed
// buffer to a file, and each clip must be found in that recording, sample for sample and as long as
// the clip. SDL_DISKAUDIODELAY=1 lets the driver write a 23 ms buffer every millisecond instead of in
// real time; the test paces itself on the buffers the mixer hands out, not on the wall clock.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSourcePlayer.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/BuiltSounds.hpp"
#include "engine/audio/SdlMixerAudioBackend.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

constexpr int kRate = 44100;
constexpr int kSilence = 2;  // |sample| at or below this counts as silent (16-bit steps)
constexpr double kMusicSeconds = 1.0;
constexpr int64_t kGap = kRate / 4;  // silence left between two clips

// Counts the frames the mixer has produced; the audio thread calls it after every buffer.
struct MixedFrames {
    std::mutex mutex;
    std::condition_variable changed;
    int64_t frames = 0;

    static void PostMix(void* self, Uint8*, int bytes) {
        auto* m = static_cast<MixedFrames*>(self);
        {
            std::lock_guard<std::mutex> lock(m->mutex);
            m->frames += bytes / 4;
        }
        m->changed.notify_all();
    }

    // Blocks until `count` more frames have been mixed; false if the device stalls.
    bool Wait(int64_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        int64_t target = frames + count;
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return frames >= target; });
    }
};

struct Take {
    std::shared_ptr<const AudioClip> clip;
    bool isMusic = false;
};

// First and last frame of a clip (mono) above the silence level; {-1, -1} when all silent.
std::pair<int64_t, int64_t> Audible(const std::vector<int16_t>& s, int64_t from, int64_t to, int stride) {
    int64_t first = -1, last = -1;
    for (int64_t i = from; i < to; ++i) {
        if (std::abs(s[static_cast<size_t>(i * stride)]) > kSilence) {
            if (first < 0) first = i;
            last = i;
        }
    }
    return {first, last};
}

TEST(SdlMixerRecordingTest, EveryClipIsHeardInTheRecordingForItsLength) {
    std::ifstream in(std::string(HS_SOURCE_DIR) + "/content/audio/clips.json");
    nlohmann::json index = nlohmann::json::parse(in, nullptr, true, true);
    std::vector<Take> takes;
    for (const auto& [name, path] : index.at("clips").items()) {
        auto clip = AudioClip::LoadWav(BuiltContentDir() + "/" + path.get<std::string>());
        ASSERT_NE(clip, nullptr) << name;
        takes.push_back(Take{clip, index.at("loops").contains(name)});
    }

    std::string file = hs::testing::TempDir("disk-audio") + "/recording.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        auto backend = SdlMixerAudioBackend::Open(SdlMixerOptions{kRate, 1024, 8});
        ASSERT_NE(backend, nullptr);
        ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
        MixedFrames mixed;
        Mix_SetPostMix(&MixedFrames::PostMix, &mixed);
        AudioSystem system(std::move(backend));  // no mixer: unity gain, so samples pass unchanged
        AudioSourcePlayer& player = system.CreatePlayer();
        for (const Take& take : takes) {
            ASSERT_TRUE(mixed.Wait(kGap));
            player.SetClip(take.clip);
            player.Play();
            if (take.isMusic) {
                ASSERT_TRUE(mixed.Wait(static_cast<int64_t>(kMusicSeconds * kRate)));
                player.Stop();
                continue;
            }
            int64_t limit = take.clip->Frames() + kRate;
            while (player.IsPlaying() && limit > 0) {
                ASSERT_TRUE(mixed.Wait(1));
                limit -= 1024;
                system.Update(0.0);
            }
            ASSERT_FALSE(player.IsPlaying()) << take.clip->Name() << " never ended";
        }
        ASSERT_TRUE(mixed.Wait(kGap));
        Mix_SetPostMix(nullptr, nullptr);
    }  // closing the device closes the recording
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream raw(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    std::vector<int16_t> rec(bytes.size() / 2);
    std::memcpy(rec.data(), bytes.data(), rec.size() * 2);
    const auto frames = static_cast<int64_t>(rec.size() / 2);

    int64_t cursor = 0;
    for (const Take& take : takes) {
        SCOPED_TRACE(take.clip->Name());
        const std::vector<int16_t>& s = take.clip->Samples();
        // Music is compared over its first half second: it is stopped after about a second.
        int64_t length = take.isMusic ? kRate / 2 : take.clip->Frames();
        auto [clipFirst, clipLast] = Audible(s, 0, length, 1);
        ASSERT_GE(clipFirst, 0);
        // The clip's first audible sample is the next audible sample of the recording.
        auto [recFirst, unused] = Audible(rec, cursor, frames, 2);
        ASSERT_GE(recFirst, 0) << "nothing audible after frame " << cursor;
        int64_t start = recFirst - clipFirst;
        ASSERT_GE(start, 0);
        ASSERT_LE(start + length, frames);
        // Sample for sample, on both sides (mono is copied to left and right at unity gain).
        int mismatches = 0;
        for (int64_t i = 0; i < length; ++i) {
            for (int side = 0; side < 2; ++side) {
                int got = rec[static_cast<size_t>((start + i) * 2 + side)];
                if (std::abs(got - s[static_cast<size_t>(i)]) > 1) ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
        int peak = 0;
        for (int64_t i = 0; i < length; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(rec[static_cast<size_t>((start + i) * 2)])));
        EXPECT_GT(peak, 3000) << "level well above silence";  // about -21 dBFS

        // How long it sounds in the recording: from its first audible sample to the last before silence.
        int64_t end = start + (take.isMusic ? static_cast<int64_t>(kMusicSeconds * kRate) + kGap / 2
                                            : take.clip->Frames());
        auto [first, last] = Audible(rec, recFirst, std::min(end, frames), 2);
        double heard = static_cast<double>(last - first + 1) / kRate;
        if (take.isMusic) {
            // Stopped after about a second of mixed output (a few buffers of slack for the thread).
            EXPECT_NEAR(heard, kMusicSeconds, 0.15);
            cursor = last + 1;
        } else {
            double expected = static_cast<double>(clipLast - clipFirst + 1) / kRate;
            EXPECT_NEAR(heard, expected, 0.002);
            EXPECT_GE(heard, 0.6 * take.clip->Length()) << "most of the clip is audible";
            cursor = start + take.clip->Frames();
        }
        // Nothing of this clip leaks past its end.
        auto [after, unusedAfter] = Audible(rec, cursor, std::min(cursor + kRate / 8, frames), 2);
        EXPECT_EQ(after, -1) << "sound right after the clip ended";
    }
}

}  // namespace
}  // namespace hs
