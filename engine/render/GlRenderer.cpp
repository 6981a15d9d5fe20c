#include "engine/render/GlRenderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL_image.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.hpp"
#include "engine/platform/AtomicFile.hpp"
#include "engine/render/FontLibrary.hpp"
#include "engine/render/FrameHash.hpp"
#include "engine/render/GlProgram.hpp"
#include "engine/render/GlProgramCache.hpp"
#include "engine/render/GlShaders.hpp"
#include "engine/render/GlTextCache.hpp"
#include "engine/render/PngEncoder.hpp"
#include "engine/render/Window.hpp"

namespace hs {

namespace {

constexpr int kDotSize = 64;
constexpr std::uint64_t kEvictEveryFrames = 60;
// The crease pass's picture, as a fraction of the scene's width and height.
constexpr float kOcclusionScale = 0.5f;

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_INT;
    // The instance buffer the VAO's instance attributes read from its start, when draws pick their first
    // instance by base instance (0: none, or bound at some other offset).
    mutable GLuint instancesFrom = 0;
};

struct GpuTexture {
    GLuint name = 0;
    glm::ivec2 size = glm::ivec2(0);
    bool isOpaque = false;  // every texel's alpha is 255
};

// The off-screen scene: resolved colour and depth textures the final pass samples, and, when multisampling,
// the multisampled buffers drawn into and resolved from. What it holds stays until the next scene is drawn,
// so a frame whose scene is the one before (only the interface changed) runs the final pass from it again
// instead of drawing the scene: no full-size copy of the finished scene is kept beside it.
struct SceneTarget {
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;
    GLuint msFbo = 0;
    GLuint msColor = 0;
    GLuint msDepth = 0;
    glm::ivec2 size = glm::ivec2(0);
    int samples = 0;
    std::optional<std::uint64_t> key;  // the fingerprint of the scene it holds; empty when none is whole
};

// A finished picture kept from an earlier frame, with the fingerprint of what it shows; a later frame that
// would show the same is copied from it instead of drawn.
struct PictureCache {
    GLuint fbo = 0;
    GLuint color = 0;
    glm::ivec2 size = glm::ivec2(0);
    std::uint64_t key = 0;
    bool isValid = false;
    std::uint64_t lastKey = 0;  // the fingerprint of the latest frame, kept or not
};

std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    return (a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2))) * 1099511628211ull;
}

// One drawn copy of a mesh: its model matrix, normal matrix and colour, as the lit program reads them per
// instance.
struct InstanceData {
    glm::mat4 model;
    glm::vec3 normal0, normal1, normal2;
    glm::vec4 tint;
};

// Opaque draws of one mesh with one look and one facing go out as one instanced draw.
struct DrawGroup {
    const MeshDraw* first = nullptr;  // its mesh and material stand for the group
    bool isMirrored = false;
    float nearest = -1e30f;   // camera-space z of its nearest member (larger is nearer)
    std::size_t offset = 0;   // first instance in the frame's instance buffer
    std::size_t count = 0;
};

// A fingerprint of everything a draw's look depends on but its base colour, which goes with each instance.
std::uint64_t LookKey(const MeshDraw& d, bool isMirrored) {
    Fingerprint h;
    auto add = [&](const void* p, std::size_t n) { h.Bytes(p, n); };
    const Material& m = d.material;
    add(&d.mesh, sizeof d.mesh), add(&d.meshId, sizeof d.meshId), add(&isMirrored, sizeof isMirrored);
    add(&m.texture, sizeof m.texture);
    add(&m.uvScaleOffset, sizeof m.uvScaleOffset), add(&m.emission, sizeof m.emission);
    const bool flags[3] = {m.isUnlit, m.isTransparent, m.isDoubleSided};
    add(flags, sizeof flags);
    for (const MaterialProperty& p : m.properties) add(p.name.data(), p.name.size()), add(&p.value, sizeof p.value);
    return h.Value();
}

struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct UiVertex {
    glm::vec2 position;
    glm::vec2 local;
    glm::vec2 uv;
};

// Everything a UI quad needs; rectangles, images and texts all come down to this.
struct UiQuad {
    UiArea area;
    glm::vec4 color = glm::vec4(1.0f);
    glm::vec4 uvRect = {0, 0, 1, 1};
    float radius = 0.0f;
    float borderWidth = 0.0f;
    glm::vec4 borderColor = glm::vec4(0.0f);
    GLuint texture = 0;
    UiFill fill;
    float rotation = 0.0f;
    const std::optional<UiArea>* clip = nullptr;
};

void SetFloatAttribute(GLuint index, GLint components, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

// Vertices go up as floats, as the shaders read them (a software driver fetches packed normals and colours
// a vertex at a time, which costs more than the buffer space saves); indices in 16 bits where they fit.
GpuMesh Upload(const MeshData& data) {
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    const bool isShort = std::all_of(data.indices.begin(), data.indices.end(),
                                     [](std::uint32_t i) { return i <= std::numeric_limits<std::uint16_t>::max(); });
    if (isShort) {
        const std::vector<std::uint16_t> indices(data.indices.begin(), data.indices.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
        mesh.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
    }
    SetFloatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    SetFloatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    SetFloatAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    SetFloatAttribute(3, 4, sizeof(MeshVertex), offsetof(MeshVertex, color));
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindVertexArray(0);
    return mesh;
}

void DeleteMesh(GpuMesh& mesh) {
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
    glDeleteVertexArrays(1, &mesh.vao);
    mesh = {};
}

// The next smaller mipmap level of an RGBA picture (each side halved, rounded down, at least 1): every texel
// the mean of the 2 x 2 texels it covers, the last row or column repeated where a side is odd.
glm::ivec2 HalveRgba(const std::uint8_t* rgba, glm::ivec2 size, std::vector<std::uint8_t>& out) {
    const glm::ivec2 half = glm::max(size / 2, glm::ivec2(1));
    out.resize(static_cast<std::size_t>(half.x) * static_cast<std::size_t>(half.y) * 4);
    auto at = [&](int x, int y) { return rgba + (static_cast<std::ptrdiff_t>(y) * size.x + x) * 4; };
    for (int y = 0; y < half.y; ++y) {
        const int y0 = 2 * y, y1 = std::min(2 * y + 1, size.y - 1);
        for (int x = 0; x < half.x; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, size.x - 1);
            std::uint8_t* texel = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(half.x) + x) * 4];
            for (int c = 0; c < 4; ++c) {
                const int sum = at(x0, y0)[c] + at(x1, y0)[c] + at(x0, y1)[c] + at(x1, y1)[c];
                texel[c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

GLuint MakeTexture(int width, int height, const void* rgba, const TextureOptions& options) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = options.isRepeating ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (options.isSmooth) {
        // The levels are made here rather than by glGenerateMipmap: a software driver sets up a whole
        // drawing pipeline (compiled shaders, a few megabytes that stay) for its first generated mipmap.
        std::array<std::vector<std::uint8_t>, 2> levels;
        const auto* from = static_cast<const std::uint8_t*>(rgba);
        glm::ivec2 size(width, height);
        for (int level = 1; size.x > 1 || size.y > 1; ++level) {
            std::vector<std::uint8_t>& into = levels[static_cast<std::size_t>(level % 2)];
            size = HalveRgba(from, size, into);
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, into.data());
            from = into.data();
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return name;
}

// The particles' default picture: a white dot fading out towards its rim.
std::vector<std::uint8_t> SoftDot() {
    std::vector<std::uint8_t> pixels(kDotSize * kDotSize * 4, 255);
    for (int y = 0; y < kDotSize; ++y) {
        for (int x = 0; x < kDotSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kDotSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDotSize * 2.0f - 1.0f;
            const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float a = std::pow(1.0f - r, 1.5f);
            pixels[static_cast<std::size_t>((y * kDotSize + x) * 4 + 3)] =
                static_cast<std::uint8_t>(a * 255.0f);
        }
    }
    return pixels;
}

InstanceData Instance(const glm::mat4& model, const glm::vec4& tint = glm::vec4(1.0f)) {
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    return {model, normal[0], normal[1], normal[2], tint};
}

bool IsSoftwareDevice(const std::string& name) {
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (name.find(software) != std::string::npos) return true;
    }
    return false;
}

bool IsTransparent(const Material& material) {
    return material.isTransparent || material.EffectiveColor().a < 0.999f;
}

// A fingerprint of what a shadow map drawn for `shadow` shows.
std::uint64_t ShadowKey(const ShadowData& shadow) {
    Fingerprint h;
    auto add = [&](const void* p, std::size_t n) { h.Bytes(p, n); };
    add(&shadow.lightViewProjection, sizeof shadow.lightViewProjection);
    add(&shadow.mapSize, sizeof shadow.mapSize);
    for (const MeshDraw& d : shadow.casters) {
        const bool isTransparent = IsTransparent(d.material);
        add(&d.mesh, sizeof d.mesh), add(&d.meshId, sizeof d.meshId), add(&d.model, sizeof d.model);
        add(&isTransparent, sizeof isTransparent);
    }
    return h.Value();
}

bool IsOpaque(std::span<const std::uint8_t> rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return true;
}

bool Covers(const UiArea& area, glm::ivec2 screen) {
    return area.x <= 0.0f && area.y <= 0.0f && area.x + area.width >= static_cast<float>(screen.x) &&
           area.y + area.height >= static_cast<float>(screen.y);
}

// A texture an off-screen pass draws into and a later pass samples whole (clamped at its edges), left bound.
GLuint NewTargetTexture(glm::ivec2 size, GLint format, GLenum channels, GLenum type, GLint filter) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, format, size.x, size.y, 0, channels, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

struct GlRenderer::Impl {
    explicit Impl(Window& w, FontLibrary& fonts) : window(w), texts(fonts) {}

    Window& window;
    GlProgramCache programCache;
    // The lit program's variants by kLitFill | kLitShadows | kLitTextured | kLitUnlit (unlit ones have no
    // shadows).
    static constexpr int kLitFill = 1, kLitShadows = 2, kLitTextured = 4, kLitUnlit = 8;
    std::array<GlProgram, 16> lit;
    const GlProgram* litInUse = nullptr;
    // The scene pass's uniforms shared by every lit variant, and the variants given them this frame (bits).
    struct LitFrame {
        glm::mat4 viewProjection{1.0f};
        glm::vec3 lightDirection{0.0f};
        glm::vec3 lightColor{0.0f};
        glm::vec3 ambient{0.0f};
        glm::vec3 cameraPosition{0.0f};
        glm::mat4 shadowMatrix{1.0f};
        float shadowNormalOffset = 0.0f;
        glm::vec2 shadowSpread{0.0f};
    };
    LitFrame litFrame;
    unsigned litReady = 0;
    bool isShadowed = false;  // this frame's scene pass reads the shadow map
    GlProgram depthOnly;
    // The kept map of the still casters, and the frame's map (a copy of it with the moving casters drawn
    // over), made once a frame has moving casters; the scene reads shadowInUse.
    struct ShadowTarget {
        GLuint fbo = 0;
        GLuint map = 0;
    };
    ShadowTarget keptShadow;
    ShadowTarget frameShadow;
    GLuint shadowInUse = 0;
    int shadowMapSize = 0;
    // The fingerprint of what the kept map shows (the light's view and every still caster), while it is whole.
    std::optional<std::uint64_t> shadowKey;
    GLuint shadowInstanceVbo = 0;
    std::size_t triangles = 0;  // drawn this frame
    GlProgram quad;
    GlProgram ui;
    GlProgram post;
    GlProgram postOcclusion;  // post with crease darkening
    GlProgram occlusion;      // the crease pass
    GlProgram occlusionBlur;  // its depth-aware blur
    // The crease pass's picture (darkening and depth), and the blurred darkening the final pass reads.
    struct OcclusionTarget {
        GLuint fbo = 0;
        GLuint map = 0;
    };
    OcclusionTarget creaseTarget;
    OcclusionTarget occlusionTarget;
    glm::ivec2 occlusionSize = glm::ivec2(0);
    std::array<GpuMesh, kPrimitiveMeshCount> meshes{};
    std::unordered_map<MeshId, GpuMesh> customMeshes;
    GLuint instanceVbo = 0;
    std::vector<InstanceData> instances;
    MeshId nextMesh = 1;
    std::unordered_map<TextureId, GpuTexture> textures;
    TextureId nextTexture = 1;
    GLuint white = 0;
    GLuint dot = 0;
    GLuint quadVao = 0;
    GLuint quadVbo = 0;
    GLuint uiVao = 0;
    GLuint uiVbo = 0;
    GLuint emptyVao = 0;
    SceneTarget target;
    PictureCache frameCache;  // the whole frame, interface included
    bool reusesPictures = true;
    bool isSoftware = false;
    // glDrawElementsInstancedBaseInstance is there (GL 4.2 or ARB_base_instance): a draw then names its first
    // instance instead of pointing seven instance attributes at it, and a software renderer rebuilds its
    // vertex layout whenever those pointers change, for every draw.
    bool hasBaseInstance = false;
    GlTextCache texts;
    std::uint64_t frameIndex = 0;
    bool hasCapture = false;
    // The frame the window shows now, when nothing has drawn over or damaged it since: a frame with the same
    // key needs neither drawing nor a swap.
    std::optional<std::uint64_t> presentedKey;
    std::string capturePath;
    CaptureCallback captureDone;
    std::vector<QuadVertex> quadVertices;

    GLuint TextureName(TextureId id, GLuint fallback) const {
        auto it = textures.find(id);
        return it != textures.end() ? it->second.name : fallback;
    }
    // No texture draws the plain colour (the white texture), which is opaque too.
    bool IsOpaqueTexture(TextureId id) const {
        auto it = textures.find(id);
        return it == textures.end() || it->second.isOpaque;
    }

    std::vector<GlProgram*> Programs() {
        std::vector<GlProgram*> all{&depthOnly,     &quad,      &ui,           &post,
                                    &postOcclusion, &occlusion, &occlusionBlur};
        for (GlProgram& program : lit) all.push_back(&program);
        return all;
    }
    void DestroyTarget();
    void DestroyCache(PictureCache& cache);
    void Keep(PictureCache& cache, const Viewport& area, std::uint64_t key);
    void Restore(const PictureCache& cache, const Viewport& area);
    void EnsureTarget(glm::ivec2 size, int samples);
    void DrawScene(const FrameData& frame, const CameraData& camera, const QualityPreset& quality);
    bool EnsureShadowTarget(ShadowTarget& target, int size);
    void DrawShadow(const ShadowData& shadow);
    void DrawCasters(const ShadowData& shadow, std::span<const MeshDraw> casters);
    void SetLitFrameUniforms(GlProgram& program, int variant);
    void BindInstances(GLuint vbo, std::size_t firstInstance);
    // Draws `count` instances of `mesh` from `firstInstance` of `vbo`; its VAO must be bound.
    void DrawInstances(const GpuMesh& mesh, GLuint vbo, std::size_t firstInstance, std::size_t count);
    void DrawMesh(const MeshDraw& draw, bool isMirrored, std::size_t firstInstance, std::size_t count);
    void DrawSprites(const FrameData& frame, const CameraData& camera);
    void DrawParticles(const FrameData& frame, const CameraData& camera);
    void FlushQuads(GLuint texture);
    bool EnsureOcclusionTargets(glm::ivec2 size);
    void DestroyOcclusionTargets();
    bool DrawOcclusion(const CameraData& camera, float intensity);
    void DrawPost(const FrameData& frame, const CameraData& camera, const Viewport& viewport,
                  const QualityPreset& quality);
    std::size_t FirstVisibleUiItem(const FrameData& frame, glm::ivec2 screen) const;
    bool ToQuad(const UiItem& item, UiQuad& q);
    void DrawUi(const FrameData& frame, glm::ivec2 screen, std::size_t first);
    void DrawUiQuad(const UiQuad& quad, glm::ivec2 screen);
    void TakeCapture(glm::ivec2 screen);
};

// ---- set-up -------------------------------------------------------------------------------------------

GlRenderer::GlRenderer(Window& window) : impl_(std::make_unique<Impl>(window, Fonts())) {
    Impl& r = *impl_;
    window.MakeCurrent();
    for (int variant = 0; variant < static_cast<int>(r.lit.size()); ++variant) {
        std::string defines;
        if (variant & Impl::kLitFill) defines += "#define FILL_CUT 1\n";
        if (variant & Impl::kLitShadows) defines += "#define SHADOWS 1\n";
        if (variant & Impl::kLitTextured) defines += "#define TEXTURED 1\n";
        if (variant & Impl::kLitUnlit) defines += "#define UNLIT 1\n";
        r.lit[static_cast<std::size_t>(variant)] =
            GlProgram("lit", shaders::WithDefines(shaders::kLitVertex, defines).c_str(),
                      shaders::WithDefines(shaders::kLitFragment, defines).c_str());
    }
    r.depthOnly = GlProgram("depth", shaders::kLitVertex, shaders::kDepthFragment);
    r.quad = GlProgram("quad", shaders::kQuadVertex, shaders::kQuadFragment);
    r.ui = GlProgram("ui", shaders::kUiVertex, shaders::kUiFragment);
    r.post = GlProgram("post", shaders::kPostVertex, shaders::kPostFragment);
    r.postOcclusion = GlProgram("post (occlusion)", shaders::kPostVertex,
                                shaders::WithDefines(shaders::kPostFragment, "#define OCCLUSION 1\n").c_str());
    r.occlusion = GlProgram("occlusion", shaders::kPostVertex, shaders::kOcclusionFragment);
    r.occlusionBlur = GlProgram("occlusion blur", shaders::kPostVertex, shaders::kOcclusionBlurFragment);
    for (GlProgram* program : r.Programs()) program->SetBinaryCache(&r.programCache);
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        r.meshes[static_cast<std::size_t>(i)] = Upload(BuildPrimitiveMesh(static_cast<PrimitiveMesh>(i)));
    }
    const std::array<std::uint8_t, 4> white = {255, 255, 255, 255};
    r.white = MakeTexture(1, 1, white.data(), {false, true});
    r.dot = MakeTexture(kDotSize, kDotSize, SoftDot().data(), {});

    glGenVertexArrays(1, &r.quadVao);
    glBindVertexArray(r.quadVao);
    glGenBuffers(1, &r.quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, r.quadVbo);
    SetFloatAttribute(0, 3, sizeof(QuadVertex), offsetof(QuadVertex, position));
    SetFloatAttribute(1, 2, sizeof(QuadVertex), offsetof(QuadVertex, uv));
    SetFloatAttribute(2, 4, sizeof(QuadVertex), offsetof(QuadVertex, color));

    glGenVertexArrays(1, &r.uiVao);
    glBindVertexArray(r.uiVao);
    glGenBuffers(1, &r.uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, r.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, 4 * sizeof(UiVertex), nullptr, GL_DYNAMIC_DRAW);
    SetFloatAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
    SetFloatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, local));
    SetFloatAttribute(2, 2, sizeof(UiVertex), offsetof(UiVertex, uv));

    glGenVertexArrays(1, &r.emptyVao);
    glGenBuffers(1, &r.instanceVbo);
    glGenBuffers(1, &r.shadowInstanceVbo);
    glBindVertexArray(0);

    const auto* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string name = device != nullptr ? device : "";
    r.isSoftware = IsSoftwareDevice(name);
    r.hasBaseInstance = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
}

bool GlRenderer::IsSoftware() const {
    return impl_->isSoftware;
}

GlRenderer::~GlRenderer() {
    Impl& r = *impl_;
    r.window.MakeCurrent();
    r.DestroyTarget();
    for (GpuMesh& mesh : r.meshes) DeleteMesh(mesh);
    for (auto& [id, mesh] : r.customMeshes) DeleteMesh(mesh);
    r.DestroyCache(r.frameCache);
    for (auto& [id, texture] : r.textures) glDeleteTextures(1, &texture.name);
    glDeleteTextures(1, &r.white);
    glDeleteTextures(1, &r.dot);
    glDeleteBuffers(1, &r.quadVbo);
    glDeleteBuffers(1, &r.uiVbo);
    glDeleteVertexArrays(1, &r.quadVao);
    glDeleteVertexArrays(1, &r.uiVao);
    glDeleteVertexArrays(1, &r.emptyVao);
    glDeleteBuffers(1, &r.instanceVbo);
    glDeleteBuffers(1, &r.shadowInstanceVbo);
    for (Impl::ShadowTarget* t : {&r.keptShadow, &r.frameShadow}) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteTextures(1, &t->map);
    }
    r.DestroyOcclusionTargets();
}

// ---- textures -----------------------------------------------------------------------------------------

TextureId GlRenderer::CreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                    const TextureOptions& options) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return kNoTexture;
    const TextureId id = impl_->nextTexture++;
    impl_->textures[id] = {MakeTexture(width, height, rgba.data(), options), {width, height}, IsOpaque(rgba)};
    return id;
}

std::optional<TextureId> GlRenderer::LoadTexture(const std::string& path, const TextureOptions& options) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        Log::Warning("Texture: cannot read " + path + ": " + IMG_GetError());
        return std::nullopt;
    }
    // A PNG with alpha reads in the byte order uploaded; only other layouts are converted (a copy).
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    if (rgba == nullptr) {
        Log::Warning("Texture: cannot convert " + path);
        return std::nullopt;
    }
    const std::size_t tight = static_cast<std::size_t>(rgba->w) * 4;
    const std::size_t bytes = tight * static_cast<std::size_t>(rgba->h);
    const auto* first = static_cast<const std::uint8_t*>(rgba->pixels);
    TextureId id = kNoTexture;
    if (static_cast<std::size_t>(rgba->pitch) == tight) {
        // Rows without padding are the pixels as they are: no third copy of the picture while it uploads.
        id = CreateTexture(rgba->w, rgba->h, std::span<const std::uint8_t>(first, bytes), options);
    } else {
        std::vector<std::uint8_t> pixels(bytes);
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = first + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
            std::copy(row, row + tight, pixels.begin() + static_cast<std::ptrdiff_t>(y) * static_cast<std::ptrdiff_t>(tight));
        }
        id = CreateTexture(rgba->w, rgba->h, pixels, options);
    }
    SDL_FreeSurface(rgba);
    return id;
}

void GlRenderer::DestroyTexture(TextureId texture) {
    auto it = impl_->textures.find(texture);
    if (it == impl_->textures.end()) return;
    glDeleteTextures(1, &it->second.name);
    impl_->textures.erase(it);
    // A kept picture may show it, and its id would now draw the fallback.
    impl_->target.key.reset();
    impl_->frameCache.isValid = false;
}

std::optional<glm::ivec2> GlRenderer::TextureSize(TextureId texture) const {
    auto it = impl_->textures.find(texture);
    if (it == impl_->textures.end()) return std::nullopt;
    return it->second.size;
}

MeshId GlRenderer::CreateMesh(const MeshData& mesh) {
    if (mesh.indices.empty() || mesh.indices.size() % 3 != 0) return kNoMesh;
    for (std::uint32_t i : mesh.indices) {
        if (i >= mesh.vertices.size()) return kNoMesh;
    }
    impl_->window.MakeCurrent();
    const MeshId id = impl_->nextMesh++;
    impl_->customMeshes[id] = Upload(mesh);
    return id;
}

void GlRenderer::DestroyMesh(MeshId mesh) {
    auto it = impl_->customMeshes.find(mesh);
    if (it == impl_->customMeshes.end()) return;
    impl_->window.MakeCurrent();
    DeleteMesh(it->second);
    impl_->customMeshes.erase(it);
    impl_->shadowKey.reset();
    // A kept picture may show it, and its id would now draw nothing.
    impl_->target.key.reset();
    impl_->frameCache.isValid = false;
}

glm::ivec2 GlRenderer::DrawableSize() const {
    return impl_->window.DrawableSize();
}

std::uint64_t GlRenderer::TextRenderCount() const {
    return impl_->texts.RenderCount();
}

void GlRenderer::SetProgramCacheFolder(std::string folder) {
    impl_->programCache = GlProgramCache(std::move(folder));
}

int GlRenderer::ProgramsLinkedFromCache() const {
    return impl_->programCache.LoadedCount();
}

int GlRenderer::ProgramsKept() const {
    return impl_->programCache.StoredCount();
}

void GlRenderer::SetProgramsPending(std::function<void()> finish) {
    impl_->programCache.SetPending(std::move(finish));
}

int GlRenderer::ProgramCount() const {
    return static_cast<int>(impl_->Programs().size());
}

int GlRenderer::UnkeptProgramCount() const {
    impl_->window.MakeCurrent();
    if (!impl_->programCache.IsOn()) return 0;
    int unkept = 0;
    for (const GlProgram* program : impl_->Programs()) unkept += program->IsKept() ? 0 : 1;
    return unkept;
}

int GlRenderer::BuildAllPrograms() {
    impl_->window.MakeCurrent();
    int valid = 0;
    for (const GlProgram* program : impl_->Programs()) valid += program->IsValid() ? 1 : 0;
    return valid;
}

void GlRenderer::MarkDamaged() {
    impl_->presentedKey.reset();
}

void GlRenderer::SetReusesPictures(bool reuses) {
    impl_->reusesPictures = reuses;
    if (!reuses) impl_->target.key.reset();
    impl_->frameCache.isValid = impl_->frameCache.isValid && reuses;
}

void GlRenderer::CaptureNextFrame(const std::string& path, CaptureCallback onDone) {
    impl_->hasCapture = true;
    impl_->capturePath = path;
    impl_->captureDone = std::move(onDone);
}

// ---- the frame ----------------------------------------------------------------------------------------

void GlRenderer::Render(const FrameData& frame) {
    Impl& r = *impl_;
    CountFrame(frame);
    r.triangles = 0;
    r.frameIndex += 1;
    r.window.MakeCurrent();
    const glm::ivec2 screen = r.window.DrawableSize();
    const QualityPreset& quality = Quality();
    const Viewport whole{0, 0, screen.x, screen.y};

    // A frame that shows what the kept one shows is copied from it (menus stand still for long). A picture
    // is kept only once a frame repeats the one before, so frames that change every time copy nothing.
    const std::uint64_t sceneKey =
        Mix(Mix(HashScene(frame), static_cast<std::uint64_t>(QualityLevel())),
            (static_cast<std::uint64_t>(screen.x) << 32) | static_cast<std::uint32_t>(screen.y));
    const std::uint64_t frameKey = Mix(sceneKey, HashUi(frame.ui));
    // Nobody sees a minimised or hidden window, and a window that already shows this frame keeps it: an idle
    // menu costs no drawing at all.
    if (!r.hasCapture && r.reusesPictures && (r.window.IsHidden() || r.presentedKey == frameKey)) return;
    r.presentedKey = r.reusesPictures ? std::optional<std::uint64_t>(frameKey) : std::nullopt;
    if (r.frameCache.isValid && r.frameCache.key == frameKey && r.frameCache.size == screen) {
        r.Restore(r.frameCache, whole);
        if (r.hasCapture) r.TakeCapture(screen);
        r.window.SwapBuffers();
        return;
    }

    // An opaque interface item over the whole screen (a menu's backdrop) hides the scene and everything
    // drawn before it: none of that is drawn.
    const std::size_t firstUi = r.FirstVisibleUiItem(frame, screen);
    const bool isCovered = firstUi < frame.ui.size();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screen.x, screen.y);
    // The final pass writes every pixel of the camera's viewport; only a window the scene leaves bare
    // needs clearing (a software renderer would otherwise fill the whole window twice a frame).
    const bool isSceneDrawn = frame.camera && screen.x > 0 && screen.y > 0 && !isCovered;
    const Viewport* seen = isSceneDrawn ? &frame.camera->viewport : nullptr;
    const bool fillsScreen = seen && (seen->width <= 0 || seen->height <= 0 ||
                                      (seen->x <= 0 && seen->y <= 0 && seen->x + seen->width >= screen.x &&
                                       seen->y + seen->height >= screen.y));
    if (!isCovered && !fillsScreen) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    if (isSceneDrawn) {
        CameraData camera = *frame.camera;
        if (camera.viewport.width <= 0 || camera.viewport.height <= 0)
            camera.viewport = {0, 0, screen.x, screen.y};
        const Viewport& v = camera.viewport;
        const glm::ivec2 viewportSize(v.width, v.height);
        // The 3D pass at the preset's fraction of the viewport; the final pass scales it up.
        const float scale =
            std::clamp(quality.renderScale * (r.isSoftware ? kSoftwareRenderScale : 1.0f), 0.1f, 1.0f);
        const glm::ivec2 sceneSize =
            glm::max(glm::ivec2(glm::round(glm::vec2(viewportSize) * scale)), glm::ivec2(1));
        r.EnsureTarget(sceneSize, r.isSoftware ? 0 : quality.msaaSamples);
        if (!r.reusesPictures || r.target.key != sceneKey) {
            r.target.key.reset();
            r.DrawScene(frame, camera, quality);
            if (r.reusesPictures) r.target.key = sceneKey;
        }
        r.DrawPost(frame, camera, v, quality);
    }
    CountTriangles(static_cast<int>(r.triangles));
    r.DrawUi(frame, screen, isCovered ? firstUi : 0);
    if (r.reusesPictures && r.frameCache.lastKey == frameKey) r.Keep(r.frameCache, whole, frameKey);
    r.frameCache.lastKey = frameKey;
    if (r.hasCapture) r.TakeCapture(screen);
    r.window.SwapBuffers();
    if (r.frameIndex % kEvictEveryFrames == 0) r.texts.Evict(r.frameIndex);
}

void GlRenderer::Impl::DestroyCache(PictureCache& cache) {
    glDeleteFramebuffers(1, &cache.fbo);
    glDeleteTextures(1, &cache.color);
    cache = {};
}

// Copies `area` of the window's back buffer into the cache.
void GlRenderer::Impl::Keep(PictureCache& cache, const Viewport& area, std::uint64_t key) {
    const glm::ivec2 size(area.width, area.height);
    if (size.x <= 0 || size.y <= 0) return;
    if (cache.fbo == 0 || cache.size != size) {
        const std::uint64_t lastKey = cache.lastKey;
        DestroyCache(cache);
        cache.lastKey = lastKey;
        cache.size = size;
        glGenTextures(1, &cache.color);
        glBindTexture(GL_TEXTURE_2D, cache.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &cache.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, cache.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, cache.color, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("Renderer: no picture cache; every frame is drawn.");
            DestroyCache(cache);
            return;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, cache.fbo);
    glBlitFramebuffer(area.x, area.y, area.x + size.x, area.y + size.y, 0, 0, size.x, size.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    cache.key = key;
    cache.isValid = true;
}

void GlRenderer::Impl::Restore(const PictureCache& cache, const Viewport& area) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, cache.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, cache.size.x, cache.size.y, area.x, area.y, area.x + cache.size.x,
                      area.y + cache.size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Impl::DestroyTarget() {
    glDeleteFramebuffers(1, &target.fbo);
    glDeleteFramebuffers(1, &target.msFbo);
    glDeleteTextures(1, &target.color);
    glDeleteTextures(1, &target.depth);
    glDeleteRenderbuffers(1, &target.msColor);
    glDeleteRenderbuffers(1, &target.msDepth);
    target = {};
}

void GlRenderer::Impl::EnsureTarget(glm::ivec2 size, int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::min(samples, static_cast<int>(maxSamples));
    if (target.fbo != 0 && target.size == size && target.samples == samples) return;
    DestroyTarget();
    target.size = size;
    target.samples = samples;

    target.color = NewTargetTexture(size, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR);
    target.depth = NewTargetTexture(size, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST);
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.depth, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: the off-screen scene target is incomplete.");
    }
    if (samples <= 0) return;

    glGenRenderbuffers(1, &target.msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, target.msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glGenRenderbuffers(1, &target.msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &target.msFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.msFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target.msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.msDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("Renderer: multisampling is not available; drawing without it.");
        glDeleteFramebuffers(1, &target.msFbo);
        glDeleteRenderbuffers(1, &target.msColor);
        glDeleteRenderbuffers(1, &target.msDepth);
        target.msFbo = target.msColor = target.msDepth = 0;
        target.samples = 0;
    }
}

void GlRenderer::Impl::DrawScene(const FrameData& frame, const CameraData& camera,
                                 const QualityPreset& quality) {
    // Standard projections have a negative 3x3 determinant; a mirroring view or model turns the sign.
    const float handedness =
        glm::determinant(glm::mat3(camera.projection)) * glm::determinant(glm::mat3(camera.view));
    isShadowed = frame.shadow.has_value() && depthOnly.IsValid();
    if (isShadowed) DrawShadow(*frame.shadow);
    isShadowed = isShadowed && shadowInUse != 0;

    glBindFramebuffer(GL_FRAMEBUFFER, target.samples > 0 ? target.msFbo : target.fbo);
    glViewport(0, 0, target.size.x, target.size.y);
    glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);

    // Shadow-map texture coordinates and depth are the light's clip space moved into 0..1.
    const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    litFrame.viewProjection = camera.projection * camera.view;
    litFrame.lightDirection = glm::normalize(frame.light.direction);
    litFrame.lightColor = frame.light.color * frame.light.intensity;
    litFrame.ambient = frame.ambientColor;
    litFrame.cameraPosition = CameraPosition(camera);
    if (isShadowed) {
        litFrame.shadowMatrix = toTexture * frame.shadow->lightViewProjection;
        litFrame.shadowNormalOffset = frame.shadow->texelWorldSize * 2.0f;
        litFrame.shadowSpread = glm::vec2(1.0f / static_cast<float>(std::max(frame.shadow->mapSize, 16)));
    }
    litReady = 0;
    litInUse = nullptr;
    if (isShadowed) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, shadowInUse);
    }
    glActiveTexture(GL_TEXTURE0);

    // Opaque draws in groups of one mesh and look, each group one instanced draw; groups go near to far,
    // so the depth test discards what lies behind (every hidden pixel saved is a shading saved).
    std::vector<std::pair<float, const MeshDraw*>> transparent;
    std::unordered_map<std::uint64_t, std::size_t> groupOf;
    std::vector<DrawGroup> groups;
    std::vector<std::vector<std::pair<float, const MeshDraw*>>> members;
    for (const MeshDraw& draw : frame.meshes) {
        const float z = (camera.view * draw.model[3]).z;
        if (IsTransparent(draw.material)) {
            transparent.emplace_back(z, &draw);
            continue;
        }
        const bool isMirrored = handedness * glm::determinant(glm::mat3(draw.model)) > 0.0f;
        auto [it, isNew] = groupOf.try_emplace(LookKey(draw, isMirrored), groups.size());
        if (isNew) {
            groups.push_back({&draw, isMirrored});
            members.emplace_back();
        }
        DrawGroup& group = groups[it->second];
        group.nearest = std::max(group.nearest, z);
        members[it->second].emplace_back(z, &draw);
    }
    instances.clear();
    instances.reserve(frame.meshes.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        groups[g].offset = instances.size();
        groups[g].count = members[g].size();
        // Near to far inside the group too: one instanced draw can span the whole level.
        std::sort(members[g].begin(), members[g].end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [z, d] : members[g]) instances.push_back(Instance(d->model, d->material.EffectiveColor()));
    }
    for (const auto& [z, draw] : transparent) instances.push_back(Instance(draw->model, draw->material.EffectiveColor()));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
                 instances.data(), GL_STREAM_DRAW);
    std::sort(groups.begin(), groups.end(), [](const DrawGroup& a, const DrawGroup& b) { return a.nearest > b.nearest; });
    for (const DrawGroup& group : groups) DrawMesh(*group.first, group.isMirrored, group.offset, group.count);

    // Far to near: camera-space z grows towards the camera.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Transparent instances follow the groups' in the buffer, in the order sorted here.
    std::size_t next = instances.size() - transparent.size();
    std::vector<std::size_t> slotOf(transparent.size());
    for (std::size_t i = 0; i < transparent.size(); ++i) slotOf[i] = next + i;
    std::vector<std::size_t> order(transparent.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return transparent[a].first < transparent[b].first; });
    for (std::size_t i : order) {
        const MeshDraw& draw = *transparent[i].second;
        const bool isMirrored = handedness * glm::determinant(glm::mat3(draw.model)) > 0.0f;
        DrawMesh(draw, isMirrored, slotOf[i], 1);
    }

    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    DrawSprites(frame, camera);
    DrawParticles(frame, camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    if (target.samples > 0) {
        const bool needsDepth = quality.allowsAmbientOcclusion && frame.post.ambientOcclusionEnabled;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.msFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.fbo);
        glBlitFramebuffer(0, 0, target.size.x, target.size.y, 0, 0, target.size.x, target.size.y,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        if (needsDepth) {
            glBlitFramebuffer(0, 0, target.size.x, target.size.y, 0, 0, target.size.x, target.size.y,
                              GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        }
    }
}

void GlRenderer::Impl::DrawMesh(const MeshDraw& draw, bool isMirrored, std::size_t firstInstance,
                                 std::size_t count) {
    const Material& material = draw.material;
    glFrontFace(isMirrored ? GL_CW : GL_CCW);
    const std::optional<float> fill = material.GetFloat("_FillAmount");
    if (material.isDoubleSided || fill) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    const glm::vec4 color = material.EffectiveColor();
    const auto found = textures.find(material.texture);
    const bool isTextured = found != textures.end();
    const int variant = (fill ? kLitFill : 0) | (isTextured ? kLitTextured : 0) |
                        (material.isUnlit ? kLitUnlit : isShadowed ? kLitShadows : 0);
    GlProgram& program = lit[static_cast<std::size_t>(variant)];
    if (litInUse != &program) {
        program.Use();
        litInUse = &program;
        if ((litReady & (1u << variant)) == 0) SetLitFrameUniforms(program, variant);
    }
    if (isTextured) {
        program.Set("uUvScaleOffset", material.uvScaleOffset);
        glBindTexture(GL_TEXTURE_2D, found->second.name);
    }
    program.Set("uEmission", material.EffectiveEmission());
    if (fill) {
        program.Set("uFillAmount", *fill);
        program.Set("uTopColor", material.GetColor("_TopColor").value_or(color));
    }
    const GpuMesh* mesh = &meshes[static_cast<std::size_t>(draw.mesh)];
    if (draw.meshId != kNoMesh) {
        auto it = customMeshes.find(draw.meshId);
        if (it == customMeshes.end()) return;
        mesh = &it->second;
    }
    glBindVertexArray(mesh->vao);
    DrawInstances(*mesh, instanceVbo, firstInstance, count);
    triangles += static_cast<std::size_t>(mesh->indexCount) / 3 * count;
}

void GlRenderer::Impl::DrawInstances(const GpuMesh& mesh, GLuint vbo, std::size_t firstInstance, std::size_t count) {
    if (!hasBaseInstance) {
        BindInstances(vbo, firstInstance);
        mesh.instancesFrom = 0;
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr, static_cast<GLsizei>(count));
        return;
    }
    if (mesh.instancesFrom != vbo) {
        BindInstances(vbo, 0);
        mesh.instancesFrom = vbo;
    }
    glDrawElementsInstancedBaseInstance(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr,
                                        static_cast<GLsizei>(count), static_cast<GLuint>(firstInstance));
}

// The frame's uniforms of a lit variant, set when the frame first draws with it: a variant no draw of the
// frame uses is neither built nor fed.
void GlRenderer::Impl::SetLitFrameUniforms(GlProgram& program, int variant) {
    litReady |= 1u << variant;
    program.Set("uViewProjection", litFrame.viewProjection);
    program.Set("uLightDirection", litFrame.lightDirection);
    program.Set("uLightColor", litFrame.lightColor);
    program.Set("uAmbient", litFrame.ambient);
    program.Set("uCameraPosition", litFrame.cameraPosition);
    if (variant & kLitTextured) program.Set("uTexture", 0);
    if (variant & kLitShadows) {
        program.Set("uShadowMap", 2);
        program.Set("uShadowMatrix", litFrame.shadowMatrix);
        program.Set("uShadowNormalOffset", litFrame.shadowNormalOffset);
        program.Set("uShadowSpread", litFrame.shadowSpread);
    }
}

void GlRenderer::Impl::BindInstances(GLuint vbo, std::size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const std::size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(4 + column);
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
        glVertexAttribDivisor(4 + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(8 + column);
        glVertexAttribPointer(8 + column, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + offsetof(InstanceData, normal0) +
                                                            column * sizeof(glm::vec3)));
        glVertexAttribDivisor(8 + column, 1);
    }
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, tint)));
    glVertexAttribDivisor(11, 1);
}

// Makes `target` a depth map of `size` texels a side; false when it cannot be made.
bool GlRenderer::Impl::EnsureShadowTarget(ShadowTarget& target, int size) {
    if (target.map != 0) return true;
    glGenTextures(1, &target.map);
    glBindTexture(GL_TEXTURE_2D, target.map);
    // 16 bits of depth are steps of under a millimetre over the light's few tens of metres, far finer than
    // the normal offset, and half the memory (a software renderer holds two maps of a million texels).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beyond the map is lit: the border reads as the farthest depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.map, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Error("Renderer: the shadow map target is incomplete.");
    glDeleteFramebuffers(1, &target.fbo);
    glDeleteTextures(1, &target.map);
    target = {};
    return false;
}

// The still casters go into the kept map, drawn again only when they or the light's view change (a level
// stands still around a player who looks about); a frame with moving casters copies that map and draws
// them over it, so a swaying plant costs its own triangles, not the whole room's.
void GlRenderer::Impl::DrawShadow(const ShadowData& shadow) {
    const int size = std::max(shadow.mapSize, 16);
    if (size != shadowMapSize) {
        for (ShadowTarget* t : {&keptShadow, &frameShadow}) {
            glDeleteFramebuffers(1, &t->fbo);
            glDeleteTextures(1, &t->map);
            *t = {};
        }
        shadowMapSize = size;
        shadowKey.reset();
    }
    shadowInUse = 0;
    if (!EnsureShadowTarget(keptShadow, size)) return;
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glViewport(0, 0, size, size);
    const std::uint64_t key = ShadowKey(shadow);
    if (shadowKey != key) {
        shadowKey = key;
        glBindFramebuffer(GL_FRAMEBUFFER, keptShadow.fbo);
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(shadow, shadow.casters);
    }
    shadowInUse = keptShadow.map;
    if (shadow.movingCasters.empty() || !EnsureShadowTarget(frameShadow, size)) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, keptShadow.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameShadow.fbo);
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, frameShadow.fbo);
    glViewport(0, 0, size, size);
    DrawCasters(shadow, shadow.movingCasters);
    shadowInUse = frameShadow.map;
}

// The casters' depth seen from the light into the bound map, one instanced draw per mesh and facing
// (casters carry coarse meshes, so the pass stays cheap). The built-in solids draw their faces turned to
// the light only: their far faces lie behind those anyway, and the map's pixels are what this pass pays
// for. Other meshes draw both faces, so an open one (a plane) casts too. A slope-scaled offset keeps lit
// surfaces from shadowing themselves.
void GlRenderer::Impl::DrawCasters(const ShadowData& shadow, std::span<const MeshDraw> casters) {
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.5f, 8.0f);
    // By mesh, then by facing: a mirroring model matrix turns its faces' winding.
    const float handedness = glm::determinant(glm::mat3(shadow.lightViewProjection));
    std::map<std::tuple<int, MeshId, bool>, std::vector<const MeshDraw*>> byMesh;
    for (const MeshDraw& caster : casters) {
        if (IsTransparent(caster.material)) continue;
        const bool isMirrored = handedness * glm::determinant(glm::mat3(caster.model)) > 0.0f;
        byMesh[{static_cast<int>(caster.mesh), caster.meshId, isMirrored}].push_back(&caster);
    }
    std::vector<InstanceData> casterInstances;
    casterInstances.reserve(casters.size());
    for (const auto& [key, draws] : byMesh) {
        for (const MeshDraw* d : draws) casterInstances.push_back(Instance(d->model));
    }
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(casterInstances.size() * sizeof(InstanceData)),
                 casterInstances.data(), GL_STREAM_DRAW);
    depthOnly.Use();
    depthOnly.Set("uViewProjection", shadow.lightViewProjection);
    depthOnly.Set("uUvScaleOffset", glm::vec4(1, 1, 0, 0));
    std::size_t first = 0;
    for (const auto& [key, draws] : byMesh) {
        const auto [primitive, meshId, isMirrored] = key;
        const GpuMesh* mesh = &meshes[static_cast<std::size_t>(primitive)];
        if (meshId != kNoMesh) {
            auto it = customMeshes.find(meshId);
            mesh = it == customMeshes.end() ? nullptr : &it->second;
        }
        if (mesh) {
            const auto shape = static_cast<PrimitiveMesh>(primitive);
            const bool isSolid = meshId == kNoMesh && shape != PrimitiveMesh::Plane && shape != PrimitiveMesh::Quad;
            if (isSolid) {
                glEnable(GL_CULL_FACE);
                glFrontFace(isMirrored ? GL_CW : GL_CCW);
            } else {
                glDisable(GL_CULL_FACE);
            }
            glBindVertexArray(mesh->vao);
            DrawInstances(*mesh, shadowInstanceVbo, first, draws.size());
            triangles += static_cast<std::size_t>(mesh->indexCount) / 3 * draws.size();
        }
        first += draws.size();
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::Impl::FlushQuads(GLuint texture) {
    if (quadVertices.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices.size() * sizeof(QuadVertex)),
                 quadVertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quadVertices.size()));
    quadVertices.clear();
}

namespace {

// Two triangles from four corners given counter-clockwise.
void PushQuad(std::vector<QuadVertex>& out, const std::array<QuadVertex, 4>& c) {
    for (int i : {0, 1, 2, 0, 2, 3}) out.push_back(c[static_cast<std::size_t>(i)]);
}

}  // namespace

void GlRenderer::Impl::DrawSprites(const FrameData& frame, const CameraData& camera) {
    if (frame.sprites.empty()) return;
    std::vector<std::pair<float, const SpriteDraw*>> order;
    order.reserve(frame.sprites.size());
    for (const SpriteDraw& sprite : frame.sprites)
        order.emplace_back((camera.view * sprite.model[3]).z, &sprite);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder)
            return a.second->sortingOrder < b.second->sortingOrder;
        return a.first < b.first;
    });
    quad.Use();
    quad.Set("uViewProjection", camera.projection * camera.view);
    quad.Set("uTexture", 0);
    glBindVertexArray(quadVao);
    GLuint current = 0;
    for (const auto& [z, sprite] : order) {
        const GLuint texture = TextureName(sprite->texture, white);
        if (texture != current) {
            FlushQuads(current);
            current = texture;
        }
        const float x0 = -sprite->pivot.x * sprite->size.x;
        const float y0 = -sprite->pivot.y * sprite->size.y;
        const float x1 = x0 + sprite->size.x;
        const float y1 = y0 + sprite->size.y;
        float u0 = sprite->uvRect.x, u1 = sprite->uvRect.z;
        // Textures are stored top row first, sprite uvs count v from the bottom.
        float t0 = 1.0f - sprite->uvRect.y, t1 = 1.0f - sprite->uvRect.w;
        if (sprite->flipX) std::swap(u0, u1);
        if (sprite->flipY) std::swap(t0, t1);
        // clang 14 cannot capture a structured binding in a lambda; the lambda captures the matrix.
        const glm::mat4& model = sprite->model;
        auto at = [&model](float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)); };
        PushQuad(quadVertices, {{{at(x0, y0), {u0, t0}, sprite->color},
                                 {at(x1, y0), {u1, t0}, sprite->color},
                                 {at(x1, y1), {u1, t1}, sprite->color},
                                 {at(x0, y1), {u0, t1}, sprite->color}}});
    }
    FlushQuads(current);
}

void GlRenderer::Impl::DrawParticles(const FrameData& frame, const CameraData& camera) {
    if (frame.particles.empty()) return;
    const glm::vec3 right(camera.view[0][0], camera.view[1][0], camera.view[2][0]);
    const glm::vec3 up(camera.view[0][1], camera.view[1][1], camera.view[2][1]);
    quad.Use();
    quad.Set("uViewProjection", camera.projection * camera.view);
    quad.Set("uTexture", 0);
    glBindVertexArray(quadVao);
    for (const ParticleBatch& batch : frame.particles) {
        if (batch.isAdditive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        for (const Particle& p : batch.particles) {
            const float half = p.size * 0.5f;
            const float c = std::cos(p.rotation) * half;
            const float s = std::sin(p.rotation) * half;
            const glm::vec3 a = right * c + up * s;   // rotated half right
            const glm::vec3 b = -right * s + up * c;  // rotated half up
            PushQuad(quadVertices, {{{p.position - a - b, {0, 1}, p.color},
                                     {p.position + a - b, {1, 1}, p.color},
                                     {p.position + a + b, {1, 0}, p.color},
                                     {p.position - a + b, {0, 0}, p.color}}});
        }
        FlushQuads(TextureName(batch.texture, dot));
    }
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::Impl::DestroyOcclusionTargets() {
    for (OcclusionTarget* t : {&creaseTarget, &occlusionTarget}) {
        glDeleteFramebuffers(1, &t->fbo);
        glDeleteTextures(1, &t->map);
        *t = {};
    }
    occlusionSize = glm::ivec2(0);
}

// The crease pass's two pictures at `size`: its darkening with each pixel's depth (half floats: the blur
// compares depths a few percent apart), read texel by texel, and the blurred darkening, scaled up smoothly.
bool GlRenderer::Impl::EnsureOcclusionTargets(glm::ivec2 size) {
    if (occlusionTarget.fbo != 0 && occlusionSize == size) return true;
    DestroyOcclusionTargets();
    occlusionSize = size;
    auto make = [&](OcclusionTarget& t, GLint format, GLenum channels, GLenum type, GLint filter) {
        t.map = NewTargetTexture(size, format, channels, type, filter);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.map, 0);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    if (make(creaseTarget, GL_RG16F, GL_RG, GL_HALF_FLOAT, GL_NEAREST) &&
        make(occlusionTarget, GL_R8, GL_RED, GL_UNSIGNED_BYTE, GL_LINEAR))
        return true;
    Log::Warning("Renderer: no crease pass; drawing without it.");
    DestroyOcclusionTargets();
    return false;
}

// The crease pass and its blur into their pictures at kOcclusionScale of the scene's size; false when
// they cannot be made (the final pass then draws without them).
bool GlRenderer::Impl::DrawOcclusion(const CameraData& camera, float intensity) {
    if (!occlusion.IsValid() || !occlusionBlur.IsValid()) return false;
    const glm::ivec2 size = glm::max(glm::ivec2(glm::vec2(target.size) * kOcclusionScale), glm::ivec2(1));
    if (!EnsureOcclusionTargets(size)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, creaseTarget.fbo);
    glViewport(0, 0, size.x, size.y);
    occlusion.Use();
    occlusion.Set("uDepth", 1);
    occlusion.Set("uDepthSize", glm::vec2(target.size));
    occlusion.Set("uCreaseSize", glm::vec2(size));
    // Clip z = A z + B and w = -z (perspective) or 1 (orthographic) for eye-space z; solved for -z.
    const float a = camera.projection[2][2], b = camera.projection[3][2];
    const bool isOrthographic = camera.projection[2][3] == 0.0f;
    occlusion.Set("uDepthFromNdc", glm::vec3(b, a, isOrthographic ? 1.0f : 0.0f));
    // The view's height spans 2 / projection[1][1] metres at a depth of 1 (perspective) or at any depth.
    const float texelWorld = 2.0f / (std::abs(camera.projection[1][1]) * static_cast<float>(target.size.y));
    occlusion.Set("uTexelWorld", isOrthographic ? glm::vec2(0.0f, texelWorld) : glm::vec2(texelWorld, 0.0f));
    occlusion.Set("uOcclusion", intensity);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, target.depth);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glBindFramebuffer(GL_FRAMEBUFFER, occlusionTarget.fbo);
    occlusionBlur.Use();
    occlusionBlur.Set("uCrease", 1);
    occlusionBlur.Set("uCreaseSize", glm::vec2(size));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, creaseTarget.map);
    glActiveTexture(GL_TEXTURE0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    return true;
}

void GlRenderer::Impl::DrawPost(const FrameData& frame, const CameraData& camera, const Viewport& viewport,
                                const QualityPreset& quality) {
    const PostProcessSettings& settings = frame.post;
    const bool allowsPost = quality.allowsPostProcessing;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const bool hasOcclusion = quality.allowsAmbientOcclusion && settings.ambientOcclusionEnabled &&
                              DrawOcclusion(camera, std::clamp(settings.ambientOcclusionIntensity, 0.0f, 1.0f));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    GlProgram& post = hasOcclusion ? postOcclusion : this->post;
    post.Use();
    post.Set("uScene", 0);
    post.Set("uOcclusionMap", 1);
    if (hasOcclusion) post.Set("uOcclusionShift", -0.5f / glm::vec2(occlusionSize));
    post.Set("uVignette", allowsPost && settings.vignetteEnabled
                              ? std::clamp(settings.vignetteIntensity, 0.0f, 1.0f)
                              : 0.0f);
    post.Set("uGrading", allowsPost && settings.colorGradingEnabled
                             ? std::clamp(settings.colorGradingIntensity, 0.0f, 1.0f)
                             : 0.0f);
    post.Set("uSaturation", settings.saturation);
    post.Set("uContrast", settings.contrast);
    post.Set("uWarmth", settings.warmth);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, hasOcclusion ? occlusionTarget.map : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// ---- interface ----------------------------------------------------------------------------------------

std::size_t GlRenderer::Impl::FirstVisibleUiItem(const FrameData& frame, glm::ivec2 screen) const {
    for (std::size_t i = frame.ui.size(); i-- > 0;) {
        const UiItem& item = frame.ui[i];
        if (const auto* rect = std::get_if<UiRect>(&item)) {
            const bool hasOpaqueBorder = rect->borderWidth <= 0.0f || rect->borderColor.a >= 1.0f;
            if (rect->color.a >= 1.0f && hasOpaqueBorder && rect->cornerRadius <= 0.0f &&
                rect->rotation == 0.0f && rect->fill.method == FillMethod::None && !rect->clip &&
                Covers(rect->area, screen) && IsOpaqueTexture(rect->texture))
                return i;
        } else if (const auto* image = std::get_if<UiImage>(&item)) {
            // A kept aspect may leave bars beside the picture, so only a stretched one counts.
            if (image->tint.a >= 1.0f && image->rotation == 0.0f && !image->preserveAspect &&
                image->fill.method == FillMethod::None && !image->clip && Covers(image->area, screen) &&
                IsOpaqueTexture(image->texture))
                return i;
        }
    }
    return frame.ui.size();
}

bool GlRenderer::Impl::ToQuad(const UiItem& item, UiQuad& q) {
    if (const auto* rect = std::get_if<UiRect>(&item)) {
        q.area = rect->area;
        q.color = rect->color;
        q.uvRect = rect->uvRect;
        q.radius = rect->cornerRadius;
        q.borderWidth = rect->borderWidth;
        q.borderColor = rect->borderColor;
        q.texture = TextureName(rect->texture, white);
        q.fill = rect->fill;
        q.rotation = rect->rotation;
        q.clip = &rect->clip;
    } else if (const auto* image = std::get_if<UiImage>(&item)) {
        q.area = image->area;
        q.color = image->tint;
        q.uvRect = image->uvRect;
        q.texture = TextureName(image->texture, white);
        q.fill = image->fill;
        q.rotation = image->rotation;
        q.clip = &image->clip;
        auto it = textures.find(image->texture);
        if (image->preserveAspect && it != textures.end() && it->second.size.y > 0 && q.area.height > 0.0f) {
            const float picture =
                static_cast<float>(it->second.size.x) / static_cast<float>(it->second.size.y);
            const float scale = std::min(q.area.width / picture, q.area.height);
            const glm::vec2 size(scale * picture, scale);
            q.area = {q.area.x + (q.area.width - size.x) * 0.5f, q.area.y + (q.area.height - size.y) * 0.5f,
                      size.x, size.y};
        }
    } else if (const auto* text = std::get_if<UiText>(&item)) {
        const GlTextCache::Entry* entry = texts.Get(*text, frameIndex);
        if (entry == nullptr) return false;
        const glm::vec2 size(entry->size);
        float x = text->area.x;
        if (text->alignX == TextAlignX::Center) x += (text->area.width - size.x) * 0.5f;
        if (text->alignX == TextAlignX::Right) x += text->area.width - size.x;
        float y = text->area.y;
        if (text->alignY == TextAlignY::Middle) y += (text->area.height - size.y) * 0.5f;
        if (text->alignY == TextAlignY::Bottom) y += text->area.height - size.y;
        // Whole pixels keep glyphs crisp.
        q.area = {std::round(x), std::round(y), size.x, size.y};
        q.color = text->color;
        q.texture = entry->texture;
        q.clip = &text->clip;
    }
    return true;
}

void GlRenderer::Impl::DrawUi(const FrameData& frame, glm::ivec2 screen, std::size_t first) {
    if (first >= frame.ui.size()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ui.Use();
    ui.Set("uScreenSize", glm::vec2(screen));
    ui.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao);

    for (std::size_t i = first; i < frame.ui.size(); ++i) {
        UiQuad q;
        if (ToQuad(frame.ui[i], q)) DrawUiQuad(q, screen);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void GlRenderer::Impl::DrawUiQuad(const UiQuad& q, glm::ivec2 screen) {
    if (q.area.width <= 0.0f || q.area.height <= 0.0f) return;
    if (q.clip != nullptr && q.clip->has_value()) {
        const UiArea& c = **q.clip;
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(c.x)),
                  static_cast<GLint>(std::floor(screen.y - c.y - c.height)),
                  static_cast<GLsizei>(std::ceil(c.width)), static_cast<GLsizei>(std::ceil(c.height)));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    const glm::vec2 half(q.area.width * 0.5f, q.area.height * 0.5f);
    const glm::vec2 centre(q.area.x + half.x, q.area.y + half.y);
    // One pixel of margin lets the edge fade out when the rectangle is turned.
    const glm::vec2 outer = half + glm::vec2(1.0f);
    const float c = std::cos(q.rotation);
    const float s = std::sin(q.rotation);
    std::array<UiVertex, 4> vertices{};
    const std::array<glm::vec2, 4> corners = {
        {{-outer.x, -outer.y}, {outer.x, -outer.y}, {outer.x, outer.y}, {-outer.x, outer.y}}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 local = corners[i];
        const glm::vec2 t = (local + half) / (2.0f * half);
        vertices[i].local = local;
        vertices[i].position = centre + glm::vec2(local.x * c - local.y * s, local.x * s + local.y * c);
        vertices[i].uv = {q.uvRect.x + t.x * (q.uvRect.z - q.uvRect.x),
                          q.uvRect.y + t.y * (q.uvRect.w - q.uvRect.y)};
    }
    ui.Set("uColor", q.color);
    ui.Set("uHalfSize", half);
    ui.Set("uRadius", std::max(0.0f, q.radius));
    ui.Set("uBorderWidth", std::max(0.0f, q.borderWidth));
    ui.Set("uBorderColor", q.borderColor);
    ui.Set("uFillMethod", static_cast<int>(q.fill.method));
    ui.Set("uFillAmount", q.fill.amount);
    ui.Set("uFillOrigin", q.fill.origin);
    ui.Set("uFillClockwise", q.fill.isClockwise ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, q.texture);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices.data());
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
}

// ---- capture ------------------------------------------------------------------------------------------

void GlRenderer::Impl::TakeCapture(glm::ivec2 screen) {
    hasCapture = false;
    CaptureResult result;
    result.path = capturePath;
    const std::size_t rowBytes = static_cast<std::size_t>(screen.x) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(std::max(screen.y, 0)));
    if (!pixels.empty()) {
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, screen.x, screen.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // GL rows start at the bottom; PNG rows at the top. The picture is opaque whatever alpha was left.
        std::vector<std::uint8_t> flipped(pixels.size());
        for (int y = 0; y < screen.y; ++y) {
            std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)),
                        rowBytes,
                        flipped.begin() + static_cast<std::ptrdiff_t>(
                                              rowBytes * static_cast<std::size_t>(screen.y - 1 - y)));
        }
        for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
        pixels.swap(flipped);
    }
    const std::optional<std::string> png = PngEncoder::Encode(pixels, screen.x, screen.y);
    if (!png) {
        result.error = "The frame could not be encoded as PNG.";
    } else if (const AtomicWriteResult written = AtomicFile::Write(capturePath, *png); !written.ok) {
        result.error = written.error;
    } else {
        result.isOk = true;
        result.width = screen.x;
        result.height = screen.y;
    }
    if (!result.isOk) Log::Warning("Screen capture to " + capturePath + " failed: " + result.error);
    CaptureCallback done = std::move(captureDone);
    captureDone = nullptr;
    if (done) done(result);
}

}  // namespace hs
