#include "engine/render/RenderSystem.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraMath.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Model.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/PostProcessVolume.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/Window.hpp"

namespace hs {

namespace {

std::uint64_t lastSerial = 0;

// The occlusion picture's width in pixels (its height follows the viewport's shape): a pixel is a few
// window pixels, fine enough for walls, cheap enough to draw every frame.
constexpr int kOcclusionWidth = 320;
// Metres: a box occludes when its two longer sides are at least this long.
constexpr float kOccluderMinSide = 0.4f;
// Below this sine of the light's elevation a shadow reaches too far to bound: every caster counts.
constexpr float kLowestSunSine = 0.1f;
// The shadow's region moves in steps of this fraction of its radius.
constexpr float kShadowStep = 0.25f;
// How far, in shadow-map texels, a caster may stir from where its shadow was drawn and keep that shadow.
constexpr float kShadowStirTexels = 0.5f;
// How much wider than the camera's region a box over every caster may be.
constexpr float kFitGrowth = 1.1f;
// Frames a moving caster stands still before it counts as still.
constexpr int kSettleFrames = 4;
// Metres above the lowest caster's top that still count as the ground.
constexpr float kGroundTolerance = 0.02f;
// How often, in drawn frames, idle textures are let go (twice a second at 60 frames a second).
constexpr std::uint64_t kIdleTextureSweepFrames = 30;

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer, Window* window)
    : renderer_(std::move(renderer)), window_(window), serial_(++lastSerial) {
    self_ = std::make_shared<RenderSystem*>(this);
    if (Current()) Log::Warning("RenderSystem: a second render system replaces the current one");
    AttachToRuntime();
}

RenderSystem::~RenderSystem() {
    if (Runtime* rt = Runtime::Current(); rt && rt->services().render == this)
        rt->services().render = nullptr;
}

RenderSystem* RenderSystem::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? rt->services().render : nullptr;
}

glm::ivec2 RenderSystem::ScreenSize() {
    RenderSystem* current = Current();
    if (!current) return kHeadlessScreenSize;
    const glm::ivec2 size = current->DrawableSize();
    return size.x > 0 && size.y > 0 ? size : kHeadlessScreenSize;
}

void RenderSystem::AttachToRuntime() {
    Runtime::Get().services().render = this;
    // What is already enabled registered elsewhere, or nowhere: collect it once.
    cameras_.Clear(), lights_.Clear(), meshes_.Clear(), sprites_.Clear(), particles_.Clear(), volumes_.Clear();
    Runtime::Get().ForEachObject(
        [&](GameObject& o) {
            if (o.IsDestroyed()) return;
            for (const auto& c : o.components()) {
                if (!c->isActiveAndEnabled()) continue;
                Component* component = c.get();
                if (auto* m = dynamic_cast<MeshRenderer*>(component)) meshes_.Add(m);
                if (auto* s = dynamic_cast<SpriteRenderer*>(component)) sprites_.Add(s);
                if (auto* p = dynamic_cast<ParticleSystem*>(component)) particles_.Add(p);
                if (auto* v = dynamic_cast<PostProcessVolume*>(component)) volumes_.Add(v);
                if (auto* l = dynamic_cast<Light*>(component)) lights_.Add(l);
                if (auto* k = dynamic_cast<Camera*>(component)) cameras_.Add(k);
            }
        },
        false);
    std::weak_ptr<RenderSystem*> weak = self_;
    Runtime::Get().AddPhaseHook(FramePhase::Render, [weak] {
        if (auto self = weak.lock()) (*self)->RunFrame(Runtime::Get().time.deltaTime);
    });
}

void RenderSystem::RunFrame(float scaledDeltaTime) {
    AdvanceParticles(scaledDeltaTime);
    if (isFramesOnDemand_) {
        static const FrameData kEmptyFrame;
        isLastFrameDue_ = true;
        renderer_->Render(kEmptyFrame);
        return;
    }
    lastFrame_ = BuildFrame();
    if (uiHook) uiHook(lastFrame_);
    renderer_->Render(lastFrame_);
    if (renderer_->LastFrameStats().frameIndex % kIdleTextureSweepFrames == 0)
        Texture::ReleaseIdle(uploadedTextures_, *renderer_, serial_);
}

const FrameData& RenderSystem::LastFrame() const {
    if (isLastFrameDue_) {
        isLastFrameDue_ = false;
        lastFrame_ = BuildFrame();
        if (uiHook) uiHook(lastFrame_);
    }
    return lastFrame_;
}

void RenderSystem::AdvanceParticles(float scaledDeltaTime) {
    for (ParticleSystem* p : particles_.items()) p->Advance(scaledDeltaTime);
}

namespace {

// The light's view and orthographic projection around a sphere at `centre`: the sphere's box seen from
// the light, reaching 3 radii back towards the light for casters above the region. The box stays where it
// was (`held`, in the light's view) until the sphere's centre strays a step of kShadowStep radii from it,
// and then moves to the nearest whole step; it is a step larger on every side, so the sphere stays inside.
// Steps are whole texels, so the shadow's edges do not crawl; and while the camera stays within a step
// (a player looking about) the light's view does not change at all, so the renderer keeps the map it drew.
// The light's view: from the origin along `direction`.
glm::mat4 LightView(glm::vec3 direction) {
    const glm::vec3 up = std::abs(direction.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::lookAt(glm::vec3(0.0f), direction, up);
}

// When every caster (`seen`, their box in the light's view; may be empty) fits in a box kFitGrowth times
// as wide (a house, whose floors are casters too), that box stands over them instead, at whole steps, and
// stays while they fit: the camera's walking and turning then never move it, and the kept map is drawn
// only when a caster changes, for texels that much larger.
ShadowData ShadowFor(glm::vec3 direction, glm::vec3 centre, float radius, int mapSize, const Bounds& seen,
                     std::optional<glm::vec3>& held, bool& isOverCasters) {
    const glm::mat4 view = LightView(direction);
    const float around = radius * (1.0f + kShadowStep);
    const float over = around * kFitGrowth;
    // The box reaches `half` on each side across the light and, along it, from `radius` behind its centre
    // to 3 radii in front (below).
    auto holds = [&](glm::vec3 box, float half) {
        return !seen.IsEmpty() && seen.min.x >= box.x - half && seen.max.x <= box.x + half &&
               seen.min.y >= box.y - half && seen.max.y <= box.y + half && seen.min.z >= box.z - radius &&
               seen.max.z <= box.z + 3.0f * radius;
    };
    auto stepOf = [&](float half) {
        const float texel = 2.0f * half / static_cast<float>(mapSize);
        return std::max(texel, std::round(radius * kShadowStep / texel) * texel);
    };
    const float overStep = stepOf(over);
    const glm::vec3 overCasters =
        glm::round(glm::vec3(seen.Center().x, seen.Center().y, seen.Center().z - radius) / overStep) * overStep;
    if (isOverCasters && held && holds(*held, over)) {
        // stays over the casters
    } else if (holds(overCasters, over)) {
        held = overCasters;
        isOverCasters = true;
    } else {
        const float step = stepOf(around);
        const glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
        if (isOverCasters || !held || glm::any(glm::greaterThan(glm::abs(c - *held), glm::vec3(step))))
            held = glm::round(c / step) * step;
        isOverCasters = false;
    }
    const float half = isOverCasters ? over : around;
    const float step = stepOf(half);
    const glm::vec3 box = *held;
    // The view looks along -z: depth is -z, from 3 radii in front of the centre to one behind it.
    const glm::mat4 projection = glm::ortho(box.x - half, box.x + half, box.y - half, box.y + half,
                                            -(box.z + 3.0f * radius + step), -(box.z - radius - step));
    ShadowData shadow;
    shadow.lightViewProjection = projection * view;
    shadow.mapSize = mapSize;
    shadow.texelWorldSize = 2.0f * half / static_cast<float>(mapSize);
    return shadow;
}

// How far, in metres, any point of `bounds` (in the world, where `world` puts the caster) lies from where
// `was` put it.
float Stir(const glm::mat4& was, const glm::mat4& world, const Bounds& bounds) {
    const glm::mat4 back = was * glm::inverse(world);
    float farthest = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? bounds.max.x : bounds.min.x, (corner & 2) ? bounds.max.y : bounds.min.y,
                          (corner & 4) ? bounds.max.z : bounds.min.z);
        farthest = std::max(farthest, glm::distance(glm::vec3(back * glm::vec4(p, 1.0f)), p));
    }
    return farthest;
}

// Whether a built-in cube with this look is surely solid: it hides what lies behind it. A see-through or
// liquid-cut look is not, and neither is a box too thin across two of its sides to hide much.
bool IsSolidBox(const Material& material, const glm::mat4& world) {
    if (material.isTransparent || material.EffectiveColor().a < 0.999f || material.GetFloat("_FillAmount"))
        return false;
    float sides[3] = {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))};
    std::sort(sides, sides + 3);
    return sides[1] >= kOccluderMinSide;
}

// A flat slab (much wider than it is high) whose top is no higher than the lowest top of the shadow's
// casters, within kGroundTolerance: a floor, a rug on it.
bool IsGroundSlab(const Bounds& b, float lowestTop) {
    const glm::vec3 size = b.max - b.min;
    return b.max.y <= lowestTop + kGroundTolerance && size.y * 4.0f <= std::min(size.x, size.z);
}

// Whether the renderer holds a look of its own (an instance or a shared material) for any of `slots`.
bool HasLooksOfItsOwn(const MeshRenderer& r, std::span<const int> slots) {
    if (r.hasMaterialInstance() || r.sharedMaterial) return true;
    return std::any_of(slots.begin(), slots.end(), [&](int slot) {
        const auto at = static_cast<std::size_t>(slot);
        return at < r.sharedMaterials.size() && r.sharedMaterials[at];
    });
}

const Material& OwnMaterial(const MeshRenderer& r, const ModelView& view, int slot) {
    return r.model->materials()[static_cast<std::size_t>(view.parts[static_cast<std::size_t>(slot)].material)]
        .material;
}

// Whether `slots` of a model's view draw the model's own materials, but for what the renderer's fields
// change on every slot alike (tint, emission, switches): then a mesh that carries the parts' own colours
// draws them as they are. A texture or a see-through look over the whole renderer is drawn part by part.
bool ShowsOwnLooks(const MeshRenderer& r, const ModelView& view, std::span<const int> slots) {
    if (r.texture || r.isTransparent || r.color.a < 1.0f) return false;
    if (!HasLooksOfItsOwn(r, slots)) return true;
    // Instances (or shared materials) that still hold what the model's own would give.
    const glm::vec4 tint = {r.color.r, r.color.g, r.color.b, r.color.a};
    const glm::vec3 emission = {r.emission.r, r.emission.g, r.emission.b};
    for (int slot : slots) {
        const Material drawn = r.DrawMaterial(slot);
        const Material& own = OwnMaterial(r, view, slot);
        if (drawn.texture != kNoTexture || !drawn.properties.empty() ||
            drawn.baseColor != own.baseColor * tint || drawn.emission != own.emission + emission ||
            drawn.isUnlit != (own.isUnlit || r.isUnlit) || drawn.isTransparent ||
            drawn.isDoubleSided != (own.isDoubleSided || r.isDoubleSided))
            return false;
    }
    return true;
}

// Whether each of `slots` casts a shadow under the renderer's looks. A shadow has no colour: the merged mesh
// stands for the parts in whatever colours they are drawn, so recolouring one (a highlight coming and
// going) leaves the casters, and the kept shadow map, as they were.
bool CastsWhole(const MeshRenderer& r, const ModelView& view, std::span<const int> slots) {
    if (r.isTransparent || r.isUnlit || r.color.a < 0.999f) return false;
    // Merged parts are opaque and share their unlit switch.
    if (!HasLooksOfItsOwn(r, slots)) return !OwnMaterial(r, view, slots.front()).isUnlit;
    for (int slot : slots) {
        const Material m = r.DrawMaterial(slot);
        if (m.isTransparent || m.isUnlit || m.EffectiveColor().a < 0.999f) return false;
    }
    return true;
}

// The look of a merged mesh whose parts ShowsOwnLooks: `slot`'s, its colour the renderer's tint alone (the
// parts' own colours are in the mesh's vertices).
Material MergedLook(const MeshRenderer& r, int slot) {
    Material look = r.DrawMaterial(slot);
    look.baseColor = {r.color.r, r.color.g, r.color.b, r.color.a};
    return look;
}

}  // namespace

FrameData RenderSystem::BuildFrame() const {
    FrameData frame;
    const Camera* camera = Camera::main();
    if (camera) frame.camera = camera->DataFor(ScreenSize());
    auto isDrawn = [&](const Component& c) { return !camera || camera->DrawsLayer(c.gameObject()->layer); };
    if (const Light* light = lights_.items().empty() ? nullptr : lights_.items().front()) {
        frame.light.direction = glm::normalize(light->transform().forward());
        frame.light.color = {light->color.r, light->color.g, light->color.b};
        frame.light.intensity = light->intensity;
        frame.ambientColor = {light->ambientColor.r, light->ambientColor.g, light->ambientColor.b};
        const QualityPreset& quality = renderer_->Quality();
        if (camera && light->castsShadows && quality.shadowMapSize > 0 && quality.shadowDistance > 0.0f) {
            const float radius = quality.shadowDistance * 0.5f;
            const glm::vec3 centre = camera->transform().position() + camera->transform().forward() * radius;
            // A change of light or preset starts the box afresh.
            const glm::vec4 regionKey(frame.light.direction, static_cast<float>(quality.shadowMapSize) * radius);
            if (regionKey != shadowRegionKey_) shadowCentre_.reset();
            shadowRegionKey_ = regionKey;
            const bool isExtentSeen = casterExtentLight_ == frame.light.direction;
            frame.shadow = ShadowFor(frame.light.direction, centre, radius, quality.shadowMapSize,
                                     isExtentSeen ? casterExtent_ : Bounds{}, shadowCentre_, isShadowOverCasters_);
        }
    }
    std::optional<Frustum> shadowBox;
    if (frame.shadow) shadowBox = FrustumOf(frame.shadow->lightViewProjection);

    std::optional<Frustum> frustum;
    if (frame.camera) frustum = FrustumOf(frame.camera->projection * frame.camera->view);
    // How many window pixels high a sphere of radius 1 at a clip-space w of 1 is drawn.
    const float pixelsPerUnit =
        frame.camera ? frame.camera->projection[1][1] * 0.5f * static_cast<float>(frame.camera->viewport.height) : 0.0f;
    const float coarseBelow = renderer_->Quality().coarseBelowPixels;
    const float mediumBelow = renderer_->Quality().mediumBelowPixels;
    // First the drawn boxes in view, the solid ones drawn into the occlusion picture; then whatever of
    // them lies wholly behind that picture is left out.
    std::vector<Candidate>& candidates = candidates_;
    std::vector<Candidate>& casters = casters_;
    std::vector<std::pair<float, std::size_t>>& occluders = occluders_;
    candidates.clear(), casters.clear(), occluders.clear();
    const glm::vec3 viewpoint = frame.camera ? CameraPosition(*frame.camera) : glm::vec3(0.0f);
    float lowest = 1e30f;     // the lowest point a shadow can fall on
    float lowestTop = 1e30f;  // the lowest top of any caster: the ground's, in a level
    if (frame.camera) {
        const CameraData& c = *frame.camera;
        const float handedness = glm::determinant(glm::mat3(c.projection)) * glm::determinant(glm::mat3(c.view));
        const float aspect = c.viewport.height > 0 ? static_cast<float>(c.viewport.width) / static_cast<float>(c.viewport.height) : 16.0f / 9.0f;
        occlusion_.Begin(c.projection * c.view, handedness, kOcclusionWidth,
                         static_cast<int>(std::lround(static_cast<float>(kOcclusionWidth) / std::max(aspect, 0.1f))));
    }
    Bounds extent;  // of every caster in the light's view, for the next frame's shadow region
    const glm::mat4 lightView = LightView(frame.light.direction);
    for (const MeshRenderer* r : meshes_.items()) {
        if (!isDrawn(*r)) continue;
        const glm::mat4 world = r->transform().LocalToWorldMatrix();
        const Bounds bounds = TransformBounds(r->LocalBounds(), world);
        if (frame.shadow && r->castShadows) extent.Add(TransformBounds(bounds, lightView));
        if (shadowBox && r->castShadows && shadowBox->Intersects(bounds)) {
            casters.push_back({r, world, bounds, std::nullopt});
            lowest = std::min(lowest, bounds.min.y);
            lowestTop = std::min(lowestTop, bounds.max.y);
        }
        if (frustum && !frustum->Intersects(bounds)) continue;
        Candidate& candidate = candidates.emplace_back(Candidate{r, world, bounds, std::nullopt});
        if (r->model || r->mesh != PrimitiveMesh::Cube || !frame.camera) continue;
        candidate.material = r->DrawMaterial();
        if (IsSolidBox(*candidate.material, world)) {
            const glm::vec3 outside = glm::max(glm::max(bounds.min - viewpoint, viewpoint - bounds.max), glm::vec3(0.0f));
            occluders.emplace_back(glm::dot(outside, outside), candidates.size() - 1);
        }
    }
    // Near to far, each skipped when the nearer ones already hide it: then its faces lie behind what the
    // picture holds at every pixel they cover and would change none (walls beyond walls, most of a level).
    std::sort(occluders.begin(), occluders.end());
    for (const auto& [distance, index] : occluders) {
        if (occlusion_.IsVisible(candidates[index].bounds)) occlusion_.AddBox(candidates[index].world);
    }
    casterExtent_ = extent;
    casterExtentLight_ = frame.light.direction;
    // The ground casts no shadow anyone sees (nothing lies under it), yet covers the whole shadow map: a
    // flat slab whose top is the lowest of all is left out.
    // A caster that stood still since the last frame is handed over whatever the camera sees, among the
    // casters the renderer may keep drawn (the region's box stays put while the camera looks about, see
    // ShadowFor). A moving one counts only when the box its shadow can fall in (its own, swept along the
    // light down to the lowest thing in the region) may be seen: nothing it darkens is on screen otherwise.
    // A still caster, or one stirring less than kShadowStirTexels of the map's texels from where its shadow
    // was drawn (a baby breathing, a plant in a draught), keeps that shadow among the still casters: the
    // edge's soft ramp is wider than that, and drawing moving casters costs a pass over the map every frame.
    // One that goes further moves until it has stood still kSettleFrames frames: a thing moved by the fixed
    // steps (a held cup) skips some frames, and each switch between still and moving draws the kept map of
    // every still caster again.
    const glm::vec3 lightDirection = frame.light.direction;
    const bool canSweep = lightDirection.y < -kLowestSunSine;
    const float stirLimit = frame.shadow ? frame.shadow->texelWorldSize * kShadowStirTexels : 0.0f;
    std::unordered_map<const MeshRenderer*, CasterState>& seen = nextCasterMoves_;
    seen.clear();
    for (const Candidate& caster : casters) {
        if (canSweep && IsGroundSlab(caster.bounds, lowestTop)) continue;
        const std::uint64_t moves = caster.renderer->transform().changeCount();
        const auto before = casterMoves_.find(caster.renderer);
        const bool isKnown = before != casterMoves_.end();
        if (isKnown && !before->second.isMoving && Stir(before->second.shadowWorld, caster.world, caster.bounds) <= stirLimit) {
            seen[caster.renderer] = {moves, before->second.shadowWorld, false, 0};
            AddCaster(*caster.renderer, before->second.shadowWorld, frame.shadow->casters);
            continue;
        }
        // A new caster settles after one frame (a scene's load is no movement).
        const bool hasMoved = isKnown && before->second.moves != moves;
        const int stillFrames = !isKnown ? kSettleFrames - 1 : hasMoved ? 0 : before->second.stillFrames + 1;
        if (isKnown && stillFrames >= kSettleFrames) {
            seen[caster.renderer] = {moves, caster.world, false, 0};
            AddCaster(*caster.renderer, caster.world, frame.shadow->casters);
            continue;
        }
        seen[caster.renderer] = {moves, caster.world, true, stillFrames};
        if (canSweep && frame.camera) {
            Bounds swept = caster.bounds;
            const float reach = (caster.bounds.max.y - lowest) / -lightDirection.y;
            swept.Add(caster.bounds.min + lightDirection * reach);
            swept.Add(caster.bounds.max + lightDirection * reach);
            if (!frustum->Intersects(swept) || !occlusion_.IsVisible(swept)) continue;
        }
        AddCaster(*caster.renderer, caster.world, frame.shadow->movingCasters);
    }
    casterMoves_.swap(seen);
    casters.clear();

    frame.meshes.reserve(candidates.size());
    for (Candidate& candidate : candidates) {
        const MeshRenderer* r = candidate.renderer;
        const glm::mat4& world = candidate.world;
        const Bounds& bounds = candidate.bounds;
        if (frame.camera && !occlusion_.IsVisible(bounds)) continue;
        const ModelView* view = r->View();
        if (!r->model) {
            frame.meshes.push_back({r->mesh, kNoMesh, world, candidate.material ? std::move(*candidate.material) : r->DrawMaterial()});
            continue;
        }
        if (!view) continue;
        bool isCoarse = false, isMedium = false;
        if ((coarseBelow > 0.0f || mediumBelow > 0.0f) && frame.camera) {
            const glm::vec4 clip = frame.camera->projection * frame.camera->view * glm::vec4(bounds.Center(), 1.0f);
            const float pixels = 2.0f * glm::length(bounds.Extents()) * pixelsPerUnit / std::max(std::abs(clip.w), 1e-3f);
            isCoarse = pixels < coarseBelow;
            isMedium = pixels < mediumBelow;
        }
        auto addPart = [&](int slot) {
            const Mesh& mesh = *view->parts[static_cast<std::size_t>(slot)].mesh;
            const MeshId id = (isCoarse ? mesh.Coarse() : isMedium ? mesh.Medium() : mesh).Id();
            if (id != kNoMesh) frame.meshes.push_back({r->mesh, id, world, r->DrawMaterial(slot)});
        };
        if (!isCoarse && !isMedium) {
            for (std::size_t i = 0; i < view->parts.size(); ++i) addPart(static_cast<int>(i));
            continue;
        }
        for (const MergedPart& merged :
             r->model->MergedAt(*view, isCoarse ? LodLevel::Coarse : LodLevel::Medium)) {
            if (!merged.mesh || !ShowsOwnLooks(*r, *view, merged.slots)) {
                for (int slot : merged.slots) addPart(slot);
                continue;
            }
            const MeshId id = merged.mesh->Id();
            if (id != kNoMesh)
                frame.meshes.push_back({r->mesh, id, world, MergedLook(*r, merged.slots.front())});
        }
    }
    candidates.clear();

    for (const SpriteRenderer* s : sprites_.items()) {
        if (!isDrawn(*s)) continue;
        SpriteDraw draw;
        draw.texture = s->texture ? s->texture->Id() : kNoTexture;
        draw.model = s->transform().LocalToWorldMatrix();
        draw.size = s->DrawSize();
        draw.pivot = s->pivot;
        draw.uvRect = s->uvRect;
        draw.color = ToVec4(s->color);
        draw.sortingOrder = s->sortingOrder;
        draw.flipX = s->flipX;
        draw.flipY = s->flipY;
        frame.sprites.push_back(draw);
    }

    for (const ParticleSystem* p : particles_.items()) {
        if (!isDrawn(*p) || p->particles().empty()) continue;
        ParticleBatch batch;
        batch.texture = p->texture ? p->texture->Id() : kNoTexture;
        batch.isAdditive = p->isAdditive;
        batch.particles.reserve(p->particles().size());
        for (const ParticleState& s : p->particles()) {
            batch.particles.push_back({p->WorldPosition(s), s.size, ToVec4(p->DrawColor(s)), 0.0f});
        }
        frame.particles.push_back(std::move(batch));
    }

    const glm::vec3 eye = camera ? camera->transform().position() : glm::vec3(0.0f);
    const PostProcessVolume* chosen = nullptr;
    for (const PostProcessVolume* v : volumes_.items()) {
        if (v->Contains(eye) && (!chosen || v->priority > chosen->priority)) chosen = v;
    }
    if (chosen) {
        frame.post = chosen->Settings();
    } else {
        frame.post.vignetteEnabled = false;
        frame.post.ambientOcclusionEnabled = false;
        frame.post.colorGradingEnabled = false;
    }
    return frame;
}

// See-through and unlit looks cast no shadow: an unlit one stands for light itself (a glow, the golden
// path's markers, daylight through a door), and markers that come and go would draw the kept map again.
void RenderSystem::AddCaster(const MeshRenderer& r, const glm::mat4& world, std::vector<MeshDraw>& casters) {
    const ModelView* view = r.View();
    if (!r.model) {
        Material material = r.DrawMaterial();
        if (!material.isTransparent && !material.isUnlit) casters.push_back({r.mesh, kNoMesh, world, std::move(material)});
        return;
    }
    if (!view) return;
    // A shadow needs no fine detail.
    for (const MergedPart& merged : r.model->MergedAt(*view, LodLevel::Coarse)) {
        if (merged.mesh && CastsWhole(r, *view, merged.slots)) {
            const MeshId id = merged.mesh->Id();
            if (id != kNoMesh) casters.push_back({r.mesh, id, world, r.DrawMaterial(merged.slots.front())});
            continue;
        }
        for (int slot : merged.slots) {
            Material material = r.DrawMaterial(slot);
            if (material.isTransparent || material.isUnlit) continue;
            const MeshId id = view->parts[static_cast<std::size_t>(slot)].mesh->Coarse().Id();
            if (id != kNoMesh) casters.push_back({r.mesh, id, world, std::move(material)});
        }
    }
}

void RenderSystem::CaptureNextFrame(const std::string& path, CaptureCallback onDone) {
    renderer_->CaptureNextFrame(path, std::move(onDone));
}

std::optional<int> RenderSystem::GraphicsMemoryMb() const {
    if (memoryOverrideMb_) return memoryOverrideMb_;
    // A software renderer reports the machine's main memory (24 GB on a desktop), which says nothing of how
    // fast it draws: it answers as the small device it is, so the game starts it at its low preset.
    if (renderer_->IsSoftware()) return kSoftwareRendererMemoryMb;
    return window_ ? window_->GraphicsMemoryMb() : std::nullopt;
}

std::shared_ptr<Texture> RenderSystem::LoadTexture(const std::string& contentPath,
                                                   const TextureOptions& options) {
    std::string file;
    for (const std::string& root : contentRoots_) {
        const std::filesystem::path candidate = std::filesystem::path(root) / contentPath;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            file = candidate.string();
            break;
        }
    }
    if (file.empty()) {
        Log::Warning("RenderSystem: texture '" + contentPath + "' is in no content folder");
        return nullptr;
    }
    if (auto cached = textures_[file].lock()) return cached;
    std::shared_ptr<Texture> texture = Texture::FromFile(file, options);
    textures_[file] = texture;
    return texture;
}

std::shared_ptr<Texture> RenderSystem::CreateTexture(int width, int height,
                                                     std::span<const std::uint8_t> rgba,
                                                     const TextureOptions& options) {
    return Texture::FromPixels(width, height, rgba, options);
}

}  // namespace hs
