#pragma once
// The headless backend: draws nothing and needs no display. It still hands out texture ids and remembers
// their sizes (a PNG's size is read from its header), hands out mesh ids after checking the indices as
// the GL backend does, measures text like it, follows quality levels and counts frames; a capture request
// is answered at once with an error.
#include <unordered_map>

#include "engine/render/Renderer.hpp"

namespace hs {

class NullRenderer final : public Renderer {
  public:
    explicit NullRenderer(glm::ivec2 drawableSize = {1280, 720});

    const char* BackendName() const override { return "null"; }
    TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                            const TextureOptions& options = {}) override;
    std::optional<TextureId> LoadTexture(const std::string& path,
                                         const TextureOptions& options = {}) override;
    void DestroyTexture(TextureId texture) override;
    std::optional<glm::ivec2> TextureSize(TextureId texture) const override;
    MeshId CreateMesh(const MeshData& mesh) override;
    void DestroyMesh(MeshId mesh) override;
    void Render(const FrameData& frame) override;
    void CaptureNextFrame(const std::string& path, CaptureCallback onDone) override;
    glm::ivec2 DrawableSize() const override { return drawableSize_; }

    // The screen size headless layout works with.
    void SetDrawableSize(glm::ivec2 size) { drawableSize_ = size; }

  private:
    glm::ivec2 drawableSize_;
    TextureId nextTexture_ = 1;
    std::unordered_map<TextureId, glm::ivec2> textures_;
    MeshId nextMesh_ = 1;
};

}  // namespace hs
