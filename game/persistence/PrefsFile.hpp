#pragma once
// The player's key-value preference store and its file, "PlayerPrefs.txt".
//
// The store is a table from text keys to typed values (32-bit int, bool, text, 32-bit float), kept in
// insertion order, with a changed flag that any write, and any read that had to insert its default, sets.
// Flush writes the whole table when the flag is set; the flag then stays set, so every later flush writes
// again.
//
// The file is the list of entries joined by " ; ", each entry "key : value : type" with the type names
// System.Int32, System.Boolean, System.String and System.Single; ":" in a key or value is written "\:" and
// then
// ";" is written "\;" (the backslash itself is not escaped). There is no header, no trailing separator and no
// line break. Files written by earlier builds bind us: entries the game no longer reads are kept and written
// back.
//
// Damaged files lose nothing. Every entry that parses is kept; each one that does not is logged. An entry
// whose value cannot be read (unknown type name, a value that does not convert) is kept as a key with no
// value: it reads as absent and is not written back. Before the first flush over a file with any such fault,
// the file's original bytes are kept beside it as "<file>.bak" (or .bak1, .bak2 … when that name is taken),
// so even the entries this build cannot read survive. Every write is atomic (hs::AtomicFile): a failed flush
// leaves the old file whole.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Log.hpp"

class PrefsFile {
  public:
    // A stored value; monostate is a key whose value could not be read from the file.
    using Value = std::variant<std::monostate, int32_t, bool, std::string, float>;

    struct Entry {
        std::string key;
        Value value;
    };

    struct Problem {
        hs::LogLevel level = hs::LogLevel::Warning;
        std::string text;
    };

    struct ParseResult {
        std::vector<Entry>
            entries;  // in file order; for a duplicate key, the later entry in the earlier's place
        std::vector<Problem> problems;
        bool isDamaged = false;  // the table does not hold everything the text holds (a backup is due)
    };

    // Opens the store on the file at `path`, reading and parsing it when it exists. An empty path is a store
    // that lives in memory only and never writes.
    explicit PrefsFile(std::string path);

    void SetInt(const std::string& key, int32_t value);
    void SetBool(const std::string& key, bool value);
    void SetString(const std::string& key, std::string value);
    void SetFloat(const std::string& key, float value);

    // The stored value; when the key is absent or holds no value, inserts `fallback` (setting the changed
    // flag) and returns it. A value of another type is not converted: `fallback` is returned and the entry
    // stays.
    int32_t GetInt(const std::string& key, int32_t fallback);
    bool GetBool(const std::string& key, bool fallback);
    std::string GetString(const std::string& key, const std::string& fallback);
    float GetFloat(const std::string& key, float fallback);

    bool HasKey(const std::string& key) const;
    // The entry's value, or null when the key is absent.
    const Value* Find(const std::string& key) const;
    const std::vector<Entry>& Entries() const { return entries_; }

    bool IsChanged() const { return isChanged_; }
    // The caller found a value it cannot use and will save a corrected one: the file's bytes as read are
    // kept beside it before the next flush overwrites them (as for a damaged file).
    void KeepOriginalBeforeNextFlush() {
        if (original_) isBackupDue_ = true;
    }
    const std::string& Path() const { return path_; }

    // Writes the table to the file if the changed flag is set. Returns whether the file now holds the table
    // (true when nothing had to be written); on failure the reason is logged and the old file is left whole.
    bool Flush();

    // The file format, usable without a store.
    static ParseResult Parse(std::string_view text);
    static std::string Serialise(std::span<const Entry> entries);  // entries with no value are left out
    static std::string Escape(std::string_view text);
    static std::string Unescape(std::string_view text);
    // "System.Int32" …; empty for a key with no value.
    static std::string_view TypeName(const Value& value);
    static std::string ValueText(const Value& value);  // unescaped

    static constexpr std::string_view kEntrySeparator = " ; ";
    static constexpr std::string_view kFieldSeparator = " : ";

  private:
    template <class T>
    T Get(const std::string& key, T fallback);
    void Put(const std::string& key, Value value);
    void Open();
    bool KeepBackup();

    std::string path_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
    bool isChanged_ = false;
    // The file's bytes as read at open, while the file on disk is still that text; kept so that a damaged
    // file can be copied aside before it is first overwritten.
    std::optional<std::string> original_;
    bool isBackupDue_ = false;
    // The file exists but could not be read: never overwrite it.
    bool isWriteBlocked_ = false;
};
