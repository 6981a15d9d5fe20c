/*
 * Converts single values between the engine and JSON in both directions. Outgoing numbers pass
 * through JsonFloat, which the vector, colour and Value conversions share. Incoming arguments go
 * through ValueFromJson, which picks a type from the JSON kind and resolves object paths against
 * the current runtime. The two directions are not exact mirrors: an empty Value goes out as null,
 * and null comes back as an empty object reference.
 */
#include "engine/driver/DriverJson.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"

namespace hs {

nlohmann::json JsonFloat(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no infinities
    if (value == 0.0f) return 0.0;              // no "-0.0" from a rotation that is really none
    char text[32];
    // One byte is held back because to_chars writes no terminator and strtod needs one. For 0.3f
    // the text is "0.3" and the result the double 0.3, where a plain cast would give
    // 0.30000001192092896.
    auto [end, ec] = std::to_chars(text, text + sizeof(text) - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(text, nullptr);
}

nlohmann::json JsonVec2(const glm::vec2& v) {
    return {JsonFloat(v.x), JsonFloat(v.y)};
}

// A component that is not finite becomes null in its place, so the list keeps its length.
nlohmann::json JsonVec3(const glm::vec3& v) {
    return {JsonFloat(v.x), JsonFloat(v.y), JsonFloat(v.z)};
}

nlohmann::json JsonColor(const Color& c) {
    return {JsonFloat(c.r), JsonFloat(c.g), JsonFloat(c.b), JsonFloat(c.a)};
}

nlohmann::json JsonFromValue(const Value& value) {
    struct Visitor {
        nlohmann::json operator()(std::monostate) const { return nullptr; }
        nlohmann::json operator()(bool b) const { return b; }
        nlohmann::json operator()(int i) const { return i; }
        nlohmann::json operator()(float f) const { return JsonFloat(f); }
        nlohmann::json operator()(const std::string& s) const { return s; }
        nlohmann::json operator()(const Ref<GameObject>& r) const {
            GameObject* o = r.Get();
            if (!o) return nullptr;
            return {{"path", o->Path()}};
        }
    };
    return std::visit(Visitor{}, value);
}

// Writes `value` only on success and `error` only on failure.
bool ValueFromJson(const nlohmann::json& json, Value& value, std::string& error) {
    if (json.is_null()) {
        value = Ref<GameObject>();
        return true;
    }
    if (json.is_boolean()) {
        value = json.get<bool>();
        return true;
    }
    if (json.is_number_integer()) {
        constexpr auto kMin = std::numeric_limits<int>::min();
        constexpr auto kMax = std::numeric_limits<int>::max();
        // Unsigned numbers are compared as unsigned, since 18446744073709551615 read as int64_t
        // would turn into -1 and pass.
        if (json.is_number_unsigned() ? json.get<uint64_t>() > static_cast<uint64_t>(kMax)
                                      : json.get<int64_t>() < kMin || json.get<int64_t>() > kMax) {
            error = "the whole number " + json.dump() + " is out of range";
            return false;
        }
        value = static_cast<int>(json.get<int64_t>());
        return true;
    }
    if (json.is_number_float()) {
        const double number = json.get<double>();
        // Checked before the cast, because converting an out-of-range double such as 1e39 to float
        // is undefined.
        if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
            error = "the number " + json.dump() + " is beyond the range of a float";
            return false;
        }
        value = static_cast<float>(number);
        return true;
    }
    if (json.is_string()) {
        value = json.get<std::string>();
        return true;
    }
    if (json.is_object() && json.size() == 1 && json.contains("path")) {
        const auto& path = json["path"];
        if (!path.is_string()) {
            error = "an object's \"path\" must be a text";
            return false;
        }
        GameObject* o = Runtime::Get().FindByPath(path.get<std::string>());
        // A lookup can still find an object already marked destroyed, which counts as no object
        // here.
        if (!o || o->IsDestroyed()) {
            error = "the path \"" + path.get<std::string>() + "\" names no object";
            return false;
        }
        value = Ref<GameObject>(o);
        return true;
    }
    error = "an argument must be a bool, a number, a text or {\"path\": ...}";
    return false;
}

}  // namespace hs
