#pragma once
// The seam between the game and the drawing backend. A renderer owns textures (handed out as ids), draws
// one FrameData per call to Render, measures text for layout, applies a quality preset and captures a
// frame to a PNG file. Two backends implement it: GlRenderer (OpenGL 3.3 into a Window) and NullRenderer
// (headless: draws nothing, keeps texture sizes, measures text with the same fonts, cannot capture).
// Only the application chooses the backend; everything else talks to this interface.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/FrameData.hpp"
#include "engine/render/QualityPresets.hpp"

namespace hs {

class FontLibrary;

struct TextureOptions {
    bool isSmooth = true;      // linear filtering with mipmaps; false: nearest, for pixel art
    bool isRepeating = false;  // wrap uv outside 0..1 instead of clamping
};

struct CaptureResult {
    bool isOk = false;
    std::string path;
    int width = 0;  // pixels of the captured frame
    int height = 0;
    std::string error;  // a sentence when isOk is false
};
using CaptureCallback = std::function<void(const CaptureResult&)>;

// What the last Render call was given, for tests and the automation interface.
struct FrameStats {
    std::uint64_t frameIndex = 0;  // frames rendered so far, this one included
    int meshes = 0;       // mesh draws handed over (after culling)
    int sprites = 0;
    int particles = 0;
    int uiItems = 0;
    int triangles = 0;    // of the meshes drawn; renderers that draw count them
};

class Renderer {
  public:
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    virtual const char* BackendName() const = 0;
    // Whether every pixel is drawn by the CPU (Mesa's llvmpipe, softpipe, swrast): such a device gets no
    // multisampling and should start at the low preset.
    virtual bool IsSoftware() const { return false; }

    // Pixels are `width * height` RGBA bytes, top row first. Returns kNoTexture for bad sizes.
    virtual TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                    const TextureOptions& options = {}) = 0;
    // A PNG (or any format SDL2_image reads); empty and a logged warning when it cannot be read.
    virtual std::optional<TextureId> LoadTexture(const std::string& path,
                                                 const TextureOptions& options = {}) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual std::optional<glm::ivec2> TextureSize(TextureId texture) const = 0;

    // A mesh kept by the renderer until destroyed (models upload theirs on first draw); kNoMesh for a
    // mesh without triangles or with an index past its vertices.
    virtual MeshId CreateMesh(const MeshData& mesh) = 0;
    virtual void DestroyMesh(MeshId mesh) = 0;

    // Draws the frame and presents it; a pending capture is taken from this frame.
    virtual void Render(const FrameData& frame) = 0;
    // Writes the next rendered frame to `path` as PNG and then calls `onDone` (at once, with an error, when
    // the backend cannot capture). A second request before that frame replaces the first.
    virtual void CaptureNextFrame(const std::string& path, CaptureCallback onDone) = 0;
    // The size in pixels of what Render draws into (the window's drawable size, HiDPI included).
    virtual glm::ivec2 DrawableSize() const = 0;

    // Pixel size of a UTF-8 text at `fontSize` pixels; `wrapWidth` > 0 wraps lines at that width, as UiText
    // with isWrapping draws it. Same answer on every backend for the same fonts.
    glm::ivec2 MeasureText(std::string_view text, float fontSize, bool isBold = false,
                           float wrapWidth = 0.0f);

    // Applies a quality preset (clamped to the valid range); returns whether the level changed, so that
    // expensive changes happen only then.
    bool SetQualityLevel(int level);
    int QualityLevel() const { return qualityLevel_; }
    const QualityPreset& Quality() const { return QualityPresetAt(qualityLevel_); }

    const FrameStats& LastFrameStats() const { return stats_; }

  protected:
    Renderer();
    virtual void OnQualityLevelChanged() {}
    void CountFrame(const FrameData& frame);
    void CountTriangles(int triangles) { stats_.triangles = triangles; }
    FontLibrary& Fonts() { return *fonts_; }

  private:
    int qualityLevel_ = kDefaultQualityLevel;
    FrameStats stats_;
    std::unique_ptr<FontLibrary> fonts_;
};

}  // namespace hs
