/*
 * Ties a picture to its upload in the current render system. Id() uploads when needed and notes
 * the frame of use; the destructor and ReleaseIdle give the upload back. An id means something
 * only together with the serial in uploadedTo_. The path or pixels stay in the object, so it can
 * upload again.
 */
#include "engine/render/Texture.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/RenderSystem.hpp"

namespace hs {

std::shared_ptr<Texture> Texture::FromFile(std::string filePath, const TextureOptions& options) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->filePath_ = std::move(filePath);
    texture->options_ = options;
    return texture;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             const TextureOptions& options) {
    // Widened before multiplying, so large sizes do not overflow int; 2 x 3 needs 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Log::Warning("Texture: " + std::to_string(width) + " x " + std::to_string(height) +
                     " does not match " + std::to_string(rgba.size()) + " bytes of pixels");
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_.assign(rgba.begin(), rgba.end());
    texture->options_ = options;
    return texture;
}

Texture::~Texture() {
    RenderSystem* system = RenderSystem::Current();
    // An id from an earlier system is left alone, since the current renderer may use the same
    // number for another texture.
    if (system && id_ != kNoTexture && uploadedTo_ == system->Serial())
        system->renderer().DestroyTexture(id_);
}

TextureId Texture::Id() const {
    RenderSystem* system = RenderSystem::Current();
    if (!system) return kNoTexture;
    const std::uint64_t serial = system->Serial();
    // Noted before the early returns, so asking for an id already uploaded also keeps it from
    // going idle.
    lastUsedFrame_ = system->renderer().LastFrameStats().frameIndex;
    if (uploadedTo_ == serial) return id_;
    // A failure holds for this system's lifetime, which spares a new attempt at every call.
    if (failedFor_ == serial) return kNoTexture;
    id_ = kNoTexture;
    if (filePath_.empty()) {
        id_ = system->renderer().CreateTexture(width_, height_, pixels_, options_);
    } else if (std::optional<TextureId> loaded = system->renderer().LoadTexture(filePath_, options_)) {
        id_ = *loaded;
    }
    if (id_ == kNoTexture) {
        failedFor_ = serial;  // the renderer has logged why
        return kNoTexture;
    }
    uploadedTo_ = serial;
    system->NoteTextureUpload(weak_from_this());
    return id_;
}

void Texture::ReleaseIdle(std::vector<std::weak_ptr<const Texture>>& uploaded, Renderer& renderer,
                          std::uint64_t serial) {
    const std::uint64_t frame = renderer.LastFrameStats().frameIndex;
    std::erase_if(uploaded, [&](const std::weak_ptr<const Texture>& weak) {
        const std::shared_ptr<const Texture> texture = weak.lock();
        if (!texture || !texture->IsUploadedTo(serial)) return true;
        // Last used at frame 100, it stays at frame 279 and goes at 280.
        if (frame - texture->lastUsedFrame_ < kIdleFrames) return false;
        renderer.DestroyTexture(texture->id_);
        texture->id_ = kNoTexture;
        texture->uploadedTo_ = 0;
        return true;
    });
}

// Goes through Id(), so asking for the size can upload the picture and counts as a use.
std::optional<glm::ivec2> Texture::Size() const {
    const TextureId id = Id();
    if (id == kNoTexture) return std::nullopt;
    return RenderSystem::Current()->renderer().TextureSize(id);
}

}  // namespace hs
