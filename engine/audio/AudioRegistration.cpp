/*
 * Connects the audio system to the runtime, the scene registry and content paths on disk. The
 * runtime holds the current system as a plain pointer, and code here looks it up anew whenever it
 * needs it, so swapping systems needs no new registration. Path lookup works both ways:
 * ResolveAudioContent turns a content path into a file, and AudioContentPathOf turns a file back
 * into a content path, which the clip loader passes along with the file.
 */
#include "engine/audio/AudioRegistration.hpp"

#include <filesystem>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixerAsset.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/BuiltSounds.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/data/Registry.hpp"

namespace hs {
namespace {

namespace fs = std::filesystem;

// Grows with every change of the runtime's audio slot, so a player made for a system that has gone is never
// mistaken for one of a new system at the same address.
uint64_t currentEpoch = 0;

// The build folder comes last, so a file under both a system root and the build folder is named
// after the system root.
std::vector<std::string> KnownRoots() {
    std::vector<std::string> roots;
    if (AudioSystem* currentSystem = CurrentAudioSystem()) roots = currentSystem->ContentRoots();
    if (std::string built = BuiltContentDir(); !built.empty()) roots.push_back(built);
    return roots;
}

// Fields hold these assets as shared_ptr<const A>, whose compiler name may keep the "const": the loader is
// entered under both spellings.
template <class A>
void AddLoader(Registry& registry, const AssetLoader& loader) {
    registry.AddAssetLoader(std::string(CompilerTypeName<A>()), loader);
    registry.AddAssetLoader(std::string(CompilerTypeName<const A>()), loader);
}

}  // namespace

void SetCurrentAudioSystem(AudioSystem* system) {
    Runtime::Get().services().audio = system;
    ++currentEpoch;
}

AudioSystem* CurrentAudioSystem() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->services().audio : nullptr;
}

uint64_t CurrentAudioSystemEpoch() {
    return currentEpoch;
}

void UpdateAudio(double unscaledDt) {
    if (AudioSystem* currentSystem = CurrentAudioSystem()) currentSystem->Update(unscaledDt);
}

// The hook captures nothing: the delta and the current system are both read when it runs, so it
// may be added before any system exists.
void AddAudioFrameHook(Runtime& runtime) {
    runtime.AddPhaseHook(FramePhase::Render, [] { UpdateAudio(Time::unscaledDeltaTime()); });
}

std::string ResolveAudioContent(const std::string& contentPath, const std::string& nearFile) {
    std::error_code ec;
    auto has = [&](const fs::path& candidate) { return fs::is_regular_file(candidate, ec); };
    if (AudioSystem* currentSystem = CurrentAudioSystem()) {
        for (const auto& root : currentSystem->ContentRoots()) {
            if (has(fs::path(root) / contentPath)) return (fs::path(root) / contentPath).string();
        }
    }
    // With nearFile "content/audio/a.json" and contentPath "sounds/x.wav" this tries
    // content/audio/sounds/x.wav, then content/sounds/x.wav, and ends because the parent of
    // "content" is empty. An absolute path never becomes empty, since a filesystem root is its own
    // parent; the break below ends that walk.
    for (fs::path dir = fs::path(nearFile).parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (has(dir / contentPath)) return (dir / contentPath).string();
        if (dir == dir.parent_path()) break;
    }
    if (std::string built = BuiltContentDir(); !built.empty() && has(fs::path(built) / contentPath)) {
        return (fs::path(built) / contentPath).string();
    }
    return {};
}

std::string AudioContentPathOf(const std::string& filePath) {
    fs::path file = fs::path(filePath).lexically_normal();
    for (const auto& root : KnownRoots()) {
        // The comparison is on text alone and does not touch the disk. Root "content" turns
        // "content/sounds/x.wav" into "sounds/x.wav"; root "content/music" gives
        // "../sounds/x.wav", which lies outside that root and is skipped.
        fs::path rel = file.lexically_relative(fs::path(root).lexically_normal());
        if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return file.filename().string();
}

void RegisterAudioTypes() {
    Registry& registry = Registry::Get();
    registry.Add<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("mute", &AudioSource::mute)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .Step("Play", &AudioSource::Play)
        .Step("Stop", &AudioSource::Stop)
        .Step("Pause", &AudioSource::Pause)
        .Step("UnPause", &AudioSource::UnPause)
        .Step("isPlaying", &AudioSource::isPlaying);
    AddLoader<AudioClip>(registry, [](const std::string& file, std::string& error) -> std::shared_ptr<void> {
        auto clip = AudioClip::LoadWav(file, AudioContentPathOf(file));
        if (!clip) error = "sound '" + file + "' could not be read";
        // A shared_ptr<void> cannot take a pointer to const, so the const is cast off for the trip
        // through the registry.
        return std::const_pointer_cast<AudioClip>(clip);
    });
    AddLoader<AudioMixerAsset>(registry,
                               [](const std::string& file, std::string& error) -> std::shared_ptr<void> {
                                   AudioMixerLoad load = AudioMixer::Load(file);
                                   if (!load.mixer) {
                                       error = load.error;
                                       return nullptr;
                                   }
                                   // Only the definition is kept here; no system gains a mixer
                                   // until Mixer() is called on the asset.
                                   return std::make_shared<AudioMixerAsset>(std::move(*load.mixer));
                               });
}

}  // namespace hs
