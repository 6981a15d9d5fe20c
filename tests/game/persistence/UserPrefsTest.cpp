/*
 * Runs the settings store against real files in temporary folders and checks what loads, what a
 * save writes, and what is left after damage, failed writes or an odd file at the path. UserPrefs
 * is static state, so a typical test points it at a folder, calls Load, sets fields directly,
 * calls Save and reads PlayerPrefs.txt back as text. A second launch is played by Relaunch
 * followed by another Load. Log output is checked as part of the behaviour, because a damaged or
 * unwritable file must not stop the game but must be reported.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.hpp"
#include "game/persistence/PrefsFile.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameStatics.hpp"
#include "tests/game/persistence/PersistenceTestSupport.hpp"
#include "tests/support/TestResets.hpp"

using namespace persistence_test;

namespace {

// A new process on the same device: statics at their defaults, the store not yet opened.
void Relaunch(const std::string& folder) {
    // The reset comes first because it clears the folder as well; in the other order the store
    // would be left without a path. It also drops the values in memory, which could otherwise pass
    // for values read from disk.
    ResetGameStatics();
    UserPrefs::SetFolder(folder);
}

// Returns the path as well as setting it, so that a test can put a file in place before Load or
// read the result after Save.
std::string NewFolder() {
    const std::string folder = hs::testing::TempDir("userprefs");
    UserPrefs::SetFolder(folder);
    return folder;
}

// The file a fresh install writes: defaults inserted in the order Load reads them.
const std::string kFreshInstallFile =
    "womendress0 : True : System.Boolean ; womendress1 : True : System.Boolean ; "
    "womendress2 : True : System.Boolean ; womendress3 : False : System.Boolean ; "
    "womendress4 : False : System.Boolean ; womendress5 : False : System.Boolean ; cloth : 0 : System.Int32 "
    "; "
    "totalCoins : 200 : System.Int32 ; isIgnoreAds : False : System.Boolean ; isSound : True : "
    "System.Boolean ; "
    "isMusic : True : System.Boolean ; isCookingModeUnlocked : True : System.Boolean ; "
    "IsSurvivalModeUnlocked : False : System.Boolean ; isRatesUS : True : System.Boolean ; "
    "isUserSuggestion : True : System.Boolean ; isPolicyAccepted : False : System.Boolean ; "
    "isTutorialFinished : False : System.Boolean ; firstTimeGameLaunch : False : System.Boolean ; "
    "unlockedLevelsPerEp0 : 0 : System.Int32 ; unlockedLevelsPerEp1 : 0 : System.Int32";

// In the saved text an entry is key, value and type joined by " : ", entries are joined by " ; ",
// and nothing follows the last one.
TEST(UserPrefs, FreshInstallLoadsDefaultsAndFirstSaveWritesTheCompleteFile) {
    const std::string folder = NewFolder();
    UserPrefs::Load();
    EXPECT_TRUE(UserPrefs::firstTimeGameLaunch);
    EXPECT_FALSE(UserPrefs::isPolicyAccepted);
    EXPECT_TRUE(UserPrefs::isSound);
    EXPECT_TRUE(UserPrefs::isCookingModeUnlocked);
    EXPECT_EQ(UserPrefs::totalCoins, 200);
    EXPECT_EQ(UserPrefs::womenDress, (std::array<bool, 6>{true, true, true, false, false, false}));
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp, (std::array<int32_t, 2>{0, 0}));
    // Defaults that Load had to add count as unsaved changes, but Load itself writes nothing; the
    // file appears only with Save.
    EXPECT_TRUE(UserPrefs::Store().IsChanged());
    EXPECT_FALSE(FileExists(folder + "/PlayerPrefs.txt"));

    UserPrefs::Save();
    // Comparing the whole text pins the order of the keys, the separators and the type names, so a
    // field that is added or moved changes this expectation too.
    EXPECT_EQ(ReadFile(folder + "/PlayerPrefs.txt"), kFreshInstallFile);
    // The file already says "not the first launch" while this run still plays as one.
    EXPECT_TRUE(UserPrefs::firstTimeGameLaunch);

    Relaunch(folder);
    UserPrefs::Load();
    EXPECT_FALSE(UserPrefs::firstTimeGameLaunch);
}

TEST(UserPrefs, SavedChangesAreLoadedByTheNextLaunch) {
    const std::string folder = NewFolder();
    UserPrefs::Load();
    // Each value here differs from its default, for example coins 200 to 1450 and sound on to off,
    // so a field that was not saved or not loaded cannot pass by accident.
    UserPrefs::totalCoins = 1450;
    UserPrefs::womenDress[4] = true;
    UserPrefs::womenCloth = 4;
    UserPrefs::unlockedLevelsPerEp[1] = 3;
    UserPrefs::isPolicyAccepted = true;
    UserPrefs::isSound = false;
    UserPrefs::Save();

    Relaunch(folder);
    UserPrefs::Load();
    EXPECT_EQ(UserPrefs::totalCoins, 1450);
    EXPECT_TRUE(UserPrefs::womenDress[4]);
    EXPECT_EQ(UserPrefs::womenCloth, 4);
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp, (std::array<int32_t, 2>{0, 3}));
    EXPECT_TRUE(UserPrefs::isPolicyAccepted);
    EXPECT_FALSE(UserPrefs::isSound);
    // The file already held each key, so this load added nothing and leaves no change to save,
    // unlike the load of a fresh install.
    EXPECT_FALSE(UserPrefs::Store().IsChanged());
}

TEST(UserPrefs, HandWrittenFileWithKeysOfEarlierBuildsRoundTripsByteForByte) {
    const std::string folder = NewFolder();
    // The keys are out of Load's order and mixed with some that no field uses, such as babyDress0,
    // volume and noOfNPCUnlocked. A colon or semicolon inside a string value is escaped with a
    // backslash, so that it is not taken for a separator.
    const std::string file =
        "totalCoins : 1234 : System.Int32 ; babyDress0 : True : System.Boolean ; isSound : False : "
        "System.Boolean ; "
        "playerName : Mom\\: Anna\\; 2nd : System.String ; cloth : 2 : System.Int32 ; "
        "womendress0 : True : System.Boolean ; womendress1 : False : System.Boolean ; "
        "womendress2 : True : System.Boolean ; womendress3 : True : System.Boolean ; "
        "womendress4 : False : System.Boolean ; womendress5 : True : System.Boolean ; "
        "volume : 0.75 : System.Single ; isIgnoreAds : True : System.Boolean ; isMusic : False : "
        "System.Boolean ; "
        "isCookingModeUnlocked : False : System.Boolean ; IsSurvivalModeUnlocked : True : System.Boolean ; "
        "isRatesUS : False : System.Boolean ; isUserSuggestion : False : System.Boolean ; "
        "isPolicyAccepted : True : System.Boolean ; isTutorialFinished : True : System.Boolean ; "
        "firstTimeGameLaunch : False : System.Boolean ; unlockedLevelsPerEp0 : 11 : System.Int32 ; "
        "noOfNPCUnlocked : -3 : System.Int32 ; unlockedLevelsPerEp1 : 5 : System.Int32";
    WriteFile(folder + "/PlayerPrefs.txt", file);

    UserPrefs::Load();
    EXPECT_EQ(UserPrefs::totalCoins, 1234);
    EXPECT_FALSE(UserPrefs::isSound);
    EXPECT_EQ(UserPrefs::womenCloth, 2);
    EXPECT_EQ(UserPrefs::womenDress, (std::array<bool, 6>{true, false, true, true, false, true}));
    EXPECT_TRUE(UserPrefs::isIgnoreAds);
    EXPECT_TRUE(UserPrefs::IsSurvivalModeUnlocked);
    EXPECT_FALSE(UserPrefs::isCookingModeUnlocked);
    EXPECT_FALSE(UserPrefs::firstTimeGameLaunch);
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp, (std::array<int32_t, 2>{11, 5}));
    EXPECT_FALSE(UserPrefs::Store().IsChanged());
    // This must be an ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(UserPrefs::Store().Find("playerName"), nullptr);
    // The value comes back without its backslashes. std::get throws if the entry holds another
    // type, so the type is checked too.
    EXPECT_EQ(std::get<std::string>(*UserPrefs::Store().Find("playerName")), "Mom: Anna; 2nd");

    UserPrefs::Save();
    // Entries without a field must survive with their place, their escapes and their number
    // format, such as 0.75 and -3.
    EXPECT_EQ(ReadFile(folder + "/PlayerPrefs.txt"), file);
    EXPECT_FALSE(FileExists(folder + "/PlayerPrefs.txt.bak"));
    // An unknown key of a known type is not damage: it causes no copy and no log line.
    EXPECT_EQ(CountLogged(hs::LogLevel::Warning) + CountLogged(hs::LogLevel::Error), 0u);
}

TEST(UserPrefs, KeysTheFileLacksKeepTheirDefaultsAndAreAppended) {
    const std::string folder = NewFolder();
    // Only one of the two keys belongs to a field. The file's own entries keep their place at the
    // front, and the missing keys follow in Load's order, starting with womendress0.
    WriteFile(folder + "/PlayerPrefs.txt", "totalCoins : 50 : System.Int32 ; oldKey : x : System.String");
    UserPrefs::Load();
    EXPECT_TRUE(UserPrefs::isSound);
    EXPECT_EQ(UserPrefs::totalCoins, 50);
    UserPrefs::Save();
    const std::string saved = ReadFile(folder + "/PlayerPrefs.txt");
    EXPECT_TRUE(
        saved.starts_with("totalCoins : 50 : System.Int32 ; oldKey : x : System.String ; womendress0 : True "
                          ": System.Boolean ; "))
        << saved;
    // The separators on both sides show that the appended entry stands between others, and the
    // next check shows that the text does not end with a separator.
    EXPECT_NE(saved.find(" ; isSound : True : System.Boolean ; "), std::string::npos) << saved;
    EXPECT_TRUE(saved.ends_with("unlockedLevelsPerEp1 : 0 : System.Int32")) << saved;
}

TEST(UserPrefs, DamagedFileLosesNothingAndIsCopiedAsideBeforeTheFirstSave) {
    const std::string folder = NewFolder();
    const std::string path = folder + "/PlayerPrefs.txt";
    // Good entries stand between three bad ones: text without a value or type, a type the store
    // does not read, and a number above the Int32 limit of 2147483647. The hex escape ends before
    // the g, which is not a hex digit, so it gives one control byte.
    const std::string damaged = std::string("totalCoins : 999 : System.Int32 ; \x01garbage ; ") +
                                "isSound : False : System.Boolean ; future : 5 : System.Int64 ; "
                                "cloth : 99999999999 : System.Int32 ; womendress4 : True : System.Boolean";
    WriteFile(path, damaged);

    UserPrefs::Load();
    EXPECT_EQ(UserPrefs::totalCoins, 999);
    EXPECT_FALSE(UserPrefs::isSound);
    EXPECT_TRUE(UserPrefs::womenDress[4]);
    EXPECT_EQ(UserPrefs::womenCloth, 0);  // overflowing: the default is used
    // The doubled backslash looks for the four visible characters \x01, since the log spells the
    // control byte out.
    EXPECT_TRUE(Logged(hs::LogLevel::Warning, "\\x01garbage"));
    EXPECT_TRUE(Logged(hs::LogLevel::Warning, "cloth : 99999999999"));
    // An unreadable type is logged as an error, while a malformed entry or a bad number is only a
    // warning.
    EXPECT_TRUE(Logged(hs::LogLevel::Error, "System.Int64"));
    EXPECT_FALSE(FileExists(path + ".bak"));  // nothing is written before a save

    UserPrefs::Save();
    // The copy must equal the original byte for byte, because the entries that could not be read
    // live on only there; the rewritten file no longer has "future".
    EXPECT_EQ(ReadFile(path + ".bak"), damaged);
    const PrefsFile::ParseResult saved = PrefsFile::Parse(ReadFile(path));
    EXPECT_FALSE(saved.isDamaged);
    EXPECT_EQ(saved.entries.front().key, "totalCoins");
    EXPECT_EQ(ReadFile(path).find("future"), std::string::npos);

    UserPrefs::Save();  // one copy per damaged file, not per save
    EXPECT_FALSE(FileExists(path + ".bak1"));

    // A later damaged file never replaces an earlier copy.
    Relaunch(folder);
    // "trunc" has no value and no type, which is enough to count as damage. The name .bak is taken
    // by now, so this copy becomes .bak1.
    WriteFile(path, "totalCoins : 7 : System.Int32 ; trunc");
    UserPrefs::Load();
    UserPrefs::Save();
    EXPECT_EQ(ReadFile(path + ".bak"), damaged);
    EXPECT_EQ(ReadFile(path + ".bak1"), "totalCoins : 7 : System.Int32 ; trunc");
    EXPECT_EQ(UserPrefs::totalCoins, 7);
}

// The allowed ranges are 0..11 for a level count and 0..5 for the dress, and coins may not be
// negative.
TEST(UserPrefs, ValuesOutsideTheirRangeAreBroughtInAndTheOriginalIsKept) {
    const std::string folder = NewFolder();
    const std::string path = folder + "/PlayerPrefs.txt";
    const std::string edited = "unlockedLevelsPerEp0 : -5 : System.Int32 ; unlockedLevelsPerEp1 : 999 : System.Int32 ; "
                               "cloth : 999 : System.Int32 ; totalCoins : -40 : System.Int32";
    WriteFile(path, edited);
    UserPrefs::Load();
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp[0], 0);
    // A level count moves to the nearest end of its range, so -5 gives 0 and 999 gives 11. The
    // dress is not moved to 5 but goes back to 0, since the player may not own number 5.
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp[1], 11) << "the last level of the episode";
    EXPECT_EQ(UserPrefs::womenCloth, 0) << "back to the dress every player has";
    EXPECT_EQ(UserPrefs::totalCoins, 0);
    EXPECT_TRUE(Logged(hs::LogLevel::Warning, "'cloth' is 999, outside 0..5; using 0"));
    EXPECT_TRUE(Logged(hs::LogLevel::Warning, "'unlockedLevelsPerEp0' is -5, outside 0..11; using 0"));

    UserPrefs::Save();
    // Bringing a value into range counts as damage: the edited text is copied aside before the
    // corrected one replaces it.
    EXPECT_EQ(ReadFile(path + ".bak"), edited);
    const std::string saved = ReadFile(path);
    EXPECT_NE(saved.find("unlockedLevelsPerEp1 : 11 : System.Int32"), std::string::npos) << saved;
    EXPECT_NE(saved.find("cloth : 0 : System.Int32"), std::string::npos) << saved;
}

TEST(UserPrefs, TheFieldTableNamesEveryFieldOnceAndDrivesTheDriversState) {
    // Names are counted per field and keys per array element, so womenDress adds one name but the
    // six keys womendress0 to womendress5.
    std::set<std::string> names, keys;
    size_t elements = 0;
    for (const SavedField& f : UserPrefs::Fields()) {
        // insert reports false in second when the value is already in the set, so a duplicate
        // fails here and is named.
        EXPECT_TRUE(names.insert(f.name).second) << f.name;
        for (size_t i = 0; i < f.Count(); ++i) EXPECT_TRUE(keys.insert(f.KeyOf(i)).second) << f.KeyOf(i);
        elements += f.Count();
    }
    // Twelve single fields and two arrays make 14 names; 12 + 6 + 2 makes 20 elements. Both
    // numbers change when a saved field is added.
    EXPECT_EQ(names.size(), 14u);
    EXPECT_EQ(elements, 20u);
    UserPrefs::womenDress[5] = true;
    UserPrefs::unlockedLevelsPerEp[1] = 3;
    // StateJson reads the live fields. No Load comes before it, so the other values expected below
    // are the defaults, such as 200 coins and the first three dresses.
    const nlohmann::json state = UserPrefs::StateJson();
    EXPECT_EQ(state.size(), names.size());
    EXPECT_EQ(state["womenDress"], nlohmann::json::parse("[true, true, true, false, false, true]"));
    EXPECT_EQ(state["unlockedLevelsPerEp"], nlohmann::json::parse("[0, 3]"));
    EXPECT_EQ(state["totalCoins"], 200);
    UserPrefs::Reset();
    EXPECT_FALSE(UserPrefs::womenDress[5]);
    EXPECT_EQ(UserPrefs::unlockedLevelsPerEp[1], 0);
}

TEST(UserPrefs, ASpecialFileInPlaceOfTheSaveIsRefusedWithoutWaiting) {
    const std::string folder = NewFolder();
    // Opening a FIFO for reading waits until some process opens it for writing, and here none
    // does.
    ASSERT_EQ(::mkfifo((folder + "/PlayerPrefs.txt").c_str(), 0600), 0);
    UserPrefs::Load();  // would block for ever on a plain open
    EXPECT_TRUE(Logged(hs::LogLevel::Error, "is a FIFO, not a regular file"));
    UserPrefs::Save();
    // A rename onto this path would succeed and replace the FIFO, so Save has to refuse as well,
    // not only Load.
    EXPECT_TRUE(std::filesystem::is_fifo(folder + "/PlayerPrefs.txt"));
}

TEST(UserPrefs, ASymlinkedSaveWritesTheLinksTarget) {
    const std::string folder = NewFolder();
    // The target lies in another folder than the link, so a save that only worked on the link's
    // own folder would miss it.
    const std::string target = hs::testing::TempDir("userprefs-target") + "/synced.txt";
    WriteFile(target, "totalCoins : 321 : System.Int32");
    std::filesystem::create_symlink(target, folder + "/PlayerPrefs.txt");
    UserPrefs::Load();
    EXPECT_EQ(UserPrefs::totalCoins, 321);
    UserPrefs::totalCoins = 322;
    UserPrefs::Save();
    // Renaming a new file onto a link replaces the link and leaves its target old. Both checks
    // together show that the link was followed first.
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "/PlayerPrefs.txt"));
    EXPECT_NE(ReadFile(target).find("totalCoins : 322 : System.Int32"), std::string::npos);
}

// The parameter is the step of the atomic write that is made to fail; each test of this suite runs
// once per step.
class UserPrefsFailedSave : public ::testing::TestWithParam<hs::AtomicStep> {};

TEST_P(UserPrefsFailedSave, LeavesTheOldFileWholeLogsAndWritesEverythingNextTime) {
    const std::string folder = NewFolder();
    const std::string path = folder + "/PlayerPrefs.txt";
    UserPrefs::Load();
    UserPrefs::Save();
    const std::string before = ReadFile(path);

    UserPrefs::totalCoins = 555;
    // The failure is switched off again right after the one Save it is meant for, so that the
    // later Save can show the recovery.
    hs::AtomicFile::InjectFailureForTesting(GetParam());
    UserPrefs::Save();
    hs::AtomicFile::InjectFailureForTesting(hs::AtomicStep::None);

    EXPECT_EQ(ReadFile(path), before);
    // The temporary file must be removed after a failure at any of the steps, including a rename
    // that comes after it was written in full.
    EXPECT_FALSE(FileExists(path + ".tmp"));
    EXPECT_TRUE(
        Logged(hs::LogLevel::Warning, std::string("could not ") + hs::AtomicFile::StepName(GetParam())));
    EXPECT_EQ(UserPrefs::totalCoins, 555);

    // No field changes between the two saves, so this one writes 555 only if the failed save left
    // the change pending.
    UserPrefs::Save();
    EXPECT_NE(ReadFile(path).find("totalCoins : 555 : System.Int32"), std::string::npos);
    EXPECT_EQ(PrefsFile::Parse(ReadFile(path)).entries.size(), 20u);
}

TEST_P(UserPrefsFailedSave, NeverOverwritesADamagedFileWithoutItsCopy) {
    const std::string folder = NewFolder();
    const std::string path = folder + "/PlayerPrefs.txt";
    // "maybe" is not a Boolean, so the file counts as damaged although its coins can still be
    // read.
    const std::string damaged = "totalCoins : 31 : System.Int32 ; isSound : maybe : System.Boolean";
    WriteFile(path, damaged);
    UserPrefs::Load();

    hs::AtomicFile::InjectFailureForTesting(GetParam());
    UserPrefs::Save();
    hs::AtomicFile::InjectFailureForTesting(hs::AtomicStep::None);
    // The failed save may leave neither a copy nor a new file: as long as .bak does not exist, the
    // damaged text is the only one there is.
    EXPECT_EQ(ReadFile(path), damaged);
    EXPECT_FALSE(FileExists(path + ".bak"));

    UserPrefs::Save();
    EXPECT_EQ(ReadFile(path + ".bak"), damaged);
    EXPECT_NE(ReadFile(path).find("totalCoins : 31 : System.Int32"), std::string::npos);
}

// None is left out because it means no failure. Each StepName becomes part of a test name, so it
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryStep, UserPrefsFailedSave,
                         ::testing::Values(hs::AtomicStep::Open, hs::AtomicStep::Write, hs::AtomicStep::Flush,
                                           hs::AtomicStep::Rename),
                         [](const auto& info) { return std::string(hs::AtomicFile::StepName(info.param)); });

TEST(UserPrefs, FolderUnderARegularFileCannotBeWrittenAndTheGameGoesOn) {
    const std::string tmp = hs::testing::TempDir("userprefs");
    WriteFile(tmp + "/notAFolder", "x");
    // A path that runs through a regular file cannot be created by any user, so this case needs no
    // permission check, unlike the read-only folder.
    UserPrefs::SetFolder(tmp + "/notAFolder/data");
    UserPrefs::Load();
    UserPrefs::totalCoins = 321;
    UserPrefs::Save();
    EXPECT_TRUE(Logged(hs::LogLevel::Warning, "could not save"));
    EXPECT_EQ(UserPrefs::totalCoins, 321);
    EXPECT_EQ(ReadFile(tmp + "/notAFolder"), "x");
}

TEST(UserPrefs, ReadOnlyFolderFailsTheSaveUntilItIsWritableAgain) {
    const std::string folder = NewFolder();
    ::chmod(folder.c_str(), 0500);
    // The mode 0500 allows listing and entering the folder but not creating files. A user such as
    // root ignores it, which the probe finds out by trying.
    const std::string probe = folder + "/probe";
    if (std::ofstream(probe).is_open()) {
        // The stream was a temporary and is closed by now. The folder gets its write permission
        // back on this way out too, so that it can be cleaned up.
        std::filesystem::remove(probe);
        ::chmod(folder.c_str(), 0700);
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    }
    UserPrefs::Load();
    UserPrefs::Save();
    EXPECT_TRUE(Logged(hs::LogLevel::Warning, "could not save"));
    EXPECT_FALSE(FileExists(folder + "/PlayerPrefs.txt"));

    ::chmod(folder.c_str(), 0700);
    // No second Load is needed: the defaults are still pending from the failed save and give the
    // complete file.
    UserPrefs::Save();
    EXPECT_EQ(ReadFile(folder + "/PlayerPrefs.txt"), kFreshInstallFile);
}

TEST(UserPrefs, AnExistingFileThatCannotBeReadIsNeverSavedOver) {
    const std::string folder = NewFolder();
    // A directory at the path exists but cannot be read as a file, whatever rights the user has.
    std::filesystem::create_directory(folder + "/PlayerPrefs.txt");
    UserPrefs::Load();
    EXPECT_TRUE(Logged(hs::LogLevel::Error, "cannot be read"));
    EXPECT_EQ(UserPrefs::totalCoins, 200);
    // Load could not tell what is stored there, so Save must leave it alone; the game plays on
    // with defaults and the refusal is logged.
    UserPrefs::Save();
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/PlayerPrefs.txt"));
    EXPECT_TRUE(Logged(hs::LogLevel::Warning, "not saved"));
}

TEST(UserPrefs, SetFolderMovesTheStoreAndResetForgetsEverything) {
    const std::string first = NewFolder();
    UserPrefs::Load();
    UserPrefs::totalCoins = 10;
    UserPrefs::Save();
    const std::string second = hs::testing::TempDir("userprefs");
    UserPrefs::SetFolder(second);
    EXPECT_EQ(UserPrefs::FilePath(), second + "/PlayerPrefs.txt");
    // Nothing has changed since the save into the first folder, yet a file must appear here: what
    // was saved in the old folder does not count for the new one.
    UserPrefs::Save();
    EXPECT_TRUE(FileExists(second + "/PlayerPrefs.txt"));

    ResetGameStatics();
    EXPECT_EQ(UserPrefs::totalCoins, 200);
    EXPECT_EQ(UserPrefs::Folder(), "");
    // With no folder the path is empty, not "/PlayerPrefs.txt", which would point at the root of
    // the disk.
    EXPECT_EQ(UserPrefs::FilePath(), "");
}

}  // namespace
