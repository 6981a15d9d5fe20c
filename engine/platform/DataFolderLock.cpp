/*
 * Guards a data folder with flock on a file inside it, and clears temporary files left there.
 * Acquire drops an earlier lock, locks the file, records the process id and sets fd_ last, so fd_
 * tells whether the lock is held. When it fails, the reason is in error_. RemoveStaleTempFiles
 * works on the folder of the last successful Acquire.
 */
#include "engine/platform/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/AtomicFile.hpp"

namespace hs {
namespace {

// Reads the id that the holder wrote: "4321\n" gives "4321". An empty file or other text gives an
// empty string, and the message then names no process.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string pid(text, static_cast<size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : std::string();
}

// Needs a name before the infix and digits alone after it: "save.json.tmp-4321" matches,
// ".tmp-4321" and "save.json.tmp-old" do not.
bool IsStaleTempName(const std::string& name) {
    const size_t at = name.rfind(AtomicFile::kTempInfix);
    if (at == std::string::npos || at == 0) return false;
    const std::string pid = name.substr(at + std::strlen(AtomicFile::kTempInfix));
    return !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool DataFolderLock::Acquire(const std::string& folder) {
    Release();
    isHeldElsewhere_ = false;
    error_.clear();
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        error_ = "cannot make the lock file '" + path + "': " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error_ = "the lock file '" + path + "' is not a regular file";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before HolderOf and close, which may change errno.
        const int err = errno;
        if (err == EWOULDBLOCK) {
            isHeldElsewhere_ = true;
            const std::string holder = HolderOf(fd);
            error_ = "another Hearthside" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                     " is running on the data folder '" + folder + "'";
        } else {
            error_ = "cannot lock '" + path + "': " + std::strerror(err);
        }
        ::close(fd);
        return false;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // The file is cleared only once the lock is held, so a refused process cannot erase the
    // holder's id. Without clearing, writing 123 over 98765 would leave a stray 5 behind.
    if (::ftruncate(fd, 0) == 0) {
        ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;  // the id is only for messages; the lock holds without it
    }
    fd_ = fd;
    folder_ = folder;
    return true;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

size_t DataFolderLock::RemoveStaleTempFiles() const {
    if (fd_ < 0) return 0;
    namespace fs = std::filesystem;
    size_t removed = 0;
    std::error_code ec;
    // The error_code forms end the loop on a failure instead of throwing; the files removed so far
    // are still counted.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!IsStaleTempName(name) || !it->is_regular_file(typeError)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

}  // namespace hs
