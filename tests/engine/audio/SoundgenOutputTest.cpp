// What the synthesiser wrote at build time: every listed clip is there, at a comfortable level,
// without clicks at its ends, and each music loop is exactly its bars long and joins up smoothly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/BuiltSounds.hpp"

namespace hs {
namespace {

nlohmann::json ClipIndex() {
    std::ifstream in(std::string(HS_SOURCE_DIR) + "/content/audio/clips.json");
    return nlohmann::json::parse(in, nullptr, true, true);
}

double PeakDb(const AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

// Mean absolute difference between neighbouring samples over [from, to).
double MeanStep(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from + 1; i < to; ++i) sum += std::abs(s[i] - s[i - 1]);
    return sum / static_cast<double>(to - from - 1);
}

TEST(SoundgenOutputTest, EveryClipIsThereAtAComfortableLevelWithSensibleLength) {
    nlohmann::json index = ClipIndex();
    ASSERT_GE(index.at("clips").size(), 24u);
    int women = 0;
    for (const auto& [name, path] : index.at("clips").items()) {
        SCOPED_TRACE(name);
        auto clip = AudioClip::LoadWav(BuiltContentDir() + "/" + path.get<std::string>());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_EQ(clip->Channels(), 1);
        double peak = PeakDb(*clip);
        EXPECT_LT(peak, -1.0);
        EXPECT_GT(peak, -4.0);  // normalised to about -3 dBFS, not left quiet
        bool isLoop = index.at("loops").contains(name);
        if (isLoop) {
            EXPECT_GE(clip->Length(), 8.0);
            EXPECT_LE(clip->Length(), 16.0);
        } else {
            EXPECT_GE(clip->Length(), 0.04);
            EXPECT_LE(clip->Length(), 3.0);
            // Effects fade in and out: no click when they start or stop.
            EXPECT_LE(std::abs(clip->Samples().front()), 16);
            EXPECT_LE(std::abs(clip->Samples().back()), 16);
        }
        if (name.rfind("women_", 0) == 0) ++women;
    }
    EXPECT_GE(women, 3);
    for (const char* jingle : {"level_complete", "level_fail"}) {
        auto clip = AudioClip::LoadWav(BuiltContentDir() + "/sounds/" + jingle + ".wav");
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->Length(), 2.0, 0.5) << jingle;
    }
}

TEST(SoundgenOutputTest, MusicLoopsAreWholeBarsAndJoinWithoutAJump) {
    nlohmann::json index = ClipIndex();
    ASSERT_EQ(index.at("loops").size(), 6u);
    for (const auto& [name, loop] : index.at("loops").items()) {
        SCOPED_TRACE(name);
        auto clip =
            AudioClip::LoadWav(BuiltContentDir() + "/" + index.at("clips").at(name).get<std::string>());
        ASSERT_NE(clip, nullptr);
        double bars = loop.at("bars").get<double>() * loop.at("beatsPerBar").get<double>() * 60.0 /
                      loop.at("bpm").get<double>();
        EXPECT_EQ(clip->Frames(), std::llround(bars * 44100.0));

        // The step from the last sample back to the first is no bigger than the music's own steps
        // around the loop point; a cut-off note or a reverb tail ending there would show as a jump.
        const std::vector<int16_t>& s = clip->Samples();
        size_t n = s.size();
        double around = std::max(MeanStep(s, 0, 2000), MeanStep(s, n - 2000, n));
        double wrap = std::abs(s.front() - s.back());
        EXPECT_LE(wrap, std::max(4.0 * around, 64.0)) << "mean step near the loop point " << around;
    }
}

}  // namespace
}  // namespace hs
