#pragma once
// What the runtime knows of a component type: its name, how to make and copy one, which frame hooks it
// overrides (a type without Update is never visited every frame), the steps that event lists, buttons and
// the driver may call by name, and how to point the references of a copy into the copy. The data registry
// fills names, steps and references; the hook flags are found at compile time.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/Value.hpp"

namespace hs {

class Component;

struct StepResult {
    bool ok = true;
    Value result;       // empty for steps that return nothing
    std::string error;  // a sentence naming what was wrong when !ok
};

struct StepInfo {
    std::string name;
    int arity = 0;
    std::function<StepResult(Component&, const std::vector<Value>&)> call;
};

// Maps an id of the original hierarchy to the id of its copy; ids outside the original map to themselves.
using RefRemap = std::function<ObjectId(ObjectId)>;

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)>
        clone;  // empty for types that cannot be copied
    std::vector<std::function<void(Component&, const RefRemap&)>> remappers;
    std::vector<StepInfo> steps;
    bool hasUpdate = false;
    bool hasLateUpdate = false;
    bool hasFixedUpdate = false;
    // The C++ type this describes, so a component can tell whether it is exactly of this type.
    const std::type_info* cppType = nullptr;
    // Whether this type converts to each cast target (CastTarget<T>()), learnt on the first cast: 0 not yet
    // known, 1 yes, -1 no. A dynamic_cast compares type names string by string in every base it passes, and
    // the interface asks it of every element every frame; the answer never changes for a type.
    mutable std::vector<signed char> castCache;

    // The step of that name taking `arity` arguments, else the first of that name; null when none.
    const StepInfo* FindStep(std::string_view stepName, int arity = -1) const;
};

// The name of a type from the compiler, without namespaces ("hs::AudioSource" → "AudioSource").
template <class T>
constexpr std::string_view CompilerTypeName() {
    std::string_view f = __PRETTY_FUNCTION__;
    auto start = f.find("T = ") + 4;
    auto end = f.find_first_of(";]", start);
    std::string_view full = f.substr(start, end - start);
    auto colon = full.rfind("::");
    return colon == std::string_view::npos ? full : full.substr(colon + 2);
}

template <class T>
TypeInfo& TypeOf();

// A small number for each type components are cast to, in the order first asked (indexes castCache).
int NextCastTarget();
template <class T>
int CastTarget() {
    static const int target = NextCastTarget();
    return target;
}

}  // namespace hs
