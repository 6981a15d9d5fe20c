/*
 * Holds typed preferences in memory and exchanges them with one JSON file. Load resets the state,
 * reads the file and hands its text to LoadText, which sorts each value into the entries map by
 * the section it came from. What went wrong on the way is remembered in two flags that Save obeys:
 * a file that could not be read blocks writing, and one with faults is renamed before a new file
 * takes its name. Setters and deletions touch only the map and mark it dirty, so Load has to come
 * before them or their changes are dropped.
 */
#include "engine/platform/PreferenceStore.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/data/JsonReader.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/RegularFile.hpp"

namespace hs {
namespace {

using Json = nlohmann::json;

// The file keeps one object per value type, so that a float that happens to be whole stays a float.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

// Quotes a key, section name or path for a log message, so that an empty or space-padded name
// still shows.
std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Accepts integers from -2147483648 to 2147483647; a fraction such as 3.0 is refused. The unsigned
// case goes first because the library also counts unsigned numbers as integers:
// 18446744073709551615 read as int64_t would turn into -1 and pass the range test.
bool FitsInt32(const Json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
}

// A number the file may hold as a 32-bit float: finite and within single-precision range.
bool FitsFloat(const Json& v) {
    // Integers pass as well, so a plain 2 under "floats" loads as 2.0f. The range is tested in
    // double, before any narrowing: 1e39 is finite as a double but too large for a float, and is
    // refused.
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Caps how many faults the damage warning spells out: with 11 faults, 8 are listed and the rest
// become "and 3 more faults".
constexpr size_t kFaultsShown = 8;

}  // namespace

// All three flags are reset before the file is looked at, so a second Load is not ruled by the
// outcome of the first. Unsaved changes are discarded.
bool PreferenceStore::Load() {
    entries.clear();
    isDirty = false;
    isFileDamaged = false;
    isWriteBlocked = false;
    if (file.empty()) return true;

    FileReadResult read = RegularFile::Read(file);
    if (read.status == FileReadStatus::Missing) return true;  // the first run has no file
    if (!read.ok()) {
        // It may hold the knife game's coins: never treat it as empty and save over it.
        isWriteBlocked = true;
        Log::Error("preferences: " + read.error + "; it is left untouched and not saved over");
        return false;
    }
    // A damaged file leaves isDirty false, so SaveIfChanged keeps it in place until something is
    // set or deleted; a direct Save moves it aside at once.
    return LoadText(read.text);
}

// Faults are collected rather than ending the load, so one bad value does not cost the others.
// Only the entries and the damage flag are reset here; isDirty and isWriteBlocked keep the state
// they had.
bool PreferenceStore::LoadText(std::string_view text) {
    entries.clear();
    isFileDamaged = false;
    std::vector<std::string> faults;
    JsonParseResult parsed = JsonReader::Parse(text, false);
    if (!parsed.ok) faults.push_back("it is not valid JSON (" + parsed.Where() + ")");
    const Json& root = parsed.value;
    if (faults.empty() && !root.is_object()) faults.push_back("it does not hold an object");

    // The sections are walked only when the text parsed to an object; otherwise the store stays
    // empty with that one fault recorded.
    if (faults.empty()) {
        for (auto section = root.begin(); section != root.end(); ++section) {
            const std::string& kind = section.key();
            // An unknown section counts as damage because Serialize writes just the three known
            // ones, and the next save would drop it. The backup made for damaged files keeps its
            // contents.
            if ((kind != kInts && kind != kFloats && kind != kStrings) || !section.value().is_object()) {
                faults.push_back("unexpected entry " + Quote(kind));
                continue;
            }
            // A key found in two sections keeps the value read last. The JSON library walks object
            // keys in sorted order, so "strings" wins over "ints", and "ints" over "floats".
            for (auto it = section.value().begin(); it != section.value().end(); ++it) {
                const Json& v = it.value();
                if (kind == kInts && FitsInt32(v)) {
                    entries[it.key()] = static_cast<int32_t>(v.get<int64_t>());
                } else if (kind == kFloats && FitsFloat(v)) {
                    entries[it.key()] = v.get<float>();
                } else if (kind == kStrings && v.is_string()) {
                    entries[it.key()] = v.get<std::string>();
                } else {
                    faults.push_back("the value of " + Quote(it.key()) + " in " + Quote(kind) +
                                     " is not of that kind or out of its range");
                }
            }
        }
    }
    if (faults.empty()) return true;

    // Makes the next Save rename the file first, since the map no longer holds everything the file
    // did.
    isFileDamaged = true;
    std::string all;
    for (size_t i = 0; i < faults.size() && i < kFaultsShown; ++i) all += (all.empty() ? "" : "; ") + faults[i];
    if (faults.size() > kFaultsShown)
        all += "; and " + std::to_string(faults.size() - kFaultsShown) + " more faults";
    Log::Warning("preferences: " + Quote(file) + " is damaged: " + all + ". The good entries are kept; " +
                 "the file will be kept aside as a backup before the next save");
    return false;
}

// Called by Save just before it writes. Returns false when the damaged file could not be moved,
// and Save must then stop, because writing would destroy the only copy.
bool PreferenceStore::KeepDamagedFileAside() {
    // The first free name, so a backup of an earlier damage is never replaced.
    std::string backup = file + kBackupSuffix;
    for (int n = 1;; ++n) {
        std::error_code ec;
        // The link itself is examined, so even a dangling symbolic link counts as a taken name.
        // The type is tested instead of the error code because a missing file may set the code
        // too, yet is the answer wanted here.
        const auto type = std::filesystem::symlink_status(backup, ec).type();
        if (type == std::filesystem::file_type::not_found) break;
        if (type == std::filesystem::file_type::none) {
            Log::Error("preferences: could not look for a free backup name beside " + Quote(file) + ": " +
                       ec.message() + "; not saving over it");
            return false;
        }
        // With ".bak" and ".bak1" taken, the names tried are ".bak", ".bak1", ".bak2", and the
        // last is used.
        backup = file + kBackupSuffix + std::to_string(n);
    }
    // A damaged file that has vanished since the load (ENOENT) leaves nothing to protect, so it
    // does not stop the save.
    if (std::rename(file.c_str(), backup.c_str()) != 0 && errno != ENOENT) {
        Log::Error("preferences: could not keep the damaged " + Quote(file) + " aside as " + Quote(backup) +
                   ": " + std::strerror(errno) + "; not saving over it");
        return false;
    }
    Log::Info("preferences: kept the damaged file as " + Quote(backup));
    // Cleared so that the next Save does not move the good file written after this one aside as
    // well.
    isFileDamaged = false;
    return true;
}

// Every failure returns before isDirty is cleared, so a pending change stays pending and a later
// SaveIfChanged tries again.
bool PreferenceStore::Save() {
    if (file.empty()) {
        isDirty = false;
        return true;
    }
    // A bare file name has an empty parent path, and then there is no folder to make.
    const std::string folder = std::filesystem::path(file).parent_path().string();
    if (!folder.empty()) {
        FolderResult made = Paths::EnsureFolder(folder);
        if (!made.ok) {
            Log::Error("preferences: " + made.error);
            return false;
        }
    }
    if (isWriteBlocked) {
        Log::Error("preferences: not saved: " + Quote(file) + " could not be read at start and is left untouched");
        return false;
    }
    // The rename must come before the write, which puts new contents under the same name.
    if (isFileDamaged && !KeepDamagedFileAside()) return false;
    AtomicWriteResult written = AtomicFile::Write(file, Serialize());
    if (!written.ok) {
        Log::Error("preferences: not saved: " + written.error);
        return false;
    }
    isDirty = false;
    return true;
}

// Builds the text that LoadText reads back. All three sections are written even when empty, and
// the entry's variant type alone picks its section, which is how 2.0f comes back as a float and
// not as an integer.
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
    // Keys and texts come from game code; a byte that is not UTF-8 is replaced rather than ending the save.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Types are not converted: a key holding 2.0f gives the fallback here, not 2. The map's
// transparent comparison finds a string_view without building a string.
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

// Returns a copy, so the result stays valid when the key is later changed or deleted.
std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = entries.find(key);
    if (it == entries.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

// Assigning replaces the whole variant, so a key that held a text now holds an integer. The store
// becomes dirty even when the value is the same as before.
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

// Ignores the type: it can be true for a key whose GetInt still returns the fallback because it
// holds a text.
bool PreferenceStore::HasKey(std::string_view key) const {
    return entries.find(key) != entries.end();
}

// Removing a key that is not there leaves isDirty alone, which spares a needless write.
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
