/*
 * Keeps the walk mesh of the loaded scene ready and answers queries from it. Queries go through
 * mesh(), which first calls SyncWithScene; that compares the runtime's scene load count with
 * sceneLoad_ and, when they differ, gathers the geometry and hands it to Use if it has any floor.
 * Use looks for a mesh by content hash in memory, then on disk, and builds one last, leaving the
 * result in current_. sceneLoad_ is set even when no mesh results, so a scene without one is not
 * tried again before the next load.
 */
#include "engine/nav/NavSystem.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/AtomicFile.hpp"

namespace hs {
namespace {

// A cache file: this header, then the mesh's bytes. The payload's own hash catches a damaged file before
// Detour reads it.
constexpr char kMagic[8] = {'H', 'S', 'N', 'A', 'V', 'M', 'S', 'H'};
// Raise this when the layout changes: file names carry only the content hash, so a file of another
// format is found, rejected and rebuilt.
constexpr uint32_t kFormat = 1;
// Copied to and from the file as raw memory, in the machine's own byte order. With reserved,
// contentHash starts at byte 16 and the struct needs no padding.
struct CacheHeader {
    char magic[8];
    uint32_t format;
    uint32_t reserved;
    uint64_t contentHash;
    uint64_t payloadSize;
    uint64_t payloadHash;
};
constexpr size_t kMemoryEntries = 8;
// Walk meshes kept in the cache folder; a changed level leaves its old mesh behind, so the oldest go.
constexpr size_t kFolderEntries = 16;

// Xors in each byte, then multiplies modulo 2^64, so byte order matters. The results are stored in
// cache files: changing a constant makes existing files fail the payload check.
uint64_t Fnv64(const uint8_t* data, size_t size) {
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

NavSystem& NavSystem::Get() {
    if (NavSystem* found = Find()) return *found;
    Runtime& runtime = Runtime::Get();
    // The hook below captures the system by reference, which relies on the runtime owning it from
    // here on.
    NavSystem& system = runtime.Adopt(std::make_unique<NavSystem>());
    runtime.services().nav = &system;
    // The scene a load brought in is live by the end of the frame: build its walk mesh there, before the
    // first Start or Update of its components asks for it.
    runtime.AddPhaseHook(FramePhase::EndOfFrame, [&system] { system.SyncWithScene(); });
    return system;
}

NavSystem* NavSystem::Find() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->services().nav : nullptr;
}

// The pointer is borrowed: the mesh is held by shared pointers in here, so callers should not keep
// it across a scene load.
const NavMesh* NavSystem::mesh() {
    SyncWithScene();
    return current_.get();
}

std::optional<glm::vec3> NavSystem::SamplePosition(const glm::vec3& point, float maxDistance) {
    const NavMesh* m = mesh();
    return m ? m->SamplePosition(point, maxDistance) : std::nullopt;
}

NavPath NavSystem::CalculatePath(const glm::vec3& from, const glm::vec3& to) {
    const NavMesh* m = mesh();
    return m ? m->CalculatePath(from, to) : NavPath{};
}

void NavSystem::SyncWithScene() {
    Runtime& runtime = Runtime::Get();
    // sceneLoad_ starts at UINT64_MAX, so the first call gathers even at load count 0.
    if (sceneLoad_ == runtime.sceneLoadCount()) return;
    NavGeometry geometry = Gather();
    // Menus and cut scenes have no floor: no walk mesh, and nothing worth a word in the log.
    bool hasFloor =
        std::any_of(geometry.walkable.begin(), geometry.walkable.end(), [](uint8_t w) { return w; });
    if (hasFloor) {
        Use(geometry);
    } else {
        current_.reset();
    }
    sceneLoad_ = runtime.sceneLoadCount();
}

std::shared_ptr<const NavMesh> NavSystem::Use(const NavGeometry& geometry) {
    // Marks the mesh as belonging to the current load, so SyncWithScene leaves geometry supplied
    // by a caller in place until the count changes.
    sceneLoad_ = Runtime::Get().sceneLoadCount();
    const uint64_t hash = geometry.ContentHash(settings);
    if (auto it = memory_.find(hash); it != memory_.end()) {
        ++stats_.memoryHits;
        return current_ = it->second;
    }
    std::shared_ptr<const NavMesh> mesh = ReadCacheFile(hash);
    if (mesh) {
        ++stats_.diskHits;
    } else {
        auto start = std::chrono::steady_clock::now();
        NavMeshResult built = NavMesh::Build(geometry, settings);
        stats_.lastBuildMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++stats_.builds;
        if (!built.mesh) {
            Log::Warning("The scene has no walk mesh: " + built.error + ".");
            // A failure is not remembered by hash, so the same geometry is built again if it comes
            // back.
            return current_ = nullptr;
        }
        mesh = built.mesh;
        WriteCacheFile(hash, *mesh);
    }
    // The map is ordered by hash, so the entry dropped is the one with the smallest hash, whatever
    // its age. A mesh still in use lives on through its other shared pointers.
    if (memory_.size() >= kMemoryEntries) memory_.erase(memory_.begin());
    memory_[hash] = mesh;
    return current_ = mesh;
}

std::string NavSystem::CacheFile(uint64_t hash) const {
    char name[40];
    std::snprintf(name, sizeof name, "walkmesh-%016llx.bin", static_cast<unsigned long long>(hash));
    return (std::filesystem::path(cacheFolder_) / name).string();
}

std::shared_ptr<const NavMesh> NavSystem::ReadCacheFile(uint64_t hash) const {
    if (cacheFolder_.empty()) return nullptr;
    std::ifstream in(CacheFile(hash), std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CacheHeader header;
    bool ok = file.size() >= sizeof header;
    if (ok) std::memcpy(&header, file.data(), sizeof header);
    // The length test comes first, so the subtraction cannot wrap: a 1000-byte file with its
    // 40-byte header must state a payload of 960.
    ok = ok && std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.format == kFormat &&
         header.contentHash == hash && header.payloadSize == file.size() - sizeof header &&
         header.payloadHash == Fnv64(file.data() + sizeof header, file.size() - sizeof header);
    if (!ok) {
        Log::Warning("Walk mesh cache file " + CacheFile(hash) +
                     " is damaged; building the walk mesh again.");
        return nullptr;
    }
    NavMeshResult restored =
        NavMesh::FromBytes(std::vector<uint8_t>(file.begin() + sizeof header, file.end()));
    if (!restored.mesh) {
        Log::Warning("Walk mesh cache file " + CacheFile(hash) + " cannot be used (" + restored.error +
                     "); building the walk mesh again.");
    }
    return restored.mesh;
}

void NavSystem::WriteCacheFile(uint64_t hash, const NavMesh& mesh) const {
    if (cacheFolder_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(cacheFolder_, ec);
    const std::vector<uint8_t>& bytes = mesh.bytes();
    CacheHeader header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.format = kFormat;
    header.contentHash = hash;
    header.payloadSize = bytes.size();
    header.payloadHash = Fnv64(bytes.data(), bytes.size());
    std::string contents(sizeof header + bytes.size(), '\0');
    std::memcpy(contents.data(), &header, sizeof header);
    std::memcpy(contents.data() + sizeof header, bytes.data(), bytes.size());
    AtomicWriteResult written = AtomicFile::Write(CacheFile(hash), contents);
    if (!written.ok) Log::Warning("The walk mesh cache could not be written: " + written.error);
    PruneCacheFolder();
}

void NavSystem::PruneCacheFolder() const {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (const fs::directory_entry& e : fs::directory_iterator(cacheFolder_, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("walkmesh-", 0) != 0 || e.path().extension() != ".bin") continue;
        files.emplace_back(e.last_write_time(ec), e.path());
    }
    if (files.size() <= kFolderEntries) return;
    std::sort(files.begin(), files.end());
    // The list is sorted oldest first: with 20 files the loop covers i = 0 to 3 and removes four.
    // Errors are ignored.
    for (size_t i = 0; i + kFolderEntries < files.size(); ++i) fs::remove(files[i].second, ec);
}

}  // namespace hs
