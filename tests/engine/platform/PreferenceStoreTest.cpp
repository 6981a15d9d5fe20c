/*
 * Checks the preference store against real files: values go in through one store object, are
 * saved, and are read back by a second object on the same path, so that what is compared has
 * passed through the file. The later tests break something on the way, either by making a save
 * step fail or by putting damaged or unreadable content at the path. They then check the return
 * value, the log line, the bytes on disk and the backup files. A load has to come before the save
 * for damage to be noticed and kept aside.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

using testing::Exists;
using testing::FindLog;
using testing::ReadAll;
using testing::WriteAll;

// Builds the path without creating the file, so a test decides for itself whether a store finds
// something there.
std::string StoreFile(const char* tag) {
    return testing::TempDir(tag) + "/" + PreferenceStore::kFileName;
}

TEST(PreferenceStore, AllThreeTypesRoundTripThroughTheFile) {
    const std::string file = StoreFile("prefs");
    PreferenceStore a(file);
    a.Load();
    a.SetInt("HIGHESTSTATE", 7);
    // The lowest 32-bit int, written as a subtraction because 2147483648 does not fit an int
    // before the minus is applied.
    a.SetInt("NEG", -2147483647 - 1);
    a.SetFloat("VOLUME", 0.1f);
    // Would come back as an int if it were written as a bare 3; the read below would then give its
    // default of -1.
    a.SetFloat("WHOLE", 3.0f);
    // Holds quotes, which JSON must escape, and a character of two UTF-8 bytes, which must come
    // back unchanged.
    a.SetString("BRAMBLEGAMES_DAILY_REWARD_TIME", "2024-05-01 10:00:00 \"q\" \xC3\xA9");
    ASSERT_TRUE(a.Save());
    EXPECT_FALSE(Exists(file + ".tmp"));

    PreferenceStore b(file);
    EXPECT_TRUE(b.Load());
    EXPECT_EQ(b.GetInt("HIGHESTSTATE"), 7);
    EXPECT_EQ(b.GetInt("NEG"), -2147483647 - 1);
    EXPECT_EQ(b.GetFloat("VOLUME"), 0.1f);
    EXPECT_EQ(b.GetFloat("WHOLE", -1), 3.0f) << "a whole float stays a float";
    EXPECT_EQ(b.GetString("BRAMBLEGAMES_DAILY_REWARD_TIME"), "2024-05-01 10:00:00 \"q\" \xC3\xA9");
    EXPECT_EQ(b.Count(), 5u);
}

TEST(PreferenceStore, MissingKeysAndOtherTypesGiveTheDefault) {
    PreferenceStore s;
    s.SetInt("A", 5);
    s.SetString("A", "five");  // replaces value and type
    // The default 9 tells the outcomes apart: 5 would mean that the replaced int was still there.
    EXPECT_EQ(s.GetInt("A", 9), 9);
    EXPECT_EQ(s.GetFloat("A", 1.5f), 1.5f);
    EXPECT_EQ(s.GetString("A"), "five");
    EXPECT_EQ(s.GetInt("MISSING", 3), 3);
    EXPECT_EQ(s.GetString("MISSING", "none"), "none");
    EXPECT_TRUE(s.HasKey("A"));
    EXPECT_FALSE(s.HasKey("MISSING"));
    EXPECT_TRUE(s.Save()) << "without a file the store lives in memory";
}

TEST(PreferenceStore, DeletionsPersistAfterSave) {
    const std::string file = StoreFile("prefs");
    PreferenceStore a(file);
    a.SetInt("KEEP", 1);
    a.SetInt("GONE", 2);
    a.SetString("ALSO", "x");
    a.DeleteKey("GONE");
    // Deleting a key that was not set must do no harm to the save that follows.
    a.DeleteKey("NEVER_THERE");
    ASSERT_TRUE(a.Save());
    PreferenceStore b(file);
    b.Load();
    EXPECT_TRUE(b.HasKey("KEEP"));
    EXPECT_FALSE(b.HasKey("GONE"));

    // Emptying the store counts as a change, so the save has to write it; otherwise the third
    // store would still find KEEP.
    b.DeleteAll();
    EXPECT_TRUE(b.IsDirty());
    ASSERT_TRUE(b.Save());
    PreferenceStore c(file);
    c.Load();
    EXPECT_EQ(c.Count(), 0u);
}

TEST(PreferenceStore, FailedSaveLeavesTheOldFileWhole) {
    const std::string file = StoreFile("prefs");
    PreferenceStore s(file);
    s.SetInt("COINS", 10);
    ASSERT_TRUE(s.Save());
    const std::string before = ReadAll(file);

    // Whichever step fails, the file must keep the bytes saved with COINS at 10, while the 99
    // stays pending in memory.
    for (AtomicStep step : {AtomicStep::Open, AtomicStep::Write, AtomicStep::Flush, AtomicStep::Rename}) {
        s.SetInt("COINS", 99);
        AtomicFile::InjectFailureForTesting(step);
        EXPECT_FALSE(s.Save()) << AtomicFile::StepName(step);
        // Cleared inside the loop so that the save after it runs without a fault.
        AtomicFile::InjectFailureForTesting(AtomicStep::None);
        EXPECT_EQ(ReadAll(file), before) << AtomicFile::StepName(step);
        EXPECT_TRUE(s.IsDirty()) << "the change is still pending";
    }
    EXPECT_FALSE(FindLog(LogLevel::Error, {"preferences", file}).empty());
    // Succeeds and writes because the failed saves left the store dirty; the 99 read back below
    // shows that the write was not skipped.
    EXPECT_TRUE(s.SaveIfChanged());
    PreferenceStore t(file);
    t.Load();
    EXPECT_EQ(t.GetInt("COINS"), 99);
}

TEST(PreferenceStore, SaveMakesAMissingDataFolder) {
    // The test makes neither of the two inner folders, so the save has to create both levels.
    const std::string file = testing::TempDir("prefs") + "/not/yet/" + PreferenceStore::kFileName;
    PreferenceStore s(file);
    s.SetInt("A", 1);
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(Exists(file));
}

// One kind of damaged file. The fault text is looked for in the same warning line as the file's
// path, and a null keptKey skips the check for a surviving entry.
struct DamageCase {
    const char* name;
    const char* contents;
    const char* fault;    // part of the warning
    const char* keptKey;  // an entry that survives, or null
};

TEST(PreferenceStore, DamagedFileIsReportedAndKeptAsideBeforeItIsOverwritten) {
    // Damage to the JSON as a whole loses everything, while a bad entry loses just itself.
    // 4294967296 is 2 to the power 32, too large for an int, and would become 0 if cut to 32 bits.
    // 1e400 is beyond a double (about 1.8e308), so the parser rejects the whole file; 1e39 fits a
    // double but not a float (about 3.4e38), so V is dropped and W stays.
    const DamageCase cases[] = {
        {"not json", "{\"ints\": {\"COINS\": 4", "not valid JSON", nullptr},
        {"not an object", "[1, 2]", "does not hold an object", nullptr},
        {"bad entry", R"({"ints": {"COINS": "four", "STATE": 2}, "floats": {}, "strings": {}})", "'COINS'",
         "STATE"},
        {"out of range", R"({"ints": {"COINS": 4294967296, "STATE": 2}})", "'COINS'", "STATE"},
        {"unknown section", R"({"bools": {"X": true}, "strings": {"STATE": "s"}})", "'bools'", "STATE"},
        {"beyond double", R"({"floats": {"V": 1e400}})", "number overflow", nullptr},
        {"beyond float", R"({"floats": {"V": 1e39, "W": 0.5}})", "'V'", "W"},
        {"nested too deep", R"({"strings": {"S": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[)"
                            R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[)"
                            R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[)"
                            R"([[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[)",
         "deeper than", nullptr},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Lines captured in an earlier case must not satisfy this case's search.
        Log::Reset();
        const std::string file = StoreFile("damaged");
        WriteAll(file, c.contents);
        PreferenceStore s(file);
        EXPECT_FALSE(s.Load());
        EXPECT_FALSE(FindLog(LogLevel::Warning, {file, c.fault}).empty());
        if (c.keptKey) {
            EXPECT_TRUE(s.HasKey(c.keptKey));
        }
        EXPECT_FALSE(Exists(file + ".bak")) << "nothing moves until a save";

        s.SetInt("NEW", 1);
        ASSERT_TRUE(s.Save());
        // The backup holds the damaged bytes exactly as they were, not a rewritten form of what
        // could be read.
        EXPECT_EQ(ReadAll(file + ".bak"), c.contents);
        PreferenceStore again(file);
        EXPECT_TRUE(again.Load());
        EXPECT_EQ(again.GetInt("NEW"), 1);

        // The good file now saved is not kept aside again.
        again.SetInt("NEW", 2);
        // If this save made a backup too, the good file could take the place of the damaged
        // original in .bak.
        ASSERT_TRUE(again.Save());
        EXPECT_EQ(ReadAll(file + ".bak"), c.contents);
    }
}

TEST(PreferenceStore, EachDamageKeepsItsOwnBackup) {
    const std::string file = StoreFile("damaged-twice");
    WriteAll(file, "first damage");
    PreferenceStore s(file);
    EXPECT_FALSE(s.Load());
    s.SetInt("BRAMBLE_COINS", 5);
    ASSERT_TRUE(s.Save());

    // Replaces the file behind the store's back, so the same object meets new damage after it has
    // already saved well once.
    WriteAll(file, "second damage");
    EXPECT_FALSE(s.Load());
    s.SetInt("BRAMBLE_COINS", 6);
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(ReadAll(file + ".bak"), "first damage");
    // The name .bak is taken by then, so the second backup gets a number instead of overwriting
    // the first.
    EXPECT_EQ(ReadAll(file + ".bak1"), "second damage");
}

// Something is at the path but it cannot be read as a file. Treating that as a missing file would
// let the next save replace it, so both the load and the save must refuse, and no backup may
// appear.
TEST(PreferenceStore, AFileThatCannotBeReadIsNeitherEmptyNorSavedOver) {
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        Log::Reset();
        const std::string file = StoreFile(kind);
        if (std::string(kind) == "fifo") {
            // Mode 0600 lets the owner read and write, so the refusal comes from the kind of file
            // and not from its permissions.
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(file);
        }
        PreferenceStore s(file);
        EXPECT_FALSE(s.Load()) << "returns at once rather than waiting for a writer";
        EXPECT_FALSE(FindLog(LogLevel::Error, {file, "not a regular file"}).empty());
        s.SetInt("BRAMBLE_COINS", 1);
        EXPECT_FALSE(s.Save());
        EXPECT_FALSE(Exists(file + ".bak"));
        EXPECT_EQ(std::filesystem::is_fifo(file), std::string(kind) == "fifo");
    }
}

}  // namespace
}  // namespace hs
