#pragma once
// The engine's own key-value preference store (the knife game keeps its coins and progress here, apart from
// the game's PlayerPrefs.txt). A key holds one value: a 32-bit integer, a float or a text.
//
// Rules:
// - Setting a key replaces its value and its type. A getter of another type than the key holds returns the
//   caller's default, as does a missing key.
// - Changes live in memory until Save, which writes the whole store to `engine-prefs.json` in the data
//   folder through AtomicFile (a failed save leaves the old file whole and is logged).
// - Load runs once at start. A missing file is an empty store. A file that exists but cannot be read (no
//   permission, a folder or FIFO in its place) is not empty: it is logged and never saved over. A file
//   that does not parse, or has entries of the wrong shape or out of range (a float beyond single
//   precision), is logged (a warning naming the file and the fault); whatever entries were good are kept,
//   and before the next Save overwrites it the damaged file is renamed to `engine-prefs.json.bak` (or
//   .bak1, .bak2 … when that name is taken, so an older backup is never replaced), so nothing the player
//   had is lost. If it cannot be kept aside, the save is refused and logged.
// - With no data folder the store is in memory only; Save succeeds without writing.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace hs {

class PreferenceStore {
  public:
    static constexpr const char* kFileName = "engine-prefs.json";
    static constexpr const char* kBackupSuffix = ".bak";

    PreferenceStore() = default;
    // `file` is the store's full path; empty means in memory only.
    explicit PreferenceStore(std::string file) : file(std::move(file)) {}

    // Replaces the contents with the file's; returns false when the file was damaged (logged).
    bool Load();
    // The same for the file's text already read (the fuzz target feeds it directly).
    bool LoadText(std::string_view text);
    // Writes the store; false (logged) when it could not be written.
    bool Save();
    // Saves only when something changed since the last load or save.
    bool SaveIfChanged() { return !isDirty || Save(); }

    int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::string& File() const { return file; }
    bool IsDirty() const { return isDirty; }
    size_t Count() const { return entries.size(); }

  private:
    using Entry = std::variant<int32_t, float, std::string>;

    std::string Serialize() const;
    bool KeepDamagedFileAside();

    std::string file;
    std::map<std::string, Entry, std::less<>> entries;
    bool isDirty = false;
    bool isFileDamaged = false;
    bool isWriteBlocked = false;  // the file exists but could not be read
};

}  // namespace hs
