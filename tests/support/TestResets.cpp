#include "tests/support/TestResets.hpp"

#include <filesystem>
#include <vector>

#include <unistd.h>

namespace hs::testing {
namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

}  // namespace

void AddReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void RunResets() {
    for (auto& r : Resets()) r();
}

std::string TempDir(const char* tag) {
    namespace fs = std::filesystem;
    // Every folder handed out goes when the test program ends, so runs do not pile up in the temporary
    // folder (a program that crashes leaves its folders for a look).
    struct Folders {
        std::vector<fs::path> made;
        ~Folders() {
            for (const fs::path& dir : made) {
                std::error_code ec;
                fs::remove_all(dir, ec);
            }
        }
    };
    static Folders folders;
    static int counter = 0;
    fs::path dir = fs::temp_directory_path() /
                   ("hs-test-" + std::to_string(::getpid()) + "-" + tag + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    folders.made.push_back(dir);
    return dir.string();
}

}  // namespace hs::testing
