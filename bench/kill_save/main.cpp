// kill_save: a player's save survives the process being killed at any moment of it. Each round starts a
// process that takes the data folder, loads PlayerPrefs.txt, then adds a coin and saves, over and over,
// telling the parent after each save returned; the parent kills it (SIGKILL) after a varying number of
// acknowledged saves, at whatever point of the next save it happens to be. After every kill the file must
// be whole (it parses with no fault) and hold at least the last acknowledged coin count, and the folder
// must be free for the next round.
//
//   kill_save [rounds] [folder]   (default 1000 rounds in a fresh temporary folder; the test suite runs 40)
// Prints the rounds, the saves acknowledged and how many kills found a temporary file of a save in
// progress; exits 1 on the first lost or torn save.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/DataFolderLock.hpp"
#include "engine/platform/RegularFile.hpp"
#include "game/persistence/PrefsFile.hpp"
#include "game/persistence/UserPrefs.hpp"

namespace {

[[noreturn]] void Saver(const std::string& folder, int report) {
    hs::Log::SetEcho(false);
    hs::DataFolderLock lock;
    if (!lock.Acquire(folder)) ::_exit(2);
    lock.RemoveStaleTempFiles();
    UserPrefs::SetFolder(folder);
    UserPrefs::Load();
    for (;;) {
        ++UserPrefs::totalCoins;
        UserPrefs::Save();
        hs::Log::Reset();
        const int32_t saved = UserPrefs::totalCoins;
        if (::write(report, &saved, sizeof saved) != static_cast<ssize_t>(sizeof saved)) ::_exit(3);
    }
}

// The coins in the file, or -1 (with a message) when the file is torn or missing.
int32_t CoinsOnDisk(const std::string& folder) {
    const hs::FileReadResult file = hs::RegularFile::Read(folder + "/" + UserPrefs::kFileName);
    if (!file.ok()) {
        std::fprintf(stderr, "kill_save: the save cannot be read: %s\n", file.error.c_str());
        return -1;
    }
    const PrefsFile::ParseResult parsed = PrefsFile::Parse(file.text);
    if (parsed.isDamaged) {
        std::fprintf(stderr, "kill_save: the save is torn: %s\n", parsed.problems.front().text.c_str());
        return -1;
    }
    for (const PrefsFile::Entry& e : parsed.entries) {
        if (e.key == "totalCoins" && std::holds_alternative<int32_t>(e.value)) return std::get<int32_t>(e.value);
    }
    std::fprintf(stderr, "kill_save: the save has no totalCoins\n");
    return -1;
}

bool HasTempFile(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find(hs::AtomicFile::kTempInfix) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    std::string folder = argc > 2 ? argv[2] : std::string();
    if (folder.empty()) {
        folder = (std::filesystem::temp_directory_path() / ("hs-kill-save-" + std::to_string(::getpid()))).string();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::create_directories(folder);

    long acknowledged = 0;
    int killsDuringWrite = 0;
    int32_t lastAcknowledged = 0;
    for (int round = 0; round < rounds; ++round) {
        int report[2];
        if (::pipe(report) != 0) return 1;
        const pid_t child = ::fork();
        if (child < 0) return 1;
        if (child == 0) {
            ::close(report[0]);
            Saver(folder, report[1]);
        }
        ::close(report[1]);
        // Kill after 1 to 7 acknowledged saves; the child is then somewhere in its next one.
        const int wanted = 1 + round % 7;
        int got = 0;
        int32_t value = 0;
        while (got < wanted && ::read(report[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value)) {
            lastAcknowledged = value;
            ++got;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(report[0]);
        acknowledged += got;
        if (got < wanted) {
            std::fprintf(stderr, "kill_save: round %d: the saver ended by itself (status %d)\n", round, status);
            return 1;
        }
        killsDuringWrite += HasTempFile(folder);
        const int32_t onDisk = CoinsOnDisk(folder);
        if (onDisk < 0) return 1;
        if (onDisk < lastAcknowledged) {
            std::fprintf(stderr, "kill_save: round %d: acknowledged %d coins, the file holds %d\n", round,
                         lastAcknowledged, onDisk);
            return 1;
        }
    }
    std::printf("kill_save: %d rounds, %ld acknowledged saves, %d kills left a save in progress, none lost\n",
                rounds, acknowledged, killsDuringWrite);
    if (argc <= 2) std::filesystem::remove_all(folder);
    return 0;
}
