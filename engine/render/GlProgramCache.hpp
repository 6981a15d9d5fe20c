#pragma once
// Internal to the GL backend. Linked programs kept on disk as the driver's own binaries
// (glGetProgramBinary), one file a program in one folder, so a later start links them without compiling
// GLSL: a software driver builds its GLSL compiler's library of built-in functions on the first compile
// and holds it to the end, about 6 MB, even when its own shader cache answers the compile.
//
// Rules:
// - Off (Load finds nothing, Store writes nothing) with an empty folder or where the driver offers no
//   binary formats.
// - A file is named after a hash of the program's sources and the driver's name and version, and holds a
//   header line, the binary's format and the binary. A file that is short, foreign, larger than
//   kMaxFileBytes or that the driver refuses (another driver version, damage) is not used: the program is
//   compiled and its file written again.
// - Files are written whole (AtomicFile), the folder made when first needed; a failed write is logged once
//   and costs nothing else. Main thread only, with the program's context current.
// - A file's time is its last use: a load touches it. After a store the folder keeps the kMaxFiles files
//   used last and drops the rest, so binaries of shaders changed since, or of an old driver, do not pile up.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace hs {

class GlProgramCache {
  public:
    static constexpr std::size_t kMaxFileBytes = 4u << 20;
    // The game links about fifteen programs; room for a few drivers' sets.
    static constexpr std::size_t kMaxFiles = 64;

    explicit GlProgramCache(std::string folder = {}) : folder_(std::move(folder)) {}

    // Links `program` (made, nothing attached) from its kept binary; false when none is kept or the driver
    // refused it (the program is then as it was made).
    bool Load(GLuint program, std::string_view vertexSource, std::string_view fragmentSource);
    // Keeps the binary of `program`, just linked from these sources.
    void Store(GLuint program, std::string_view vertexSource, std::string_view fragmentSource);
    // Whether a binary of these sources is kept (Load may still refuse a damaged one).
    bool Has(std::string_view vertexSource, std::string_view fragmentSource);
    bool IsOn();
    // Work still making binaries for this folder (a process building them ahead): run once, to its end,
    // before the first binary is loaded.
    void SetPending(std::function<void()> finish) { pending_ = std::move(finish); }

    // Removes the kept binaries (".bin" files) of `folder` beyond the `keep` used last.
    static void Prune(const std::string& folder, std::size_t keep = kMaxFiles);

    int LoadedCount() const { return loaded_; }
    int StoredCount() const { return stored_; }

  private:
    std::string PathFor(std::string_view vertexSource, std::string_view fragmentSource) const;
    // The file of these sources' binary, when the cache is on and one is kept.
    std::optional<std::string> KeptPath(std::string_view vertexSource, std::string_view fragmentSource);

    std::string folder_;
    std::function<void()> pending_;
    std::string driver_;  // the GL's renderer and version, read when first on
    bool hasChecked_ = false;
    bool isSupported_ = false;
    bool hasWarned_ = false;
    int loaded_ = 0;
    int stored_ = 0;
};

}  // namespace hs
