/*
 * Checks the preference file format and the store built on it. Table cases feed text to Parse and
 * compare the entries, written out by Describe, together with the damage flag and the level of the
 * problems. Further tests take entries through Serialise and back. The rest use a store on a
 * temporary file or with no path, to pin down when a read inserts a default, when Flush writes,
 * and what is logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/persistence/PrefsFile.hpp"
#include "tests/game/persistence/PersistenceTestSupport.hpp"
#include "tests/support/TestResets.hpp"

using namespace persistence_test;

namespace {

// Entries as "key=Type:value", or "key=-" for a key kept with no value, joined by ", ".
std::string Describe(const std::vector<PrefsFile::Entry>& entries) {
    std::string out;
    for (const auto& e : entries) {
        if (!out.empty()) out += ", ";
        out += e.key + "=";
        const std::string_view type = PrefsFile::TypeName(e.value);
        // The first 7 characters of a type name are "System.", so "System.Int32" is shown as
        // "Int32". An empty type name marks a key with no value.
        out += type.empty() ? "-" : std::string(type.substr(7)) + ":" + PrefsFile::ValueText(e.value);
    }
    return out;
}

struct ParseCase {
    const char* name;
    std::string text;
    std::string entries;
    bool isDamaged;
    bool hasError;  // an error line (unknown type name) rather than only warnings
};

class PrefsFileParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PrefsFileParse, KeepsEveryEntryThatParsesAndFlagsDamage) {
    const ParseCase& c = GetParam();
    const PrefsFile::ParseResult r = PrefsFile::Parse(c.text);
    EXPECT_EQ(Describe(r.entries), c.entries);
    EXPECT_EQ(r.isDamaged, c.isDamaged);
    // Damage and problems go together: every damaged text must explain itself, and an undamaged
    // one must report nothing.
    EXPECT_EQ(r.isDamaged, !r.problems.empty());
    bool hasError = false;
    for (const auto& p : r.problems) hasError |= p.level == hs::LogLevel::Error;
    EXPECT_EQ(hasError, c.hasError);
}

const std::string kBom = "\xEF\xBB\xBF";

// A literal that may hold NUL bytes, taken whole.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    // N counts the literal's closing NUL, hence N - 1. Passing the length keeps NUL bytes inside
    // the text, where a plain C string would end at the first one.
    return std::string(text, N - 1);
}

// An entry with fewer than three fields is dropped, but one whose value or type cannot be read
// keeps its key with no value. So text cut at "b : Tr" loses b, while text cut at "System.Boo"
// gives "b=-". Only an unknown type name counts as an error. In the NulInKey case the literal is
// split because the C of "Coins" would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsFileParse,
    ::testing::Values(
        ParseCase{"Plain", "totalCoins : 200 : System.Int32 ; womendress0 : True : System.Boolean",
                  "totalCoins=Int32:200, womendress0=Boolean:True", false, false},
        ParseCase{"AllTypes",
                  "i : -5 : System.Int32 ; b : false : System.Boolean ; s : hi there : System.String ; "
                  "f : 0.25 : System.Single",
                  "i=Int32:-5, b=Boolean:False, s=String:hi there, f=Single:0.25", false, false},
        ParseCase{"BoolAnyCase", "a : tRuE : System.Boolean ; b : FALSE : System.Boolean",
                  "a=Boolean:True, b=Boolean:False", false, false},
        ParseCase{"IntLimits",
                  "lo : -2147483648 : System.Int32 ; hi : 2147483647 : System.Int32 ; p : +7 : System.Int32",
                  "lo=Int32:-2147483648, hi=Int32:2147483647, p=Int32:7", false, false},
        ParseCase{"Escapes", "a\\:b\\;c : x\\:y\\;z : System.String", "a:b;c=String:x:y;z", false, false},
        ParseCase{"ByteOrderMark", kBom + "a : 1 : System.Int32", "a=Int32:1", false, false},
        ParseCase{"CrlfAtEnd", "a : 1 : System.Int32 ; b : True : System.Boolean\r\n",
                  "a=Int32:1, b=Boolean:True", false, false},
        ParseCase{"OneEntryPerLine",
                  "a : 1 : System.Int32 ; \r\nb : 2 : System.Int32\r\n ; c : 3 : System.Int32",
                  "a=Int32:1, b=Int32:2, c=Int32:3", false, false},
        ParseCase{"TrailingSeparator", "a : 1 : System.Int32 ; ", "a=Int32:1", false, false},
        ParseCase{"Empty", "", "", true, false}, ParseCase{"OnlyBlanks", kBom + " \r\n", "", true, false},
        ParseCase{"TruncatedInEntry", "a : 1 : System.Int32 ; b : Tr", "a=Int32:1", true, false},
        ParseCase{"TruncatedInTypeName", "a : 1 : System.Int32 ; b : True : System.Boo", "a=Int32:1, b=-",
                  true, true},
        ParseCase{"BinaryGarbage", Bytes("\x00\xFF\x13\x7F garbage\x00"), "", true, false},
        ParseCase{"GarbageBeforeEntries", Bytes("\x01\x02\x00 ; a : 5 : System.Int32"), "a=Int32:5", true,
                  false},
        ParseCase{"NonNumericInt", "a : abc : System.Int32 ; b : 12x : System.Int32 ; c :  : System.Int32",
                  "a=-, b=-, c=-", true, false},
        ParseCase{"OverflowingInt", "a : 2147483648 : System.Int32 ; b : -99999999999 : System.Int32",
                  "a=-, b=-", true, false},
        ParseCase{"UnconvertibleBoolAndFloat", "a : yes : System.Boolean ; f : 1,5 : System.Single",
                  "a=-, f=-", true, false},
        ParseCase{"UnknownTypeName", "a : 1 : System.Int64 ; b : 2 : System.Int32", "a=-, b=Int32:2", true,
                  true},
        ParseCase{"MoreThanThreeFields", "a : 1 : System.Int32 : extra ; b : 2 : System.Int32",
                  "a=Int32:1, b=Int32:2", true, false},
        ParseCase{"NulInKey", Bytes("total\x00" "Coins : 5 : System.Int32 ; c : 1 : System.Int32"), "c=Int32:1",
                  true, false},
        ParseCase{"DuplicateKeyLaterWinsInFirstPlace",
                  "a : 1 : System.Int32 ; b : 2 : System.Int32 ; a : 3 : System.Int32",
                  "a=Int32:3, b=Int32:2", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsFile, KeysAndValuesWithSeparatorsSurviveSerialiseAndParse) {
    // Texts that would break the format if written raw: separators with and without blanks,
    // backslashes at the end or before a separator, outer blanks, and an empty text.
    const std::vector<std::string> texts = {
        "a:b", "a;b",    " : ", " ; ",  "x : y ; z", "\\", "a\\",   "\\:",
        "\\;", "\\\\:;", ";:",  "::;;", "",          " ",  "end :",
    };
    std::vector<PrefsFile::Entry> entries;
    for (size_t i = 0; i < texts.size(); ++i) {
        // Each text is tried both as a value and inside a key. The index keeps the keys distinct,
        // as a repeated key would be merged and flagged as damage.
        entries.push_back({"k" + std::to_string(i) + texts[i], PrefsFile::Value{texts[i]}});
    }
    const std::string file = PrefsFile::Serialise(entries);
    const PrefsFile::ParseResult back = PrefsFile::Parse(file);
    EXPECT_FALSE(back.isDamaged) << file;
    ASSERT_EQ(back.entries.size(), entries.size()) << file;
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(back.entries[i].key, entries[i].key);
        EXPECT_EQ(PrefsFile::ValueText(back.entries[i].value), texts[i]);
    }
    EXPECT_EQ(PrefsFile::Escape("a:b;c"), "a\\:b\\;c");
}

// A key with no value is not written, so it is gone after the next save and load. Separators stand
// only between entries, with none after the last.
TEST(PrefsFile, SerialiseJoinsEntriesAndLeavesOutKeysWithNoValue) {
    const std::vector<PrefsFile::Entry> entries = {
        {"totalCoins", PrefsFile::Value{int32_t{200}}},
        {"lost", PrefsFile::Value{}},
        {"womendress0", PrefsFile::Value{true}},
        {"f", PrefsFile::Value{1.5f}},
    };
    EXPECT_EQ(
        PrefsFile::Serialise(entries),
        "totalCoins : 200 : System.Int32 ; womendress0 : True : System.Boolean ; f : 1.5 : System.Single");
    EXPECT_EQ(PrefsFile::Serialise({}), "");
}

TEST(PrefsFile, ReadOfAMissingKeyInsertsTheDefaultAndMarksChanged) {
    const std::string path = hs::testing::TempDir("prefs") + "/PlayerPrefs.txt";
    // "x" is not a number, so "lost" is loaded as a key with no value.
    WriteFile(path, "a : 1 : System.Int32 ; lost : x : System.Int32");
    PrefsFile store(path);
    EXPECT_EQ(store.GetInt("a", 9), 1);
    // Reading a key that has a value changes nothing; it is the inserted default that marks the
    // store as changed.
    EXPECT_FALSE(store.IsChanged());
    EXPECT_TRUE(store.GetBool("isSound", true));
    EXPECT_TRUE(store.IsChanged());
    ASSERT_NE(store.Find("isSound"), nullptr);
    EXPECT_EQ(std::get<bool>(*store.Find("isSound")), true);
    // A key kept with no value reads as absent: the default takes its place.
    EXPECT_EQ(store.GetInt("lost", 4), 4);
    // The default for "lost" fills its old place in the order, while the new key goes to the end.
    EXPECT_EQ(Describe(store.Entries()), "a=Int32:1, lost=Int32:4, isSound=Boolean:True");
}

// Unlike a missing key, an entry of another type is not replaced by the default: the caller gets
// 200, the stored "500" stays, and a warning names the key.
TEST(PrefsFile, ReadOfAnotherTypeIsNotConvertedAndKeepsTheEntry) {
    PrefsFile store("");
    store.SetString("totalCoins", "500");
    EXPECT_EQ(store.GetInt("totalCoins", 200), 200);
    EXPECT_EQ(std::get<std::string>(*store.Find("totalCoins")), "500");
    EXPECT_TRUE(Logged(hs::LogLevel::Warning, "totalCoins"));
}

TEST(PrefsFile, FlushWritesOnlyOnceChangedAndThenEveryTime) {
    const std::string path = hs::testing::TempDir("prefs") + "/PlayerPrefs.txt";
    PrefsFile store(path);
    // With nothing changed, Flush succeeds without creating a file.
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(FileExists(path));
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadFile(path), "a : 1 : System.Int32");
    // Removing the file makes the second write visible, since its content would be the same as
    // before.
    std::filesystem::remove(path);
    ASSERT_TRUE(store.Flush());  // the flag stays set
    EXPECT_EQ(ReadFile(path), "a : 1 : System.Int32");
}

TEST(PrefsFile, AKeyThatBeginsWithAByteOrderMarkKeepsItThroughAFile) {
    const std::string path = hs::testing::TempDir("prefs-bom") + "/PlayerPrefs.txt";
    {
        PrefsFile store(path);
        // This key must be the first entry, so that its mark stands at the start of the file,
        // where Parse drops a byte order mark. The key has to come back with its own mark all the
        // same.
        store.SetInt(kBom + "first", 1);
        store.SetInt("second", 2);
        ASSERT_TRUE(store.Flush());
    }
    // A second store on the same path, made after the first has ended, takes its entries from the
    // file alone.
    PrefsFile again(path);
    EXPECT_EQ(Describe(again.Entries()), kBom + "first=Int32:1, second=Int32:2");
    EXPECT_FALSE(PrefsFile::Parse(ReadFile(path)).isDamaged);
}

TEST(PrefsFile, AFileOfManyBadEntriesSaysSoInAFewLinesWithACount) {
    std::string text;
    // Each round adds a repeated key and an entry with a single field. That makes 19999 repeats,
    // as the first "totalCoins" is no repeat, and 20000 short entries.
    for (int i = 0; i < 20000; ++i) text += "totalCoins : " + std::to_string(i) + " : System.Int32 ; x ; ";
    const PrefsFile::ParseResult r = PrefsFile::Parse(text);
    // Ten lines of each kind plus one count line make 2 * 11 = 22. The counts cover the rest:
    // 19999 - 10 = 19989 and 20000 - 10 = 19990.
    EXPECT_LE(r.problems.size(), 22u);
    bool hasRepeatCount = false, hasFieldCount = false;
    for (const auto& p : r.problems) {
        hasRepeatCount |= p.text == "and 19989 more entries repeated an earlier key";
        hasFieldCount |= p.text == "and 19990 more entries had fewer than three fields and were skipped";
    }
    EXPECT_TRUE(hasRepeatCount && hasFieldCount);
    EXPECT_EQ(Describe(r.entries), "totalCoins=Int32:19999");
}

TEST(PrefsFile, AStoreWithoutAPathNeverWrites) {
    PrefsFile store("");
    store.SetInt("a", 1);
    // A changed store with nowhere to write reports failure and logs a warning, while an unchanged
    // store with a path returns true without writing.
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(Logged(hs::LogLevel::Warning, "no persistent data folder"));
}

}  // namespace
