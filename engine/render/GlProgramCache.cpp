/*
 * Turns a linked GL program into a file and back. Load and Store meet only through the file name:
 * both hash the driver text and the two sources into the same path, so a changed shader or driver
 * simply misses. Both go through IsOn first, which asks the driver once and fills the text the
 * hash starts from. Store ends by pruning the folder by file time, which Load refreshes.
 */
#include "engine/render/GlProgramCache.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/platform/Paths.hpp"

namespace hs {

namespace {

// Changing this text makes Load refuse the files written before, so change it whenever the file
// layout changes. At 24 bytes plus 4 for the format, the binary starts at byte 28.
constexpr std::string_view kHeader = "hearthside gl program 1\n";

// Takes the running hash and returns the next, so calls chain over several texts; the
// multiplication wraps at 64 bits.
std::uint64_t Fnv(std::uint64_t h, std::string_view text) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return (h ^ 0xffu) * 1099511628211ull;  // a separator, so "ab" + "c" differs from "a" + "bc"
}

std::string GlText(GLenum name) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

}  // namespace

bool GlProgramCache::IsOn() {
    if (folder_.empty()) return false;
    if (!hasChecked_) {
        hasChecked_ = true;
        GLint formats = 0;
        // Without either, the query below would be a GL error; formats then stays 0 and the cache
        // off.
        if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_get_program_binary"))
            glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        isSupported_ = formats > 0;
        driver_ = GlText(GL_RENDERER) + "\n" + GlText(GL_VERSION);
    }
    return isSupported_;
}

// IsOn must have run before, or driver_ is still empty and the name differs from the one used
// later.
std::string GlProgramCache::PathFor(std::string_view vertexSource, std::string_view fragmentSource) const {
    const std::uint64_t key = Fnv(Fnv(Fnv(14695981039346656037ull, driver_), vertexSource), fragmentSource);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return folder_ + "/" + name;
}

std::optional<std::string> GlProgramCache::KeptPath(std::string_view vertexSource, std::string_view fragmentSource) {
    if (!IsOn()) return std::nullopt;
    std::string path = PathFor(vertexSource, fragmentSource);
    std::error_code ec;
    // Nothing kept, or something that is not a file (a FIFO would block the read).
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

bool GlProgramCache::Has(std::string_view vertexSource, std::string_view fragmentSource) {
    return KeptPath(vertexSource, fragmentSource).has_value();
}

bool GlProgramCache::Load(GLuint program, std::string_view vertexSource, std::string_view fragmentSource) {
    // Runs before the lookup so files the work writes are found. The exchange empties pending_
    // before the call, so the work cannot be started twice.
    if (pending_) std::exchange(pending_, nullptr)();
    const std::optional<std::string> kept = KeptPath(vertexSource, fragmentSource);
    if (!kept) return false;
    const std::string& path = *kept;
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<char> file;
    file.reserve(64 * 1024);
    char chunk[16 * 1024];
    // The last, short read fails but still delivers bytes, hence gcount: a 20000-byte file arrives
    // as 16384, then 3616, then nothing.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        file.insert(file.end(), chunk, chunk + in.gcount());
        if (file.size() > kMaxFileBytes) return false;
    }
    const std::size_t headerSize = kHeader.size() + sizeof(std::uint32_t);
    // The size test comes first so the header comparison stays inside the data; a file with a
    // header but no binary is refused too.
    if (file.size() <= headerSize || std::string_view(file.data(), kHeader.size()) != kHeader) return false;
    std::uint32_t format = 0;
    std::memcpy(&format, file.data() + kHeader.size(), sizeof format);
    glProgramBinary(program, format, file.data() + headerSize,
                    static_cast<GLsizei>(file.size() - headerSize));
    // The driver reports a refused binary through the link status.
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (isLinked != GL_TRUE) return false;
    // A failed touch is ignored: the program is linked, and the file only looks older to Prune.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ec);
    ++loaded_;
    return true;
}

void GlProgramCache::Prune(const std::string& folder, std::size_t keep) {
    namespace fs = std::filesystem;
    std::vector<std::pair<fs::file_time_type, fs::path>> kept;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so trouble with one file skips that file instead of ending the walk.
        std::error_code fileEc;
        if (it->path().extension() != ".bin" || !it->is_regular_file(fileEc)) continue;
        const fs::file_time_type time = it->last_write_time(fileEc);
        if (!fileEc) kept.emplace_back(time, it->path());
    }
    if (kept.size() <= keep) return;
    // Newest first: the files past `keep` are the ones used longest ago.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // With 66 files and keep at 64, indices 64 and 65 go.
    for (std::size_t i = keep; i < kept.size(); ++i) fs::remove(kept[i].second, ec);
}

void GlProgramCache::Store(GLuint program, std::string_view vertexSource, std::string_view fragmentSource) {
    if (!IsOn()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::size_t>(length) > kMaxFileBytes) return;
    std::string contents(kHeader);
    const std::size_t headerSize = kHeader.size() + sizeof(std::uint32_t);
    contents.resize(headerSize + static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, contents.data() + headerSize);
    if (written <= 0) return;
    // The driver may write less than the length it announced; the unused tail is cut off.
    contents.resize(headerSize + static_cast<std::size_t>(written));
    const auto format32 = static_cast<std::uint32_t>(format);
    std::memcpy(contents.data() + kHeader.size(), &format32, sizeof format32);
    const FolderResult folder = Paths::EnsureFolder(folder_, "program folder", {});
    const AtomicWriteResult result =
        folder.ok ? AtomicFile::Write(PathFor(vertexSource, fragmentSource), contents) : AtomicWriteResult{};
    if (folder.ok && result.ok) {
        ++stored_;
        // After the write, so the new file is counted among those kept.
        Prune(folder_);
        return;
    }
    if (!hasWarned_)
        Log::Warning("Renderer: linked programs are not kept: " + (folder.ok ? result.error : folder.error));
    hasWarned_ = true;
}

}  // namespace hs
