#pragma once
// A picture for materials, sprites and particles, shared by everything that shows it. It is made from a
// file (a PNG under content/, through the "Texture" asset loader or RenderSystem::LoadTexture) or from
// pixels made in code, and uploaded to the current render system's renderer on first use. A texture
// remembers which render system holds its upload: after that system is gone (or replaced, as tests do) it
// uploads again to the new one, and a file that cannot be read is reported once per system and then
// reads as "no texture". Main thread only.
//
// A texture the frames have not used for kIdleFrames gives its upload back (ReleaseIdle, which the render
// system runs while it draws real frames), and uploads again, from its file or its pixels, when next used:
// a level does not hold the pictures of the menus it hides, nor the menus those of the level.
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

class Renderer;

class Texture : public std::enable_shared_from_this<Texture> {
  public:
    // Three seconds of frames at 60 a second: a level's load behind the loading screen lasts longer.
    static constexpr std::uint64_t kIdleFrames = 180;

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
    // Whether the render system `serial` holds an upload of it now.
    bool IsUploadedTo(std::uint64_t serial) const { return id_ != kNoTexture && uploadedTo_ == serial; }

    // Of the textures uploaded to the render system `serial` (its list, which this keeps: forgets the
    // dead and the released), gives back the upload of each not used in the last kIdleFrames frames of
    // `renderer`.
    static void ReleaseIdle(std::vector<std::weak_ptr<const Texture>>& uploaded, Renderer& renderer,
                            std::uint64_t serial);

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
    mutable std::uint64_t lastUsedFrame_ = 0;  // the renderer's frame count when Id() was last asked
};

}  // namespace hs
