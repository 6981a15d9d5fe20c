/*
 * Turns a stored definition into a shared live mixer: the first call adds a copy, later calls find
 * it by name.
 */
#include "engine/audio/AudioMixerAsset.hpp"

#include "engine/audio/AudioRegistration.hpp"
#include "engine/audio/AudioSystem.hpp"

namespace hs {

AudioMixer* AudioMixerAsset::Mixer() const {
    AudioSystem* system = CurrentAudioSystem();
    if (!system) return nullptr;
    if (AudioMixer* live = system->FindMixer(definition.Name())) return live;
    return &system->AddMixer(definition);
}

}  // namespace hs
