#pragma once
// Writes a whole file so that a crash or a failed write at any point leaves the old file whole:
// a temporary file in the same folder is written, flushed to disk, then renamed over the target.
//
// Rules:
// - A symbolic link is followed to its target, which is what gets replaced, so the link stays a link and
//   its target gets the save. A target that is a folder, FIFO or device is refused at the Open step.
// - The temporary file is "<target>.tmp-<pid>": two processes never write the same one. One left by a
//   killed process is harmless (the target is whole) and is removed by the data-folder lock's holder.
#include <string>
#include <string_view>

namespace hs {

enum class AtomicStep { None, Open, Write, Flush, Rename };

struct AtomicWriteResult {
    bool ok = false;
    AtomicStep failedAt = AtomicStep::None;
    std::string error;  // a sentence naming the step and the system's reason; empty on success
};

class AtomicFile {
  public:
    static constexpr const char* kTempInfix = ".tmp-";
    static constexpr int kMaxLinkHops = 40;

    static AtomicWriteResult Write(const std::string& path, std::string_view contents);
    // The file a write to `path` replaces: `path` itself, or the end of its chain of links.
    static std::string TargetOf(const std::string& path);
    static std::string TempNameFor(const std::string& target);

    // Tests make the next writes fail at one step, as a full disk or a pulled plug would.
    static void InjectFailureForTesting(AtomicStep step);
    static const char* StepName(AtomicStep step);
};

}  // namespace hs
