#include <gtest/gtest.h>

#include "engine/audio/AudioMixerAsset.hpp"
#include "tests/game/audio/AudioTestSupport.hpp"

namespace audio_testing {
namespace {

using hs::AudioSource;
using hs::GameObject;
using hs::Runtime;

AudioSource* SourceAt(const char* path) {
    GameObject* o = Runtime::Get().FindByPath(path);
    return o ? o->GetComponent<AudioSource>() : nullptr;
}

TEST_F(AudioWorld, SceneDataConfiguresTheSourceAndPlayOnAwakeStartsIt) {
    system->LoadMixer("audio/MainMixer.json");
    LoadScene(R"([
      { "name": "Radio", "components": [ { "type": "AudioSource", "clip": "sounds/door_open.wav", "volume": 0.5,
          "pitch": 1.5, "loop": true, "playOnAwake": true, "outputAudioMixerGroup": "Music" } ] },
      { "name": "Quiet", "components": [ { "type": "AudioSource", "clip": "sounds/swipe.wav", "playOnAwake": false } ] }
    ])");
    AudioSource* radio = SourceAt("Radio");
    ASSERT_NE(radio, nullptr);
    ASSERT_NE(radio->clip, nullptr);
    EXPECT_EQ(radio->clip->ContentPath(), "sounds/door_open.wav");

    EXPECT_EQ(Played(), std::vector<std::string>{"door_open"});
    auto voice = VoiceOf("door_open");
    ASSERT_TRUE(voice);
    EXPECT_TRUE(voice->loop);
    EXPECT_FLOAT_EQ(voice->pitch, 1.5f);
    // The music group sits at -6 dB under the master.
    EXPECT_NEAR(voice->gain, 0.5f * hs::DecibelsToGain(-6.0f), 1e-4f);
    EXPECT_FALSE(SourceAt("Quiet")->isPlaying());
}

TEST_F(AudioWorld, StepsControlPlaybackAndIsPlayingFollowsTheClip) {
    GameObject* object = GameObject::Create("Speaker");
    auto* source = object->AddComponent<AudioSource>();  // plays on awake, but has no clip yet
    EXPECT_FALSE(source->isPlaying());
    source->clip = system->LoadClip("sounds/swipe.wav");  // 0.42 s

    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Seconds(1.0);  // a paused voice keeps its place
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Seconds(0.5);
    EXPECT_FALSE(source->isPlaying());

    // A one-shot counts as playing until it ends; Stop ends it too.
    source->PlayOneShot(system->LoadClip("sounds/door_open.wav"), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    // Field changes reach a sounding voice by the next frame; deactivation silences the source.
    source->loop = true;
    source->Play();
    source->volume = 0.25f;
    Frames(1);
    EXPECT_NEAR(VoiceOf("swipe")->gain, 0.25f, 1e-5f);
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Sounding().empty());
}

TEST_F(AudioWorld, ACopyTakesTheSettingsButNotTheVoices) {
    GameObject* original = GameObject::Create("Speaker");
    auto* source = original->AddComponent<AudioSource>();
    source->clip = system->LoadClip("sounds/door_open.wav");
    source->volume = 0.3f;
    source->playOnAwake = false;
    source->Play();

    auto* copy = hs::Instantiate(*original)->GetComponent<AudioSource>();
    ASSERT_NE(copy, source);
    EXPECT_FALSE(copy->isPlaying());
    EXPECT_EQ(copy->clip, source->clip);
    copy->Play();
    copy->Stop();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioWorld, SourcesFollowTheCurrentAudioSystem) {
    GameObject* object = GameObject::Create("Speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->clip = system->LoadClip("sounds/door_open.wav");
    source->Play();

    {
        auto other = std::make_unique<hs::AudioSystem>(
            std::make_unique<hs::SimulatedAudioBackend>([] { return Runtime::Get().clock().Now(); }));
        hs::SetCurrentAudioSystem(other.get());
        // The old player is left alone: its system may be gone. The source starts over on the new one.
        EXPECT_FALSE(source->isPlaying());
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(other->Backend().Voices().size(), 1u);

        hs::SetCurrentAudioSystem(nullptr);
        source->Play();
        EXPECT_FALSE(source->isPlaying());
    }
    // The second system is gone; the source must not reach into it when it is destroyed.
    hs::SetCurrentAudioSystem(system.get());
    hs::Destroy(object);
    Frames(1);
    EXPECT_EQ(Played(), std::vector<std::string>{"door_open"});
}

TEST_F(AudioWorld, AMixerAssetStandsForTheLiveMixerOfItsName) {
    std::string error;
    auto asset = std::static_pointer_cast<hs::AudioMixerAsset>(
        library.Asset("AudioMixerAsset", "audio/MainMixer.json", error));
    ASSERT_NE(asset, nullptr) << error;
    EXPECT_EQ(asset->Name(), "MainMixer");

    // A system without the mixer gets it from the asset, once.
    hs::AudioMixer* live = asset->Mixer();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live, system->MainMixer());
    EXPECT_EQ(asset->Mixer(), live);

    // A system that loaded it itself is found by name.
    auto other = std::make_unique<hs::AudioSystem>(
        std::make_unique<hs::SimulatedAudioBackend>([] { return Runtime::Get().clock().Now(); }));
    other->SetContentRoots({HS_SOURCE_DIR "/content"});
    hs::AudioMixer* loaded = other->LoadMixer("audio/MainMixer.json");
    hs::SetCurrentAudioSystem(other.get());
    EXPECT_EQ(asset->Mixer(), loaded);
    hs::SetCurrentAudioSystem(nullptr);
    EXPECT_EQ(asset->Mixer(), nullptr);
    hs::SetCurrentAudioSystem(system.get());
}

TEST_F(AudioWorld, TheFrameHookFadesTheMixOnUnscaledTime) {
    hs::AudioMixer* mixer = system->LoadMixer("audio/MainMixer.json");
    ASSERT_NE(mixer, nullptr);
    hs::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(mixer->TransitionTo("BGMute", 1.0f));
    Seconds(0.5);
    EXPECT_NEAR(*mixer->GroupVolumeDb("Music"), -43.0f, 0.5f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(*mixer->GroupVolumeDb("Music"), -80.0f);
}

}  // namespace
}  // namespace audio_testing
