/*
 * Reads a whole file into memory and reports the outcome as a status instead of throwing its own
 * errors. Read opens without waiting, checks the opened file's kind and size, then copies it in
 * blocks up to the cap. Each failure after the open closes the descriptor before returning, and
 * partly read text is not handed out.
 */
#include "engine/platform/RegularFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace hs {
namespace {

// Leaves the text empty; the reason continues the quoted path, as in "'x' is a folder, not a
// regular file".
FileReadResult Failure(FileReadStatus status, const std::string& path, const std::string& reason) {
    FileReadResult r;
    r.status = status;
    r.error = "'" + path + "' " + reason;
    return r;
}

}  // namespace

const char* RegularFile::KindOf(unsigned mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

FileReadResult RegularFile::Read(const std::string& path, size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        // A default result already has the status Missing. ENOTDIR means that a part of the path
        // is not a folder, so the file cannot exist.
        if (err == ENOENT || err == ENOTDIR) return {};
        // A FIFO opened for reading does not block with O_NONBLOCK; other special files may still refuse.
        struct stat st {};
        // Some special files refuse the open itself, as a socket does; asking for the kind gives a
        // clearer reason than the system's error. That error was saved first because stat may
        // overwrite errno.
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return Failure(FileReadStatus::NotRegular, path,
                           std::string("is ") + KindOf(st.st_mode) + ", not a regular file");
        return Failure(FileReadStatus::Unreadable, path, std::string("cannot be read: ") + std::strerror(err));
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the checks hold for the very file being
    // read even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return Failure(FileReadStatus::Unreadable, path, std::string("cannot be read: ") + std::strerror(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failure(FileReadStatus::NotRegular, path,
                       std::string("is ") + KindOf(st.st_mode) + ", not a regular file");
    }
    // Tested before memory is reserved. With a cap of 10, a file of 10 bytes passes and one of 11
    // is refused.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return Failure(FileReadStatus::Unreadable, path,
                       "is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                           " this file may hold");
    }
    FileReadResult r;
    r.text.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return Failure(FileReadStatus::Unreadable, path, std::string("cannot be read: ") + std::strerror(err));
        }
        // Zero bytes mark the end of the file; the size reported earlier only sets the
        // reservation, not where reading stops.
        if (n == 0) break;
        // The file may grow while it is read; the cap holds for what is read too.
        if (r.text.size() + static_cast<size_t>(n) > maxBytes) {
            ::close(fd);
            return Failure(FileReadStatus::Unreadable, path,
                           "is more than the " + std::to_string(maxBytes) + " bytes this file may hold");
        }
        r.text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    r.status = FileReadStatus::Ok;
    return r;
}

}  // namespace hs
