#pragma once
// Internal to engine/anim: reading controller and clip files through the one JSON reader, and numbers that
// must fit the float or int they go into (1e300 as a duration is refused, not turned into infinity).
#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.hpp"
#include "engine/platform/RegularFile.hpp"

namespace hs::anim {

inline bool FitsFloat(const nlohmann::json& j) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= FLT_MAX;
}

inline bool FitsInt(const nlohmann::json& j) {
    if (j.is_number_unsigned())
        return j.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX);
    if (!j.is_number_integer()) return false;
    long long v = j.get<long long>();
    return v >= INT_MIN && v <= INT_MAX;
}

// The file's JSON (comments allowed); nothing, with `error` naming the fault, when it cannot be read.
inline std::optional<nlohmann::json> ReadJsonFile(const std::string& file, std::string& error) {
    FileReadResult read = RegularFile::Read(file);
    if (!read.ok()) {
        error = read.status == FileReadStatus::Missing ? "file '" + file + "' does not exist" : read.error;
        return std::nullopt;
    }
    JsonParseResult parsed = JsonReader::Parse(read.text, true);
    if (!parsed.ok) {
        error = "malformed JSON at " + parsed.Where();
        return std::nullopt;
    }
    return std::move(parsed.value);
}

}  // namespace hs::anim
