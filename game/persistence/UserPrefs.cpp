/*
 * Ties the game's saved settings, held as static members, to the keys of a PrefsFile store. One
 * table describes each saved member: its key, default, range and group. Loading, saving, the JSON
 * view and the reset all loop over that table instead of naming members. The store opens on first
 * use from the folder set at that moment, so the folder has to be set before the first load.
 * Loading copies from the store into the members, and saving copies them back and then flushes the
 * file.
 */
#include "game/persistence/UserPrefs.hpp"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "game/persistence/PrefsFile.hpp"

namespace {

// The length matters beyond the defaults: Fields derives the highest allowed womenCloth from it,
// here 5 for six dresses.
constexpr std::array<bool, 6> kWomenDressDefault = {true, true, true, false, false, false};
constexpr std::array<int32_t, 2> kUnlockedLevelsDefault = {0, 0};

// A static inside a function is built on the first call, so code that runs during the program's
// own static initialisation can use it too. OpenStore follows the same pattern.
std::string& FolderSetting() {
    static std::string folder;
    return folder;
}

std::unique_ptr<PrefsFile>& OpenStore() {
    static std::unique_ptr<PrefsFile> store;
    return store;
}

}  // namespace

// These starting values repeat the defaults listed in Fields. Change both together: a first load
// falls back to the member's current value, while Reset goes back to the table's.
bool UserPrefs::firstTimeGameLaunch = true;
bool UserPrefs::isPolicyAccepted = false;
bool UserPrefs::isIgnoreAds = false;
bool UserPrefs::IsSurvivalModeUnlocked = false;
bool UserPrefs::isTutorialFinished = false;
bool UserPrefs::isSound = true;
bool UserPrefs::isMusic = true;
bool UserPrefs::isRatesUS = true;
bool UserPrefs::isUserSuggestion = true;
bool UserPrefs::isCookingModeUnlocked = true;
int32_t UserPrefs::totalCoins = 200;
std::array<bool, 6> UserPrefs::womenDress = kWomenDressDefault;
int32_t UserPrefs::womenCloth = 0;
std::array<int32_t, 2> UserPrefs::unlockedLevelsPerEp = kUnlockedLevelsDefault;

void UserPrefs::SetFolder(std::string folder) {
    FolderSetting() = std::move(folder);
    // Drops the open store without flushing it, so changes not yet saved to the old folder are
    // gone from it, and references from Store() become invalid. The members keep their values
    // until the next Load.
    OpenStore().reset();
}

const std::string& UserPrefs::Folder() {
    return FolderSetting();
}

std::string UserPrefs::FilePath() {
    const std::string& folder = FolderSetting();
    // An empty folder gives an empty path, which PrefsFile treats as a store in memory only.
    return folder.empty() ? std::string() : folder + "/" + kFileName;
}

PrefsFile& UserPrefs::Store() {
    std::unique_ptr<PrefsFile>& store = OpenStore();
    // Creating the store reads and parses the file, so this happens once per folder setting, not
    // on each call.
    if (!store) store = std::make_unique<PrefsFile>(FilePath());
    return *store;
}

std::string SavedField::KeyOf(size_t element) const {
    // Array elements are saved under separate keys with the index appended: unlockedLevelsPerEp
    // gives "unlockedLevelsPerEp0" and "unlockedLevelsPerEp1". A single value uses the bare key.
    return isArray ? key + std::to_string(element) : std::string(key);
}

std::span<const SavedField> UserPrefs::Fields() {
    using OutOfRange = SavedField::OutOfRange;
    constexpr int32_t kLastLevel = kLevelsPerEpisode - 1;
    constexpr int32_t kLastDress = static_cast<int32_t>(kWomenDressDefault.size()) - 1;
    // The table keeps spans that point at these defaults, so they must be static; ordinary locals
    // would be gone after the first call.
    static const bool kTrue[] = {true};
    static const bool kFalse[] = {false};
    static const int32_t kCoins[] = {200};
    static const int32_t kZero[] = {0};
    // The member's name doubles as its key in the file, so renaming the string here would leave
    // players' saved values under the old key. The span refers to the static member itself, which
    // lets LoadField write straight into it.
    auto flag = [](const char* name, bool& member, const bool* byDefault) {
        SavedField f{name, name};
        f.bools = std::span<bool>(&member, 1);
        f.boolDefaults = std::span<const bool>(byDefault, 1);
        return f;
    };
    // Takes name and key separately because they can differ: womenCloth is saved under "cloth".
    auto number = [](const char* name, const char* key, int32_t& member, const int32_t* byDefault, int32_t min,
                     int32_t max, OutOfRange outOfRange) {
        SavedField f{name, key};
        f.ints = std::span<int32_t>(&member, 1);
        f.intDefaults = std::span<const int32_t>(byDefault, 1);
        f.minInt = min;
        f.maxInt = max;
        f.outOfRange = outOfRange;
        return f;
    };
    // Built on the first call and reused. The order of the rows matters for a fresh store: loading
    // inserts absent keys in this order, and the file lists them as they were inserted.
    static const std::vector<SavedField> fields = [&] {
        std::vector<SavedField> t;
        SavedField dresses{"womenDress", "womendress"};
        dresses.bools = womenDress;
        dresses.boolDefaults = kWomenDressDefault;
        dresses.isArray = true;
        dresses.isWomenStat = true;
        t.push_back(dresses);
        // A dress index out of range goes back to the first dress, which every player owns.
        SavedField cloth = number("womenCloth", "cloth", womenCloth, kZero, 0, kLastDress, OutOfRange::UseDefault);
        cloth.isWomenStat = true;
        t.push_back(cloth);
        t.push_back(number("totalCoins", "totalCoins", totalCoins, kCoins, 0, INT32_MAX, OutOfRange::Clamp));
        t.push_back(flag("isIgnoreAds", isIgnoreAds, kFalse));
        t.push_back(flag("isSound", isSound, kTrue));
        t.push_back(flag("isMusic", isMusic, kTrue));
        t.push_back(flag("isCookingModeUnlocked", isCookingModeUnlocked, kTrue));
        t.push_back(flag("IsSurvivalModeUnlocked", IsSurvivalModeUnlocked, kFalse));
        t.push_back(flag("isRatesUS", isRatesUS, kTrue));
        t.push_back(flag("isUserSuggestion", isUserSuggestion, kTrue));
        t.push_back(flag("isPolicyAccepted", isPolicyAccepted, kFalse));
        t.push_back(flag("isTutorialFinished", isTutorialFinished, kFalse));
        SavedField first = flag("firstTimeGameLaunch", firstTimeGameLaunch, kTrue);
        // Any later launch is not the first one, whatever this run still believes.
        first.isSavedAsFalse = true;
        t.push_back(first);
        SavedField levels{"unlockedLevelsPerEp", "unlockedLevelsPerEp"};
        levels.ints = unlockedLevelsPerEp;
        levels.intDefaults = kUnlockedLevelsDefault;
        levels.minInt = 0;
        levels.maxInt = kLastLevel;
        levels.isArray = true;
        t.push_back(levels);
        return t;
    }();
    return fields;
}

namespace {

void LoadField(PrefsFile& store, const SavedField& f) {
    // The member's current value serves as the fallback, so an absent key leaves the member alone
    // and is added to the store. A field fills either its bools or its ints; the loop over the
    // empty span does nothing.
    for (size_t i = 0; i < f.bools.size(); ++i) f.bools[i] = store.GetBool(f.KeyOf(i), f.bools[i]);
    for (size_t i = 0; i < f.ints.size(); ++i) {
        const int32_t loaded = store.GetInt(f.KeyOf(i), f.ints[i]);
        if (loaded >= f.minInt && loaded <= f.maxInt) {
            f.ints[i] = loaded;
            continue;
        }
        const bool isClamped = f.outOfRange == SavedField::OutOfRange::Clamp;
        // With the range 0..5 and UseDefault, a stored cloth of 9 becomes 0, its default. With
        // Clamp, totalCoins of -50 becomes 0, the nearest limit.
        const int32_t fixed = !isClamped ? f.intDefaults[i] : loaded < f.minInt ? f.minInt : f.maxInt;
        hs::Log::Warning("PlayerPrefs: '" + f.KeyOf(i) + "' is " + std::to_string(loaded) + ", outside " +
                         std::to_string(f.minInt) + ".." + std::to_string(f.maxInt) + "; using " +
                         std::to_string(fixed) + " (the file as it was is kept as a backup)");
        f.ints[i] = fixed;
        // Only the member is corrected here; the store holds the bad value until the next save.
        // Asking for the backup now keeps the file's old text from being lost when that save
        // overwrites it.
        store.KeepOriginalBeforeNextFlush();
    }
}

void SaveField(PrefsFile& store, const SavedField& f) {
    // isSavedAsFalse changes what is stored, not the member, so firstTimeGameLaunch stays true for
    // the rest of this run and reads as false on the next launch.
    for (size_t i = 0; i < f.bools.size(); ++i) store.SetBool(f.KeyOf(i), f.isSavedAsFalse ? false : f.bools[i]);
    for (size_t i = 0; i < f.ints.size(); ++i) store.SetInt(f.KeyOf(i), f.ints[i]);
}

}  // namespace

void UserPrefs::LoadWomenStats() {
    PrefsFile& store = Store();
    for (const SavedField& f : Fields()) {
        if (f.isWomenStat) LoadField(store, f);
    }
}

void UserPrefs::Load() {
    LoadWomenStats();
    PrefsFile& store = Store();
    for (const SavedField& f : Fields()) {
        if (!f.isWomenStat) LoadField(store, f);
    }
}

// Updates the store in memory only; nothing reaches the file until something flushes it, as Save
// does.
void UserPrefs::SaveWomenStats() {
    PrefsFile& store = Store();
    for (const SavedField& f : Fields()) {
        if (f.isWomenStat) SaveField(store, f);
    }
}

void UserPrefs::Save() {
    SaveWomenStats();
    PrefsFile& store = Store();
    for (const SavedField& f : Fields()) {
        if (!f.isWomenStat) SaveField(store, f);
    }
    // Flushing once, after both groups are in the table, puts them into the file in a single
    // write.
    store.Flush();
}

nlohmann::json UserPrefs::StateJson() {
    nlohmann::json state = nlohmann::json::object();
    for (const SavedField& f : Fields()) {
        // Each value is first built as a list, and a field that is not an array is then unwrapped
        // with value[0], so each row of the table needs at least one element. The result has
        // totalCoins as 200 but unlockedLevelsPerEp as [0, 0] at the defaults.
        nlohmann::json value = f.bools.empty() ? nlohmann::json(std::vector<int32_t>(f.ints.begin(), f.ints.end()))
                                               : nlohmann::json(std::vector<bool>(f.bools.begin(), f.bools.end()));
        state[f.name] = f.isArray ? value : value[0];
    }
    return state;
}

void UserPrefs::Reset() {
    for (const SavedField& f : Fields()) {
        // Copies as many elements as there are defaults, so a row's defaults must not be longer
        // than its member span.
        std::copy(f.boolDefaults.begin(), f.boolDefaults.end(), f.bools.begin());
        std::copy(f.intDefaults.begin(), f.intDefaults.end(), f.ints.begin());
    }
    // With the folder cleared, the next Store() call gives an empty store in memory, and nothing
    // is written to disk until SetFolder is called again.
    FolderSetting().clear();
    OpenStore().reset();
}
