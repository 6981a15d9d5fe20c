#pragma once
// Reads a whole file the game keeps (settings, the preference stores, analytics) without ever blocking on
// something that is not a plain file.
//
// Rules:
// - The file is opened without waiting (a FIFO or a device with no writer does not hang the open) and
//   checked before a byte is read: a folder, FIFO, socket or device is refused as NotRegular, naming what
//   it is. A symbolic link is followed to its target, which must itself be a regular file.
// - Missing (no such file, or a folder on the way is missing) is not a fault: a first run has no files.
//   Anything else that stops the read (no permission, an I/O error, a file larger than `maxBytes`) is
//   Unreadable with the system's reason, and the caller must not treat it as absent: it may hold the
//   player's data.
#include <cstddef>
#include <string>

namespace hs {

enum class FileReadStatus { Ok, Missing, NotRegular, Unreadable };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Missing;
    std::string text;   // the whole file when Ok
    std::string error;  // a sentence naming the file and the reason when NotRegular or Unreadable

    bool ok() const { return status == FileReadStatus::Ok; }
};

class RegularFile {
  public:
    static constexpr size_t kDefaultMaxBytes = size_t{256} << 20;

    static FileReadResult Read(const std::string& path, size_t maxBytes = kDefaultMaxBytes);
    // "a folder", "a FIFO", "a socket", "a device"; empty when `mode` is a regular file.
    static const char* KindOf(unsigned mode);
};

}  // namespace hs
