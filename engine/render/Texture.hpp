#pragma once
// A picture for materials, sprites and particles, shared by everything that shows it. It is made from a
// file (a PNG under content/, through the "Texture" asset loader or RenderSystem::LoadTexture) or from
// pixels made in code, and uploaded to the current render system's renderer on first use. A texture
// remembers which render system holds its upload: after that system is gone (or replaced, as tests do) it
// uploads again to the new one, and a file that cannot be read is reported once per system and then
// reads as "no texture". Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.hpp"
#include "engine/render/Renderer.hpp"

namespace hs {

class Texture {
  public:
    // A texture read from `filePath` (a file system path) when first used.
    static std::shared_ptr<Texture> FromFile(std::string filePath, const TextureOptions& options = {});
    // A texture of `width * height` RGBA bytes, top row first; null for bad sizes.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                               const TextureOptions& options = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The renderer's id, uploading first when needed; kNoTexture without a render system or when the file
    // cannot be read.
    TextureId Id() const;
    // Pixels, once uploaded (empty before and on failure).
    std::optional<glm::ivec2> Size() const;
    // Empty for a texture made from pixels.
    const std::string& FilePath() const { return filePath_; }

  private:
    Texture() = default;

    std::string filePath_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;  // kept for uploads to a later render system
    TextureOptions options_;
    mutable TextureId id_ = kNoTexture;
    mutable std::uint64_t uploadedTo_ = 0;  // serial of the render system holding id_
    mutable std::uint64_t failedFor_ = 0;   // serial of the render system that could not read the file
};

}  // namespace hs
