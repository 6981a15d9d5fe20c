#pragma once
// The scene's audio source: a component that wraps one AudioSourcePlayer of the process's AudioSystem
// (CurrentAudioSystem, AudioRegistration.hpp). Scene data sets its fields; game code may change them at
// any time, and the player follows them by the next call or the next frame.
//
// Rules:
// - The player is made on first need and follows the current audio system: when that system is replaced
//   or cleared, the old player is forgotten (never touched again) and a new one is made on the next call.
//   With no audio system every call is silent and isPlaying() is false.
// - clip is an asset read from a content path ("sounds/door_open.wav"); assigning another clip stops the
//   main clip at the next call or frame, as the player's SetClip does.
// - playOnAwake plays the clip each time the component becomes active and enabled; becoming inactive
//   stops everything it plays.
// - A copy (template copies) takes the settings, never the voices.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"

namespace hs {

class AudioClip;
class AudioSourcePlayer;
class AudioSystem;

class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;  // may be empty: Play then plays nothing
    float volume = 1.0f;                    // 0..1
    float pitch = 1.0f;                     // playback-rate factor, 0.01..3
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;
    std::string outputAudioMixerGroup;  // a mixer group's name; empty routes to the main mixer's master

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once on top of whatever this source plays; the volume scale multiplies `volume`.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;

    // The player behind this source in the current audio system (made on first need); null with no system.
    AudioSourcePlayer* Player() const;

  private:
    void Sync() const;

    mutable AudioSourcePlayer* player = nullptr;
    mutable AudioSystem* system = nullptr;
    mutable uint64_t systemEpoch = 0;
};

}  // namespace hs
