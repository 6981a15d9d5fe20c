#pragma once
// One sound source: a main clip that Play starts from the beginning (and may loop), plus any number
// of one-shots layered on top of it. The scene's AudioSource component wraps one of these.
//
// Rules:
// - Players are made and owned by an AudioSystem (CreatePlayer); they live until DestroyPlayer or
//   the system's end.
// - IsPlaying is true while the main clip or any one-shot is sounding; paused voices do not count.
//   Callers gate repeated effects on it, so a one-shot still sounding keeps it true.
// - Stop ends the main clip and every one-shot. Pause and UnPause hold and release all of them.
// - Gain sent to the output = volume x (muted ? 0 : 1) x the output group's gain through its mixer
//   (x the one-shot's volume scale). An empty or unknown output group routes to the main mixer's
//   root group, so the master volume always applies.
// - Volume is clamped to 0..1; pitch to 0.01..3 and applies to one-shots too. Loop applies to the
//   main clip from its next Play; one-shots never loop.
// - Changing the clip stops the main clip (not the one-shots); Play with no clip plays nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace hs {

class AudioClip;
class AudioSystem;

class AudioSourcePlayer {
  public:
    explicit AudioSourcePlayer(AudioSystem& system);
    ~AudioSourcePlayer();
    AudioSourcePlayer(const AudioSourcePlayer&) = delete;
    AudioSourcePlayer& operator=(const AudioSourcePlayer&) = delete;

    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return isPaused; }

    void SetVolume(float value);
    float Volume() const { return volume; }
    void SetPitch(float value);
    float Pitch() const { return pitch; }
    void SetMute(bool value);
    bool IsMuted() const { return isMuted; }
    void SetLoop(bool value) { isLooping = value; }
    bool IsLooping() const { return isLooping; }
    void SetOutputGroup(std::string group);
    const std::string& OutputGroup() const { return outputGroup; }

    // Called by the system once a frame: forgets ended voices and pushes the current gains.
    void Refresh();

  private:
    struct OneShot {
        VoiceId voice = kNoVoice;
        float scale = 1.0f;
    };

    float BaseGain() const;
    void StopMain();
    template <typename F>
    void ForEachVoice(F&& f) const;

    AudioSystem& system;
    std::shared_ptr<const AudioClip> clip;
    VoiceId mainVoice = kNoVoice;
    std::vector<OneShot> oneShots;
    std::string outputGroup;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool isMuted = false;
    bool isLooping = false;
    bool isPaused = false;
};

}  // namespace hs
