#pragma once
// One frame for the renderer, as plain data rebuilt by the caller every frame: the camera, mesh draws,
// sprites and particles in world space, one directional light with an ambient colour, post-processing
// settings, and a screen-space layer drawn last, on top, untouched by post-processing (the interface).
//
// The interface layer uses drawable pixels with the origin at the TOP-left and y growing downwards (the
// usual layout convention), unlike screen points of the camera maths, which start at the bottom-left.
// Its items are drawn in list order, later ones on top.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/CameraMath.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/PrimitiveMesh.hpp"

namespace hs {

struct MeshDraw {
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    MeshId meshId = kNoMesh;  // a renderer's mesh (a model's part), drawn instead of `mesh` when set
    glm::mat4 model = glm::mat4(1.0f);  // a mirroring (negative determinant) matrix is handled
    Material material;
};

// A textured rectangle in world space, in the plane of its model matrix's x and y axes.
struct SpriteDraw {
    TextureId texture = kNoTexture;  // none: a plain rectangle of the colour
    glm::mat4 model = glm::mat4(1.0f);
    glm::vec2 size = glm::vec2(1.0f);   // world units before the model matrix
    glm::vec2 pivot = glm::vec2(0.5f);  // 0..1 within the rectangle, (0, 0) bottom-left
    glm::vec4 uvRect = {0, 0, 1, 1};    // u0, v0, u1, v1; v0 is the bottom
    glm::vec4 color = glm::vec4(1.0f);
    int sortingOrder = 0;  // higher draws later; equal orders draw far to near
    bool flipX = false;
    bool flipY = false;
};

struct Particle {
    glm::vec3 position = glm::vec3(0.0f);
    float size = 0.1f;  // world units, full width
    glm::vec4 color = glm::vec4(1.0f);
    float rotation = 0.0f;  // radians, about the view axis
};

// Camera-facing quads sharing one texture and blend mode.
struct ParticleBatch {
    TextureId texture = kNoTexture;  // none: a soft round dot
    bool isAdditive = false;
    std::vector<Particle> particles;
};

struct DirectionalLight {
    glm::vec3 direction = glm::normalize(glm::vec3(-0.35f, -1.0f, -0.45f));  // the way the light travels
    glm::vec3 color = glm::vec3(1.0f, 0.96f, 0.9f);
    float intensity = 1.0f;
};

// The light's shadow over the region near the camera, when the preset draws one. The casters are the
// opaque meshes in or near that region (also those the camera does not see), drawn with their coarse
// meshes; lightViewProjection maps a world point to the light's clip space (orthographic, -1..1).
// `casters` are those that stood still since the last frame: a renderer may keep what it drew of them
// while they and the light's view stay the same; `movingCasters` are drawn over them every frame.
struct ShadowData {
    glm::mat4 lightViewProjection = glm::mat4(1.0f);
    int mapSize = 1024;          // texels along each side of the shadow map
    float texelWorldSize = 0.0f; // metres one texel covers (for the normal offset against acne)
    std::vector<MeshDraw> casters;
    std::vector<MeshDraw> movingCasters;
};

struct PostProcessSettings {
    bool vignetteEnabled = false;
    float vignetteIntensity = 0.35f;  // 0..1: darkening at the corners
    bool colorGradingEnabled = false;
    float colorGradingIntensity = 1.0f;  // 0..1 blend between the plain and the graded picture
    float saturation = 1.1f;             // 1: unchanged
    float contrast = 1.05f;              // 1: unchanged
    float warmth = 0.08f;                // -1..1: towards blue or amber
    bool ambientOcclusionEnabled = false;
    float ambientOcclusionIntensity = 1.0f;  // 0..1: darkening of creases from the depth buffer
};

// Filling of interface pictures, as progress bars and timers use it.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct UiFill {
    FillMethod method = FillMethod::None;
    float amount = 1.0f;  // 0..1
    // Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial360: starting at 0 bottom, 1 right, 2 top, 3 left.
    int origin = 0;
    bool isClockwise = true;  // Radial360 only
};

struct UiArea {
    float x = 0.0f;  // left, pixels
    float y = 0.0f;  // top, pixels
    float width = 0.0f;
    float height = 0.0f;
};

// A rounded rectangle, optionally textured and bordered.
struct UiRect {
    UiArea area;
    glm::vec4 color = glm::vec4(1.0f);
    float cornerRadius = 0.0f;  // pixels; clamped to half the shorter side
    float borderWidth = 0.0f;   // pixels, drawn inside the rectangle
    glm::vec4 borderColor = glm::vec4(0, 0, 0, 1);
    TextureId texture = kNoTexture;   // multiplied with the colour
    glm::vec4 uvRect = {0, 0, 1, 1};  // u0, v0, u1, v1 of the texture, v0 at the top
    UiFill fill;
    float rotation = 0.0f;       // radians, clockwise on screen, about the centre
    std::optional<UiArea> clip;  // pixels outside are not drawn
};

// A picture with a tint.
struct UiImage {
    UiArea area;
    TextureId texture = kNoTexture;
    glm::vec4 tint = glm::vec4(1.0f);
    glm::vec4 uvRect = {0, 0, 1, 1};
    bool preserveAspect = false;  // fit the picture's aspect inside the area, centred
    UiFill fill;
    float rotation = 0.0f;
    std::optional<UiArea> clip;
};

enum class TextAlignX { Left, Center, Right };
enum class TextAlignY { Top, Middle, Bottom };

struct UiText {
    UiArea area;
    std::string text;        // UTF-8; "\n" breaks lines
    float fontSize = 24.0f;  // pixels
    bool isBold = false;
    glm::vec4 color = glm::vec4(0, 0, 0, 1);
    TextAlignX alignX = TextAlignX::Left;
    TextAlignY alignY = TextAlignY::Top;
    bool isWrapping = true;  // wrap at the area's width
    std::optional<UiArea> clip;
};

using UiItem = std::variant<UiRect, UiImage, UiText>;

struct FrameData {
    std::optional<CameraData> camera;  // none: the screen is cleared black and only the interface is drawn
    DirectionalLight light;
    std::optional<ShadowData> shadow;  // none: no shadow is drawn
    glm::vec3 ambientColor = glm::vec3(0.34f, 0.36f, 0.42f);
    std::vector<MeshDraw> meshes;
    std::vector<SpriteDraw> sprites;
    std::vector<ParticleBatch> particles;
    PostProcessSettings post;
    std::vector<UiItem> ui;
};

}  // namespace hs
