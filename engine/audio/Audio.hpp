#pragma once
// The audio module's public face: include this to use clips, players, mixers and the system.
// AudioSystem owns everything; AudioSourcePlayer is a source; AudioMixer holds groups, snapshots and
// exposed parameters; the backends are SdlMixerAudioBackend (real) and SimulatedAudioBackend (headless).
#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSourcePlayer.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/BuiltSounds.hpp"
#include "engine/audio/SdlMixerAudioBackend.hpp"
#include "engine/audio/SimulatedAudioBackend.hpp"
