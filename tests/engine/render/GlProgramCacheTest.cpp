// The program cache's folder keeps the binaries used last and drops the rest.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/render/GlProgramCache.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

namespace fs = std::filesystem;

TEST(GlProgramCache, PruningKeepsTheFilesUsedLastAndOnlyTouchesBinaries) {
    const std::string folder = testing::TempDir("program-cache-prune");
    const auto now = fs::file_time_type::clock::now();
    // Files 0..5, file i last used i hours after the oldest; a note that is not a binary, and a folder.
    for (int i = 0; i < 6; ++i) {
        const std::string path = folder + "/" + std::to_string(i) + ".bin";
        std::ofstream(path) << "binary";
        fs::last_write_time(path, now - std::chrono::hours(10 - i));
    }
    std::ofstream(folder + "/notes.txt") << "not a program";
    fs::last_write_time(folder + "/notes.txt", now - std::chrono::hours(100));
    fs::create_directory(folder + "/old.bin");

    GlProgramCache::Prune(folder, 3);
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"3.bin", "4.bin", "5.bin", "notes.txt", "old.bin"}));

    GlProgramCache::Prune(folder, 3);  // nothing more to drop
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 5);
    GlProgramCache::Prune(folder + "/missing", 3);  // no folder: nothing happens
}

}  // namespace
}  // namespace hs
