#pragma once
// A headless audio world for the audio tests: a simulated backend timed on the runtime's fixed clock
// (60 frames a second), made current with the frame hook installed, and content read from a temporary
// root (its own build table and scenes) in front of the real content/ and the build's synthesised sounds.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioRegistration.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Core.hpp"
#include "engine/data/Data.hpp"

namespace audio_testing {

class AudioWorld : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Builds `objects` (a JSON list of object records) as a fresh current scene; fails the test on a fault.
    void LoadScene(const std::string& objects);
    void Frames(int count);
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Clip names of the voices sounding now, and of every voice started since the last ClearPlays.
    std::vector<std::string> Sounding() const;
    std::vector<std::string> Played() const;
    void ClearPlays() { backend->ClearHistory(); }
    // The live voice of that clip (playing or paused), if any.
    std::optional<hs::VoiceInfo> VoiceOf(const std::string& clipName) const;

    hs::SimulatedAudioBackend* backend = nullptr;
    std::unique_ptr<hs::AudioSystem> system;
    hs::ContentLibrary library;
    std::string root;
    int sceneCount = 0;
};

}  // namespace audio_testing
