#pragma once
// Registers the audio subsystem's components (with the engine's AudioSource and audio assets they build on),
// the sound database asset and the enumerations their steps take, and connects the menu manager's click sound
// to the sound manager.
void RegisterAudioGameTypes();
