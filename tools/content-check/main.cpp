// content-check: loads every file under the content folders as the game would and fails on the first
// fault, naming the file and the object path. Usage: content-check [content-folder...]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/registration/Registration.hpp"
#include "engine/anim/AnimRegistration.hpp"
#include "engine/audio/AudioRegistration.hpp"
#include "engine/core/Core.hpp"
#include "engine/data/Data.hpp"
#include "engine/render/GltfLoader.hpp"
#include "engine/timeline/TimelineAsset.hpp"
#include "game/gameplay/GameplayManager.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"

namespace fs = std::filesystem;

namespace {

int Fail(const hs::DataFault& fault) {
    std::fprintf(stderr, "content-check: %s\n", fault.Text().c_str());
    return 1;
}

// The knife game's stage tables must build every reachable stage: the first fault of any controller.
std::optional<hs::DataFault> CheckStageTables(const std::string& file, const hs::GameObject& o) {
    if (auto* game = o.GetComponent<GameManagerKnifeUp>()) {
        auto faults = CheckStageTables(game->listNormalStateConfig, game->listBossStateConfig);
        if (!faults.empty()) return hs::DataFault{file, o.Path(), "GameManagerKnifeUp." + faults[0]};
    }
    for (const auto& child : o.children())
        if (auto fault = CheckStageTables(file, *child)) return fault;
    return std::nullopt;
}

// A step argument that names a sound file (an animation event's "PlayBabySound" clip, say) must name one
// that exists: the step would otherwise stay silent with only a warning at run time.
bool IsMissingSound(const hs::Value& argument, const std::string& nearFile) {
    const std::string* path = std::get_if<std::string>(&argument);
    return path && path->ends_with(".wav") && hs::ResolveAudioContent(*path, nearFile).empty();
}

std::optional<hs::DataFault> CheckEventSounds(const std::string& rel, const std::string& filePath) {
    std::ifstream in(filePath);
    std::stringstream ss;
    ss << in.rdbuf();
    hs::JsonParseResult parsed = hs::JsonReader::Parse(ss.str(), true);
    if (!parsed.ok || !parsed.value.is_object() || !parsed.value.contains("clips")) return std::nullopt;
    for (const auto& clip : parsed.value["clips"]) {
        if (!clip.is_object() || !clip.contains("events")) continue;
        for (const auto& event : clip["events"]) {
            if (!event.is_object() || !event.contains("arg") || !event["arg"].is_string()) continue;
            const std::string arg = event["arg"].get<std::string>();
            if (IsMissingSound(hs::Value(arg), filePath))
                return hs::DataFault{rel, "", "clip '" + clip.value("name", std::string()) + "': event " +
                                                  event.value("step", std::string()) + " names sound '" + arg +
                                                  "', which no content folder has"};
        }
    }
    return std::nullopt;
}

// Every level a scene's GameplayManager offers must be playable to its end: the first fault.
std::optional<hs::DataFault> CheckLevels(const std::string& file, const hs::GameObject& o) {
    if (auto* gameplay = o.GetComponent<GameplayManager>()) {
        auto faults = gameplay->CheckLevelData();
        if (!faults.empty()) return hs::DataFault{file, o.Path(), "GameplayManager." + faults[0]};
    }
    for (const auto& child : o.children())
        if (auto fault = CheckLevels(file, *child)) return fault;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    hs::Log::SetEcho(false);
    std::vector<std::string> roots;
    for (int i = 1; i < argc; ++i) roots.push_back(argv[i]);
    if (roots.empty()) roots = hs::DefaultContentRoots();
    hs::RegisterAllTypes();

    hs::ContentLibrary library;
    library.CollectStepUses(true);
    if (!library.Open(roots)) {
        if (!library.faults().empty()) return Fail(library.faults()[0]);
        std::fprintf(stderr, "content-check: no build.json in %s\n", roots[0].c_str());
        return 1;
    }
    size_t checked = 1;
    for (const hs::BuildEntry& entry : library.entries()) {
        hs::Scene scene(entry.index, entry.name, false);
        std::vector<hs::DataFault> faults;
        library.BuildFile(entry.file, scene, faults);
        if (faults.empty() && !library.faults().empty()) faults = library.faults();
        for (const auto& root : scene.roots()) hs::CheckAnimContent(*root, entry.file, faults);
        hs::CheckAnimSteps(library.stepUses(), entry.file, faults);
        if (!faults.empty()) return Fail(faults[0]);
        for (const auto& root : scene.roots())
            if (auto fault = CheckStageTables(entry.file, *root)) return Fail(*fault);
        for (const auto& root : scene.roots())
            if (auto fault = CheckLevels(entry.file, *root)) return Fail(*fault);
        ++checked;
    }
    // Every other JSON file: templates are built, anything else must at least parse.
    for (const std::string& root : roots) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        for (auto& item : fs::recursive_directory_iterator(root)) {
            if (!item.is_regular_file()) continue;
            std::string rel = fs::relative(item.path(), root).generic_string();
            const std::string extension = item.path().extension().string();
            if (extension == ".gltf" || extension == ".glb") {
                // Every model must load as the game loads it, whether or not a scene shows it yet.
                hs::GltfResult model = hs::LoadGltfModel(item.path().string());
                if (!model.model) return Fail({rel, "", model.error});
                ++checked;
                continue;
            }
            if (extension != ".json") continue;
            if (rel == "build.json" || rel.rfind("scenes/", 0) == 0) continue;
            if (rel.rfind("timelines/", 0) == 0) {
                hs::TimelineLoad load = hs::TimelineAsset::Load(item.path().string(), rel);
                if (!load.timeline) {
                    std::fprintf(stderr, "content-check: %s\n", load.error.c_str());
                    return 1;
                }
            } else if (rel.rfind("templates/", 0) == 0) {
                library.ClearFaults();
                hs::GameObject* root = library.Template(rel);
                if (!root && !library.faults().empty()) return Fail(library.faults()[0]);
                if (!library.faults().empty()) return Fail(library.faults()[0]);
                std::vector<hs::DataFault> faults;
                if (root) hs::CheckAnimContent(*root, rel, faults);
                hs::CheckAnimSteps(library.stepUses(), rel, faults);
                if (!faults.empty()) return Fail(faults[0]);
            } else if (rel.rfind("anim/", 0) == 0) {
                // Controllers and clips are checked whole, whether or not a scene uses them yet.
                if (std::string error = hs::CheckAnimFile(item.path().string()); !error.empty())
                    return Fail({rel, "", error});
                if (auto fault = CheckEventSounds(rel, item.path().string())) return Fail(*fault);
            } else {
                std::ifstream in(item.path());
                std::stringstream ss;
                ss << in.rdbuf();
                hs::JsonParseResult parsed = hs::JsonReader::Parse(ss.str(), true);
                if (!parsed.ok) return Fail({rel, "", "malformed JSON at " + parsed.Where()});
            }
            ++checked;
        }
    }
    // Steps aimed at objects of another scene must name an object of the boot scene (whose objects stay for
    // the whole run), of their own file, or of a scene that places their file.
    std::optional<hs::BuildEntry> boot = hs::Runtime::Get().sceneManager.Find(0);
    const auto& paths = library.objectPaths();
    auto holds = [&](const std::string& file, const std::string& path) {
        auto it = paths.find(file);
        return it != paths.end() && it->second.count(path) > 0;
    };
    // A template placed by a scene (a level in its house) may also name that scene's objects.
    auto heldByUser = [&](const std::string& file, const std::string& path) {
        auto it = library.templateUsers().find(file);
        if (it == library.templateUsers().end()) return false;
        for (const std::string& user : it->second)
            if (user.rfind("scenes/", 0) == 0 && holds(user, path)) return true;
        return false;
    };
    for (const hs::FindUse& use : library.findUses()) {
        if ((boot && holds(boot->file, use.path)) || holds(use.file, use.path) ||
            heldByUser(use.file, use.path))
            continue;
        return Fail({use.file, use.objectPath,
                     "an event step looks for '" + use.path +
                         "', which no object of the boot scene or of this file is"});
    }
    for (const hs::StepUse& use : library.stepUses()) {
        if (IsMissingSound(use.argument, use.file))
            return Fail({use.file, use.objectPath,
                         use.component + "." + use.step + " names sound '" + hs::ValueToText(use.argument) +
                             "', which no content folder has"});
    }
    std::fprintf(stderr, "content-check: %zu files OK\n", checked);
    return 0;
}
