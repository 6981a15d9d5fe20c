#pragma once
// The game's content on disk: the build table (content/build.json), scene files, templates and assets,
// found under one or more content roots (the source tree's content/ and the build's generated content).
//
// A scene or template file is JSON (comments allowed):
//   { "objects": [ { "name": "Canvas", "tag": "Untagged", "layer": "UI", "active": true,
//                    "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//                    "components": [ { "type": "UIManager", "allMenus": [ ... ] } ],
//                    "children": [ ... ] },
//                  { "name": "Level", "template": "templates/Level.json", "position": [0, 1, 0] } ] }
// References name objects by path from the file's roots ("Canvas/MainMenu"). An object with "template" is
// a copy of that template file's single root, renamed and placed as the record says; its "overrides" set
// field values of the copy's components, by component type (the copy's root) or by child path and type
// ("Number:Text"), read in the instancing file, so references there name objects of that file:
//   { "name": "Level3", "template": "templates/menus/LevelCard.json",
//     "overrides": { "RectTransform": { "anchoredPosition": [1117, 0] }, "Number:Text": { "text": "Level 3" } } }
// A template file holds exactly one root object. An object holds at most one component of each type.
//
// A file nests its values at most JsonReader::kMaxDepth deep and templates use templates at most 32 files
// deep; deeper content is a located fault, so no file can exhaust the stack.
// Faults (unknown type, field or step, a reference to nothing, a malformed value) are collected with the
// file and object path. When building scenes for the running game each fault is logged as an error and the
// part it concerns is left out, so the feature stays inert; the content check stops at the first.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/data/ReadContext.hpp"

namespace hs {

class GameObject;
class Scene;

class ContentLibrary : public SceneSource {
  public:
    // Reads build.json from the first root that has it and gives the build table to the scene manager.
    bool Open(std::vector<std::string> roots);

    bool Build(const BuildEntry& entry, Scene& scene) override;
    // Ahead of an asynchronous build: the first call reads the scene file and lists the templates it names,
    // each later call makes one of them (a template is made once and copied), so the bar of a level's load
    // follows the making of its templates. Faults are left for the build to report.
    float Prepare(const BuildEntry& entry) override;
    // Builds a file into a scene (not live); faults are added to `faults`.
    bool BuildFile(const std::string& contentPath, Scene& scene, std::vector<DataFault>& faults);

    // A template's root object, loaded once into the runtime's template scene; null (logged) when it cannot
    // be.
    GameObject* Template(const std::string& contentPath);
    // An asset by its loader's type name and content path, loaded once.
    std::shared_ptr<void> Asset(const std::string& assetType, const std::string& contentPath,
                                std::string& error);

    // The file system path of a content path, or empty when no root holds it.
    std::string Resolve(const std::string& contentPath) const;
    const std::vector<std::string>& roots() const { return roots_; }
    const std::vector<BuildEntry>& entries() const { return entries_; }
    const std::vector<DataFault>& faults() const { return faults_; }
    void ClearFaults() { faults_.clear(); }

    // The object paths each file built so far holds, and the event steps that name objects of other scenes.
    const std::map<std::string, std::set<std::string>>& objectPaths() const { return objectPaths_; }
    const std::vector<FindUse>& findUses() const { return findUses_; }
    // Used by the file reader while it builds.
    void NoteObjectPath(const std::string& file, const std::string& path) { objectPaths_[file].insert(path); }
    std::vector<FindUse>* findUseList() { return &findUses_; }
    // The files that instance each template (a level placed by its scene may name that scene's objects).
    void NoteTemplateUse(const std::string& templatePath, const std::string& user) {
        templateUsers_[templatePath].insert(user);
    }
    const std::map<std::string, std::set<std::string>>& templateUsers() const { return templateUsers_; }
    // Event steps bound within a file, kept only once asked for (the content check does; the game does not).
    void CollectStepUses(bool collect) { isCollectingStepUses_ = collect; }
    const std::vector<StepUse>& stepUses() const { return stepUses_; }
    std::vector<StepUse>* stepUseList() { return isCollectingStepUses_ ? &stepUses_ : nullptr; }

    // Layer numbers by name, from build.json ("layers": ["Default", ...], index = layer).
    int LayerByName(const std::string& name) const;
    const std::vector<std::string>& layerNames() const { return layers_; }
    const std::vector<std::string>& tags() const { return tags_; }

    // Tests and the content check read build tables from text.
    bool ReadBuildTable(const std::string& text, const std::string& file, std::vector<DataFault>& faults);

  private:
    void LogFaults(size_t from) const;
    // Whether the template is made and alive in this runtime.
    bool IsTemplateMade(const std::string& contentPath) const;

    std::vector<std::string> roots_;
    std::vector<BuildEntry> entries_;
    std::vector<std::string> layers_;
    std::vector<std::string> tags_;
    // A loaded template's root, valid while its runtime lives (a reset destroys the template scene).
    struct CachedTemplate {
        Ref<GameObject> root;
        uint64_t runtimeSerial = 0;
    };
    std::map<std::string, CachedTemplate> templates_;
    // An asynchronous load's work ahead, by scene file.
    struct Preparation {
        std::vector<std::string> templates;  // named by the scene, in order, each once
        size_t done = 0;
        bool isListed = false;
    };
    std::map<std::string, Preparation> preparations_;
    std::vector<std::string> loadingTemplates_;
    std::map<std::string, std::shared_ptr<void>> assets_;
    std::vector<DataFault> faults_;
    std::map<std::string, std::set<std::string>> objectPaths_;
    std::vector<FindUse> findUses_;
    std::map<std::string, std::set<std::string>> templateUsers_;
    std::vector<StepUse> stepUses_;
    bool isCollectingStepUses_ = false;
};

}  // namespace hs
