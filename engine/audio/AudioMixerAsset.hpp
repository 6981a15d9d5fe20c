#pragma once
// A mixer as scene data names it: a field holding "audio/MainMixer.json" reads the definition from that
// file, and Mixer() finds the live mixer of the same name in the current audio system, adding it from the
// definition when the system has none yet. Snapshots, transitions and exposed parameters are then the live
// mixer's; the asset itself never changes.
//
// Rules:
// - Mixer() is null when no audio system is current; callers treat that as "no mixer" (silently inert).
// - The live mixer is looked up on every call, so an asset outlives audio systems (tests make several).
#include <string>

#include "engine/audio/AudioMixer.hpp"

namespace hs {

class AudioMixerAsset {
  public:
    explicit AudioMixerAsset(AudioMixer definition) : definition(std::move(definition)) {}

    const std::string& Name() const { return definition.Name(); }
    const AudioMixer& Definition() const { return definition; }
    AudioMixer* Mixer() const;

  private:
    AudioMixer definition;
};

}  // namespace hs
