/*
 * Holds the type registry's lookups and the readers for JSON shapes that need no template:
 * colours, object references, layer masks and event lists. Each reader checks the shape, reports
 * trouble through the ReadContext, which adds the file, object path and position, and returns
 * false or clears `ok`. Event lists draw on the other parts: they resolve targets through
 * ReadObjectRef and check each component and step against the Registry. Component types must
 * therefore be registered before event lists are read.
 */
#include "engine/data/Registry.hpp"

#include <cstdio>

namespace hs {

std::string DataFault::Text() const {
    std::string t = file;
    // A fault of the file as a whole has no object path, and its text is then just "file:
    // message".
    if (!objectPath.empty()) t += ": " + objectPath;
    return t + ": " + message;
}

void ReadContext::Fault(const std::string& message) const {
    // Without a fault list the message is dropped; the reader still learns of the failure from its
    // own return value.
    if (!faults) return;
    faults->push_back({file, objectPath, where.empty() ? message : where + ": " + message});
}

std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "a record";
        // Covers the library's remaining kinds, binary and discarded values.
        default:
            return "something else";
    }
}

bool ReadColor(const Json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Alpha starts at 255, so the six-digit form is opaque: "#ff8000" gives red 1, green
        // 128/255 (about 0.5), blue 0, alpha 1.
        unsigned r = 0, g = 0, b = 0, a = 255;
        bool ok = s.size() >= 7 && s[0] == '#';
        if (ok && s.size() == 7)
            ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3;
        else if (ok && s.size() == 9)
            ok = std::sscanf(s.c_str() + 1, "%2x%2x%2x%2x", &r, &g, &b, &a) == 4;
        else
            ok = false;
        if (!ok)
            return ctx.Fault("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\""), false;
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // A list of three leaves alpha at 1. List components are taken as they are, not divided by
        // 255, and `out` is written only once every component has proved to be a number.
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ctx.Fault("expected numbers in the colour"), false;
            c[i] = j[i].get<float>();
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return ctx.Fault("expected a colour, found " + JsonTypeName(j)), false;
}

// A null result has two meanings, told apart by `ok`: JSON null is a valid empty reference and
// leaves it true, while a path that resolves to nothing, or a wrong shape, reports a fault and
// clears it. If a record has both keys with text values, "ref" wins.
GameObject* ReadObjectRef(const Json& j, ReadContext& ctx, bool& ok) {
    ok = true;
    if (j.is_null()) return nullptr;
    // The contains test must come first: indexing a const JSON object with a missing key is
    // undefined.
    if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
        std::string path = j["ref"].get<std::string>();
        GameObject* o = ctx.findObject ? ctx.findObject(path) : nullptr;
        if (!o) {
            ctx.Fault("reference to '" + path + "' names no object in this file");
            ok = false;
        }
        return o;
    }
    if (j.is_object() && j.contains("template") && j["template"].is_string()) {
        std::string path = j["template"].get<std::string>();
        GameObject* o = ctx.findTemplate ? ctx.findTemplate(path) : nullptr;
        if (!o) {
            ctx.Fault("template '" + path + "' could not be loaded");
            ok = false;
        }
        return o;
    }
    ctx.Fault("expected {\"ref\": path}, {\"template\": file} or null, found " + JsonTypeName(j));
    ok = false;
    return nullptr;
}

namespace {

bool ReadArgument(const Json& j, Value& out, ReadContext& ctx) {
    if (j.is_null())
        out = std::monostate{};
    else if (j.is_boolean())
        out = j.get<bool>();
    else if (j.is_number_integer())
        out = static_cast<int>(j.get<long long>());
    else if (j.is_number())
        out = j.get<float>();
    else if (j.is_string())
        out = j.get<std::string>();
    else if (j.is_object()) {
        // A record can only be an object reference here, so an argument can point at an object of
        // this file or at a template.
        bool ok = true;
        GameObject* o = ReadObjectRef(j, ctx, ok);
        if (!ok) return false;
        out = Ref<GameObject>(o);
    } else {
        return ctx.Fault("an event step takes at most one plain argument"), false;
    }
    return true;
}

}  // namespace

bool ReadLayerMask(const Json& j, LayerMask& out, ReadContext& ctx) {
    if (j.is_number_integer()) {
        long long v = j.get<long long>();
        if (v < -1 || v > 0xffffffffLL)
            return ctx.Fault("layer mask " + std::to_string(v) + " out of range"), false;
        out.value = static_cast<uint32_t>(v);  // -1: every layer
        return true;
    }
    if (!j.is_array()) return ctx.Fault("expected a list of layer names, found " + JsonTypeName(j)), false;
    LayerMask mask;
    for (const Json& name : j) {
        if (!name.is_string()) return ctx.Fault("expected a layer name, found " + JsonTypeName(name)), false;
        // With no layer table in the context, each name counts as unknown.
        int layer = ctx.layerByName ? ctx.layerByName(name.get<std::string>()) : -1;
        if (layer < 0 || layer >= 32)
            return ctx.Fault("unknown layer name \"" + name.get<std::string>() + "\""), false;
        // Each name sets the bit of its layer: layer 3 adds 8. The check above keeps the shift
        // below 32, beyond which it would be undefined. `out` is assigned only after the whole
        // list has been read.
        mask.value |= 1u << layer;
    }
    out = mask;
    return true;
}

// Reads on after a bad step so that one pass reports the faults of the whole list. A step without
// a component or step name is left out; one with another fault is still added, but the result is
// false, and the field readers in the header then discard the list and keep the old value.
bool ReadEventList(const Json& j, EventList& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Fault("expected a list of event steps, found " + JsonTypeName(j)), false;
    out.bindings.clear();
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& b = j[i];
        std::string saved = ctx.where;
        // Adds the step's index to the position, as in "[2]" for the third step. `saved` must be
        // restored on every way out of the loop body, or later faults would carry stale indexes.
        ctx.where += "[" + std::to_string(i) + "]";
        EventBinding binding;
        if (!b.is_object() || !b.contains("component") || !b["component"].is_string() ||
            !b.contains("step") || !b["step"].is_string()) {
            ctx.Fault("an event step needs \"target\", \"component\" and \"step\"");
            ok = false;
            ctx.where = saved;
            continue;
        }
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (it.key() != "target" && it.key() != "component" && it.key() != "step" && it.key() != "arg") {
                ctx.Fault("unknown key '" + it.key() + "' in an event step");
                ok = false;
            }
        }
        binding.component = b["component"].get<std::string>();
        binding.step = b["step"].get<std::string>();
        const ComponentType* type = Registry::Get().Find(binding.component);
        // A null "arg" counts as no argument, so the step must then take none.
        bool hasArg = b.contains("arg") && !b["arg"].is_null();
        if (!type) {
            ctx.Fault("event step names unknown component type '" + binding.component + "'");
            ok = false;
        } else if (!type->info->FindStep(binding.step, hasArg ? 1 : 0) ||
                   type->info->FindStep(binding.step, hasArg ? 1 : 0)->arity != (hasArg ? 1 : 0)) {
            ctx.Fault("component " + binding.component + " has no step " + binding.step +
                      (hasArg ? " taking one argument" : " taking no argument"));
            ok = false;
        }
        if (b.contains("target") && b["target"].is_object() && b["target"].contains("find")) {
            // An object of another scene (the boot scene's canvas): found by path when the step fires.
            const Json& find = b["target"]["find"];
            // "find" must be the only key of the target, so it cannot be mixed with "ref" or
            // "template".
            if (!find.is_string() || find.get<std::string>().empty() || b["target"].size() != 1) {
                ctx.Fault("\"find\" takes the path of an object, as in {\"find\": \"Canvas\"}");
                ok = false;
            } else {
                binding.findPath = find.get<std::string>();
                binding.hasTargetPath = true;
                if (ctx.findUses) ctx.findUses->push_back({ctx.file, ctx.objectPath, binding.findPath});
            }
        } else if (b.contains("target")) {
            bool refOk = true;
            binding.target = Ref<GameObject>(ReadObjectRef(b["target"], ctx, refOk));
            // True even when the reference failed to resolve: it tells that the data named a
            // target. A null or absent target leaves it false.
            binding.hasTargetPath = !b["target"].is_null();
            ok = ok && refOk;
        }
        if (b.contains("arg") && !ReadArgument(b["arg"], binding.argument, ctx)) ok = false;
        // Only a target that resolved is recorded. This has to happen before the move below
        // empties the binding.
        if (ctx.stepUses && binding.target) {
            ctx.stepUses->push_back({ctx.file, ctx.objectPath, ctx.where, binding.target, binding.component,
                                     binding.step, binding.argument});
        }
        out.bindings.push_back(std::move(binding));
        ctx.where = saved;
    }
    return ok;
}

const FieldInfo* ComponentType::FindField(std::string_view name) const {
    // Returns the first match, so of two fields with one name the one registered earlier wins.
    for (auto& f : fields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

Registry& Registry::Get() {
    // Built on first use, so registration does not depend on the order in which static objects
    // start.
    static Registry registry;
    return registry;
}

ComponentType& Registry::Enter(std::string name, TypeInfo& info) {
    // Finds or creates the entry. Registering a name again clears its fields and check instead of
    // adding to them. Map entries do not move, so the reference a builder keeps stays valid while
    // other types are added.
    ComponentType& t = types_[name];
    t.info = &info;
    t.fields.clear();
    t.validate = nullptr;
    return t;
}

void Registry::AddAssetLoader(std::string assetType, AssetLoader loader) {
    // A second loader for the same asset type replaces the first.
    loaders_[std::move(assetType)] = std::move(loader);
}

const ComponentType* Registry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

ComponentType* Registry::FindMutable(std::string_view name) {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

const AssetLoader* Registry::FindAssetLoader(std::string_view assetType) const {
    auto it = loaders_.find(assetType);
    return it == loaders_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::TypeNames() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (auto& [name, _] : types_) names.push_back(name);
    return names;
}

}  // namespace hs
