/*
 * Checks what the sound managers start, stop and fade by reading the simulated backend's play
 * history and live voices. Most tests run on a fixture that boots the real sound manager template,
 * then clear the history, make a request and step frames to let time pass. The tests on the plain
 * audio world cover a lookup without a manager in the scene and the full boot scene. A
 * parameterised suite drives SoundManagerNew, which spreads its sounds over three sources.
 */
#include <gtest/gtest.h>

#include "app/registration/Registration.hpp"

#include "game/GameRegistration.hpp"
#include "game/audio/AudioGameRegistration.hpp"
#include "game/audio/CutSceneSoundManager.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/audio/SoundManagerNew.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/UIManager.hpp"
#include "tests/game/audio/AudioTestSupport.hpp"
#include "tests/support/TestResets.hpp"

namespace audio_testing {
namespace {

using hs::GameObject;
using hs::Runtime;

constexpr const char* kBootScene =
    R"([{ "name": "SoundManager", "template": "templates/SoundManager.json" }])";

// The boot scene's sound manager, from the real template and database, after its first frame.
class SoundWorld : public AudioWorld {
  protected:
    // A fatal failure here makes googletest skip the test body, so the tests use `manager` and
    // `mixer` without null checks of their own.
    void SetUp() override {
        AudioWorld::SetUp();
        LoadScene(kBootScene);
        Frames(1);
        manager = SoundManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_EQ(manager->gameObject()->name, "SoundManager");
        ASSERT_NE(manager->_soundDatabase, nullptr);
        mixer = system->FindMixer("MainMixer");
        ASSERT_NE(mixer, nullptr);
    }

    // What one request starts on a quiet effects source.
    std::vector<std::string> PlayOf(SoundState state) {
        // Typing and ticking are refused while the effects source sounds, so a leftover effect
        // would make the answer depend on the request before it. The history is cleared after the
        // stop and holds this request's voices alone.
        manager->StopGameplayEffectAudio();
        ClearPlays();
        manager->PlaySound(state);
        return Played();
    }
    float MasterDb() const {
        // The start value lies outside the bar's range of -50 to 0 dB, so a read that wrote
        // nothing could not pass for a real level.
        float db = 1.0f;
        EXPECT_TRUE(mixer->GetFloat("MasterVolume", &db));
        return db;
    }

    SoundManager* manager = nullptr;
    hs::AudioMixer* mixer = nullptr;
};

TEST_F(SoundWorld, EachSoundStatePlaysItsClipOnceOnTheEffectsSource) {
    struct Case {
        SoundState state;
        const char* clip;  // empty: nothing plays
    } cases[] = {
        {SoundState::HUMANKILLSOUND, ""},
        {SoundState::BUTTONCLICKSOUND, "button_click"},
        {SoundState::MUTESOUND, ""},
        {SoundState::UNMUTESOUND, ""},
        {SoundState::MUTEMUSIC, ""},
        {SoundState::UNMUTEMUSIC, ""},
        {SoundState::LEVELFAIL, "level_fail"},
        {SoundState::MENUSOUND, ""},
        {SoundState::GAMEPLAYSOUND, ""},
        {SoundState::LEVELCOMPLETIONSOUND, "level_complete"},
        {SoundState::POWERUP, "power_up"},
        {SoundState::COINSCOUNT, "coins_count"},
        {SoundState::REGISTER_ENTRY, "cash_register"},
        {SoundState::SWIPE, "swipe"},
        {SoundState::KEY_PRESS, "key_press"},
        {SoundState::CLOCK_TICKING, "clock_ticking"},
        {SoundState::DONE, "done"},
        {SoundState::LIQUID_POUR, "liquid_pour"},
        {SoundState::DOOR_OPEN, "door_open"},
        {SoundState::CABNIET_DOOR, "cabinet_door"},
    };
    // The clip string's first character decides the case: an empty string means that the history
    // must stay empty, and a name means exactly one play of that clip, unlooped.
    for (const Case& c : cases) {
        std::vector<std::string> played = PlayOf(c.state);
        std::vector<std::string> expected;
        if (*c.clip) expected.push_back(c.clip);
        EXPECT_EQ(played, expected) << static_cast<int>(c.state);
        if (*c.clip) {
            EXPECT_TRUE(manager->gamePlayEffectsSource->isPlaying()) << c.clip;
            EXPECT_FALSE(VoiceOf(c.clip)->loop) << c.clip;
        }
    }
    // WOMEN stays out of the table because only the start of its clip name is fixed here.
    // Searching backwards from position 0 can match at the very start alone, which makes `rfind` a
    // prefix test.
    std::vector<std::string> women = PlayOf(SoundState::WOMEN);
    ASSERT_EQ(women.size(), 1u);
    EXPECT_EQ(women[0].rfind("women_", 0), 0u) << women[0];
    // Effects never touch the music source.
    EXPECT_FALSE(manager->BackgroundSoundSource->isPlaying());
}

TEST_F(SoundWorld, WithSoundOffNoEffectPlaysButADirectButtonClickDoes) {
    // Two click paths are compared: the menu's click obeys the sound setting, while the manager's
    // own ButtonClickSound plays regardless of it.
    UIManager* menus = GameObject::Create("Canvas")->AddComponent<UIManager>();
    menus->ButtonClickSound();
    EXPECT_EQ(Played(), std::vector<std::string>{"button_click"});

    UserPrefs::isSound = false;
    // The loop walks the enum by number and ends at WOMEN, so a state declared after it would go
    // unchecked.
    for (int s = 0; s <= static_cast<int>(SoundState::WOMEN); ++s) {
        EXPECT_TRUE(PlayOf(static_cast<SoundState>(s)).empty()) << s;
    }
    menus->ButtonClickSound();
    // PlayOf cleared the history on the last pass of the loop, so an empty list here covers the
    // menu click as well.
    EXPECT_TRUE(Played().empty());
    // The women's gate was not consumed by the silenced request.
    EXPECT_TRUE(manager->playWomenSoundToggle);

    manager->ButtonClickSound();
    EXPECT_EQ(Played(), std::vector<std::string>{"button_click"});
}

TEST_F(SoundWorld, TypingAndTickingWaitUntilTheEffectsSourceFallsSilent) {
    EXPECT_EQ(PlayOf(SoundState::KEY_PRESS), std::vector<std::string>{"key_press"});
    manager->PlaySound(SoundState::KEY_PRESS);  // the first (0.06 s) still sounds
    // The history still has one entry: the second press was dropped, not queued for later.
    EXPECT_EQ(Played(), std::vector<std::string>{"key_press"});
    // Six frames, or 0.1 s, outlast the 0.06 s clip, so the source is silent again.
    Seconds(0.1);
    manager->PlaySound(SoundState::KEY_PRESS);
    EXPECT_EQ(Played(), (std::vector<std::string>{"key_press", "key_press"}));

    // Any effect still sounding holds the clock back; plain effects layer on top regardless.
    PlayOf(SoundState::DOOR_OPEN);
    manager->PlaySound(SoundState::CLOCK_TICKING);
    manager->PlaySound(SoundState::SWIPE);
    manager->PlaySound(SoundState::SWIPE);
    // The refused clock leaves no record, and both swipes start although the door still sounds.
    // This shows that the wait belongs to typing and ticking and not to the source.
    EXPECT_EQ(Played(), (std::vector<std::string>{"door_open", "swipe", "swipe"}));
    // The door and both swipes must have ended by now, or the clock would be refused again.
    Seconds(1.7);
    manager->PlaySound(SoundState::CLOCK_TICKING);
    EXPECT_EQ(Played().back(), "clock_ticking");
}

TEST_F(SoundWorld, TheMothersVoicePlaysAtMostOncePerFiveSecondsOfGameTime) {
    auto womenPlayed = [&] {
        int n = 0;
        // The comparison binds tighter than `+=`, so each name with the prefix adds 1 and the
        // others add 0.
        for (const std::string& name : Played()) n += name.rfind("women_", 0) == 0;
        return n;
    };
    manager->PlaySound(SoundState::WOMEN);
    manager->PlaySound(SoundState::WOMEN);
    EXPECT_EQ(womenPlayed(), 1);
    EXPECT_FALSE(manager->playWomenSoundToggle);
    // 4.9 s is 294 frames, just short of the 300 that make five seconds. The next 0.2 s adds 12
    // and brings the total to 306, so the gate opens between the two requests.
    Seconds(4.9);
    manager->PlaySound(SoundState::WOMEN);
    EXPECT_EQ(womenPlayed(), 1);
    Seconds(0.2);
    manager->PlaySound(SoundState::WOMEN);
    EXPECT_EQ(womenPlayed(), 2);

    // The re-arm runs on game time: a paused game keeps the voice closed.
    hs::Time::SetTimeScale(0.0f);
    // The frames still run at time scale zero, but game time stands still. The voice started just
    // before the pause therefore has its full five seconds left, and only the 5.1 s after the
    // scale returns to 1 open the gate.
    Seconds(10.0);
    manager->PlaySound(SoundState::WOMEN);
    EXPECT_EQ(womenPlayed(), 2);
    hs::Time::SetTimeScale(1.0f);
    Seconds(5.1);
    manager->PlaySound(SoundState::WOMEN);
    EXPECT_EQ(womenPlayed(), 3);
}

TEST_F(SoundWorld, TheVolumeBarMapsOntoMinusFiftyToZeroDecibels) {
    struct Case {
        float bar;
        float db;
    } cases[] = {{1.0f, 0.0f}, {0.5f, -25.0f}, {0.2f, -40.0f}, {0.0f, -50.0f}};
    // The expected level is 50 * bar - 50, so a bar of 0.2 gives 10 - 50 = -40 dB. Reading back
    // has to invert it: (-40 + 50) / 50 = 0.2. The bottom of the bar is -50 dB, which is quiet but
    // not a full mute.
    for (const Case& c : cases) {
        manager->SetMixerSound(c.bar);
        EXPECT_NEAR(MasterDb(), c.db, 1e-4f) << c.bar;
        EXPECT_NEAR(manager->GetMixerSound(), c.bar, 1e-5f) << c.bar;
    }
    // The master scales what the effects source plays.
    manager->SetMixerSound(0.5f);
    PlayOf(SoundState::DOOR_OPEN);
    // The voice's gain equals the master's -25 dB alone, so this also fails if the source or its
    // group adds a level of its own.
    EXPECT_NEAR(VoiceOf("door_open")->gain, hs::DecibelsToGain(-25.0f), 1e-4f);
}

TEST_F(SoundWorld, SetMusicLoopsEachStatesClipFromTheStart) {
    struct Case {
        MusicStates state;
        const char* clip;
    } cases[] = {{MusicStates::MAINMENU, "music_mainmenu"},
                 {MusicStates::CHILD, "music_child"},
                 {MusicStates::MOM, "music_mom"},
                 {MusicStates::RESTURANT, "music_resturant"},
                 {MusicStates::CAR_DRIVE, "music_car_drive"}};
    // Each pass leaves its track looping, so the next pass proves both halves of a change: one new
    // voice starts and the old one is gone.
    for (const Case& c : cases) {
        ClearPlays();
        manager->SetMusic(c.state);
        EXPECT_EQ(Played(), std::vector<std::string>{c.clip});
        EXPECT_EQ(Sounding(), std::vector<std::string>{c.clip}) << "the previous music stops";
        ASSERT_TRUE(VoiceOf(c.clip));
        EXPECT_TRUE(VoiceOf(c.clip)->loop);
    }
    // NONE is no stop request here: the last track keeps looping through the whole wait.
    manager->SetMusic(MusicStates::NONE);
    Seconds(20.0);  // longer than any loop
    EXPECT_EQ(Sounding(), std::vector<std::string>{"music_car_drive"});
    // The same state again starts over.
    ClearPlays();
    manager->SetMusic(MusicStates::CAR_DRIVE);
    EXPECT_EQ(Played(), std::vector<std::string>{"music_car_drive"});
    // No frame runs between the request and this read, so a restarted voice is still at its first
    // sample. `front()` relies on the music being the first voice in the list.
    EXPECT_NEAR(backend->Position(backend->Voices().front().id), 0.0, 1e-9);
}

TEST_F(SoundWorld, SoundTrackTransitionsChangeTheMusicAndFadeTheMix) {
    auto clip = system->LoadClip("sounds/music_child.wav");
    // An unknown snapshot name affects the mix only: the clip still changes and plays, and the
    // mixer stays on BGPlay without starting a fade.
    manager->SoundTrackTransition("NoSuchSnapshot", clip);
    EXPECT_EQ(manager->BackgroundSoundSource->clip, clip);
    EXPECT_TRUE(manager->BackgroundSoundSource->isPlaying());
    EXPECT_EQ(mixer->CurrentSnapshot(), "BGPlay");
    EXPECT_FALSE(mixer->IsTransitioning());

    // Music off while it changes: no clip, the music group fades out over 1 s.
    manager->SoundTrackTransition("BGMute", nullptr);
    EXPECT_FALSE(manager->BackgroundSoundSource->isPlaying());
    Seconds(0.5);
    // The fade is linear in decibels. BGPlay holds the music group at -6 and BGMute at -80, so
    // halfway through the second it stands at (-6 - 80) / 2 = -43.
    EXPECT_NEAR(*mixer->GroupVolumeDb("Music"), -43.0f, 0.5f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(*mixer->GroupVolumeDb("Music"), -80.0f);

    // The short fades take 0.2 s.
    manager->SFXTransition();
    // This fade starts from the -80 dB the mute left behind and ends at the -20 dB of the SFX
    // snapshot, which lowers the music without silencing it.
    Seconds(0.2);
    EXPECT_EQ(mixer->CurrentSnapshot(), "SFX");
    EXPECT_FLOAT_EQ(*mixer->GroupVolumeDb("Music"), -20.0f);
    manager->OriginalTransition();
    // The check at half of the 0.2 s shows that the change is a fade and not a jump. The second
    // half brings the group back to the -6 dB of normal play.
    Seconds(0.1);
    EXPECT_TRUE(mixer->IsTransitioning());
    Seconds(0.1);
    EXPECT_FLOAT_EQ(*mixer->GroupVolumeDb("Music"), -6.0f);
}

TEST_F(SoundWorld, SnapshotsAreFoundByNameOnceListed) {
    // The lookup finds nothing until GetSnapshots has filled the list, even for a name that
    // exists. The last check shows that names are compared with their case.
    EXPECT_EQ(manager->GetAudioSnapShot("SFX"), nullptr);
    manager->GetSnapshots();
    ASSERT_EQ(manager->audioMixerSnapshot.size(), 3u);
    for (const char* name : {"BGPlay", "BGMute", "SFX"}) {
        const hs::AudioMixerSnapshot* snapshot = manager->GetAudioSnapShot(name);
        ASSERT_NE(snapshot, nullptr) << name;
        EXPECT_EQ(snapshot->name, name);
    }
    EXPECT_EQ(manager->GetAudioSnapShot("sfx"), nullptr);
}

TEST_F(SoundWorld, MuteStepsLeaveEverythingPlaying) {
    manager->SetMusic(MusicStates::MOM);
    manager->MuteSound();
    manager->MuteMusic();
    UserPrefs::isMusic = false;
    // The frame gives a change of the setting the chance to reach the voices before their gain is
    // read. Neither the mute calls nor `isMusic` silences what plays here.
    Frames(1);
    EXPECT_GT(VoiceOf("music_mom")->gain, 0.0f);
    EXPECT_EQ(PlayOf(SoundState::SWIPE), std::vector<std::string>{"swipe"});
    EXPECT_GT(VoiceOf("swipe")->gain, 0.0f);
}

// The first manager's object lives in the persistent scene, so it survives the second load and
// `manager` stays valid. The newcomer removes itself and its object within its first frame, which
// leaves one manager for lookups and requests.
TEST_F(SoundWorld, ASecondSoundManagerInALaterSceneDestroysItsOwnObject) {
    GameObject* first = manager->gameObject();
    LoadScene(kBootScene);
    Frames(1);
    std::vector<SoundManager*> all = Runtime::Get().FindObjectsOfType<SoundManager>(true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], manager);
    EXPECT_EQ(SoundManager::Instance(), manager);
    EXPECT_EQ(first->scene(), &Runtime::Get().persistentScene());
    EXPECT_EQ(PlayOf(SoundState::SWIPE), std::vector<std::string>{"swipe"});
}

TEST_F(SoundWorld, ACutSceneStartsItsMusicOneFrameAfterItsFirstFrame) {
    // The test starts with the music faded out and no clip set, so the later BGPlay snapshot and
    // the new voice can only come from the cut scene.
    manager->SoundTrackTransition("BGMute", nullptr);
    Seconds(1.0);
    // The three objects cover the three setups: one that starts by itself, one that waits for a
    // call because `playSound` is false, and one without a clip.
    LoadScene(R"([{ "name": "Story", "components": [
        { "type": "CutSceneSoundManager", "clip": "sounds/music_child.wav", "playSound": true } ] },
      { "name": "Fader", "components": [
        { "type": "CutSceneSoundManager", "clip": "sounds/music_mom.wav", "playSound": false } ] },
      { "name": "Empty", "components": [ { "type": "CutSceneSoundManager" } ] }])");
    Frames(1);  // Start: the wait begins
    EXPECT_TRUE(Sounding().empty());
    Frames(1);
    EXPECT_EQ(Sounding(), std::vector<std::string>{"music_child"});
    EXPECT_EQ(mixer->CurrentSnapshot(), "BGPlay");

    // Without a clip the fader's call does nothing; with one it changes the music a frame later.
    Runtime::Get().FindByPath("Empty")->GetComponent<CutSceneSoundManager>()->SoundTransitionFunction();
    Frames(2);
    EXPECT_EQ(Sounding(), std::vector<std::string>{"music_child"});
    Runtime::Get().FindByPath("Fader")->GetComponent<CutSceneSoundManager>()->SoundTransitionFunction();
    // The call itself changes nothing yet. The old track plays on until the next frame, the same
    // one-frame wait that the automatic start has.
    EXPECT_EQ(Sounding(), std::vector<std::string>{"music_child"});
    Frames(1);
    EXPECT_EQ(Sounding(), std::vector<std::string>{"music_mom"});
}

TEST_F(AudioWorld, AManagerLookedUpWhereNoneExistsIsHiddenAndSilent) {
    LoadScene(R"([{ "name": "Level" }])");
    SoundManager* hidden = SoundManager::Instance();
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->gameObject()->name, "SoundManager (hidden)");
    EXPECT_EQ(hidden->_soundDatabase, nullptr);
    EXPECT_EQ(SoundManager::Instance(), hidden);

    for (int s = 0; s <= static_cast<int>(SoundState::WOMEN); ++s)
        hidden->PlaySound(static_cast<SoundState>(s));
    hidden->ButtonClickSound();
    hidden->SetMusic(MusicStates::MOM);
    hidden->SoundTrackTransition("BGPlay", system->LoadClip("sounds/music_mom.wav"));
    hidden->SetMixerSound(0.5f);
    // The level set just above is not kept: without a mixer to read, the bar reports its full
    // value of 1.
    EXPECT_FLOAT_EQ(hidden->GetMixerSound(), 1.0f);
    hidden->GetSnapshots();
    EXPECT_TRUE(hidden->audioMixerSnapshot.empty());
    // Some starts wait a frame, so the history is read only after one has run.
    Frames(1);
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioWorld, TheBootSceneCarriesTheSoundManagerBehindTheMenuClicks) {
    // The real boot scene holds more than audio objects, so the audio types registered for the
    // other tests are not enough to build it.
    hs::RegisterAllTypes();
    // A temporary preferences folder keeps this boot away from saves made elsewhere.
    UserPrefs::SetFolder(hs::testing::TempDir("audio-boot"));
    hs::ContentLibrary content;
    ASSERT_TRUE(content.Open(hs::DefaultContentRoots()));
    hs::SceneManager& scenes = Runtime::Get().sceneManager;
    scenes.SetSource(&content);
    ASSERT_TRUE(scenes.LoadNow(*scenes.Find(0)));
    ASSERT_TRUE(content.faults().empty()) << content.faults()[0].Text();
    Frames(1);

    SoundManager* manager = SoundManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name, "SoundManager");
    ASSERT_NE(UIManager::instance.Get(), nullptr);
    ClearPlays();
    UIManager::instance->ButtonClickSound();
    EXPECT_EQ(Played(), std::vector<std::string>{"button_click"});
    // The scene manager holds a pointer to the local `content`, so it has to let go before the
    // library leaves scope.
    scenes.SetSource(nullptr);
}

// One start-up case: the flag written into the component, and the clip that must be looping once
// the scene is loaded. Without dual audio that is the gameplay music, with it the main menu music.
struct NewCase {
    bool isDualAudio;
    const char* startMusic;
};

// AudioWorld already derives from googletest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SoundManagerNewWorld : public AudioWorld, public ::testing::WithParamInterface<NewCase> {};

TEST_P(SoundManagerNewWorld, StartsItsMusicAndPlaysEachKindOnItsSource) {
    // The JSON is cut in two raw strings around the parameter, which has to appear as a bare true
    // or false. The sources have `playOnAwake` off, so the voices that sound are those the manager
    // starts.
    LoadScene(std::string(R"([{ "name": "Sounds", "components": [ { "type": "SoundManagerNew",
        "effectsSource": { "ref": "Sounds/Effects" }, "musicSource": { "ref": "Sounds/Music" },
        "environmentSource": { "ref": "Sounds/Environment" },
        "mainMenuMusic": "sounds/music_mainmenu.wav", "gameplayMusic": "sounds/music_mom.wav",
        "RainMode": "sounds/liquid_pour.wav", "buttonClick": "sounds/button_click.wav",
        "playerJump": "sounds/swipe.wav", "isDualAudio": )") +
              (GetParam().isDualAudio ? "true" : "false") + R"( } ],
      "children": [
        { "name": "Effects", "components": [ { "type": "AudioSource", "playOnAwake": false } ] },
        { "name": "Music", "components": [ { "type": "AudioSource", "playOnAwake": false } ] },
        { "name": "Environment", "components": [ { "type": "AudioSource", "playOnAwake": false } ] } ] }])");
    SoundManagerNew* sounds = SoundManagerNew::Instance();
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->gameObject()->name, "Sounds");
    // No frame has run since the load, so the music must start while the scene is being built.
    EXPECT_EQ(Sounding(), std::vector<std::string>{GetParam().startMusic});
    EXPECT_TRUE(VoiceOf(GetParam().startMusic)->loop);

    ClearPlays();
    sounds->PlayGameSound(SoundManagerNew::GameSound::BUTTON_CLICK);
    sounds->PlayGameSound(SoundManagerNew::GameSound::UPGRADE);  // no clip set
    sounds->PlayPlayerSound(SoundManagerNew::PlayerSound::PLAYER_JUMP);
    sounds->PlayPlayerSound(SoundManagerNew::PlayerSound::NONE);
    sounds->PlayEnvironmentSound(SoundManagerNew::EnvironmentSound::RAIN_MODE);
    // LEVELFAIL is not a music state and leaves the track alone. With the missing clip and the
    // NONE sound, three of the six requests start nothing, which is why the history below has
    // three names.
    sounds->SetStateBasedBGM(SoundState::LEVELFAIL);
    EXPECT_EQ(Played(), (std::vector<std::string>{"button_click", "swipe", "liquid_pour"}));
    EXPECT_TRUE(VoiceOf("liquid_pour")->loop);
    EXPECT_FALSE(VoiceOf("swipe")->loop);

    sounds->SetStateBasedBGM(SoundState::MENUSOUND);
    EXPECT_TRUE(VoiceOf("music_mainmenu"));
    sounds->SetStateBasedBGM(SoundState::GAMEPLAYSOUND);
    EXPECT_TRUE(VoiceOf("music_mom"));
    EXPECT_FALSE(VoiceOf("music_mainmenu"));

    // The effects group mutes effects and environment; the music has its own switch.
    sounds->MuteSoundEffects();
    // A mute shows in a voice's gain after the next frame. The muted voice stays alive at gain 0,
    // so VoiceOf still finds it.
    Frames(1);
    EXPECT_EQ(VoiceOf("liquid_pour")->gain, 0.0f);
    EXPECT_GT(VoiceOf("music_mom")->gain, 0.0f);
    sounds->MuteMusic();
    // The two switches are now crossed over, which shows that neither carries the other along.
    sounds->UnMuteSoundEffects();
    Frames(1);
    EXPECT_EQ(VoiceOf("music_mom")->gain, 0.0f);
    EXPECT_GT(VoiceOf("liquid_pour")->gain, 0.0f);

    // A NONE loop stops its source.
    sounds->PlayEnvironmentSound(SoundManagerNew::EnvironmentSound::NONE);
    // Here NONE ends the music, unlike SetMusic on the other manager, where NONE lets the track
    // play on.
    sounds->PlayBGM(SoundManagerNew::BGM::NONE);
    EXPECT_FALSE(VoiceOf("liquid_pour"));
    EXPECT_FALSE(VoiceOf("music_mom"));
}

INSTANTIATE_TEST_SUITE_P(DualAudio, SoundManagerNewWorld,
                         ::testing::Values(NewCase{false, "music_mom"}, NewCase{true, "music_mainmenu"}));

}  // namespace
}  // namespace audio_testing
