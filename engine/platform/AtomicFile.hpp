#pragma once
// Writes a whole file so that a crash or a failed write at any point leaves the old file whole:
// a temporary file in the same folder is written, flushed to disk, then renamed over the target.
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
    static AtomicWriteResult Write(const std::string& path, std::string_view contents);

    // Tests make the next writes fail at one step, as a full disk or a pulled plug would.
    static void InjectFailureForTesting(AtomicStep step);
    static const char* StepName(AtomicStep step);
};

}  // namespace hs
