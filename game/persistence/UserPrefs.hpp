#pragma once
// The player's saved state as process-wide static fields, read and written directly by every component.
//
// The fields start at their defaults when the process starts; Load replaces them with the saved values (each
// read passes the field's current value as the default, so a key the file lacks keeps the field as it is and
// adds the entry); nothing resets them afterwards. Every change to saved state is a write to these fields
// followed by Save, which writes all of them to the store and flushes the whole file. Save always stores
// firstTimeGameLaunch as false while the running game keeps its in-memory value.
//
// Every saved field is listed once, in Fields(): its name, its store key, where it lives, its default and
// its valid range. That table drives Load, Save, Reset and the driver's `state`. A loaded value outside its
// range (a damaged or edited file: -5 unlocked levels, dress 999) is brought into range as its row says
// (clamped, or back to the default), logged, and the file's original is kept in the store's backup before
// the next save writes the corrected value.
//
// The store is "PlayerPrefs.txt" in the persistent data folder. The application calls SetFolder with the
// platform's persistent data folder before anything loads; the store opens on first use (normally the first
// Load) and stays open for the process. SetFolder on an open store closes it, so the next use opens the file
// in the new folder. Without a folder the store lives in memory only and Save writes nothing (a warning says
// so).
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include <nlohmann/json_fwd.hpp>

class PrefsFile;

// One saved field of UserPrefs. Exactly one of `bools` and `ints` is set; arrays have several elements,
// whose keys are `key` followed by the index in decimal.
struct SavedField {
    enum class OutOfRange { Clamp, UseDefault };

    const char* name;  // the field's name in the game ("womenDress")
    const char* key;   // the store key, or the base of the elements' keys ("womendress")
    std::span<bool> bools;
    std::span<const bool> boolDefaults;
    std::span<int32_t> ints;
    std::span<const int32_t> intDefaults;
    int32_t minInt = 0;  // inclusive range of ints
    int32_t maxInt = 0;
    OutOfRange outOfRange = OutOfRange::Clamp;
    bool isArray = false;
    bool isWomenStat = false;  // read and written by LoadWomenStats / SaveWomenStats
    bool isSavedAsFalse = false;  // Save stores false whatever the field holds (firstTimeGameLaunch)

    size_t Count() const { return bools.empty() ? ints.size() : bools.size(); }
    std::string KeyOf(size_t element) const;
};

class UserPrefs {
  public:
    static bool firstTimeGameLaunch;
    static bool isPolicyAccepted;
    static bool isIgnoreAds;
    static bool IsSurvivalModeUnlocked;
    static bool isTutorialFinished;
    static bool isSound;
    static bool isMusic;
    static bool isRatesUS;
    static bool isUserSuggestion;
    static bool isCookingModeUnlocked;
    static int32_t totalCoins;
    // Which of the mother's six dresses are unlocked; keys "womendress0" … "womendress5".
    static std::array<bool, 6> womenDress;
    // Index of the dress the mother wears; key "cloth".
    static int32_t womenCloth;
    // Per episode, the zero-based index of the highest unlocked level; keys "unlockedLevelsPerEp0" and "…1".
    static std::array<int32_t, 2> unlockedLevelsPerEp;

    static void Load();
    static void LoadWomenStats();
    static void Save();
    static void SaveWomenStats();

    // Every saved field, in the order Load reads them.
    static std::span<const SavedField> Fields();
    // Every field under its own name, arrays as lists (the driver's `state`).
    static nlohmann::json StateJson();

    static constexpr const char* kFileName = "PlayerPrefs.txt";
    // The range of unlockedLevelsPerEp: each episode has this many levels (Constants::levelsPerEpisode,
    // which the shell checks against it).
    static constexpr int32_t kLevelsPerEpisode = 12;
    static void SetFolder(std::string folder);
    static const std::string& Folder();
    // Folder() + "/PlayerPrefs.txt"; empty without a folder.
    static std::string FilePath();
    // The store, opened on first use.
    static PrefsFile& Store();

    // Fields back to their defaults, the store closed and the folder cleared (tests only, via
    // ResetGameStatics).
    static void Reset();
};
