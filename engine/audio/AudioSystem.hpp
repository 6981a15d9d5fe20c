#pragma once
// The audio module's root: owns the backend, the mixers and every player, and finds clips in content.
//
// Rules:
// - One per process (the app makes it with the backend it chose). Players and mixers it hands out
//   stay valid until destroyed or until the system ends; players are destroyed before the backend.
// - Update(unscaledDt) runs once a frame: mixers advance their snapshot transitions, the backend
//   forgets ended voices, and every player pushes its current gain (so fades reach the output).
// - The first mixer added is the main mixer; an output group is looked up in the mixers in the
//   order they were added, and a missing or empty one routes to the main mixer's root group.
// - Clips are loaded by content path ("sounds/door_open.wav") from the first content root holding
//   the file, and cached by that path; a missing clip logs a warning once and reads as null.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioMixer.hpp"

namespace hs {

class AudioClip;
class AudioSourcePlayer;

class AudioSystem {
  public:
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioBackend& Backend() { return *backend; }
    const AudioBackend& Backend() const { return *backend; }

    AudioMixer& AddMixer(AudioMixer mixer);
    // Loads a mixer definition from a content path and adds it; null (logged) when it does not load.
    AudioMixer* LoadMixer(const std::string& contentPath);
    AudioMixer* MainMixer() { return mixers.empty() ? nullptr : mixers.front().get(); }
    AudioMixer* FindMixer(std::string_view name);

    // Folders searched, in order, for content paths.
    void SetContentRoots(std::vector<std::string> roots) { contentRoots = std::move(roots); }
    const std::vector<std::string>& ContentRoots() const { return contentRoots; }
    std::shared_ptr<const AudioClip> LoadClip(const std::string& contentPath);

    AudioSourcePlayer& CreatePlayer();
    void DestroyPlayer(AudioSourcePlayer& player);

    void Update(double unscaledDt);

    // Linear gain of an output group through its mixer (see the routing rule above); 1 with no mixer.
    float OutputGain(const std::string& group) const;

  private:
    std::string Resolve(const std::string& contentPath) const;

    std::unique_ptr<AudioBackend> backend;
    std::vector<std::unique_ptr<AudioMixer>> mixers;
    std::vector<std::unique_ptr<AudioSourcePlayer>> players;
    std::vector<std::string> contentRoots;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
    mutable std::unordered_set<std::string> reported;  // names already warned about, to warn once
};

}  // namespace hs
