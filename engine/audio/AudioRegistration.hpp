#pragma once
// Where the scene side of the audio module meets the rest: the runtime's current AudioSystem (its `audio`
// service; a runtime reset empties it), the frame
// hook that advances it, and the registration of the AudioSource component and the audio asset loaders
// ("AudioClip" from .wav files, "AudioMixerAsset" from mixer definitions).
//
// Rules:
// - The app (or a test) owns the AudioSystem and makes it current; it clears the current system (nullptr)
//   before destroying it. Every change of the current system starts a new epoch, so components drop
//   players of a system that went away without touching them.
// - AddAudioFrameHook runs AudioSystem::Update with the frame's unscaled delta in the render phase, after
//   the frame's updates, routines and animation, so fades follow real time and keep going at time scale 0.
#include <cstdint>
#include <memory>
#include <string>

namespace hs {

class AudioClip;
class AudioSystem;
class Runtime;

void SetCurrentAudioSystem(AudioSystem* system);
AudioSystem* CurrentAudioSystem();
uint64_t CurrentAudioSystemEpoch();

// Advances the current audio system by `unscaledDt` seconds (a no-op with none).
void UpdateAudio(double unscaledDt);
void AddAudioFrameHook(Runtime& runtime);

// Registers AudioSource and the asset loaders; safe to call more than once.
void RegisterAudioTypes();

// The file behind a content path that an audio asset file names (a data file listing clips): looked up in
// the current audio system's content roots, then in the folders holding `nearFile`, then in the build's
// content folder. Empty when none has it.
std::string ResolveAudioContent(const std::string& contentPath, const std::string& nearFile);
// The content path of a file under one of those roots ("sounds/x.wav"), or the file name when none matches.
std::string AudioContentPathOf(const std::string& filePath);

}  // namespace hs
