// The mixer: the game's definition loads, snapshots interpolate and land, the exposed master volume
// reads back, and the gains reach the voices of the players routed through it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSourcePlayer.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SimulatedAudioBackend.hpp"

namespace hs {
namespace {

// Loads the definition the game ships with, so edits to that file can break the tests here. It
// checks with EXPECT because a gtest ASSERT works only in functions that return void.
AudioMixer LoadMainMixer() {
    AudioMixerLoad load = AudioMixer::Load(std::string(HS_SOURCE_DIR) + "/content/audio/MainMixer.json");
    EXPECT_TRUE(load.mixer.has_value()) << load.error;
    return std::move(*load.mixer);
}

TEST(AudioMixerTest, MainMixerHasTheSnapshotsAndParameterTheGameUses) {
    AudioMixer mixer = LoadMainMixer();
    for (const char* name : {"BGMute", "BGPlay", "SFX"}) EXPECT_NE(mixer.FindSnapshot(name), nullptr) << name;
    EXPECT_EQ(mixer.Snapshots().size(), 3u);
    EXPECT_EQ(mixer.CurrentSnapshot(), "BGPlay");
    // Starts at 1 so that the 0 dB read below must have been written by GetFloat.
    float master = 1.0f;
    ASSERT_TRUE(mixer.GetFloat("MasterVolume", &master));
    EXPECT_FLOAT_EQ(master, 0.0f);

    // BGMute silences the music and nothing else.
    mixer.TransitionTo("BGMute", 0.0f);
    // A transition of 0 seconds lands within the call, so the gains can be read without an Update.
    EXPECT_FLOAT_EQ(*mixer.GroupGain("Music"), 0.0f);
    EXPECT_FLOAT_EQ(*mixer.GroupGain("SFX"), 1.0f);
    // SFX ducks the music under the normal mix.
    mixer.TransitionTo("SFX", 0.0f);
    float ducked = *mixer.GroupGain("Music");
    mixer.TransitionTo("BGPlay", 0.0f);
    EXPECT_GT(ducked, 0.0f);
    EXPECT_LT(ducked, *mixer.GroupGain("Music"));
}

TEST(AudioMixerTest, TransitionInterpolatesOverUnscaledTimeAndEndsOnTheTarget) {
    AudioMixer mixer = LoadMainMixer();
    float play = *mixer.GroupVolumeDb("Music");
    // Index 1 is the music only while Music is the second group in the definition; reordering the
    // groups there would make this read another one.
    float mute = mixer.FindSnapshot("BGMute")->values[1];  // groups come first, in definition order
    ASSERT_TRUE(mixer.TransitionTo("BGMute", 1.0f));
    EXPECT_TRUE(mixer.IsTransitioning());
    for (int frame = 1; frame <= 30; ++frame) mixer.Update(1.0 / 60.0);
    // The fade runs evenly in decibels, so the halfway point is the average of the two levels and
    // not of their gains.
    EXPECT_NEAR(*mixer.GroupVolumeDb("Music"), (play + mute) / 2.0f, 0.01f);
    for (int frame = 31; frame <= 60; ++frame) mixer.Update(1.0 / 60.0);
    EXPECT_FALSE(mixer.IsTransitioning());
    EXPECT_FLOAT_EQ(*mixer.GroupVolumeDb("Music"), mute);
    mixer.Update(5.0);
    EXPECT_FLOAT_EQ(*mixer.GroupVolumeDb("Music"), mute);

    // A new transition starts from wherever the mix is, even halfway through another.
    mixer.TransitionTo("BGPlay", 0.5f);
    // Half of the 0.5 s fade back has passed, so the mix stands midway between mute and play.
    mixer.Update(0.25);
    mixer.TransitionTo("BGMute", 1.0f);
    // No time has passed since the new transition began, so the level must still be the midway
    // one; a jump to either snapshot's own level would fail.
    EXPECT_NEAR(*mixer.GroupVolumeDb("Music"), (play + mute) / 2.0f, 0.01f);
}

TEST(AudioMixerTest, MasterVolumeSetReadsBackClampedAndSnapshotsLeaveItAlone) {
    AudioMixer mixer = LoadMainMixer();
    // The settings' bar maps 0..1 onto -50..0 dB.
    for (float db : {-50.0f, -25.0f, 0.0f}) {
        ASSERT_TRUE(mixer.SetFloat("MasterVolume", db));
        float read = 1.0f;
        ASSERT_TRUE(mixer.GetFloat("MasterVolume", &read));
        EXPECT_FLOAT_EQ(read, db);
        // For the master group the gain follows from the parameter alone: -25 dB is 10^(-25/20),
        // about 0.056.
        EXPECT_FLOAT_EQ(*mixer.GroupGain("Master"), DecibelsToGain(db));
    }
    mixer.SetFloat("MasterVolume", -25.0f);
    mixer.TransitionTo("SFX", 0.0f);
    float read = 0.0f;
    mixer.GetFloat("MasterVolume", &read);
    EXPECT_FLOAT_EQ(read, -25.0f);
    // The gain of a group includes the master above it. SFX itself adds nothing in this snapshot,
    // so what remains is the master's -25 dB.
    EXPECT_NEAR(*mixer.GroupGain("SFX"), std::pow(10.0f, -25.0f / 20.0f), 1e-6f);

    // The parameter is held within -80..0 dB, and what reads back is the clamped value and not the
    // one passed in.
    mixer.SetFloat("MasterVolume", 12.0f);
    mixer.GetFloat("MasterVolume", &read);
    EXPECT_FLOAT_EQ(read, 0.0f);
    mixer.SetFloat("MasterVolume", -200.0f);
    mixer.GetFloat("MasterVolume", &read);
    EXPECT_FLOAT_EQ(read, -80.0f);
    // Plain conversion would leave a gain of 0.0001 at -80 dB; the bottom of the range is treated
    // as exactly 0.
    EXPECT_FLOAT_EQ(*mixer.GroupGain("Master"), 0.0f);  // -80 dB is silence
}

TEST(AudioMixerTest, UnknownNamesReportFalseAndChangeNothing) {
    AudioMixer mixer = LoadMainMixer();
    // A recognisable value, to show that a failed GetFloat leaves its output untouched.
    float value = 7.0f;
    EXPECT_FALSE(mixer.SetFloat("Mastervolume", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("Volume", &value));
    EXPECT_FLOAT_EQ(value, 7.0f);
    EXPECT_FALSE(mixer.ClearFloat("Nope"));
    // Snapshot names are case-sensitive, as parameter names are.
    EXPECT_EQ(mixer.FindSnapshot("bgplay"), nullptr);
    EXPECT_FALSE(mixer.TransitionTo("Unknown", 1.0f));
    EXPECT_FALSE(mixer.IsTransitioning());
    EXPECT_EQ(mixer.CurrentSnapshot(), "BGPlay");
    EXPECT_FALSE(mixer.GroupGain("Voices").has_value());
}

TEST(AudioMixerTest, BadDefinitionsAreRejectedWithTheReason) {
    // The reason is a piece of text the error must contain, not the whole message.
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"groups": [], "snapshots": [{"name": "A"}]})", "at least one group"},
        {R"({"groups": [{"name": "M"}, {"name": "X", "parent": "Y"}], "snapshots": [{"name": "A"}]})",
         "parent"},
        {R"({"groups": [{"name": "M"}], "snapshots": [{"name": "A", "groups": {"Z": 0}}]})",
         "unknown group 'Z'"},
        {R"({"groups": [{"name": "M"}], "parameters": [{"name": "P", "group": "Q"}], "snapshots": [{"name": "A"}]})",
         "unknown group 'Q'"},
        {R"({"groups": [{"name": "M"}], "snapshots": []})", "at least one snapshot"},
        {R"({"groups": [{"name": "M"}], "snapshots": [{"name": "A"}], "startSnapshot": "B"})", "'B'"},
        {R"({"groups": [{"name": "M"}], "snapshots": [{"name": "A"}, {"name": "A"}]})", "twice"},
        {R"({"groups": [{"name": "M"}], "snapshots": [{"name": "A")", "test.json"},
    };
    for (const Case& c : cases) {
        AudioMixerLoad load = AudioMixer::Parse(c.text, "test.json");
        EXPECT_FALSE(load.mixer.has_value()) << c.text;
        EXPECT_NE(load.error.find(c.reason), std::string::npos) << load.error;
        // Searching backwards from position 0 can match only at the start, so every error must
        // begin with the source name. The last case, JSON that breaks off, asks for nothing more
        // than that.
        EXPECT_EQ(load.error.rfind("test.json", 0), 0u) << load.error;
    }
}

TEST(AudioMixerTest, SourceGainIsVolumeTimesGroupTimesMasterAndFollowsFades) {
    // The clock never moves, so neither clip runs out; the fades advance only by the seconds given
    // to system.Update.
    double now = 0.0;
    auto owned = std::make_unique<SimulatedAudioBackend>([&] { return now; });
    // Taken before the pointer is moved into the system, which owns the backend from then on. The
    // reference stays good for as long as the system lives.
    SimulatedAudioBackend& backend = *owned;
    AudioSystem system(std::move(owned));
    // The system keeps the mixer, so later changes must go through this reference to be heard by
    // its players.
    AudioMixer& mixer = system.AddMixer(LoadMainMixer());
    AudioSourcePlayer& music = system.CreatePlayer();
    music.SetOutputGroup("Music");
    music.SetVolume(0.8f);
    music.SetLoop(true);
    music.SetClip(AudioClip::Silent("loop", 10.0));
    music.Play();
    AudioSourcePlayer& stray = system.CreatePlayer();
    stray.SetOutputGroup("NoSuchGroup");  // routed to the master
    stray.PlayOneShot(AudioClip::Silent("fx", 10.0));

    auto gainOf = [&](const char* clip) {
        for (const VoiceInfo& v : backend.Voices()) {
            if (v.clipName == clip) return v.gain;
        }
        // No real gain is negative, so a voice that is not there fails the checks instead of
        // passing for silence.
        return -1.0f;
    };
    float musicGroup = *mixer.GroupGain("Music");
    EXPECT_FLOAT_EQ(gainOf("loop"), 0.8f * musicGroup);
    mixer.SetFloat("MasterVolume", -20.0f);
    // The new master level reaches voices that are already sounding with this update; -20 dB is a
    // gain of 0.1.
    system.Update(1.0 / 60.0);
    EXPECT_NEAR(gainOf("loop"), 0.8f * musicGroup * 0.1f, 1e-6f);
    EXPECT_NEAR(gainOf("fx"), 0.1f, 1e-6f);

    mixer.TransitionTo("BGMute", 1.0f);
    system.Update(0.5);
    float halfway = gainOf("loop");
    // Only the bounds are checked here: midway through the fade the music is quieter than before
    // but not yet silent.
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, 0.8f * musicGroup * 0.1f);
    system.Update(0.5);
    EXPECT_FLOAT_EQ(gainOf("loop"), 0.0f);
    // The stray player hangs on the master and not on Music, so BGMute leaves it at the master's
    // 0.1.
    EXPECT_NEAR(gainOf("fx"), 0.1f, 1e-6f);
}

}  // namespace
}  // namespace hs
