/*
 * Turns C++ member pointers into readers, reference remappers and callable steps that can be used
 * by name at run time. The builders wrap each member in a type-erased function; ReadValue then
 * picks the JSON reading by the member's C++ type, RemapValue rewrites references in a component,
 * and FromValue and ToValue carry step arguments and results. Component types and asset loaders
 * live in the one Registry, while enumeration names and record fields live in static tables per
 * C++ type. Registration has to come before reading, because the tables are consulted only when
 * data arrives.
 */
#pragma once
// The registry of component types: for each type name, its factory (TypeInfo), the fields scene data may
// set and the steps event lists, buttons and the driver may call. Types register explicitly, once, at
// start (a static library would drop self-registering files):
//
//   Registry::Get().Add<GameManager>("GameManager")
//       .Field("currentEpisode", &GameManager::currentEpisode)
//       .Field("starsEffect", &GameManager::starsEffect)
//       .Step("LoadMainMenu", &GameManager::LoadMainMenu);
//
// Field types are read from JSON by their C++ type: bool, int, float, double, text, registered
// enumerations (by name or number), glm vectors ([x, y, z]), Color ([r, g, b, a] or "#rrggbb[aa]"),
// Ref<GameObject> ({"ref": "path"} within the file, or {"template": "templates/x.json"}), Ref<T> of a
// component ({"ref": "path"}, the T on that object), assets held as std::shared_ptr<A> (a content path
// with a registered loader), EventList (a list of {"target", "component", "step", "arg"}; a target of
// another scene is {"find": "Canvas/MainMenu"}, looked up when the step fires), LayerMask (a list of
// build-table layer names, or a number), registered
// records (nested objects), and std::vector / std::array of any of these.
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/data/ReadContext.hpp"

namespace hs {

using Json = nlohmann::json;

// ---- registered enumerations and records --------------------------------------------------------------

template <class E>
struct EnumNames {
    // While this is empty, numbers are accepted unchecked and no name matches.
    static inline std::vector<std::string> names;  // index = value
};

template <class R>
struct RecordFields {
    // One member of a record. `read` returns nothing: a failure shows only as a new entry in the
    // context's fault list. `remap` rewrites the references the member holds, if any.
    struct Field {
        std::string name;
        std::function<void(R&, const Json&, ReadContext&)> read;
        std::function<void(R&, const RefRemap&)> remap;
    };
    static inline std::string name;
    static inline std::vector<Field> fields;
    // Kept apart from `fields` so that a registered record without fields differs from one that
    // was never registered.
    static inline bool registered = false;
};

// These traits let ReadValue, RemapValue and MayHoldRefs branch on the shape of a type at compile
// time. The primary template answers false, and a specialisation answers true for its container;
// for Ref and shared_ptr it also gives the type pointed to as Target.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};

std::string JsonTypeName(const Json& j);
bool ReadColor(const Json& j, Color& out, ReadContext& ctx);
GameObject* ReadObjectRef(const Json& j, ReadContext& ctx, bool& ok);
bool ReadEventList(const Json& j, EventList& out, ReadContext& ctx);
bool ReadLayerMask(const Json& j, LayerMask& out, ReadContext& ctx);

// Whether the integer type I holds the whole number `d` (NaN and infinities never fit).
template <class I>
bool FitsWhole(double d) {
    // `digits` leaves out the sign bit. The limit is a power of two, which a double holds exactly,
    // whereas the largest 64-bit integer would round up. Hence the strict comparison: 2147483648
    // does not fit an int, but 2147483647 does. Only the range is tested; that `d` has no fraction
    // is for the caller to check.
    const double limit = std::ldexp(1.0, std::numeric_limits<I>::digits);  // 2^31 for int, 2^32 for unsigned
    // For an unsigned type the lowest value is 0, so -1 is refused instead of wrapping to a huge
    // number.
    const double lowest = std::numeric_limits<I>::is_signed ? -limit : 0.0;
    return d >= lowest && d < limit;
}

// Whether the floating type F holds `d` without becoming infinite (a finite value beyond its range is
// undefined to convert).
template <class F>
bool FitsNumber(double d) {
    // For float this refuses 1e39, since the largest float is about 3.4e38. For double only
    // infinities and NaN fail.
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<F>::max());
}

// Reads `j` into `out` and returns false on a fault. After a false result `out` may be partly
// changed (two of three vector components, say), so the builders' Field methods pass a copy and
// store it only on success. The order of the branches matters: bool is also an integral type, and
// strings, colours and lists are also classes, so the record branch has to be last.
template <class F>
bool ReadValue(const Json& j, F& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<F, bool>) {
        if (!j.is_boolean()) return ctx.Fault("expected true or false, found " + JsonTypeName(j)), false;
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<F>) {
        const auto& names = EnumNames<F>::names;
        if (j.is_number_integer()) {
            long long v = j.get<long long>();
            // With names registered, the number must be an index into them: three names allow 0 to
            // 2.
            if (!names.empty() && (v < 0 || v >= static_cast<long long>(names.size())))
                return ctx.Fault("enumeration value " + std::to_string(v) + " out of range"), false;
            out = static_cast<F>(v);
        } else if (j.is_string()) {
            std::string s = j.get<std::string>();
            for (size_t i = 0; i < names.size(); ++i) {
                if (names[i] == s) {
                    // A name's index is its value, so with the names Off and On the text "On"
                    // gives 1.
                    out = static_cast<F>(i);
                    return true;
                }
            }
            return ctx.Fault("unknown enumeration name \"" + s + "\""), false;
        } else {
            return ctx.Fault("expected an enumeration name or number, found " + JsonTypeName(j)), false;
        }
    } else if constexpr (std::is_integral_v<F>) {
        if (!j.is_number_integer()) return ctx.Fault("expected an integer, found " + JsonTypeName(j)), false;
        // Checked before the conversion to long long, which would turn 18446744073709551615 into
        // -1 and so let it pass as a valid int.
        if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
            return ctx.Fault("integer " + j.dump() + " out of range"), false;
        long long v = j.get<long long>();
        if (v < static_cast<long long>(std::numeric_limits<F>::min()) ||
            v > static_cast<long long>(std::numeric_limits<F>::max()))
            return ctx.Fault("integer " + std::to_string(v) + " out of range"), false;
        out = static_cast<F>(v);
    } else if constexpr (std::is_floating_point_v<F>) {
        // Integers count as numbers too, so 3 is accepted for a float field. The range is checked
        // on the double, before narrowing.
        if (!j.is_number()) return ctx.Fault("expected a number, found " + JsonTypeName(j)), false;
        if (!FitsNumber<F>(j.get<double>())) return ctx.Fault("number " + j.dump() + " out of range"), false;
        out = j.get<F>();
    } else if constexpr (std::is_same_v<F, std::string>) {
        if (!j.is_string()) return ctx.Fault("expected a text, found " + JsonTypeName(j)), false;
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<F, Color>) {
        return ReadColor(j, out, ctx);
    } else if constexpr (std::is_same_v<F, glm::vec2> || std::is_same_v<F, glm::vec3> ||
                         std::is_same_v<F, glm::vec4>) {
        constexpr int n = F::length();
        // The length must match exactly: a vec3 takes neither two numbers nor four.
        if (!j.is_array() || static_cast<int>(j.size()) != n)
            return ctx.Fault("expected a list of " + std::to_string(n) + " numbers"), false;
        for (int i = 0; i < n; ++i) {
            if (!j[static_cast<size_t>(i)].is_number())
                return ctx.Fault("expected numbers in the vector"), false;
            out[i] = j[static_cast<size_t>(i)].get<float>();
        }
    } else if constexpr (IsRef<F>::value) {
        using Target = typename IsRef<F>::Target;
        // A null reference leaves `ok` true and yields an empty Ref; only a reference that failed
        // ends the read here.
        bool ok = true;
        GameObject* o = ReadObjectRef(j, ctx, ok);
        if (!ok) return false;
        if constexpr (std::is_same_v<Target, GameObject>) {
            out = Ref<GameObject>(o);
        } else {
            // Looks the component up at the time of reading, so the target object must already
            // have it; otherwise the reference is reported as a fault.
            Target* c = o ? o->GetComponent<Target>() : nullptr;
            if (o && !c)
                return ctx.Fault("object '" + o->Path() + "' has no " +
                                 std::string(CompilerTypeName<Target>())),
                       false;
            out = Ref<Target>(c);
        }
    } else if constexpr (IsSharedPtr<F>::value) {
        using Target = typename IsSharedPtr<F>::Target;
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) return ctx.Fault("expected a content path, found " + JsonTypeName(j)), false;
        if (!ctx.loadAsset) return ctx.Fault("assets cannot be loaded here"), false;
        // The loader is chosen by the name of the type without const, so shared_ptr<const A> and
        // shared_ptr<A> ask for the same asset type. What comes back is a pointer to void and the
        // cast below is unchecked, so the object must really be of that type.
        auto asset =
            ctx.loadAsset(std::string(CompilerTypeName<std::remove_const_t<Target>>()), j.get<std::string>());
        if (!asset) return false;  // the loader reported it
        out = std::static_pointer_cast<Target>(asset);
    } else if constexpr (std::is_same_v<F, EventList>) {
        return ReadEventList(j, out, ctx);
    } else if constexpr (std::is_same_v<F, LayerMask>) {
        return ReadLayerMask(j, out, ctx);
    } else if constexpr (IsVector<F>::value) {
        if (!j.is_array()) return ctx.Fault("expected a list, found " + JsonTypeName(j)), false;
        // A fresh list replaces the old one, so its elements start from their defaults, not from
        // what the field held before.
        F list;
        list.resize(j.size());
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            std::string saved = ctx.where;
            ctx.where += "[" + std::to_string(i) + "]";
            // ReadValue stands before `ok` on purpose: the other way round, the first bad element
            // would stop the rest from being read and their faults from being reported.
            ok = ReadValue(j[i], list[i], ctx) && ok;
            ctx.where = saved;
        }
        out = std::move(list);
        return ok;
    } else if constexpr (IsStdArray<F>::value) {
        if (!j.is_array() || j.size() != out.size())
            return ctx.Fault("expected a list of " + std::to_string(out.size()) + " values"), false;
        bool ok = true;
        // Elements are read in place, so a record in the array keeps the present value of a member
        // that its JSON leaves out.
        for (size_t i = 0; i < out.size(); ++i) ok = ReadValue(j[i], out[i], ctx) && ok;
        return ok;
    } else {
        static_assert(std::is_class_v<F>, "unsupported field type");
        if (!RecordFields<F>::registered) return ctx.Fault("record type is not registered"), false;
        if (!j.is_object()) return ctx.Fault("expected a record, found " + JsonTypeName(j)), false;
        bool ok = true;
        // Walks the keys of the JSON, not the registered fields: a member the data does not
        // mention keeps its value, and a misspelt key is reported instead of being passed over.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (auto& field : RecordFields<F>::fields) {
                if (field.name != it.key()) continue;
                known = true;
                std::string saved = ctx.where;
                // Nested positions build up this way: a record in a list gives a position ending
                // in "[2].delay".
                ctx.where += "." + field.name;
                // The field's reader returns nothing, so success is judged by whether the fault
                // list grew. With no list in the context, a bad member keeps its old value and the
                // record still counts as read.
                size_t before = ctx.faults ? ctx.faults->size() : 0;
                field.read(out, it.value(), ctx);
                ok = ok && (!ctx.faults || ctx.faults->size() == before);
                ctx.where = saved;
            }
            if (!known) {
                ctx.Fault("unknown field '" + it.key() + "' of record " + RecordFields<F>::name);
                ok = false;
            }
        }
        return ok;
    }
    return true;
}

// Rewrites object references in place through `remap`, which is given the old id. It descends
// through lists, arrays and registered records, and leaves plain values alone.
template <class F>
void RemapValue(F& v, const RefRemap& remap) {
    if constexpr (IsRef<F>::value) {
        v = F(remap(v.Id()));
    } else if constexpr (std::is_same_v<F, EventList>) {
        for (auto& b : v.bindings) b.target = Ref<GameObject>(remap(b.target.Id()));
    } else if constexpr (IsVector<F>::value || IsStdArray<F>::value) {
        for (auto& e : v) RemapValue(e, remap);
    } else if constexpr (std::is_class_v<F> && !std::is_same_v<F, std::string> && !IsSharedPtr<F>::value &&
                         !std::is_same_v<F, Color> && !std::is_same_v<F, LayerMask> &&
                         !std::is_same_v<F, glm::vec2> && !std::is_same_v<F, glm::vec3> &&
                         !std::is_same_v<F, glm::vec4>) {
        for (auto& field : RecordFields<F>::fields) field.remap(v, remap);
    }
}

// Decides at compile time whether a component field gets a remapper. A list is judged by its
// elements, so a vector of floats costs nothing when references are remapped.
template <class F>
constexpr bool MayHoldRefs() {
    if constexpr (IsRef<F>::value || std::is_same_v<F, EventList>) {
        return true;
    } else if constexpr (IsVector<F>::value || IsStdArray<F>::value) {
        return MayHoldRefs<typename F::value_type>();
    } else if constexpr (std::is_class_v<F> && !std::is_same_v<F, std::string> && !IsSharedPtr<F>::value &&
                         !std::is_same_v<F, Color> && !std::is_same_v<F, LayerMask> &&
                         !std::is_same_v<F, glm::vec2> && !std::is_same_v<F, glm::vec3> &&
                         !std::is_same_v<F, glm::vec4>) {
        return true;  // a record: its fields decide at run time
    } else {
        return false;
    }
}

// ---- step arguments -------------------------------------------------------------------------------------

template <class A>
std::optional<A> FromValue(const Value& v, std::string& error) {
    if constexpr (std::is_same_v<A, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return *b;
        // An integer is accepted for a bool, with any value but 0 as true; a float is not.
        if (auto* i = std::get_if<int>(&v)) return *i != 0;
        error = "expected a bool";
    } else if constexpr (std::is_enum_v<A>) {
        if (auto* i = std::get_if<int>(&v)) {
            const auto& names = EnumNames<A>::names;
            if (names.empty() || (*i >= 0 && static_cast<size_t>(*i) < names.size())) return static_cast<A>(*i);
            error = "enumeration value " + std::to_string(*i) + " out of range (0 to " +
                    std::to_string(names.size() - 1) + ")";
            return std::nullopt;
        }
        if (auto* s = std::get_if<std::string>(&v)) {
            const auto& names = EnumNames<A>::names;
            for (size_t k = 0; k < names.size(); ++k) {
                if (names[k] == *s) return static_cast<A>(k);
            }
            error = "unknown enumeration name \"" + *s + "\"";
            return std::nullopt;
        }
        error = "expected an enumeration name or number";
    } else if constexpr (std::is_integral_v<A>) {
        if (auto* i = std::get_if<int>(&v)) {
            if (FitsWhole<A>(*i)) return static_cast<A>(*i);
            error = "the integer " + std::to_string(*i) + " is out of the step's range";
            return std::nullopt;
        }
        // A whole float converts only when the integer type holds it; converting one it cannot hold is
        // undefined.
        if (auto* f = std::get_if<float>(&v); f && std::trunc(*f) == *f && FitsWhole<A>(*f)) return static_cast<A>(*f);
        error = "expected an integer in the step's range";
    } else if constexpr (std::is_floating_point_v<A>) {
        if (auto* f = std::get_if<float>(&v); f && FitsNumber<A>(*f)) return static_cast<A>(*f);
        if (auto* i = std::get_if<int>(&v)) return static_cast<A>(*i);
        error = "expected a number";
    } else if constexpr (std::is_same_v<A, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        error = "expected a text";
    } else if constexpr (std::is_same_v<A, Ref<GameObject>>) {
        if (auto* r = std::get_if<Ref<GameObject>>(&v)) return *r;
        // A missing value is a valid "no object" and becomes an empty reference.
        if (std::holds_alternative<std::monostate>(v)) return Ref<GameObject>();
        error = "expected an object";
    } else if constexpr (std::is_same_v<A, GameObject*>) {
        if (auto* r = std::get_if<Ref<GameObject>>(&v)) return r->Get();
        if (std::holds_alternative<std::monostate>(v)) return static_cast<GameObject*>(nullptr);
        error = "expected an object";
    } else if constexpr (std::is_pointer_v<A> && std::is_base_of_v<Component, std::remove_pointer_t<A>>) {
        if (auto* r = std::get_if<Ref<GameObject>>(&v)) {
            // An empty reference passes a null pointer to the step, which must be ready for it. An
            // object that exists but lacks the component is an error instead.
            if (!*r) return static_cast<A>(nullptr);
            if (auto* c = (*r)->template GetComponent<std::remove_pointer_t<A>>()) return c;
            error = "object '" + (*r)->name + "' lacks the component the step takes";
            return std::nullopt;
        }
        error = "expected an object";
    } else {
        // The condition depends on A, so it fails only when a step with an unsupported argument
        // type is registered, not whenever the header is included.
        static_assert(sizeof(A) == 0, "unsupported step argument type");
    }
    return std::nullopt;
}

// Packs a step's result into a Value. An enumeration comes back as its number, not its name, and a
// type outside the list, such as a component pointer, gives an empty Value without an error.
template <class R>
Value ToValue(R&& r) {
    using D = std::decay_t<R>;
    if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                  std::is_same_v<D, std::string>) {
        return Value(std::forward<R>(r));
    } else if constexpr (std::is_enum_v<D>) {
        return Value(static_cast<int>(r));
    } else if constexpr (std::is_integral_v<D>) {
        return Value(static_cast<int>(r));
    } else if constexpr (std::is_floating_point_v<D>) {
        return Value(static_cast<float>(r));
    } else if constexpr (std::is_same_v<D, GameObject*>) {
        return Value(Ref<GameObject>(r));
    } else if constexpr (std::is_same_v<D, Ref<GameObject>>) {
        return Value(r);
    } else {
        return Value();
    }
}

// ---- the registry ---------------------------------------------------------------------------------------

struct FieldInfo {
    std::string name;
    // The component passed in must be of the type the field was registered for: the cast inside is
    // unchecked.
    std::function<void(Component&, const Json&, ReadContext&)> read;
};

struct ComponentType {
    // Points at the type's own TypeInfo, which this entry does not own; Registry::Enter sets it.
    TypeInfo* info = nullptr;
    std::vector<FieldInfo> fields;
    // Runs once all fields of a component in a file are read, for rules that tie several fields together
    // (a binding per track of the timeline a director plays); reports through the context. May be empty.
    std::function<void(Component&, ReadContext&)> validate;
    const FieldInfo* FindField(std::string_view name) const;
};

using AssetLoader = std::function<std::shared_ptr<void>(const std::string& contentPath, std::string& error)>;

template <class T>
class TypeBuilder;
template <class R>
class RecordBuilder;

class Registry {
  public:
    static Registry& Get();

    template <class T>
    TypeBuilder<T> Add(std::string name);
    template <class R>
    RecordBuilder<R> AddRecord(std::string name);
    template <class E>
    void AddEnum(std::vector<std::string> names) {
        // The names must be listed in value order from 0 without gaps, because the position is the
        // value. A second call replaces the whole list.
        EnumNames<E>::names = std::move(names);
    }
    void AddAssetLoader(std::string assetType, AssetLoader loader);

    const ComponentType* Find(std::string_view name) const;
    ComponentType* FindMutable(std::string_view name);
    const AssetLoader* FindAssetLoader(std::string_view assetType) const;
    std::vector<std::string> TypeNames() const;

  private:
    ComponentType& Enter(std::string name, TypeInfo& info);
    // std::less<> lets the lookups take a string_view without building a string. A map also keeps
    // its entries in place, which the builders and the pointers returned by Find rely on.
    std::map<std::string, ComponentType, std::less<>> types_;
    std::map<std::string, AssetLoader, std::less<>> loaders_;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // Takes over the fields and steps of an already registered base type.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo& base = TypeOf<B>();
        // The base must be registered first: if it is not found, nothing is taken over and nothing
        // is reported. The entries are copied, so fields added to the base later do not reach this
        // type, and the base's `validate` is not copied.
        if (const ComponentType* b = Registry::Get().Find(base.name)) {
            for (auto& f : b->fields) type_.fields.push_back(f);
            for (auto& s : b->info->steps) type_.info->steps.push_back(s);
            for (auto& r : b->info->remappers) type_.info->remappers.push_back(r);
        }
        return *this;
    }

    template <class F, class C>
    TypeBuilder& Field(std::string name, F C::*member) {
        // The member may belong to a base class of T, so inherited members can be registered
        // directly.
        static_assert(std::is_base_of_v<C, T>);
        type_.fields.push_back({std::move(name), [member](Component& c, const Json& j, ReadContext& ctx) {
                                    // Reads into a copy and stores it only on success, so a faulty
                                    // value leaves the member as it was. Starting from the current
                                    // value is what lets a record keep the members its JSON omits.
                                    F value = static_cast<T&>(c).*member;
                                    if (ReadValue(j, value, ctx))
                                        static_cast<T&>(c).*member = std::move(value);
                                }});
        if constexpr (MayHoldRefs<F>()) {
            type_.info->remappers.push_back([member](Component& c, const RefRemap& remap) {
                RemapValue(static_cast<T&>(c).*member, remap);
            });
        }
        return *this;
    }

    // A check of the whole component after its fields are read (see ComponentType::validate).
    TypeBuilder& Validate(std::function<void(const T&, ReadContext&)> check) {
        type_.validate = [check = std::move(check)](Component& c, ReadContext& ctx) {
            check(static_cast<const T&>(c), ctx);
        };
        return *this;
    }

    // One overload for plain methods and one for const ones, as their pointer types differ.
    // Arguments are held by value (decay), so a method taking a const reference to a string gets
    // one that lives until the call ends.
    template <class R, class C, class... A>
    TypeBuilder& Step(std::string name, R (C::*fn)(A...)) {
        return AddStep<R, A...>(std::move(name), [fn](T& t, std::decay_t<A>... a) { return (t.*fn)(a...); });
    }
    template <class R, class C, class... A>
    TypeBuilder& Step(std::string name, R (C::*fn)(A...) const) {
        return AddStep<R, A...>(std::move(name), [fn](T& t, std::decay_t<A>... a) { return (t.*fn)(a...); });
    }

  private:
    template <class R, class... A, class Fn>
    TypeBuilder& AddStep(std::string name, Fn fn) {
        StepInfo step;
        step.name = name;
        step.arity = sizeof...(A);
        step.call = [fn, name](Component& c, const std::vector<Value>& args) -> StepResult {
            // Checked at each call because Call indexes `args` without a bounds check.
            if (args.size() != sizeof...(A)) {
                return {
                    false, {}, "step " + name + " takes " + std::to_string(sizeof...(A)) + " argument(s)"};
            }
            return Call<R, A...>(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
        };
        type_.info->steps.push_back(std::move(step));
        return *this;
    }

    template <class R, class... A, class Fn, size_t... I>
    static StepResult Call(T& t, Fn& fn, const std::vector<Value>& args, std::index_sequence<I...>) {
        std::string error;
        // All arguments are converted before the method runs, so a bad one means the step does not
        // run at all. Braces evaluate from left to right and share `error`, so when two arguments
        // are bad the message is about the later one.
        std::tuple<std::optional<std::decay_t<A>>...> converted{
            FromValue<std::decay_t<A>>(args[I], error)...};
        // For a step without arguments this fold over nothing is true.
        bool ok = (std::get<I>(converted).has_value() && ...);
        if (!ok) return {false, {}, "bad argument: " + error};
        if constexpr (std::is_void_v<R>) {
            fn(t, std::move(*std::get<I>(converted))...);
            return {true, {}, {}};
        } else {
            return {true, ToValue(fn(t, std::move(*std::get<I>(converted))...)), {}};
        }
    }

    // Refers to the entry inside the Registry, so each builder call takes effect at once and there
    // is no closing call to make.
    ComponentType& type_;
};

template <class R>
class RecordBuilder {
  public:
    template <class F>
    RecordBuilder& Field(std::string name, F R::*member) {
        typename RecordFields<R>::Field f;
        f.name = std::move(name);
        f.read = [member](R& r, const Json& j, ReadContext& ctx) {
            // Same copy-then-store rule as for component fields, so one bad member leaves the
            // record's other members readable and itself unchanged.
            F value = r.*member;
            if (ReadValue(j, value, ctx)) r.*member = std::move(value);
        };
        // Added for every member without asking MayHoldRefs, since RemapValue does nothing for
        // plain values.
        f.remap = [member](R& r, const RefRemap& remap) { RemapValue(r.*member, remap); };
        RecordFields<R>::fields.push_back(std::move(f));
        return *this;
    }
};

template <class T>
TypeBuilder<T> Registry::Add(std::string name) {
    TypeInfo& info = TypeOf<T>();
    info.name = name;
    // Registering the type again starts from empty lists; without this its steps and remappers
    // would be there twice.
    info.steps.clear();
    info.remappers.clear();
    return TypeBuilder<T>(Enter(std::move(name), info));
}

template <class R>
RecordBuilder<R> Registry::AddRecord(std::string name) {
    RecordFields<R>::name = std::move(name);
    RecordFields<R>::fields.clear();
    // Only reading tests this flag, so a record may be registered after the component types that
    // use it, as long as that happens before the first file is read.
    RecordFields<R>::registered = true;
    return RecordBuilder<R>();
}

}  // namespace hs
