/*
 * Reads the build table, turns scene and template files into objects and loads assets, collecting
 * located faults as it goes. A FileBuilder works in two passes: it creates the objects and
 * components first, then reads field values, so a reference can name an object written later in
 * the file. A "template" record calls back into the library, which builds that file with a builder
 * of its own, caches the root and has it copied. Prepare makes those templates ahead of a build,
 * one per call. Open, Build and Template note the fault list's length on entry and log what was
 * added since.
 */
#include "engine/data/ContentLibrary.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/data/JsonReader.hpp"
#include "engine/data/Registry.hpp"

namespace hs {
namespace {

namespace fs = std::filesystem;

// A template may use another template, to this many files deep; a longer chain is a content fault, not a
// recursion that exhausts the stack.
constexpr size_t kMaxTemplateNesting = 32;

// The position in the list is the layer number, so "Water" is 4 and "UI" is 5. The empty text
// holds number 3 open; LayerByName refuses empty names, so no file can pick it by name.
const std::vector<std::string> kDefaultLayers = {"Default", "TransparentFX", "Ignore Raycast",
                                                 "",        "Water",         "UI"};

// Returns false, with `out` untouched, when the file cannot be opened. An empty file counts as
// read and gives an empty text, which then fails in the JSON parser. Binary mode keeps the bytes
// as they are on disk.
bool ReadText(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Parses JSON with comments; on failure the fault names the line and column.
bool ParseJson(const std::string& text, const std::string& file, Json& out, std::vector<DataFault>& faults) {
    JsonParseResult parsed = JsonReader::Parse(text, true);
    if (!parsed.ok) {
        faults.push_back({file, "", "malformed JSON at " + parsed.Where()});
        return false;
    }
    out = std::move(parsed.value);
    return true;
}

// A component whose field values wait for the second pass. `record` points into the parsed
// document, so the document must stay alive and unchanged until Build has read the fields.
// `objectPath` is the place that faults name.
struct PendingComponent {
    Component* component;
    const Json* record;
    std::string objectPath;
};

// Builds one file and is used for one Build call: the path table and the waiting components belong
// to that file. The callbacks in its read context capture `this`, so a builder must stay where it
// was made and not be copied or moved.
class FileBuilder {
  public:
    FileBuilder(ContentLibrary& library, const std::string& file, std::vector<DataFault>& faults)
        : library_(library), faults_(faults) {
        ctx_.file = file;
        ctx_.faults = &faults;
        ctx_.findUses = library.findUseList();
        ctx_.stepUses = library.stepUseList();
        // Looks the path up when a field is read, not when the context is made, so it sees the
        // table as the first pass left it. A path that names nothing gives null.
        ctx_.findObject = [this](const std::string& path) -> GameObject* {
            auto it = paths_.find(path);
            return it == paths_.end() ? nullptr : it->second;
        };
        // The use is noted before the load, so this file counts as a user of the template even
        // when the template cannot be made.
        ctx_.findTemplate = [this](const std::string& path) {
            library_.NoteTemplateUse(path, ctx_.file);
            return library_.Template(path);
        };
        ctx_.layerByName = [this](const std::string& name) { return library_.LayerByName(name); };
        ctx_.loadAsset = [this](const std::string& type, const std::string& path) -> std::shared_ptr<void> {
            std::string error;
            auto asset = library_.Asset(type, path, error);
            if (!asset) ctx_.Fault(error);
            return asset;
        };
    }

    // Returns false only when the top of the document has the wrong shape, before anything is
    // created. Faults inside objects still give true, with the affected parts left out. `rootsOut`
    // may be null; otherwise it receives the root objects that were created, in file order,
    // without those that failed.
    bool Build(const Json& doc, Scene& scene, std::vector<GameObject*>* rootsOut) {
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            ctx_.Fault("a scene file is a record with a list \"objects\"");
            return false;
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.key() != "objects") ctx_.Fault("unknown key '" + it.key() + "' at the top of the file");
        }
        for (const Json& rec : doc["objects"]) {
            if (GameObject* o = CreateObject(rec, nullptr, &scene, "")) {
                if (rootsOut) rootsOut->push_back(o);
            }
        }
        // Must come after the loop above: by now every object of the file is in the path table.
        // Records are read in the order they were queued, a parent's before its children's.
        for (auto& p : pending_) ReadFields(p);
        return true;
    }

  private:
    // Paths name the first object that has them; a template copy's insides can be named too.
    void Remember(const std::string& path, GameObject* o) {
        // With two siblings "A", the path "A" means the first, yet "A/B" finds a B under the
        // second if the first has none. An object made from a plain record has no children yet at
        // this point, so the recursion matters for template copies, whose children already exist.
        if (!paths_.count(path)) paths_[path] = o;
        library_.NoteObjectPath(ctx_.file, path);
        for (auto& child : o->children()) Remember(path + "/" + child->name, child.get());
    }

    void Fault(const std::string& objectPath, const std::string& message) {
        faults_.push_back({ctx_.file, objectPath, message});
    }

    // Creates an object and everything below it. Null means the name or the template was unusable,
    // and then its children are not read either; other faults leave the object in place. With a
    // parent, `scene` is not used and may be null; without one, the object becomes a root of
    // `scene`.
    GameObject* CreateObject(const Json& rec, GameObject* parent, Scene* scene,
                             const std::string& parentPath) {
        if (!rec.is_object() || !rec.contains("name") || !rec["name"].is_string()) {
            Fault(parentPath, "an object record needs a text \"name\"");
            return nullptr;
        }
        // Name "MainMenu" under parent path "Canvas" gives "Canvas/MainMenu"; a root's path is its
        // name alone.
        std::string name = rec["name"].get<std::string>();
        std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        GameObject* o = nullptr;
        if (rec.contains("template")) {
            if (!rec["template"].is_string()) {
                Fault(path, "\"template\" must be a content path");
                return nullptr;
            }
            // This may build another file before it returns. That build has its own FileBuilder,
            // so this file's paths and waiting components are not touched.
            GameObject* templ = library_.Template(rec["template"].get<std::string>());
            if (!templ) {
                Fault(path, "template '" + rec["template"].get<std::string>() + "' could not be loaded");
                return nullptr;
            }
            o = Runtime::Get().Copy(*templ, parent, parent ? nullptr : scene);
            // The rename comes before Remember, so paths in this file use the record's name and
            // not the template root's.
            o->name = name;
            // Runs before the record's own components and children are added, so an override can
            // reach only what came with the template.
            if (rec.contains("overrides")) ReadOverrides(rec["overrides"], o, path);
        } else {
            o = parent ? GameObject::Create(name, &parent->transform()) : GameObject::CreateIn(name, *scene);
        }
        Remember(path, o);

        static const char* kKeys[] = {"name",  "tag",        "layer",    "active",   "position", "rotation",
                                      "scale", "components", "children", "template", "overrides"};
        for (auto it = rec.begin(); it != rec.end(); ++it) {
            if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
                Fault(path, "unknown key '" + it.key() + "'");
        }
        // A copy for each object, because the recursion into children would otherwise overwrite
        // the path. The shared context keeps an empty object path, which suits faults about the
        // whole file.
        ReadContext ctx = ctx_;
        ctx.objectPath = path;
        if (rec.contains("tag")) {
            std::string tag;
            if (ReadValue(rec["tag"], tag, ctx)) {
                // An unlisted tag is reported but still set. A build table without tags turns the
                // check off, and "Untagged" passes even when it is not listed.
                const auto& tags = library_.tags();
                if (!tags.empty() && tag != "Untagged" &&
                    std::find(tags.begin(), tags.end(), tag) == tags.end())
                    Fault(path, "tag '" + tag + "' is not in the build table's tags");
                o->SetTag(tag);
            }
        }
        if (rec.contains("layer")) {
            const Json& l = rec["layer"];
            // Numbers 0 to 31 are accepted even when the layer has no name. A name must be in the
            // layer list, which holds at most 32, so both ways give a number in the same range.
            if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
                o->layer = l.get<int>();
            } else if (l.is_string() && library_.LayerByName(l.get<std::string>()) >= 0) {
                o->layer = library_.LayerByName(l.get<std::string>());
            } else {
                Fault(path, "unknown layer " + l.dump());
            }
        }
        // One variable serves all three reads, since each is used only when its read succeeds. A
        // missing or malformed value leaves the object's current one, so a template copy is not
        // set back to zero.
        glm::vec3 v;
        if (rec.contains("position") && ReadValue(rec["position"], v, ctx))
            o->transform().SetLocalPosition(v);
        if (rec.contains("rotation") && ReadValue(rec["rotation"], v, ctx))
            o->transform().SetLocalEulerAngles(v);
        if (rec.contains("scale") && ReadValue(rec["scale"], v, ctx)) o->transform().SetLocalScale(v);
        if (rec.contains("active")) {
            bool active = true;
            if (ReadValue(rec["active"], active, ctx)) o->SetActive(active);
        }
        if (rec.contains("components")) {
            if (!rec["components"].is_array()) {
                Fault(path, "\"components\" must be a list");
            } else {
                for (const Json& c : rec["components"]) AddComponent(o, c, path);
            }
        }
        if (rec.contains("children")) {
            if (!rec["children"].is_array()) {
                Fault(path, "\"children\" must be a list");
            } else {
                // The scene is null because the parent decides where the child goes. For a
                // template copy these children are added beside the template's own. A child that
                // fails is left out and the next one is still read.
                for (const Json& child : rec["children"]) CreateObject(child, o, nullptr, path);
            }
        }
        return o;
    }

    // Adds the component now and queues its record for the second pass, since its fields may name
    // objects that do not exist yet.
    void AddComponent(GameObject* o, const Json& rec, const std::string& path) {
        if (!rec.is_object() || !rec.contains("type") || !rec["type"].is_string()) {
            Fault(path, "a component record needs a text \"type\"");
            return;
        }
        std::string typeName = rec["type"].get<std::string>();
        const ComponentType* type = Registry::Get().Find(typeName);
        if (!type) {
            Fault(path, "unknown component type '" + typeName + "'");
            return;
        }
        // Types are compared by the address of their description. The loop also sees components
        // that came with a template copy, so a record can add a new type to a copy but not repeat
        // one.
        for (const auto& existing : o->components()) {
            if (&existing->Type() == type->info) {
                Fault(path, "a second " + typeName +
                                " component (an object holds one of each type; a template's " +
                                "copy changes its fields with \"overrides\")");
                return;
            }
        }
        Component* c = o->AddComponent(*type->info);
        if (!c) {
            Fault(path, "component type '" + typeName + "' cannot be created");
            return;
        }
        // `rec` is an element of the document itself, not a temporary, so its address holds until
        // ReadFields uses it.
        pending_.push_back({c, &rec, path});
    }

    // Field values for components of a template copy: {"Type": {fields}, "Child/Path:Type": {fields}}.
    void ReadOverrides(const Json& overrides, GameObject* copy, const std::string& path) {
        if (!overrides.is_object()) {
            Fault(path, "\"overrides\" must map component types to field values");
            return;
        }
        // Each override stands alone: a bad one is reported and skipped, and the rest still apply.
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            const std::string& key = it.key();
            // Splits at the last colon: "Number:Text" is component Text on child "Number", while
            // "RectTransform" has no colon and means the copy's root. For a copy at "Level3" the
            // first is reported under "Level3/Number".
            const size_t colon = key.rfind(':');
            const std::string childPath = colon == std::string::npos ? "" : key.substr(0, colon);
            const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
            const std::string where = childPath.empty() ? path : path + "/" + childPath;
            Transform* target = childPath.empty() ? &copy->transform() : copy->transform().Find(childPath);
            if (!target) {
                Fault(path, "override '" + key + "': the template has no object '" + childPath + "'");
                continue;
            }
            Component* found = nullptr;
            for (const auto& c : target->gameObject()->components()) {
                if (c->Type().name == typeName) found = c.get();
            }
            if (!found) {
                Fault(where,
                      "override '" + key + "': the template's object has no " + typeName + " component");
                continue;
            }
            if (!it.value().is_object()) {
                Fault(where, "override '" + key + "' must be an object of field values");
                continue;
            }
            // Queued like an ordinary component record, so fields the override does not name keep
            // the template's values, and references are looked up among this file's objects.
            pending_.push_back({found, &it.value(), where});
        }
    }

    // Reads one queued record into its component, whether it came from "components" or
    // "overrides". A bad field is reported and the others are still read.
    void ReadFields(const PendingComponent& p) {
        const std::string& typeName = p.component->Type().name;
        const ComponentType* type = Registry::Get().Find(typeName);
        ReadContext ctx = ctx_;
        ctx.objectPath = p.objectPath;
        // An asset that fails to load is a fault of the field naming it, located like any other.
        ctx.loadAsset = [this, &ctx](const std::string& assetType, const std::string& path) {
            // The callback holds this function's `ctx` by reference, so a fault carries whatever
            // `where` is set at that moment. It must not be kept beyond this call.
            std::string error;
            auto asset = library_.Asset(assetType, path, error);
            if (!asset) ctx.Fault(error);
            return asset;
        };
        for (auto it = p.record->begin(); it != p.record->end(); ++it) {
            // AddComponent has already used "type", and "enabled" is handled here through the
            // component itself, so neither is looked up as a registered field.
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                bool enabled = true;
                if (ReadValue(it.value(), enabled, ctx)) p.component->SetEnabled(enabled);
                continue;
            }
            const FieldInfo* field = type->FindField(it.key());
            if (!field) {
                Fault(p.objectPath, "component " + typeName + " has no field '" + it.key() + "'");
                continue;
            }
            // Set before the read, so that faults raised inside the reader name this field.
            ctx.where = "component " + typeName + ", field " + it.key();
            field->read(*p.component, it.value(), ctx);
        }
        // Runs once the whole record is read, so it can compare fields with each other. Components
        // later in the queue may still lack their values. After an override it sees the template's
        // values and the changes together.
        if (type->validate) {
            ctx.where = "component " + typeName;
            type->validate(*p.component, ctx);
        }
    }

    ContentLibrary& library_;
    std::vector<DataFault>& faults_;
    // Copied for each object and component, which then fill in their own path.
    ReadContext ctx_;
    std::map<std::string, GameObject*> paths_;
    std::vector<PendingComponent> pending_;
};

}  // namespace

// The scene manager gets the table only when every entry was good; one bad entry makes this return
// false and leaves the manager's table as it was.
bool ContentLibrary::Open(std::vector<std::string> roots) {
    roots_ = std::move(roots);
    std::string path = Resolve("build.json");
    std::string text;
    if (path.empty() || !ReadText(path, text)) {
        Log::Error("No content/build.json in the content folders; the game has no scenes.");
        return false;
    }
    size_t before = faults_.size();
    bool ok = ReadBuildTable(text, "build.json", faults_);
    LogFaults(before);
    if (ok) Runtime::Get().sceneManager.SetBuildTable(entries_);
    return ok;
}

bool ContentLibrary::ReadBuildTable(const std::string& text, const std::string& file,
                                    std::vector<DataFault>& faults) {
    Json doc;
    if (!ParseJson(text, file, doc, faults)) return false;
    // Cleared only after the text has parsed, so malformed JSON leaves the previous table in
    // place. From here on the old table is gone, even if the new one is faulty. Reading goes on
    // past a bad entry so that one run reports them all.
    entries_.clear();
    layers_ = kDefaultLayers;
    tags_.clear();
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        faults.push_back({file, "", "the build table is a record with a list \"scenes\""});
        return false;
    }
    bool ok = true;
    for (const Json& s : doc["scenes"]) {
        BuildEntry e;
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string() || (s.contains("index") && !s["index"].is_number_integer())) {
            faults.push_back(
                {file, "",
                 "a scene entry needs a text \"name\", a text \"file\" and an optional integer \"index\""});
            ok = false;
            continue;
        }
        // -1 stands for no build index. Negative indices are left out of the comparison below, so
        // several scenes may lack one, but names must differ in every case.
        e.index = s.value("index", -1);
        e.name = s["name"].get<std::string>();
        e.file = s["file"].get<std::string>();
        for (auto& other : entries_) {
            if ((e.index >= 0 && other.index == e.index) || other.name == e.name) {
                faults.push_back({file, "", "scene '" + e.name + "' repeats a build index or name"});
                ok = false;
            }
        }
        entries_.push_back(e);
    }
    if (doc.contains("layers")) {
        if (!doc["layers"].is_array() || doc["layers"].size() > 32) {
            faults.push_back({file, "", "\"layers\" is a list of at most 32 names"});
            ok = false;
        } else {
            // A given list replaces the defaults completely. An entry that is not text becomes an
            // empty name and keeps its place: in ["Default", 7, "UI"], "UI" is still layer 2.
            layers_.clear();
            for (const Json& l : doc["layers"]) layers_.push_back(l.is_string() ? l.get<std::string>() : "");
        }
    }
    if (doc.contains("tags") && doc["tags"].is_array()) {
        for (const Json& t : doc["tags"]) {
            if (t.is_string()) tags_.push_back(t.get<std::string>());
        }
    }
    return ok;
}

// Returns the first match, or -1 for an unknown or empty name.
int ContentLibrary::LayerByName(const std::string& name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string ContentLibrary::Resolve(const std::string& contentPath) const {
    // Paths are relative to a root, so an absolute path or one holding ".." anywhere is refused,
    // even inside a name such as "a..b.json".
    if (contentPath.empty() || contentPath.find("..") != std::string::npos || contentPath[0] == '/')
        return {};
    // Roots are tried in order, so a file in an earlier root hides the same path in a later one.
    // The error code form treats a file system error as not found instead of throwing.
    for (const std::string& root : roots_) {
        fs::path p = fs::path(root) / contentPath;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

void ContentLibrary::LogFaults(size_t from) const {
    for (size_t i = from; i < faults_.size(); ++i) Log::Error(faults_[i].Text());
}

// Returns false for a missing or malformed file, or one without an object list; faults inside
// objects still give true. Faults of the file itself go to `faults`, while those of templates it
// loads go to the library's own list.
bool ContentLibrary::BuildFile(const std::string& contentPath, Scene& scene, std::vector<DataFault>& faults) {
    std::string path = Resolve(contentPath);
    std::string text;
    if (path.empty() || !ReadText(path, text)) {
        faults.push_back({contentPath, "", "file not found in the content folders"});
        return false;
    }
    Json doc;
    if (!ParseJson(text, contentPath, doc, faults)) return false;
    FileBuilder builder(*this, contentPath, faults);
    return builder.Build(doc, scene, nullptr);
}

bool ContentLibrary::Build(const BuildEntry& entry, Scene& scene) {
    size_t before = faults_.size();
    bool ok = BuildFile(entry.file, scene, faults_);
    LogFaults(before);
    return ok;
}

namespace {

// Every template a scene file names, as an object's template or a field's, in order and each once.
void CollectTemplates(const Json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Any text under the key "template" counts, at whatever depth. Templates used inside
            // those templates are not listed here; making the outer one makes them too.
            if (it.key() == "template" && it->is_string()) {
                const std::string path = it->get<std::string>();
                if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
            } else {
                CollectTemplates(*it, out);
            }
        }
    } else if (j.is_array()) {
        for (const Json& item : j) CollectTemplates(item, out);
    }
}

}  // namespace

// With three templates to make, the first call lists them and returns 1/4, the next two return 2/4
// and 3/4, and the fourth returns 1. With nothing to make, the first call returns 1. An unreadable
// scene file also gives an empty list.
float ContentLibrary::Prepare(const BuildEntry& entry) {
    Preparation& p = preparations_[entry.file];
    if (!p.isListed) {
        p.isListed = true;
        const std::string path = Resolve(entry.file);
        std::string text;
        Json doc;
        std::vector<DataFault> leftForTheBuild;
        if (!path.empty() && ReadText(path, text) && ParseJson(text, entry.file, doc, leftForTheBuild))
            CollectTemplates(doc, p.templates);
        // Templates already made would cost nothing, so they are dropped and the bar counts only
        // real work.
        std::erase_if(p.templates, [this](const std::string& t) { return IsTemplateMade(t); });
    } else if (p.done < p.templates.size()) {
        const size_t before = faults_.size();
        // The counter moves on whether or not the template could be made, so a broken one is not
        // tried again here and the load still reaches 1.
        Template(p.templates[p.done++]);
        faults_.resize(before);  // logged once already; the build finds the fault again and reports it
    }
    if (p.done >= p.templates.size()) {
        // Forgotten when finished, so a later load of the same scene makes a fresh list. `p` is
        // dangling after this line.
        preparations_.erase(entry.file);
        return 1.0f;
    }
    return static_cast<float>(p.done + 1) / static_cast<float>(p.templates.size() + 1);
}

// The same test Template makes on its cache, but without loading anything or adding faults.
bool ContentLibrary::IsTemplateMade(const std::string& contentPath) const {
    auto it = templates_.find(contentPath);
    if (it == templates_.end() || it->second.runtimeSerial != Runtime::Get().serial()) return false;
    const GameObject* root = it->second.root.Get();
    return root && !root->IsDestroyed();
}

// Returns the cached root while it is alive, otherwise builds the file. Failures are not cached,
// so the next call tries again and reports again. Callers get the shared root and should copy it,
// not change it.
GameObject* ContentLibrary::Template(const std::string& contentPath) {
    auto it = templates_.find(contentPath);
    if (it != templates_.end()) {
        // A runtime reset destroys cached templates, and a new runtime may hand out the same handles again.
        if (it->second.runtimeSerial == Runtime::Get().serial()) {
            GameObject* root = it->second.root.Get();
            if (root && !root->IsDestroyed()) return root;
        }
    }
    // If A uses B and B uses A, the list holds A and B when A is asked for again, and the request
    // ends here. Both early returns happen inside an outer Template call, which logs their faults
    // when it finishes.
    if (std::find(loadingTemplates_.begin(), loadingTemplates_.end(), contentPath) !=
        loadingTemplates_.end()) {
        faults_.push_back({contentPath, "", "template includes itself"});
        return nullptr;
    }
    if (loadingTemplates_.size() >= kMaxTemplateNesting) {
        faults_.push_back(
            {contentPath, "",
             "templates nest more than " + std::to_string(kMaxTemplateNesting) + " files deep"});
        return nullptr;
    }
    // Must stay on the list for the whole build, as nested requests check it. The early returns
    // come before this line, so each push meets its pop below.
    loadingTemplates_.push_back(contentPath);
    std::string path = Resolve(contentPath);
    std::string text;
    GameObject* root = nullptr;
    size_t before = faults_.size();
    Json doc;
    if (path.empty() || !ReadText(path, text)) {
        faults_.push_back({contentPath, "", "template file not found in the content folders"});
    } else if (ParseJson(text, contentPath, doc, faults_)) {
        std::vector<GameObject*> roots;
        FileBuilder builder(*this, contentPath, faults_);
        builder.Build(doc, Runtime::Get().templateScene(), &roots);
        // Counts the roots actually created, so a file whose single root failed is refused too.
        // Faults deeper inside do not matter here: a template with one root is kept without its
        // faulty parts.
        if (roots.size() != 1) {
            faults_.push_back({contentPath, "", "a template file holds exactly one root object"});
        } else {
            root = roots[0];
        }
    }
    loadingTemplates_.pop_back();
    LogFaults(before);
    if (root) templates_[contentPath] = {Ref<GameObject>(root), Runtime::Get().serial()};
    return root;
}

// Returns null and fills `error` on failure, which is not cached, so a later call tries again. The
// pointer has no type; the caller must treat it as what the loader for `assetType` makes.
std::shared_ptr<void> ContentLibrary::Asset(const std::string& assetType, const std::string& contentPath,
                                            std::string& error) {
    // The type is part of the key, so one file loaded as two types gives two separate assets.
    std::string key = assetType + ":" + contentPath;
    auto it = assets_.find(key);
    if (it != assets_.end()) return it->second;
    const AssetLoader* loader = Registry::Get().FindAssetLoader(assetType);
    if (!loader) {
        error = "no loader for assets of type " + assetType;
        return nullptr;
    }
    std::string path = Resolve(contentPath);
    if (path.empty()) {
        error = "asset '" + contentPath + "' not found in the content folders";
        return nullptr;
    }
    auto asset = (*loader)(path, error);
    if (!asset) {
        // The loader's own message wins. Pass `error` in empty, or old text would stand in for
        // this one.
        if (error.empty()) error = "asset '" + contentPath + "' could not be loaded";
        return nullptr;
    }
    // The cache keeps its own share, so the asset stays loaded after its last user lets go.
    assets_[key] = asset;
    return asset;
}

}  // namespace hs
