// The real output path: SDL2_mixer plays through SDL's disk audio driver, which writes every mixed
// buffer to a file, and each clip must be found in that recording sample for sample, as long as the
// clip, and with silence after it, whether it played from a converted chunk or (music) was streamed
// from its file. SDL_DISKAUDIODELAY=1 lets the driver write a 23 ms buffer every
// millisecond instead of in real time.
//
// The takes are cued from the mixer's post-mix hook, on the audio thread: after every mixed buffer the
// hook takes one step of the script, so each Play and Stop lands on a known buffer boundary and the
// recording is the same however loaded the machine is. Cueing from the test thread tied each cue to how
// soon that thread woke, and at 23 buffers a millisecond a few milliseconds of delay stretched a music
// take past its window, so the next take was looked for inside the music. The player may call into the
// mixer from the hook: SDL's device lock is recursive and the hook already holds it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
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
constexpr int kBufferFrames = 1024;
constexpr int kSilence = 2;              // |sample| at or below this counts as silent (16-bit steps)
constexpr int64_t kPastLoop = kRate / 2;  // music is stopped at the first buffer boundary this far into its second round
constexpr int64_t kGap = kRate / 4;      // silence left between two clips

struct Take {
    std::shared_ptr<const AudioClip> clip;
    bool isMusic = false;
};

// Music sounds through its loop's seam and on into its second round.
int64_t MusicFrames(const Take& take) {
    return take.clip->Frames() + kPastLoop;
}

// Mixed-frame counts (from the hook's first buffer) at which a take was started, and at which it was
// stopped (music) or found ended (IsPlaying false).
struct Cue {
    int64_t play = -1;
    int64_t end = -1;
    bool isStreamed = false;  // whether the backend streamed it from its file instead of a converted chunk
};

// Plays the takes one after another, each after kGap frames of silence, one step per mixed buffer.
// Runs on the audio thread from the hook until Done; the test thread only waits, then reads the cues.
class Script {
  public:
    Script(const std::vector<Take>& takes, AudioSystem& system, AudioSourcePlayer& player,
           const SdlMixerAudioBackend& backend)
        : takes(takes), system(system), player(player), backend(backend), cues(takes.size()) {}

    static void SDLCALL PostMix(void* self, Uint8*, int bytes) {
        auto* script = static_cast<Script*>(self);
        script->mixed += bytes / 4;  // 16-bit stereo frames
        script->Step();
    }

    // False when the mixer stalls for `limit` (the device stopped calling back).
    bool WaitDone(std::chrono::seconds limit) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, limit, [&] { return isDone; });
    }

    const std::vector<Cue>& Cues() const { return cues; }
    const std::string& Failure() const { return failure; }

  private:
    void Step() {
        if (isFinished) return;
        if (!isSounding) {
            if (mixed < resumeAt) return;
            if (current == takes.size()) return Finish("");
            player.SetClip(takes[current].clip);
            player.SetLoop(takes[current].isMusic);
            player.Play();
            cues[current].play = mixed;
            cues[current].isStreamed = backend.IsStreaming();
            isSounding = true;
            return;
        }
        system.Update(0.0);
        const Take& take = takes[current];
        Cue& cue = cues[current];
        if (take.isMusic) {
            if (mixed - cue.play < MusicFrames(take)) return;
            player.Stop();
        } else if (player.IsPlaying()) {
            if (mixed - cue.play > take.clip->Frames() + kRate)
                return Finish(take.clip->Name() + " never ended");
            return;
        }
        cue.end = mixed;
        isSounding = false;
        ++current;
        resumeAt = mixed + kGap;
    }

    void Finish(std::string why) {
        isFinished = true;
        {
            std::lock_guard<std::mutex> lock(mutex);
            failure = std::move(why);
            isDone = true;
        }
        changed.notify_all();
    }

    const std::vector<Take>& takes;
    AudioSystem& system;
    AudioSourcePlayer& player;
    const SdlMixerAudioBackend& backend;
    // Audio thread only, until Done.
    std::vector<Cue> cues;
    int64_t mixed = 0;
    int64_t resumeAt = kGap;
    size_t current = 0;
    bool isSounding = false;
    bool isFinished = false;
    // Shared with the waiting test thread.
    std::mutex mutex;
    std::condition_variable changed;
    bool isDone = false;
    std::string failure;
};

// First and last frame (of one side) above the silence level in [from, to); {-1, -1} when all silent.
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
        ASSERT_EQ(clip->SampleRate(), kRate) << name;
        ASSERT_EQ(clip->Channels(), 1) << name;
        takes.push_back(Take{clip, index.at("loops").contains(name)});
    }

    std::string file = hs::testing::TempDir("disk-audio") + "/recording.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);
    std::vector<Cue> cues;
    {
        auto backend = SdlMixerAudioBackend::Open(SdlMixerOptions{kRate, kBufferFrames, 8});
        ASSERT_NE(backend, nullptr);
        ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
        const SdlMixerAudioBackend& output = *backend;
        AudioSystem system(std::move(backend));  // no mixer: unity gain, so samples pass unchanged
        AudioSourcePlayer& player = system.CreatePlayer();
        Script script(takes, system, player, output);
        Mix_SetPostMix(&Script::PostMix, &script);
        bool isDone = script.WaitDone(std::chrono::seconds(120));
        Mix_SetPostMix(nullptr, nullptr);  // takes the device lock: no step runs after this
        ASSERT_TRUE(isDone) << "the mixer stopped calling back";
        ASSERT_EQ(script.Failure(), "");
        cues = script.Cues();
        // Every clip was converted once, and the chunks of clips long done were let go.
        EXPECT_LE(output.ChunkBytes(), SdlMixerAudioBackend::kChunkCacheBytes);
    }  // closing the device closes the recording
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);

    std::ifstream raw(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    std::vector<int16_t> rec(bytes.size() / 2);
    std::memcpy(rec.data(), bytes.data(), rec.size() * 2);
    const auto frames = static_cast<int64_t>(rec.size() / 2);

    // The recording begins a few buffers before the hook was set; the first take fixes that offset and
    // every later take must start exactly where its cue puts it, so no buffer was lost or repeated.
    int64_t offset = -1;
    int64_t cursor = 0;
    for (size_t t = 0; t < takes.size(); ++t) {
        const Take& take = takes[t];
        const Cue& cue = cues[t];
        SCOPED_TRACE(take.clip->Name());
        // A clip sounds to its end; music, looping, for the frames mixed between its Play and its Stop.
        int64_t length = take.isMusic ? cue.end - cue.play : take.clip->Frames();
        std::vector<int16_t> s = take.clip->Samples();
        if (take.isMusic) {
            ASSERT_LE(length, 2 * take.clip->Frames());
            s.insert(s.end(), s.begin(), s.begin() + (length - take.clip->Frames()));
        }
        ASSERT_EQ(static_cast<int64_t>(s.size()), length);
        // Music is long: streamed from its file, never converted whole; effects play converted chunks.
        EXPECT_EQ(cue.isStreamed, take.isMusic);
        if (take.isMusic) {
            EXPECT_EQ(length, (MusicFrames(take) + kBufferFrames - 1) / kBufferFrames * kBufferFrames);
        } else {
            // IsPlaying holds while the clip sounds and turns false in the buffer that mixed its end.
            EXPECT_GE(cue.end - cue.play, length);
            EXPECT_LT(cue.end - cue.play, length + kBufferFrames);
        }
        auto [clipFirst, clipLast] = Audible(s, 0, length, 1);
        ASSERT_GE(clipFirst, 0);

        // The clip's first audible sample is the next audible sample of the recording.
        auto [recFirst, unused] = Audible(rec, cursor, frames, 2);
        ASSERT_GE(recFirst, 0) << "nothing audible after frame " << cursor;
        if (offset < 0) offset = recFirst - clipFirst - cue.play;
        ASSERT_GE(offset, 0);
        int64_t start = offset + cue.play;
        ASSERT_EQ(recFirst, start + clipFirst) << "not where its cue put it";
        ASSERT_LE(start + length, frames);

        // Sample for sample, on both sides (mono is copied to left and right at unity gain).
        int mismatches = 0;
        int peak = 0;
        for (int64_t i = 0; i < length; ++i) {
            for (int side = 0; side < 2; ++side) {
                int got = rec[static_cast<size_t>((start + i) * 2 + side)];
                if (std::abs(got - s[static_cast<size_t>(i)]) > 1) ++mismatches;
                peak = std::max(peak, std::abs(got));
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(peak, 3000) << "level well above silence";  // about -21 dBFS

        // How long it sounds in the recording: from its first audible sample to the last before silence.
        auto [first, last] = Audible(rec, start, start + length, 2);
        double heard = static_cast<double>(last - first + 1) / kRate;
        double expected = static_cast<double>(clipLast - clipFirst + 1) / kRate;
        EXPECT_NEAR(heard, expected, 0.002);
        if (!take.isMusic) {
            EXPECT_GE(heard, 0.6 * take.clip->Length()) << "most of the clip is audible";
        }

        // Nothing of this take sounds after its end, up to where the next one starts.
        cursor = start + length;
        int64_t quietUntil = t + 1 < takes.size() ? offset + cues[t + 1].play : cursor + kGap;
        auto [after, unusedAfter] = Audible(rec, cursor, std::min(quietUntil, frames), 2);
        EXPECT_EQ(after, -1) << "sound after the take ended, at frame " << after;
    }
}

}  // namespace
}  // namespace hs
