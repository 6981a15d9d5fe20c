/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. Write
 * resolves links with TargetOf, refuses a target that is not a regular file, then opens, writes,
 * syncs and renames, in that order. A failure comes back as a result naming the step, after the
 * temporary file has been unlinked if it was opened. An injected step sends tests down these same
 * failure paths.
 */
#include "engine/platform/AtomicFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/platform/RegularFile.hpp"

namespace hs {
namespace {

// Shared by the whole process and kept until changed, so a test must set it back to None.
AtomicStep gInjected = AtomicStep::None;

AtomicWriteResult Fail(AtomicStep step, const std::string& path, int err) {
    AtomicWriteResult r;
    r.failedAt = step;
    r.error =
        std::string("could not ") + AtomicFile::StepName(step) + " '" + path + "': " + std::strerror(err);
    return r;
}

bool Injected(AtomicStep step) {
    return gInjected == step;
}

}  // namespace

const char* AtomicFile::StepName(AtomicStep step) {
    switch (step) {
        case AtomicStep::None:
            return "none";
        case AtomicStep::Open:
            return "open";
        case AtomicStep::Write:
            return "write";
        case AtomicStep::Flush:
            return "flush";
        case AtomicStep::Rename:
            return "rename";
    }
    return "none";
}

void AtomicFile::InjectFailureForTesting(AtomicStep step) {
    gInjected = step;
}

std::string AtomicFile::TargetOf(const std::string& path) {
    namespace fs = std::filesystem;
    // A loop of links ends after kMaxLinkHops, with whichever path was reached by then.
    fs::path target = path;
    // A link is followed to the file it names, hop by hop, so a dangling link still names where to write.
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(target, ec)) break;
        fs::path next = fs::read_symlink(target, ec);
        if (ec) break;
        // A relative link counts from the folder of the link: "/data/save" pointing to "real/save"
        // gives "/data/real/save".
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return target.string();
}

std::string AtomicFile::TempNameFor(const std::string& target) {
    return target + kTempInfix + std::to_string(::getpid());
}

AtomicWriteResult AtomicFile::Write(const std::string& path, std::string_view contents) {
    const std::string target = TargetOf(path);
    struct stat st {};
    // A target that does not exist fails the stat and passes, since the rename will create it.
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        AtomicWriteResult r;
        r.failedAt = AtomicStep::Open;
        r.error = "could not open '" + target + "': it is " + RegularFile::KindOf(st.st_mode) +
                  ", not a regular file";
        return r;
    }
    // Unique per process: two processes never write the same temporary file.
    const std::string tmp = TempNameFor(target);
    int fd = Injected(AtomicStep::Open)
                 ? -1
                 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Fail(AtomicStep::Open, tmp, Injected(AtomicStep::Open) ? EACCES : errno);

    // With nothing to write the loop below does not run, so the injected failure needs its own
    // branch.
    if (Injected(AtomicStep::Write) && contents.empty()) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(AtomicStep::Write, tmp, ENOSPC);
    }
    size_t done = 0;
    while (done < contents.size()) {
        // An injected write failure happens half-way, leaving a partial temporary file behind.
        size_t chunk = contents.size() - done;
        // For 100 bytes this writes 50; for one byte it writes 0, which the check below also
        // treats as a failure.
        if (Injected(AtomicStep::Write)) chunk = chunk / 2;
        ssize_t n = ::write(fd, contents.data() + done, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || Injected(AtomicStep::Write)) {
            // errno is saved first because close and unlink may change it.
            int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(tmp.c_str());
            return Fail(AtomicStep::Write, tmp, err);
        }
        done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (Injected(AtomicStep::Flush) || ::fsync(fd) != 0) {
        int err = Injected(AtomicStep::Flush) ? EIO : errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        return Fail(AtomicStep::Flush, tmp, err);
    }
    ::close(fd);
    // Both names are in one folder, so the rename replaces the target in a single step and readers
    // see the old file or the new one.
    if (Injected(AtomicStep::Rename) || ::rename(tmp.c_str(), target.c_str()) != 0) {
        int err = Injected(AtomicStep::Rename) ? EXDEV : errno;
        ::unlink(tmp.c_str());
        return Fail(AtomicStep::Rename, target, err);
    }
    // Make the rename itself durable.
    std::filesystem::path dir = std::filesystem::path(target).parent_path();
    // A bare name such as "save.json" has no parent path; its folder is the current one.
    if (dir.empty()) dir = ".";
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    AtomicWriteResult ok;
    ok.ok = true;
    return ok;
}

}  // namespace hs
