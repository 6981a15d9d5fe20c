#pragma once
// The shell's one way to the game's sound. The sound subsystem builds on the shell (its vocabulary, singleton
// bases and menus), so the shell cannot name the sound manager: it asks through this interface, which the
// sound subsystem fills when it registers its types. With nothing filled in (a test of the shell alone), the
// silent stand-in answers and nothing sounds.
#include <functional>
#include <memory>
#include <string>

#include "game/shell/GameEnums.hpp"

namespace hs {
class AudioClip;
}

class GameSounds {
  public:
    static constexpr float kSoundTrackFade = 1.0f;  // s, a music snapshot change

    virtual ~GameSounds() = default;

    // The sound manager when there is one, else the silent stand-in.
    static GameSounds& Get();
    // Set once by the sound subsystem: finds the live sound manager (may answer null).
    static inline std::function<GameSounds*()> provider;

    virtual void PlaySound(SoundState state) = 0;
    virtual void SetMusic(MusicStates state) = 0;
    virtual void SoundTrackTransition(std::string snapshotName,
                                      std::shared_ptr<const hs::AudioClip> clip) = 0;
    // The effects volume as the settings' bar shows it, 0 (silent) to 1 (full).
    virtual float GetMixerSound() = 0;
    virtual void SetMixerSound(float value) = 0;
    // The player's music and effects levels, 0..1; setting one applies it and keeps it.
    virtual float MusicLevel() const = 0;
    virtual float EffectsLevel() const = 0;
    virtual void SetMusicLevel(float level) = 0;
    virtual void SetEffectsLevel(float level) = 0;
    virtual void StopGameplayEffectAudio() = 0;
    virtual void MuteSound() = 0;
    virtual void UnMuteSound() = 0;
    virtual void MuteMusic() = 0;
    virtual void UnMuteMusic() = 0;
};
