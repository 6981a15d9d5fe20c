// The files of the data folder under hostile conditions: links, special files, a second game, killed saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/DataFolderLock.hpp"
#include "engine/platform/Platform.hpp"
#include "tests/engine/platform/PlatformTestSupport.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

TEST(AtomicFile, ALinkedFileIsSavedThroughTheLinkAndStaysALink) {
    const std::string dir = testing::TempDir("atomic-link");
    fs::create_directory(dir + "/elsewhere");
    WriteAll(dir + "/elsewhere/real.txt", "old");
    fs::create_symlink("elsewhere/real.txt", dir + "/PlayerPrefs.txt");
    fs::create_symlink(dir + "/PlayerPrefs.txt", dir + "/second-hop.txt");

    ASSERT_TRUE(AtomicFile::Write(dir + "/second-hop.txt", "new").ok);
    EXPECT_TRUE(fs::is_symlink(dir + "/PlayerPrefs.txt"));
    EXPECT_TRUE(fs::is_symlink(dir + "/second-hop.txt"));
    EXPECT_EQ(ReadAll(dir + "/elsewhere/real.txt"), "new");

    fs::remove(dir + "/elsewhere/real.txt");  // a dangling link names where the file goes
    ASSERT_TRUE(AtomicFile::Write(dir + "/PlayerPrefs.txt", "again").ok);
    EXPECT_EQ(ReadAll(dir + "/elsewhere/real.txt"), "again");
    EXPECT_EQ(fs::directory_iterator(dir + "/elsewhere")->path().filename(), "real.txt") << "no temporary left";
}

TEST(AtomicFile, ASpecialFileInPlaceOfTheTargetIsRefusedAndLeftAsItIs) {
    const std::string dir = testing::TempDir("atomic-special");
    ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0600), 0);
    fs::create_directory(dir + "/folder");
    for (const char* name : {"fifo", "folder"}) {
        AtomicWriteResult r = AtomicFile::Write(dir + "/" + name, "text");
        EXPECT_FALSE(r.ok) << name;
        EXPECT_EQ(r.failedAt, AtomicStep::Open) << name;
        EXPECT_NE(r.error.find("not a regular file"), std::string::npos) << r.error;
    }
    EXPECT_TRUE(fs::is_fifo(dir + "/fifo"));
    EXPECT_TRUE(fs::is_directory(dir + "/folder"));
}

TEST(DataFolderLock, ASecondHolderIsToldWhoHasTheFolderUntilItIsReleased) {
    const std::string dir = testing::TempDir("lock");
    DataFolderLock first;
    ASSERT_TRUE(first.Acquire(dir)) << first.Error();
    DataFolderLock second;
    EXPECT_FALSE(second.Acquire(dir));
    EXPECT_TRUE(second.IsHeldElsewhere());
    EXPECT_NE(second.Error().find("another Hearthside (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << second.Error();
    EXPECT_NE(second.Error().find(dir), std::string::npos);
    first.Release();
    EXPECT_TRUE(second.Acquire(dir)) << second.Error();
}

TEST(DataFolderLock, AKilledHolderLeavesTheFolderFreeAndItsTemporaryFilesAreCleared) {
    const std::string dir = testing::TempDir("lock-killed");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock lock;
        if (!lock.Acquire(dir)) ::_exit(1);
        WriteAll(dir + "/PlayerPrefs.txt" + AtomicFile::kTempInfix + std::to_string(::getpid()), "torn");
        char c = 'x';
        ssize_t n = ::write(ready[1], &c, 1);
        (void)n;
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    DataFolderLock mine;
    EXPECT_FALSE(mine.Acquire(dir)) << "held by the child";
    EXPECT_EQ(mine.RemoveStaleTempFiles(), 0u) << "only the holder clears";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    WriteAll(dir + "/PlayerPrefs.txt", "whole");
    WriteAll(dir + "/notes.tmp-draft", "not ours");
    ASSERT_TRUE(mine.Acquire(dir)) << mine.Error();
    EXPECT_EQ(mine.RemoveStaleTempFiles(), 1u);
    EXPECT_EQ(ReadAll(dir + "/PlayerPrefs.txt"), "whole");
    EXPECT_TRUE(fs::exists(dir + "/notes.tmp-draft"));
}

TEST(Platform, ASecondGameOnTheSameFolderWritesNothingThere) {
    const std::string root = testing::TempDir("platform-two");
    const Paths paths = Paths::Resolve({root + "/data", root + "/settings.json"});
    DataFolderLock other;  // stands for the game that started first
    ASSERT_TRUE(Paths::EnsureFolder(paths.DataDir()).ok);
    ASSERT_TRUE(other.Acquire(paths.DataDir()));

    Platform& p = Platform::Start(paths);
    EXPECT_TRUE(p.IsDataFolderInUse());
    EXPECT_NE(p.DataFolderError().find("another Hearthside"), std::string::npos);
    p.preferences().SetInt("BRAMBLE_COINS", 3);
    p.analytics().Initialize();
    p.analytics().DesignEvent("x");
    p.Shutdown();
    EXPECT_FALSE(fs::exists(paths.DataFile(PreferenceStore::kFileName)));
    EXPECT_FALSE(fs::exists(paths.DataFile(Analytics::kFileName)));

    other.Release();
    EXPECT_FALSE(Platform::Start(paths).IsDataFolderInUse());
    EXPECT_FALSE(Platform::Start(paths).IsDataFolderInUse()) << "a restart lets go before it takes the folder";
}

}  // namespace
}  // namespace hs
