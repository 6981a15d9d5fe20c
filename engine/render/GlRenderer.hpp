#pragma once
// The OpenGL 3.3 backend. Each frame: the scene (opaque meshes, then transparent meshes far to near,
// sprites by sorting order, particles) is drawn off screen with the quality preset's multisampling, a
// final full-screen pass applies the allowed post-processing into the camera's viewport, the interface
// layer is drawn on top, a pending capture reads the finished picture, and the window presents it.
// What is hidden is not drawn: an opaque interface item covering the screen skips the scene and the items
// below it. A frame that repeats the previous one is copied from a kept picture of it; when only the
// interface changed, the scene is not drawn again (the final pass runs from the off-screen scene, which
// holds it still); a frame the window already shows is not presented at all.
// Mirroring model or view matrices flip the face winding per draw, so either handedness renders.
// Construct it after the window, with the window's context current, and destroy it before the window.
#include <functional>
#include <memory>

#include "engine/render/Renderer.hpp"

namespace hs {

class Window;

class GlRenderer final : public Renderer {
  public:
    explicit GlRenderer(Window& window);
    ~GlRenderer() override;

    const char* BackendName() const override { return "gl"; }
    bool IsSoftware() const override;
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
    glm::ivec2 DrawableSize() const override;

    // Texts rendered by the font library so far: unchanged across frames that show the same texts.
    std::uint64_t TextRenderCount() const;
    // Whether repeated frames are copied from kept pictures (on by default); off, every frame is drawn,
    // which is what benchmarks of the drawing itself want. While on, a frame the window already shows is
    // not presented again, and nothing is drawn while the window is hidden or minimised.
    void SetReusesPictures(bool reuses);
    // The window's picture was damaged (exposed, resized): the next frame is presented whatever it shows.
    void MarkDamaged();
    // Where linked programs are kept for later starts (GlProgramCache.hpp); empty, the default, keeps none.
    // Set it before the first frame: a program already linked is not linked again.
    void SetProgramCacheFolder(std::string folder);
    // Programs linked from a binary kept by an earlier start, and programs kept, so far.
    int ProgramsLinkedFromCache() const;
    int ProgramsKept() const;
    // Work that is building binaries into the cache folder elsewhere; it runs to its end before the first
    // program is linked. Set it after the folder.
    void SetProgramsPending(std::function<void()> finish);
    // Every program the renderer may draw with, whatever the preset and the scene.
    int ProgramCount() const;
    // Programs that have no binary in the cache folder, each to be compiled from GLSL when first drawn with;
    // 0 when the cache keeps nothing (no folder, or a driver without binary formats).
    int UnkeptProgramCount() const;
    // Builds every program now, keeping the binaries where the cache is on; returns how many built. A
    // software driver holds its GLSL compiler's built-in library from the first compile to the end, so a
    // short process that does this for the game's first start leaves the game itself compiling nothing.
    int BuildAllPrograms();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hs
