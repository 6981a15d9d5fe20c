/*
 * Gives the persistence tests byte-exact file access and searches over the captured log, and
 * registers a reset of the game statics and of injected write failures.
 */
#include "tests/game/persistence/PersistenceTestSupport.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/AtomicFile.hpp"
#include "game/shell/GameStatics.hpp"
#include "tests/support/TestResets.hpp"

namespace persistence_test {
namespace {

// Every test starts from a fresh launch: default fields, no store open, no injected write failure.
hs::testing::ResetRegistration gReset{[] {
    ResetGameStatics();
    hs::AtomicFile::InjectFailureForTesting(hs::AtomicStep::None);
}};

}  // namespace

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends and byte order marks as they are on disk. A file that cannot be
    // opened reads as an empty string, so use FileExists to tell a missing file from an empty one.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
    // Replaces existing content; the folder must already exist.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

bool Logged(hs::LogLevel level, std::string_view part) {
    for (const hs::LogLine& line : hs::Log::Captured()) {
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    }
    return false;
}

size_t CountLogged(hs::LogLevel level) {
    size_t n = 0;
    // Counts this exact level only, so errors are not included in a count of warnings.
    for (const hs::LogLine& line : hs::Log::Captured()) n += line.level == level ? 1 : 0;
    return n;
}

}  // namespace persistence_test
