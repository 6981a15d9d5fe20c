/*
 * Builds the simulated audio world that each test runs in and takes it down again. Setup hands a
 * simulated backend to an audio system, makes that system current and writes a build table into a
 * temporary root. LoadScene then fills in one scene file per call and loads it by index, while the
 * query methods read the backend's voices and play history. The raw `backend` pointer is good only
 * while `system` lives.
 */
#include "tests/game/audio/AudioTestSupport.hpp"

#include <filesystem>
#include <fstream>

#include "game/audio/AudioGameRegistration.hpp"
#include "game/shell/GameStatics.hpp"
#include "tests/support/TestResets.hpp"

namespace audio_testing {
namespace {

hs::testing::ResetRegistration gReset{[] {
    ResetGameStatics();
    RegisterAudioGameTypes();
}};

void Write(const std::string& path, const std::string& text) {
    // An ofstream does not create missing folders, so the parent has to exist first. The temporary
    // stream closes at the end of its statement, which puts the text on disk before a load reads
    // it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << text;
}

}  // namespace

void AudioWorld::SetUp() {
    auto simulated =
        std::make_unique<hs::SimulatedAudioBackend>([] { return hs::Runtime::Get().clock().Now(); });
    // The pointer is taken before the move, which leaves `simulated` empty.
    backend = simulated.get();
    system = std::make_unique<hs::AudioSystem>(std::move(simulated));
    system->SetContentRoots({HS_SOURCE_DIR "/content", hs::BuiltContentDir()});
    hs::SetCurrentAudioSystem(system.get());
    hs::AddAudioFrameHook(hs::Runtime::Get());

    root = hs::testing::TempDir("audio");
    std::string scenes;
    for (int i = 0; i < 8; ++i) {
        // The separator goes in front of every entry but the first, since JSON allows no trailing
        // comma. Index 1 gives `, {"index": 1, "name": "S1", "file": "scenes/S1.json"}`.
        scenes += std::string(i ? ", " : "") + "{\"index\": " + std::to_string(i) + ", \"name\": \"S" +
                  std::to_string(i) + "\", \"file\": \"scenes/S" + std::to_string(i) + ".json\"}";
    }
    Write(root + "/build.json", "{\"scenes\": [" + scenes + "]}");
    ASSERT_TRUE(library.Open({root, HS_SOURCE_DIR "/content", hs::BuiltContentDir()}));
    hs::Runtime::Get().sceneManager.SetSource(&library);
}

void AudioWorld::TearDown() {
    // Components go before the system they play on.
    hs::Runtime::Reset();
    hs::SetCurrentAudioSystem(nullptr);
    system.reset();
}

// A failed assertion returns from this method alone, so the calling test still runs on.
void AudioWorld::LoadScene(const std::string& objects) {
    ASSERT_LT(sceneCount, 8) << "the fixture's build table has eight scenes";
    int index = sceneCount++;
    Write(root + "/scenes/S" + std::to_string(index) + ".json", "{ \"objects\": " + objects + " }");
    // Faults of an earlier load are dropped, so the check below speaks for this scene only.
    library.ClearFaults();
    hs::SceneManager& scenes = hs::Runtime::Get().sceneManager;
    ASSERT_TRUE(scenes.LoadNow(*scenes.Find(index)));
    ASSERT_TRUE(library.faults().empty()) << library.faults()[0].Text();
}

void AudioWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) hs::Runtime::Get().RunFrame();
}

std::vector<std::string> AudioWorld::Sounding() const {
    std::vector<std::string> names;
    for (const hs::VoiceInfo& v : backend->Voices()) {
        if (v.state == hs::VoiceState::Playing) names.push_back(v.clipName);
    }
    return names;
}

std::vector<std::string> AudioWorld::Played() const {
    std::vector<std::string> names;
    for (const hs::PlayRecord& r : backend->History()) names.push_back(r.clipName);
    return names;
}

// Finished voices are skipped, and the result is a copy: ask again after a frame or a request to
// see the new state.
std::optional<hs::VoiceInfo> AudioWorld::VoiceOf(const std::string& clipName) const {
    for (const hs::VoiceInfo& v : backend->Voices()) {
        if (v.clipName == clipName && v.state != hs::VoiceState::Finished) return v;
    }
    return std::nullopt;
}

}  // namespace audio_testing
