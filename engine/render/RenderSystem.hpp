#pragma once
// The scene side of rendering: one per process, made by the app with the renderer it chose (a GlRenderer
// on a window, or a NullRenderer headless). It takes the runtime's `render` slot from construction to
// destruction (and again after a runtime reset, through AttachToRuntime), and it adds one render-phase hook
// to the runtime that, every frame:
//   1. advances the playing particle systems by the frame's scaled time,
//   2. builds the 3D part of a FrameData from the active, enabled components of the loaded scenes (main
//      camera, mesh and sprite renderers with their objects' world matrices, particles, the light, the
//      applying post-processing volume); objects the main camera's culling mask leaves out, meshes wholly
//      outside its view, and meshes wholly behind the solid boxes in view (walls: OcclusionBuffer.hpp)
//      are skipped; a model drawn at a coarse level of detail hands over its merged parts (Model::MergedAt)
//      as one draw, but for parts whose look this renderer overrides, which are handed over one by one,
//   3. hands the frame to `uiHook`, which appends the interface items,
//   4. renders it with the renderer.
// With frames on demand (headless) only step 1 runs every frame, and the renderer counts an empty frame.
// A runtime reset drops the hook; AttachToRuntime adds it to the new runtime.
//
// The components are not found by walking the scenes: each registers itself with the current render
// system when it becomes active and enabled and leaves when it stops (RenderLists.hpp). Attaching to a
// runtime collects the ones already enabled, once, so a system made after its scene still sees it.
//
// Textures: content paths resolve in the content roots (first root holding the file); loaded textures are
// cached by file while someone holds them. Device facts come from the window (none headless, unless an
// override is set, as device settings do).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/FrameData.hpp"
#include "engine/render/OcclusionBuffer.hpp"
#include "engine/render/RenderLists.hpp"
#include "engine/render/Renderer.hpp"

namespace hs {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class PostProcessVolume;
class SpriteRenderer;
class Texture;
class Window;

// The screen size used without a render system (and the null renderer's default).
inline constexpr glm::ivec2 kHeadlessScreenSize = {1280, 720};
// What a software renderer reports as its graphics memory: below the game's threshold for its high preset.
inline constexpr int kSoftwareRendererMemoryMb = 256;

class RenderSystem {
  public:
    // `window` (may be null) must outlive this; the renderer is destroyed with this.
    explicit RenderSystem(std::unique_ptr<Renderer> renderer, Window* window = nullptr);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system in the runtime's services, or null.
    static RenderSystem* Current();
    // The current render system's drawable size, else kHeadlessScreenSize.
    static glm::ivec2 ScreenSize();

    Renderer& renderer() { return *renderer_; }
    const Renderer& renderer() const { return *renderer_; }
    // Distinct for every render system made in this process.
    std::uint64_t Serial() const { return serial_; }

    void AttachToRuntime();

    // Called by the components as they become active and enabled, and when they stop.
    void Register(Camera* c) { cameras_.Add(c); }
    void Unregister(Camera* c) { cameras_.Remove(c); }
    void Register(Light* c) { lights_.Add(c); }
    void Unregister(Light* c) { lights_.Remove(c); }
    void Register(MeshRenderer* c) { meshes_.Add(c); }
    void Unregister(MeshRenderer* c) { meshes_.Remove(c); }
    void Register(SpriteRenderer* c) { sprites_.Add(c); }
    void Unregister(SpriteRenderer* c) { sprites_.Remove(c); }
    void Register(ParticleSystem* c) { particles_.Add(c); }
    void Unregister(ParticleSystem* c) { particles_.Remove(c); }
    void Register(PostProcessVolume* c) { volumes_.Add(c); }
    void Unregister(PostProcessVolume* c) { volumes_.Remove(c); }
    // The enabled cameras in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_.items(); }

    // Appends the interface items to the frame before it is rendered.
    std::function<void(FrameData&)> uiHook;

    // The frame step without the hook: particles by `scaledDeltaTime`, then build, interface and render.
    void RunFrame(float scaledDeltaTime);
    void AdvanceParticles(float scaledDeltaTime);
    // The 3D part of the frame as the scenes stand now.
    FrameData BuildFrame() const;
    // The last frame handed to the renderer (interface items included). With frames on demand, the frame
    // is built (and the interface appended) at the first call after a render step, as the scenes stand then.
    const FrameData& LastFrame() const;
    // For a renderer that draws nothing (headless runs): the render step then counts an empty frame and
    // leaves building the frame to LastFrame, so a frame nobody reads costs nothing. Off by default.
    void SetFramesOnDemand(bool isOnDemand) { isFramesOnDemand_ = isOnDemand; }

    // The game's quality setting: applies the preset when the level changes; returns whether it did.
    bool SetQualityLevel(int level) { return renderer_->SetQualityLevel(level); }
    int QualityLevel() const { return renderer_->QualityLevel(); }

    // Writes the next rendered frame to `path` as PNG; headless answers at once with an error.
    void CaptureNextFrame(const std::string& path, CaptureCallback onDone);
    glm::ivec2 DrawableSize() const { return renderer_->DrawableSize(); }

    // The device's graphics memory in MB: the override when set, else kSoftwareRendererMemoryMb on a
    // software renderer, else the window's answer.
    std::optional<int> GraphicsMemoryMb() const;
    void SetGraphicsMemoryOverride(std::optional<int> megabytes) { memoryOverrideMb_ = megabytes; }

    void SetContentRoots(std::vector<std::string> roots) { contentRoots_ = std::move(roots); }
    const std::vector<std::string>& ContentRoots() const { return contentRoots_; }
    // A texture by content path ("pictures/knife.png"); null (with a warning) when no root holds it.
    std::shared_ptr<Texture> LoadTexture(const std::string& contentPath, const TextureOptions& options = {});
    // A texture from pixels made in code (`width * height` RGBA bytes, top row first); null for bad sizes.
    std::shared_ptr<Texture> CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                           const TextureOptions& options = {});
    // Textures note their uploads here; drawing real frames, the system lets the idle ones go
    // (Texture::ReleaseIdle).
    void NoteTextureUpload(std::weak_ptr<const Texture> texture) { uploadedTextures_.push_back(std::move(texture)); }

  private:
    static void AddCaster(const MeshRenderer& r, const glm::mat4& world, std::vector<MeshDraw>& casters);
    // A mesh renderer in view while a frame is built, with its look when it was needed early.
    struct Candidate {
        const MeshRenderer* renderer = nullptr;
        glm::mat4 world;
        Bounds bounds;
        std::optional<Material> material;
    };
    std::unique_ptr<Renderer> renderer_;
    Window* window_ = nullptr;
    std::uint64_t serial_ = 0;
    std::shared_ptr<RenderSystem*> self_;  // the hook holds it weakly, so it outlives no system
    mutable FrameData lastFrame_;
    bool isFramesOnDemand_ = false;
    mutable bool isLastFrameDue_ = false;  // on demand: a render step ran since lastFrame_ was built
    std::optional<int> memoryOverrideMb_;
    std::vector<std::string> contentRoots_;
    std::map<std::string, std::weak_ptr<Texture>> textures_;
    std::vector<std::weak_ptr<const Texture>> uploadedTextures_;
    OrderedList<Camera> cameras_;
    OrderedList<Light> lights_;
    DenseList<MeshRenderer> meshes_;
    DenseList<SpriteRenderer> sprites_;
    DenseList<ParticleSystem> particles_;
    DenseList<PostProcessVolume> volumes_;
    // Kept between frames only so that building one allocates nothing.
    mutable OcclusionBuffer occlusion_;
    mutable std::vector<Candidate> candidates_;
    // The frame's solid boxes in view, by their distance from the camera, as candidate indices.
    mutable std::vector<std::pair<float, std::size_t>> occluders_;
    mutable std::vector<Candidate> casters_;
    // Where the shadow's region stands, in the light's view, and the light and preset it stands for.
    mutable std::optional<glm::vec3> shadowCentre_;
    mutable glm::vec4 shadowRegionKey_ = glm::vec4(0.0f);
    // The box round every shadow caster in the last frame (empty: none) in the view of the light it was
    // taken for, where the region may stand.
    mutable Bounds casterExtent_;
    mutable glm::vec3 casterExtentLight_ = glm::vec3(0.0f);
    mutable bool isShadowOverCasters_ = false;  // the region stands over every caster, not the camera's view
    // Each shadow caster as the last frame handed it over: its transform's change count then (to tell
    // still casters from moving ones), where its shadow was drawn, whether it was moving, and for how many
    // frames a moving one has not moved.
    struct CasterState {
        std::uint64_t moves = 0;
        glm::mat4 shadowWorld = glm::mat4(1.0f);
        bool isMoving = false;
        int stillFrames = 0;
    };
    mutable std::unordered_map<const MeshRenderer*, CasterState> casterMoves_;
    mutable std::unordered_map<const MeshRenderer*, CasterState> nextCasterMoves_;
};

}  // namespace hs
