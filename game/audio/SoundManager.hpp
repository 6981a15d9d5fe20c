#pragma once
// The game's single sound service: short effects by SoundState on one source (layered one-shots), the
// background music by MusicStates on another, mixer snapshots for music cross-fades, and the settings'
// volume bar mapped onto the mixer's "MasterVolume" (dB).
//
// It lives in the boot scene and survives scene loads; everyone reaches it through Instance(). A lookup in
// a process without one makes a bare manager with no database, sources or mixer: every request to it is
// silently inert, so nothing may rely on such an instance for sound.
//
// Rules:
// - Effects play only while UserPrefs::isSound. The player's music and effects levels (tenths, kept in the
//   settings file as musicVolume and soundVolume) drive the mixer's "MusicVolume" and "EffectsVolume";
//   a channel switched off (UserPrefs::isMusic / isSound false) or at level 0 is silent. The mute steps
//   re-apply those flags, so what the settings show is what plays.
// - KEY_PRESS and CLOCK_TICKING are dropped while the effects source still sounds anything, so typing and
//   ticking never pile up. WOMEN plays at most once per 5 s of scaled game time.
// - The master volume runs from -50 dB (bar empty, 0) to 0 dB (bar full, 1).
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioMixerAsset.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "game/audio/SoundDatabase.hpp"
#include "game/shell/GameEnums.hpp"
#include "game/shell/GameSounds.hpp"
#include "game/shell/SingeltonBase.hpp"

class SoundManager : public SingeltonBase<SoundManager>, public GameSounds {
  public:
    static constexpr float kWomenSoundPause = 5.0f;         // s of game time between two voice lines
    static constexpr float kSnapshotFade = 0.2f;            // s, SFX and back to BGPlay
    static constexpr float kSilentMasterVolumeDb = -50.0f;  // the volume bar's empty end

    std::shared_ptr<const SoundDatabase> _soundDatabase;
    hs::Ref<hs::AudioSource> gamePlayEffectsSource;
    hs::Ref<hs::AudioSource> BackgroundSoundSource;
    // Needs the snapshots "BGMute", "BGPlay" and "SFX" and the exposed parameter "MasterVolume".
    std::shared_ptr<const hs::AudioMixerAsset> audioMixer;
    // Filled only by GetSnapshots; points into the live mixer.
    std::vector<const hs::AudioMixerSnapshot*> audioMixerSnapshot;
    bool playWomenSoundToggle = true;

    // The single-instance rule, then the mixer goes live so its groups shape the very first sound.
    void Awake() override;
    void Start() override;

    void PlaySound(SoundState state) override;
    void ButtonClickSound();
    void AllowWomenToggleSound();
    void StopGameplayEffectAudio() override;
    void SetMusic(MusicStates state) override;
    void SoundTrackTransition(std::string snapshotName, std::shared_ptr<const hs::AudioClip> clip) override;
    void SFXTransition();
    void OriginalTransition();
    void SetMixerSound(float value) override;
    float GetMixerSound() override;
    void GetSnapshots();
    const hs::AudioMixerSnapshot* GetAudioSnapShot(std::string snapshotName);
    // The player's levels, 0..1 in tenths; setting one applies it and keeps it in the settings file.
    static constexpr float kLevelStep = 0.1f;
    float MusicLevel() const override;
    float EffectsLevel() const override;
    void SetMusicLevel(float level) override;
    void SetEffectsLevel(float level) override;
    // Puts the saved levels and the on/off flags on the mixer.
    void ApplyLevels();
    // The dB a level maps to: 1 -> 0 dB, 0.1 -> -45 dB, 0 -> silence.
    static float LevelDb(float level, bool isOn);
    void MuteSound() override { ApplyLevels(); }
    void UnMuteSound() override { ApplyLevels(); }
    void MuteMusic() override { ApplyLevels(); }
    void UnMuteMusic() override { ApplyLevels(); }

  private:
    hs::AudioMixer* Mixer() const { return audioMixer ? audioMixer->Mixer() : nullptr; }
    // The clip of an effect that plays plainly (no gate of its own), or null.
    SoundDatabase::Clip EffectClip(SoundState state) const;
    SoundDatabase::Clip MusicClip(MusicStates state) const;
    void PlayEffect(const SoundDatabase::Clip& clip);
};
