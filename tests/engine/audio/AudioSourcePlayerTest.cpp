// Players on the simulated backend: what IsPlaying says must follow the clip lengths on the clock.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSourcePlayer.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SimulatedAudioBackend.hpp"

namespace hs {
namespace {

class SimulatedPlayerTest : public ::testing::Test {
  protected:
    SimulatedPlayerTest() {
        auto b = std::make_unique<SimulatedAudioBackend>([this] { return now; });
        backend = b.get();
        system = std::make_unique<AudioSystem>(std::move(b));
        player = &system->CreatePlayer();
    }

    // Moves the clock and runs the system's frame step, as the loop would.
    void At(double t) {
        now = t;
        system->Update(0.0);
    }

    double now = 10.0;  // not zero, so a bug that ignores the start time shows
    SimulatedAudioBackend* backend = nullptr;
    std::unique_ptr<AudioSystem> system;
    AudioSourcePlayer* player = nullptr;
    std::shared_ptr<const AudioClip> second = AudioClip::Silent("second", 1.0);
    std::shared_ptr<const AudioClip> short03 = AudioClip::Silent("short", 0.3);
};

TEST_F(SimulatedPlayerTest, MainClipPlaysExactlyItsLengthOverPitch) {
    for (float pitch : {1.0f, 2.0f, 0.5f, 1.5f}) {
        SCOPED_TRACE(pitch);
        player->SetClip(second);
        player->SetPitch(pitch);
        double start = now;
        player->Play();
        double end = start + second->Length() / pitch;
        At(end - 1e-9);
        EXPECT_TRUE(player->IsPlaying());
        At(end);
        EXPECT_FALSE(player->IsPlaying());
        now += 1.0;
    }
}

TEST_F(SimulatedPlayerTest, PauseFreezesThePositionUntilUnpause) {
    player->SetClip(second);
    player->Play();  // at 10.0
    At(10.4);
    player->Pause();
    EXPECT_FALSE(player->IsPlaying());  // a paused source is not playing
    EXPECT_TRUE(player->IsPaused());
    At(50.0);
    EXPECT_FALSE(player->IsPlaying());
    player->UnPause();
    EXPECT_TRUE(player->IsPlaying());
    At(50.6 - 1e-9);
    EXPECT_TRUE(player->IsPlaying());
    At(50.6 + 1e-9);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SimulatedPlayerTest, PitchChangeWhilePlayingAppliesToTheRest) {
    player->SetClip(second);
    player->Play();  // at 10.0
    At(10.5);
    player->SetPitch(0.5f);  // the remaining half second of clip now takes one second
    At(11.5 - 1e-9);
    EXPECT_TRUE(player->IsPlaying());
    At(11.5 + 1e-9);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(SimulatedPlayerTest, LoopPlaysUntilStoppedAndWrapsItsPosition) {
    player->SetClip(second);
    player->SetLoop(true);
    player->Play();
    VoiceId voice = backend->Voices().at(0).id;
    At(1010.25);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(backend->Position(voice), 0.25, 1e-6);
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(backend->Voices().empty());
}

TEST_F(SimulatedPlayerTest, OneShotsKeepTheSourcePlayingUntilTheLastEnds) {
    // The typewriter gate asks IsPlaying of a source that only ever plays one-shots.
    player->PlayOneShot(short03);  // 10.0 .. 10.3
    At(10.2);
    player->PlayOneShot(short03);  // 10.2 .. 10.5
    EXPECT_EQ(backend->Voices().size(), 2u);
    At(10.4);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(backend->Voices().size(), 1u);
    At(10.5);
    EXPECT_FALSE(player->IsPlaying());

    // On top of a main clip: the source plays while either sounds.
    player->SetClip(short03);
    player->Play();               // 10.5 .. 10.8
    player->PlayOneShot(second);  // 10.5 .. 11.5
    At(11.0);
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();  // ends the one-shot too
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(backend->Voices().empty());
}

TEST_F(SimulatedPlayerTest, PlayRestartsAndChangingTheClipStopsOnlyTheMainClip) {
    player->SetClip(second);
    player->Play();  // 10.0
    At(10.8);
    player->Play();  // from the start again: ends at 11.8
    At(11.5);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(backend->Voices().size(), 1u);

    player->PlayOneShot(second);  // 11.5 .. 12.5
    player->SetClip(nullptr);     // stops the main clip only
    ASSERT_EQ(backend->Voices().size(), 1u);
    EXPECT_EQ(backend->Voices()[0].clipName, "second");
    player->Stop();
    player->Play();  // no clip: nothing starts
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(backend->Voices().empty());
}

TEST_F(SimulatedPlayerTest, GainSentToTheBackendIsVolumeMuteAndOneShotScale) {
    player->SetVolume(0.5f);
    player->PlayOneShot(second, 0.5f);
    EXPECT_FLOAT_EQ(backend->Voices().at(0).gain, 0.25f);
    player->SetMute(true);
    EXPECT_FLOAT_EQ(backend->Voices().at(0).gain, 0.0f);
    player->SetMute(false);
    player->SetVolume(2.0f);  // clamped
    EXPECT_FLOAT_EQ(player->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(backend->Voices().at(0).gain, 0.5f);
}

}  // namespace
}  // namespace hs
