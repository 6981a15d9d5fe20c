/*
 * Plays the game's effects and music and controls their loudness. Effects go as one-shots through
 * gamePlayEffectsSource, while music replaces the clip on BackgroundSoundSource; both take their
 * clips from the sound database. Loudness is handled apart from playing: levels are saved in the
 * platform settings as tenths, and ApplyLevels turns them, with the on/off preferences, into mixer
 * decibels. A missing source, mixer or database makes the playing and mixing calls do nothing or
 * skip that part.
 */
#include "game/audio/SoundManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Platform.hpp"
#include "game/persistence/UserPrefs.hpp"

// Applies the saved volumes at once, so the mixer does not wait for the player to touch a setting.
void SoundManager::Awake() {
    SingeltonBase<SoundManager>::Awake();
    ApplyLevels();
}

void SoundManager::Start() {
    hs::DontDestroyOnLoad(gameObject());
}

// Dereferences _soundDatabase unchecked, so callers test it first, as PlaySound does. Null means
// the state has no clip.
SoundDatabase::Clip SoundManager::EffectClip(SoundState state) const {
    const SoundDatabase& db = *_soundDatabase;
    switch (state) {
        case SoundState::LEVELFAIL:
            return db.levelFailSound;
        case SoundState::LEVELCOMPLETIONSOUND:
            return db.levelCompleteSound;
        case SoundState::POWERUP:
            return db.powerupSound;
        case SoundState::COINSCOUNT:
            return db.coinsCountSound;
        case SoundState::REGISTER_ENTRY:
            return db.cash_register;
        case SoundState::SWIPE:
            return db.swipe;
        case SoundState::KEY_PRESS:
            return db.keyPress;
        case SoundState::CLOCK_TICKING:
            return db.clockTickingSound;
        case SoundState::DONE:
            return db.doneSound;
        case SoundState::LIQUID_POUR:
            return db.liquidPour;
        case SoundState::DOOR_OPEN:
            return db.doorOpen;
        case SoundState::CABNIET_DOOR:
            return db.cabinetDoor;
        default:
            return nullptr;
    }
}

// Has the same precondition as EffectClip; SetMusic does the test.
SoundDatabase::Clip SoundManager::MusicClip(MusicStates state) const {
    const SoundDatabase& db = *_soundDatabase;
    switch (state) {
        case MusicStates::MAINMENU:
            return db.mainMenu;
        case MusicStates::CHILD:
            return db.child_level;
        case MusicStates::MOM:
            return db.mom_level;
        case MusicStates::RESTURANT:
            return db.resturant;
        case MusicStates::CAR_DRIVE:
            return db.car_level;
        default:
            return nullptr;
    }
}

void SoundManager::PlayEffect(const SoundDatabase::Clip& clip) {
    if (hs::AudioSource* source = gamePlayEffectsSource.Get()) source->PlayOneShot(clip);
}

// The sound preference is tested before anything else, so a WOMEN request made while sound is off
// does not use up the voice gate.
void SoundManager::PlaySound(SoundState state) {
    if (!UserPrefs::isSound || !_soundDatabase) return;
    switch (state) {
        case SoundState::BUTTONCLICKSOUND:
            ButtonClickSound();
            return;
        case SoundState::KEY_PRESS:
        case SoundState::CLOCK_TICKING: {
            hs::AudioSource* source = gamePlayEffectsSource.Get();
            // Held back while the shared effects source reports playing, whichever sound that is,
            // so quick repeats do not pile up.
            if (source && !source->isPlaying()) source->PlayOneShot(EffectClip(state));
            return;
        }
        case SoundState::WOMEN: {
            if (!playWomenSoundToggle) return;
            // Closes the gate before playing; the delayed call opens it again after
            // kWomenSoundPause. This happens even when the voice list is empty.
            playWomenSoundToggle = false;
            Invoke(&SoundManager::AllowWomenToggleSound, kWomenSoundPause);
            const auto& voices = _soundDatabase->womenSounds;
            if (!voices.empty()) PlayEffect(voices[hs::Random::Range(0, static_cast<int>(voices.size()))]);
            return;
        }
        default:
            // The values without a clip (the mute and scene-sound values, HUMANKILLSOUND) find none here.
            if (SoundDatabase::Clip clip = EffectClip(state)) PlayEffect(clip);
            return;
    }
}

void SoundManager::ButtonClickSound() {
    if (_soundDatabase) PlayEffect(_soundDatabase->buttonClickSound);
}

void SoundManager::AllowWomenToggleSound() {
    playWomenSoundToggle = true;
}

void SoundManager::StopGameplayEffectAudio() {
    if (hs::AudioSource* source = gamePlayEffectsSource.Get()) source->Stop();
}

// NONE leaves the current music alone. UserPrefs::isMusic is not tested here: ApplyLevels acts on
// it through the mixer's MusicVolume.
void SoundManager::SetMusic(MusicStates state) {
    if (state == MusicStates::NONE || !_soundDatabase) return;
    hs::AudioSource* source = BackgroundSoundSource.Get();
    if (!source) return;
    source->clip = MusicClip(state);
    source->Play();
}

void SoundManager::SoundTrackTransition(std::string snapshotName, std::shared_ptr<const hs::AudioClip> clip) {
    hs::AudioSource* source = BackgroundSoundSource.Get();
    if (source) source->clip = std::move(clip);
    // A snapshot the mixer lacks leaves the mix as it is; the new music plays all the same.
    if (hs::AudioMixer* mixer = Mixer()) mixer->TransitionTo(snapshotName, kSoundTrackFade);
    // Comes after the clip is swapped, so that playback starts on the new one.
    if (source) source->Play();
}

void SoundManager::SFXTransition() {
    if (hs::AudioMixer* mixer = Mixer()) mixer->TransitionTo("SFX", kSnapshotFade);
}

void SoundManager::OriginalTransition() {
    if (hs::AudioMixer* mixer = Mixer()) mixer->TransitionTo("BGPlay", kSnapshotFade);
}

// Linear in decibels: 1 gives 0 dB, 0 gives the full kSilentMasterVolumeDb, and 0.25 gives three
// quarters of it.
void SoundManager::SetMixerSound(float value) {
    if (hs::AudioMixer* mixer = Mixer())
        mixer->SetFloat("MasterVolume", (1.0f - value) * kSilentMasterVolumeDb);
}

// Undoes SetMixerSound for values from 0 to 1: 0.75 of the silent level reads back as 0.25.
// Without a mixer db stays 0 and the result is 1.
float SoundManager::GetMixerSound() {
    float db = 0.0f;
    if (hs::AudioMixer* mixer = Mixer()) mixer->GetFloat("MasterVolume", &db);
    return 1.0f - std::fabs(db / kSilentMasterVolumeDb);
}

// Keeps pointers to the mixer's snapshots, not copies, so the list is good only while those
// snapshots stay in place.
void SoundManager::GetSnapshots() {
    audioMixerSnapshot.clear();
    hs::AudioMixer* mixer = Mixer();
    if (!mixer) return;
    for (const hs::AudioMixerSnapshot& snapshot : mixer->Snapshots()) audioMixerSnapshot.push_back(&snapshot);
}

// Searches the list that GetSnapshots fills, so that has to run first; an unknown name gives null.
const hs::AudioMixerSnapshot* SoundManager::GetAudioSnapShot(std::string snapshotName) {
    for (const hs::AudioMixerSnapshot* snapshot : audioMixerSnapshot) {
        if (snapshot && snapshot->name == snapshotName) return snapshot;
    }
    return nullptr;
}

namespace {

float SavedLevel(const char* key) {
    return static_cast<float>(hs::Platform::Get().settings().GetInt(key)) / 10.0f;
}

// Clamps and rounds to tenths: 0.74 is stored as 7, and 1.3 as 10. An unchanged tenth returns
// early, so dragging a slider does not save settings at each small move.
void SaveLevel(const char* key, float level) {
    hs::Platform& platform = hs::Platform::Get();
    int tenths = static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * 10.0f));
    if (platform.settings().GetInt(key) == tenths) return;
    platform.settings().Set(key, tenths);
    platform.SaveSettings();
}

}  // namespace

// Off, or a level of practically zero, gives the engine's silent value. Otherwise 1 gives 0 dB and
// 0.5 half of kSilentMasterVolumeDb; levels above 1 are capped, so nothing is boosted.
float SoundManager::LevelDb(float level, bool isOn) {
    if (!isOn || level <= 0.001f) return hs::kSilentDb;
    return (1.0f - std::min(level, 1.0f)) * kSilentMasterVolumeDb;
}

float SoundManager::MusicLevel() const {
    return SavedLevel(hs::Settings::kMusicVolume);
}

float SoundManager::EffectsLevel() const {
    return SavedLevel(hs::Settings::kSoundVolume);
}

// Saves first because ApplyLevels reads the level back from settings. What is applied is therefore
// the rounded value: 0.74 sounds as 0.7.
void SoundManager::SetMusicLevel(float level) {
    SaveLevel(hs::Settings::kMusicVolume, level);
    ApplyLevels();
}

void SoundManager::SetEffectsLevel(float level) {
    SaveLevel(hs::Settings::kSoundVolume, level);
    ApplyLevels();
}

// Reads the preferences at the moment of the call, so a change to isMusic or isSound needs another
// call to reach the mixer.
void SoundManager::ApplyLevels() {
    hs::AudioMixer* mixer = Mixer();
    if (!mixer) return;
    mixer->SetFloat("MusicVolume", LevelDb(MusicLevel(), UserPrefs::isMusic));
    mixer->SetFloat("EffectsVolume", LevelDb(EffectsLevel(), UserPrefs::isSound));
}
