#pragma once
// One game per data folder. Two processes saving into the same folder would tear each other's files, so
// the process that runs the game holds an exclusive lock on "<data folder>/hearthside.lock" (flock) for its
// whole life; a second process finds it held and is told which process holds it.
//
// Rules:
// - The lock goes with the process: it is released on Release, on destruction and by the system when the
//   process ends in any way (kill -9 included), so a crash never leaves the folder locked.
// - The lock file holds the holder's process id as text, for the message a second process gives.
// - The descriptor is close-on-exec: programs the game starts (the link opener's browser) never inherit it.
// - Only the holder removes the temporary files that killed writers left ("<file>.tmp-<pid>", see
//   AtomicFile): while it holds the lock no other writer can be using them.
#include <cstddef>
#include <string>

namespace hs {

class DataFolderLock {
  public:
    static constexpr const char* kFileName = "hearthside.lock";

    DataFolderLock() = default;
    ~DataFolderLock() { Release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock on `folder` (which must exist). False when it cannot: IsHeldElsewhere says whether
    // another process has it, and Error says so in a sentence naming the folder (and that process).
    bool Acquire(const std::string& folder);
    void Release();

    bool IsHeld() const { return fd_ >= 0; }
    bool IsHeldElsewhere() const { return isHeldElsewhere_; }
    const std::string& Error() const { return error_; }

    // Removes temporary files of interrupted writes in the folder; returns how many. Only while held.
    size_t RemoveStaleTempFiles() const;

  private:
    int fd_ = -1;
    std::string folder_;
    bool isHeldElsewhere_ = false;
    std::string error_;
};

}  // namespace hs
