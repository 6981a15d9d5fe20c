#include "engine/platform/PreferenceStore.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/Paths.hpp"

namespace hs {
namespace {

using Json = nlohmann::json;

// The file keeps one object per value type, so that a float that happens to be whole stays a float.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

bool FitsInt32(const Json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

// nlohmann's message without its exception tag.
std::string ParseFault(const std::string& what) {
    size_t at = what.find("parse error");
    return at == std::string::npos ? what : what.substr(at);
}

}  // namespace

bool PreferenceStore::Load() {
    entries.clear();
    isDirty = false;
    isFileDamaged = false;
    if (file.empty()) return true;

    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // the first run has no file
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    std::vector<std::string> faults;
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        faults.push_back("it is not valid JSON (" + ParseFault(e.what()) + ")");
    }
    if (faults.empty() && !root.is_object()) faults.push_back("it does not hold an object");

    if (faults.empty()) {
        for (auto section = root.begin(); section != root.end(); ++section) {
            const std::string& kind = section.key();
            if ((kind != kInts && kind != kFloats && kind != kStrings) || !section.value().is_object()) {
                faults.push_back("unexpected entry " + Quote(kind));
                continue;
            }
            for (auto it = section.value().begin(); it != section.value().end(); ++it) {
                const Json& v = it.value();
                if (kind == kInts && FitsInt32(v)) {
                    entries[it.key()] = static_cast<int32_t>(v.get<int64_t>());
                } else if (kind == kFloats && v.is_number()) {
                    entries[it.key()] = v.get<float>();
                } else if (kind == kStrings && v.is_string()) {
                    entries[it.key()] = v.get<std::string>();
                } else {
                    faults.push_back("the value of " + Quote(it.key()) + " in " + Quote(kind) +
                                     " is not of that kind");
                }
            }
        }
    }
    if (faults.empty()) return true;

    isFileDamaged = true;
    std::string all;
    for (const std::string& f : faults) all += (all.empty() ? "" : "; ") + f;
    Log::Warning("preferences: " + Quote(file) + " is damaged: " + all + ". The good entries are kept; " +
                 "the file will be kept aside as " + Quote(file + kBackupSuffix) + " before the next save");
    return false;
}

bool PreferenceStore::KeepDamagedFileAside() {
    const std::string backup = file + kBackupSuffix;
    if (std::rename(file.c_str(), backup.c_str()) != 0 && errno != ENOENT) {
        Log::Error("preferences: could not keep the damaged " + Quote(file) + " aside as " + Quote(backup) +
                   ": " + std::strerror(errno) + "; not saving over it");
        return false;
    }
    isFileDamaged = false;
    return true;
}

bool PreferenceStore::Save() {
    if (file.empty()) {
        isDirty = false;
        return true;
    }
    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (!folder.empty()) {
        FolderResult made = Paths::EnsureFolder(folder);
        if (!made.ok) {
            Log::Error("preferences: " + made.error);
            return false;
        }
    }
    if (isFileDamaged && !KeepDamagedFileAside()) return false;
    AtomicWriteResult written = AtomicFile::Write(file, Serialize());
    if (!written.ok) {
        Log::Error("preferences: not saved: " + written.error);
        return false;
    }
    isDirty = false;
    return true;
}

std::string PreferenceStore::Serialize() const {
    Json root = {{kInts, Json::object()}, {kFloats, Json::object()}, {kStrings, Json::object()}};
    for (const auto& [key, entry] : entries) {
        if (auto* i = std::get_if<int32_t>(&entry)) {
            root[kInts][key] = *i;
        } else if (auto* f = std::get_if<float>(&entry)) {
            // JSON has no NaN or infinity; such a value cannot round-trip, so it is stored as 0.
            root[kFloats][key] = std::isfinite(*f) ? static_cast<double>(*f) : 0.0;
        } else {
            root[kStrings][key] = std::get<std::string>(entry);
        }
    }
    return root.dump(2) + "\n";
}

int32_t PreferenceStore::GetInt(std::string_view key, int32_t fallback) const {
    auto it = entries.find(key);
    if (it == entries.end()) return fallback;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    auto it = entries.find(key);
    if (it == entries.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = entries.find(key);
    if (it == entries.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

void PreferenceStore::SetInt(std::string_view key, int32_t value) {
    entries.insert_or_assign(std::string(key), value);
    isDirty = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    entries.insert_or_assign(std::string(key), value);
    isDirty = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    entries.insert_or_assign(std::string(key), std::string(value));
    isDirty = true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return entries.find(key) != entries.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = entries.find(key);
    if (it == entries.end()) return;
    entries.erase(it);
    isDirty = true;
}

void PreferenceStore::DeleteAll() {
    if (entries.empty()) return;
    entries.clear();
    isDirty = true;
}

}  // namespace hs
