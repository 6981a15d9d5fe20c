/*
 * Stands in for a drawing backend by keeping only what callers can ask back: texture sizes by id,
 * and counters for new ids. Creation calls still check their input, so bad data fails here too.
 * Pixels and mesh data are not kept.
 */
#include "engine/render/NullRenderer.hpp"

#include <algorithm>
#include <array>
#include <fstream>

#include <SDL_image.h>

#include "engine/core/Log.hpp"

namespace hs {

namespace {

// Width and height from a PNG's IHDR chunk, without decoding the picture.
std::optional<glm::ivec2> PngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // The 24 bytes are the signature (8), the chunk's length and type (4 each), then width and
    // height (4 each); a shorter file is refused.
    if (!file.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
    // PNG stores numbers with the high byte first: 0, 0, 2, 128 gives 2 * 256 + 128 = 640.
    auto be32 = [&](std::size_t at) {
        return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]);
    };
    return glm::ivec2(be32(16), be32(20));
}

}  // namespace

NullRenderer::NullRenderer(glm::ivec2 drawableSize) : drawableSize_(drawableSize) {}

TextureId NullRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                      const TextureOptions&) {
    // Widening before multiplying keeps large sizes from overflowing int. A 2 x 2 picture needs 16
    // bytes; extra bytes are accepted.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return kNoTexture;
    const TextureId id = nextTexture_++;
    textures_[id] = {width, height};
    return id;
}

std::optional<TextureId> NullRenderer::LoadTexture(const std::string& path, const TextureOptions&) {
    std::optional<glm::ivec2> size = PngSize(path);
    if (!size) {
        // Files without a PNG header are decoded in full just to learn their size.
        if (SDL_Surface* surface = IMG_Load(path.c_str())) {
            size = glm::ivec2(surface->w, surface->h);
            SDL_FreeSurface(surface);
        }
    }
    if (!size || size->x <= 0 || size->y <= 0) {
        Log::Warning("Texture: cannot read " + path);
        return std::nullopt;
    }
    // An id is taken only after success and is not reused after DestroyTexture.
    const TextureId id = nextTexture_++;
    textures_[id] = *size;
    return id;
}

void NullRenderer::DestroyTexture(TextureId texture) {
    textures_.erase(texture);
}

std::optional<glm::ivec2> NullRenderer::TextureSize(TextureId texture) const {
    if (auto it = textures_.find(texture); it != textures_.end()) return it->second;
    return std::nullopt;
}

MeshId NullRenderer::CreateMesh(const MeshData& mesh) {
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) return kNoMesh;
    for (std::uint32_t i : mesh.indices) {
        // With 4 vertices, the indices 0 to 3 pass and 4 is refused.
        if (i >= mesh.vertices.size()) return kNoMesh;
    }
    return nextMesh_++;
}

// CreateMesh stores nothing, so there is nothing to release.
void NullRenderer::DestroyMesh(MeshId) {}

void NullRenderer::Render(const FrameData& frame) {
    CountFrame(frame);
}

void NullRenderer::CaptureNextFrame(const std::string& path, CaptureCallback onDone) {
    if (!onDone) return;
    CaptureResult result;
    result.path = path;
    result.error = "Screen capture is not available without a window.";
    // The callback runs before this function returns, so a caller must have its state ready
    // beforehand.
    onDone(result);
}

}  // namespace hs
