#pragma once
// The knife game's sound: eleven sound slots, one audio source for effects and music, and two switches
// saved in the engine's preference store ("MutePreference" 1 = muted, default 0; "MusicPreference"
// 1 = music on, default 1). At most seven plays of one sound overlap; the n-th overlapping play of a sound
// plays at 1/n of its volume when asked to scale. Music that was stopped (never started, or stopped after a
// game over) is not started by switching music on; the next run starts it.
#include <cstdint>
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class AudioClip;
class AudioSource;
}  // namespace hs

struct Sound {
    std::shared_ptr<const hs::AudioClip> clip;  // may be empty: the slot plays nothing
    int32_t simultaneousPlayCount = 0;
};

enum class PlayingState : int32_t { Playing = 0, Paused = 1, Stopped = 2 };

class SoundManagerKnifeUp : public hs::Component {
  public:
    static inline hs::Ref<SoundManagerKnifeUp> Instance;
    static constexpr int MUTED = 1, UN_MUTED = 0, MUSIC_ON = 1, MUSIC_OFF = 0;
    static constexpr int kMostOverlappingPlays = 7;
    static constexpr const char* kMuteKey = "MutePreference";
    static constexpr const char* kMusicKey = "MusicPreference";

    Sound background, button, throwKnife, hitTarget, hitCoin, finishState, bossExplode, gameOver, rewarded,
        unlock, tick;
    hs::Ref<hs::AudioSource> audioSource;
    PlayingState musicState = PlayingState::Stopped;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsMuted() const;
    bool IsMusicOff() const;
    void SetMute(bool isMuted);
    // Returns whether the sound played (false when dropped: no clip, or too many plays of it running).
    bool PlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale);
    void PlayMusic(Sound& music, bool loop);
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    void ToggleMute();
    void ToggleMusic();

    // Plays a slot as every caller of the knife game does (scaled, at full volume); nothing without a manager.
    static void Play(Sound SoundManagerKnifeUp::*slot);

    // The volume of the last effect played, for checks.
    float lastEffectVolume() const { return lastVolume_; }

  private:
    hs::AudioSource* Source();
    hs::Routine Release(Sound* sound, float seconds);
    float lastVolume_ = 0.0f;
};
