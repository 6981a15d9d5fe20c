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
    static int counter = 0;
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() /
                   ("hs-test-" + std::to_string(::getpid()) + "-" + tag + "-" + std::to_string(counter++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

}  // namespace hs::testing
