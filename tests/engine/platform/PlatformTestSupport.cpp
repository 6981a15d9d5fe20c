/*
 * Reads and writes whole files as raw bytes and searches the captured log lines, so that tests can
 * compare exact file contents and check what was reported. A registered reset puts the platform
 * layer back and clears the injected file failure, which is shared state that would otherwise
 * outlast a test.
 */
#include "tests/engine/platform/PlatformTestSupport.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/Platform.hpp"
#include "tests/support/TestResets.hpp"

namespace hs::testing {
namespace {

ResetRegistration platformReset{[] {
    Platform::Reset();
    AtomicFile::InjectFailureForTesting(AtomicStep::None);
}};

}  // namespace

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

std::string FindLog(LogLevel level, std::initializer_list<std::string_view> parts) {
    for (const LogLine& line : Log::Captured()) {
        if (line.level != level) continue;
        bool all = true;
        // A part matches anywhere in the text, in whatever order the parts come; an empty list
        // accepts the first line of the level.
        for (std::string_view p : parts) all = all && line.text.find(p) != std::string::npos;
        if (all) return line.text;
    }
    return {};
}

size_t CountLog(LogLevel level) {
    size_t n = 0;
    for (const LogLine& line : Log::Captured()) n += line.level == level;
    return n;
}

}  // namespace hs::testing
