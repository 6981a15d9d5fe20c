/*
 * Owns the mixers, players and clip cache, and turns a group name into the gain a player sends
 * out. Each frame Update lets the mixers move first, and the players then pull their gains back
 * through OutputGain. Mixers and players sit behind unique_ptr, so references handed out survive
 * growth of the vectors. Content paths go through Resolve, which returns an empty string when it
 * finds nothing.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSourcePlayer.hpp"
#include "engine/core/Log.hpp"

namespace hs {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend(std::move(backend)) {}

AudioSystem::~AudioSystem() {
    // Player destructors stop their voices through Backend(), so they have to run while the
    // backend is alive.
    players.clear();
}

AudioMixer& AudioSystem::AddMixer(AudioMixer mixer) {
    mixers.push_back(std::make_unique<AudioMixer>(std::move(mixer)));
    return *mixers.back();
}

AudioMixer* AudioSystem::LoadMixer(const std::string& contentPath) {
    std::string file = Resolve(contentPath);
    AudioMixerLoad load = AudioMixer::Load(file.empty() ? contentPath : file);
    if (!load.mixer) {
        Log::Warning("audio: " + load.error);
        return nullptr;
    }
    return &AddMixer(std::move(*load.mixer));
}

AudioMixer* AudioSystem::FindMixer(std::string_view name) {
    for (auto& m : mixers) {
        if (m->Name() == name) return m.get();
    }
    return nullptr;
}

std::string AudioSystem::Resolve(const std::string& contentPath) const {
    namespace fs = std::filesystem;
    if (fs::path(contentPath).is_absolute()) return fs::exists(contentPath) ? contentPath : std::string();
    for (const auto& root : contentRoots) {
        fs::path candidate = fs::path(root) / contentPath;
        if (fs::exists(candidate)) return candidate.string();
    }
    return {};
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(const std::string& contentPath) {
    auto it = clips.find(contentPath);
    if (it != clips.end()) return it->second;
    std::string file = Resolve(contentPath);
    std::shared_ptr<const AudioClip> clip;
    if (file.empty()) {
        // insert reports true only the first time; the "clip:" prefix keeps clip names apart from
        // group names in the shared set.
        if (reported.insert("clip:" + contentPath).second) {
            Log::Warning("audio: clip '" + contentPath + "' is not in any content folder");
        }
    } else {
        clip = AudioClip::LoadWav(file, contentPath);
    }
    // Failures are not cached, so a later call searches again and can succeed once the file is
    // there.
    if (clip) clips[contentPath] = clip;
    return clip;
}

AudioSourcePlayer& AudioSystem::CreatePlayer() {
    players.push_back(std::make_unique<AudioSourcePlayer>(*this));
    return *players.back();
}

void AudioSystem::DestroyPlayer(AudioSourcePlayer& player) {
    std::erase_if(players, [&](const auto& p) { return p.get() == &player; });
}

void AudioSystem::Update(double unscaledDt) {
    for (auto& m : mixers) m->Update(unscaledDt);
    backend->Update();
    // Refresh reads voice states and mixer gains, so it runs last; any earlier and a fade would
    // reach the output one frame late.
    for (auto& p : players) p->Refresh();
}

float AudioSystem::OutputGain(const std::string& group) const {
    if (mixers.empty()) return 1.0f;
    if (!group.empty()) {
        for (const auto& m : mixers) {
            if (std::optional<float> gain = m->GroupGain(group)) return *gain;
        }
        if (reported.insert("group:" + group).second) {
            Log::Warning("audio: output group '" + group + "' is in no mixer; routed to the master");
        }
    }
    const AudioMixer& main = *mixers.front();
    return main.GroupGain(main.RootGroup()).value_or(1.0f);
}

}  // namespace hs
