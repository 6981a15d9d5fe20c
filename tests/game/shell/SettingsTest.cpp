/*
 * Checks the settings dialog from its controls through to what they change: the gain of playing
 * voices, the saved flags and levels, and the camera and render quality. The fixture boots the
 * real content over a simulated audio backend and a renderer that draws nothing, so tests read
 * gains, play history and quality levels instead of hearing or seeing them. Open shows the dialog,
 * Tap presses a control, and a Step is needed before a change in sound can be read from the
 * voices. Two tests also reload the saved state as a new launch would. The last test stands apart
 * and checks a component that removes scenery by graphics quality.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioRegistration.hpp"
#include "engine/audio/BuiltSounds.hpp"
#include "engine/audio/SimulatedAudioBackend.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/PostProcessVolume.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Ui.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/DeviceBasedOptimization.hpp"
#include "game/shell/GameStatics.hpp"
#include "game/shell/Setting.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"
#include "tests/game/shell/ShellTestSupport.hpp"

namespace {

constexpr const char* kMenu = "Canvas/Settings";
constexpr const char* kSoundBar = "Canvas/Settings/Panel/Sound/Bar/Fill";
constexpr const char* kMusicBar = "Canvas/Settings/Panel/Music/Bar/Fill";

// A later launch booted from the real content with sound on a simulated backend, a headless renderer for
// the quality level and an interface system for taps; Open shows the settings dialog.
class SettingsMenu : public shell_testing::BootedGame {
  protected:
    void SetUp() override {
        BootedGame::SetUp();
        auto simulated =
            std::make_unique<hs::SimulatedAudioBackend>([] { return hs::Runtime::Get().clock().Now(); });
        // The audio system takes ownership of the backend below, so a plain pointer is kept for
        // reading voices and history. It is valid only while `audio` lives.
        backend = simulated.get();
        audio = std::make_unique<hs::AudioSystem>(std::move(simulated));
        audio->SetContentRoots({HS_SOURCE_DIR "/content", hs::BuiltContentDir()});
        // The audio system is made current and hooked into the runtime's frames before any test
        // boots, so the game finds it from its first frame and each step moves the sound on.
        hs::SetCurrentAudioSystem(audio.get());
        hs::AddAudioFrameHook(hs::Runtime::Get());
        render = std::make_unique<hs::RenderSystem>(std::make_unique<hs::NullRenderer>());
        ui = std::make_unique<hs::UiSystem>(nullptr);
        ui->SetScreenSizeOverride(glm::vec2(1920, 1080));
    }
    void TearDown() override {
        // Components go before the systems they use.
        hs::Runtime::Reset();
        ui.reset();
        render.reset();
        // The global pointer is cleared before the system it points to is destroyed, so nothing
        // can reach it afterwards.
        hs::SetCurrentAudioSystem(nullptr);
        audio.reset();
        BootedGame::TearDown();
    }

    void Open() {
        shell_testing::WriteLaterLaunchFile(folder);
        Boot();
        Step();
        Menus().SubMenu("Settings");
    }
    hs::GameObject* Object(const std::string& path) const { return hs::Runtime::Get().FindByPath(path); }
    template <class T>
    T* Get(const std::string& path) const {
        hs::GameObject* o = Object(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    void Tap(const std::string& path) {
        auto* target = Get<hs::Selectable>(path);
        ASSERT_NE(target, nullptr) << path;
        hs::UiSystem::TapResult r = ui->Tap(*target);
        ASSERT_TRUE(r.isOk) << path << ": " << r.error;
    }
    float MasterDb() const {
        // Starts at 1 and not 0, because the test expects 0 dB: a read that left the value
        // untouched would fail instead of passing by accident.
        float db = 1.0f;
        hs::AudioMixer* mixer = SoundManager::Instance()->audioMixer->Mixer();
        EXPECT_NE(mixer, nullptr);
        if (mixer) mixer->GetFloat("MasterVolume", &db);
        return db;
    }
    int Played(const std::string& clip) const {
        int n = 0;
        for (const hs::PlayRecord& r : backend->History()) n += r.clipName == clip;
        return n;
    }
    // A missing toggle also reads as off, so a check that expects false does not prove that the
    // toggle exists.
    bool IsOn(const std::string& path) const {
        auto* toggle = Get<hs::Toggle>(path);
        return toggle && toggle->isOn();
    }

    hs::SimulatedAudioBackend* backend = nullptr;
    std::unique_ptr<hs::AudioSystem> audio;
    std::unique_ptr<hs::RenderSystem> render;
    std::unique_ptr<hs::UiSystem> ui;
};

TEST_F(SettingsMenu, BarsAndSwitchesSetWhatEachChannelPlaysAndTheLevelsAreRememberedAfterARestart) {
    // A platform with a settings file, as the game runs.
    const std::string settings = folder + "/config/settings.json";
    // Must run before Open, so the boot already finds the settings file that the levels are read
    // from and written to.
    hs::Platform::Start(hs::Paths::Resolve({folder, settings}));
    Open();
    SoundManager::Instance()->SetMusic(MusicStates::MAINMENU);
    Step();
    auto musicGain = [&] {
        // Music is told from effects by looping: the looping voice is the music. The -1 returned
        // when there is none lies outside the range of real gains, so the comparison fails as
        // well.
        for (const hs::VoiceInfo& v : backend->Voices()) {
            if (v.loop) return v.gain;
        }
        ADD_FAILURE() << "no music plays";
        return -1.0f;
    };
    auto effectGain = [&] {
        // Plays a fresh click and runs a frame so that its voice exists, then takes the last voice
        // that does not loop. A muted effect is expected as a voice with gain 0, which differs
        // from the -1 for no voice at all.
        SoundManager::Instance()->ButtonClickSound();
        Step();
        float gain = -1.0f;
        for (const hs::VoiceInfo& v : backend->Voices()) {
            if (!v.loop) gain = v.gain;
        }
        return gain;
    };
    const float musicMix = hs::DecibelsToGain(-6.0f);  // the normal mix keeps the music under the effects
    EXPECT_NEAR(musicGain(), musicMix, 1e-4f);
    EXPECT_NEAR(effectGain(), 1.0f, 1e-4f);

    struct Press {
        const char* button;
        int times;
        float music, effects;  // the gain each channel plays at afterwards
    };
    // The presses build on each other. A bar has ten steps, and each step down takes off 5 dB:
    // three presses leave the music at 7, or -15 dB. Plus while the music is off raises the bar to
    // 8 without a sound, and switching it on again plays at -10 dB. The sound bar goes from 10 to
    // 9 (-5 dB), then nine more presses empty it, and two up give 2, or -40 dB. Zero is full
    // silence and not -50 dB.
    const Press presses[] = {
        {"Music/Minus", 3, musicMix * hs::DecibelsToGain(-15.0f), 1.0f},
        {"Sound/Minus", 1, musicMix * hs::DecibelsToGain(-15.0f), hs::DecibelsToGain(-5.0f)},
        {"Music/Toggle", 1, 0.0f, hs::DecibelsToGain(-5.0f)},  // switched off: silent, bar kept
        {"Music/Plus", 1, 0.0f, hs::DecibelsToGain(-5.0f)},
        {"Music/Toggle", 1, musicMix * hs::DecibelsToGain(-10.0f), hs::DecibelsToGain(-5.0f)},
        {"Sound/Minus", 9, musicMix * hs::DecibelsToGain(-10.0f), 0.0f},  // an empty bar is silence
        {"Sound/Plus", 2, musicMix * hs::DecibelsToGain(-10.0f), hs::DecibelsToGain(-40.0f)},
    };
    for (const Press& p : presses) {
        for (int i = 0; i < p.times; ++i) Tap(std::string(kMenu) + "/Panel/" + p.button);
        Step();
        EXPECT_NEAR(musicGain(), p.music, 1e-4f) << p.button;
        EXPECT_NEAR(effectGain(), p.effects, 1e-4f) << p.button;
    }
    EXPECT_FLOAT_EQ(MasterDb(), 0.0f) << "the master stays where it was";
    // The file holds the bar steps, 8 and 2, where the presses above left them, and not gains or
    // decibels.
    EXPECT_NE(shell_testing::ReadFile(settings).find("\"musicVolume\": 8"), std::string::npos);
    EXPECT_NE(shell_testing::ReadFile(settings).find("\"soundVolume\": 2"), std::string::npos);

    // The next launch reads both back and the bars show them.
    hs::Runtime::Reset();
    // A restart is played out within one process, so the game's statics have to be reset along
    // with the runtime. Values left in memory would otherwise pass for values read from the file.
    ResetGameStatics();
    // The reset runtime is a fresh one to the systems that outlive it: the audio hook and the
    // interface system both have to be attached again before Boot.
    hs::AddAudioFrameHook(hs::Runtime::Get());
    ui->AttachToRuntime();
    hs::Platform::Start(hs::Paths::Resolve({folder, settings}));
    Boot();
    Step();
    Menus().SubMenu("Settings");
    // The fill is the saved step out of ten, so 8 shows as 0.8 and 2 as 0.2.
    EXPECT_NEAR(Get<hs::Image>(kMusicBar)->fillAmount(), 0.8f, 1e-5f);
    EXPECT_NEAR(Get<hs::Image>(kSoundBar)->fillAmount(), 0.2f, 1e-5f);
    EXPECT_NEAR(SoundManager::Instance()->EffectsLevel(), 0.2f, 1e-5f);
}

TEST_F(SettingsMenu, SwitchesFlipTheirSavedFlagAndShowTheirOffIcon) {
    struct Case {
        const char* id;
        bool* flag;
        const char* savedOff;
    };
    const Case cases[] = {{"Sound", &UserPrefs::isSound, "isSound : False"},
                          {"Music", &UserPrefs::isMusic, "isMusic : False"}};
    Open();
    for (const Case& c : cases) {
        const std::string row = std::string(kMenu) + "/Panel/" + c.id + "/Toggle";
        // The case starts from a channel that is on. The first tap must turn it off in memory, in
        // the file and on the icon, and the second must bring the flag and the icon back.
        ASSERT_TRUE(*c.flag) << c.id;
        EXPECT_FALSE(Object(row + "/Off")->activeSelf()) << c.id;
        Tap(row);
        EXPECT_FALSE(*c.flag) << c.id;
        EXPECT_NE(shell_testing::ReadFile(UserPrefs::FilePath()).find(c.savedOff), std::string::npos) << c.id;
        EXPECT_TRUE(Object(row + "/Off")->activeSelf()) << c.id;
        Tap(row);
        EXPECT_TRUE(*c.flag) << c.id;
        EXPECT_FALSE(Object(row + "/Off")->activeSelf()) << c.id;
    }
}

TEST_F(SettingsMenu, SoundOffSilencesEveryEffectAtOnceAndIsRememberedAfterARestart) {
    Open();
    Tap("Canvas/Settings/Panel/Sound/Toggle");
    ASSERT_FALSE(UserPrefs::isSound);
    // Cleared after the switch was tapped, so only sounds asked for while it is off can show up:
    // one played directly and one from tapping a button.
    backend->ClearHistory();
    SoundManager::Instance()->PlaySound(SoundState::DOOR_OPEN);
    Tap("Canvas/Settings/Panel/Sound/Minus");
    Step();
    EXPECT_TRUE(backend->History().empty());

    // Forgets the flags in memory and loads them from the folder again, so the values checked come
    // from the file. Music must still be on, which shows that the two switches are saved apart.
    UserPrefs::Reset();
    UserPrefs::SetFolder(folder);
    UserPrefs::Load();
    EXPECT_FALSE(UserPrefs::isSound);
    EXPECT_TRUE(UserPrefs::isMusic);
}

TEST_F(SettingsMenu, GraphicsTogglesShowTheQualityAndApplyItsRowToTheSceneCamera) {
    Open();
    // A headless device has little graphics memory: the level scene's camera starts at LOW.
    hs::SceneManager& scenes = hs::Runtime::Get().sceneManager;
    // Loaded at once, with the settings dialog still open. The step after it lets the new scene's
    // components run before the camera's volume is read.
    ASSERT_TRUE(scenes.LoadNow(*scenes.Find(2)));
    Step();
    auto* volume = Get<hs::PostProcessVolume>("scene:Player/Head");
    ASSERT_NE(volume, nullptr);
    EXPECT_FALSE(volume->isGlobal);
    EXPECT_EQ(render->QualityLevel(), 3);

    struct Row {
        const char* toggle;
        GameGraphics state;
        bool isGlobal, hasVignette, hasOcclusion;
        float occlusion;
        int quality;
    };
    // The dialog starts at Low, so this order makes each tap a real change and ends by going back
    // down. Low must undo what High switched on: vignette and occlusion off, the volume no longer
    // global, and quality level 3 again. The occlusion strength is checked at Low too, where it is
    // back at 1 although the effect is disabled.
    const Row rows[] = {{"Medium", GameGraphics::MEDIUM, true, false, true, 0.5f, 4},
                        {"High", GameGraphics::HIGH, true, true, true, 1.0f, 5},
                        {"Low", GameGraphics::LOW, false, false, false, 1.0f, 3}};
    const std::string graphics = std::string(kMenu) + "/Panel/Graphics/Toggle - ";
    EXPECT_TRUE(IsOn(graphics + "Low"));
    EXPECT_FALSE(IsOn(graphics + "Medium"));
    EXPECT_FALSE(IsOn(graphics + "High"));
    for (const Row& row : rows) {
        Tap(graphics + row.toggle);
        EXPECT_EQ(Variables::graphics_state, row.state) << row.toggle;
        EXPECT_EQ(volume->isGlobal, row.isGlobal) << row.toggle;
        EXPECT_EQ(volume->vignette.enabled, row.hasVignette) << row.toggle;
        EXPECT_EQ(volume->ambientOcclusion.enabled, row.hasOcclusion) << row.toggle;
        EXPECT_FLOAT_EQ(volume->ambientOcclusion.intensity, row.occlusion) << row.toggle;
        EXPECT_TRUE(volume->colorGrading.enabled) << row.toggle;
        EXPECT_EQ(render->QualityLevel(), row.quality) << row.toggle;
        // Checks the whole group after each tap, so exactly one toggle is on and the one chosen
        // before has been released.
        for (const char* other : {"Low", "Medium", "High"})
            EXPECT_EQ(IsOn(graphics + other), std::string(other) == row.toggle) << row.toggle << " " << other;
    }

    // Showing the dialog again follows a quality set elsewhere (the pause popup's toggles).
    Menus().CloseSubMenu();
    // Sets the state without going through the dialog. The toggles must then show High while the
    // renderer keeps level 3 from the last tap, where applying the row would have given 5.
    Variables::graphics_state = GameGraphics::HIGH;
    Menus().SubMenu("Settings");
    EXPECT_TRUE(IsOn(graphics + "High"));
    EXPECT_FALSE(IsOn(graphics + "Low"));
    EXPECT_EQ(render->QualityLevel(), 3) << "showing the dialog applies nothing";
}

TEST_F(SettingsMenu, EveryControlCanBePressedOnSmallAndLargeScreens) {
    Open();
    std::vector<hs::Selectable*> controls = Object(kMenu)->GetComponentsInChildren<hs::Selectable>();
    // Fixes the number of controls found, so one that disappears from the dialog fails here
    // instead of dropping out of the check below.
    EXPECT_EQ(controls.size(), 12u);
    shell_testing::ExpectPressableOnEveryScreen(*ui, controls);
}

TEST(DeviceBasedOptimizationTest, RemovesItsObjectOnTheFirstFrameAtLowOnlyAndNeverBringsItBack) {
    struct Case {
        GameGraphics state;
        bool onLowEnd, onMediumEnd, staysActive;
    };
    // Either flag removes the object at LOW, so the second case goes away with only the medium
    // flag set. At MEDIUM and HIGH it stays even with both flags set.
    const Case cases[] = {{GameGraphics::LOW, true, false, false},
                          {GameGraphics::LOW, false, true, false},
                          {GameGraphics::LOW, false, false, true},
                          {GameGraphics::MEDIUM, true, true, true},
                          {GameGraphics::HIGH, true, true, true}};
    for (const Case& c : cases) {
        Variables::graphics_state = c.state;
        hs::GameObject* decoration = hs::GameObject::Create("Decoration");
        auto* optimization = decoration->AddComponent<DeviceBasedOptimization>();
        optimization->disableOnLowEnd = c.onLowEnd;
        optimization->disableOnMediumEnd = c.onMediumEnd;
        // The flags are set after the component is added, so the object must still be active here.
        // The decision falls in the first frame, when the flags are in place.
        EXPECT_TRUE(decoration->activeSelf());
        hs::Runtime::Get().RunFrame();
        EXPECT_EQ(decoration->activeSelf(), c.staysActive);
        // Raising the quality after the decision must change nothing: a removed object stays away
        // and a kept one stays.
        Variables::graphics_state = GameGraphics::HIGH;
        hs::Runtime::Get().RunFrame();
        EXPECT_EQ(decoration->activeSelf(), c.staysActive);
        hs::Destroy(decoration);
        // Runs a frame after the destroy, so the object is gone before the next case creates
        // another of the same name.
        hs::Runtime::Get().RunFrame();
    }
}

}  // namespace
