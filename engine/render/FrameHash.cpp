/*
 * Reduces a frame's scene and its interface to one 64-bit number each. HashScene and HashUi walk
 * their data in a fixed order and feed it through a local Hasher, whose Add overloads break
 * structures down into plain values for the Fingerprint. Order counts, so list lengths and
 * presence flags go in ahead of the contents they describe. A new field in the frame's structures
 * affects the result only once it is added here.
 */
#include "engine/render/FrameHash.hpp"

#include <cstring>
#include <string>
#include <type_traits>

namespace hs {

namespace {

// A fingerprint of the fields' bytes; fields are fed one by one so padding never counts.
class Hasher {
  public:
    void Bytes(const void* data, std::size_t size) { fingerprint_.Bytes(data, size); }
    // Takes the value's raw bytes, so 0.0 and -0.0 count as different. A structure with padding
    // needs its own overload, as UiFill has: the assertion below checks only that the type is
    // trivially copyable and would let it through.
    template <class T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        if constexpr (std::is_same_v<T, bool>) {
            const unsigned char b = v ? 1 : 0;
            Bytes(&b, 1);
        } else {
            Bytes(&v, sizeof v);
        }
    }
    void Add(const std::string& s) {
        // An empty string feeds no bytes, so its length is the only trace it leaves.
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(const UiArea& a) { Add(a.x), Add(a.y), Add(a.width), Add(a.height); }
    void Add(const std::optional<UiArea>& a) {
        // The flag keeps a missing clip apart from a clip whose numbers are all zero.
        Add(a.has_value());
        if (a) Add(*a);
    }
    void Add(const UiFill& f) { Add(f.method), Add(f.amount), Add(f.origin), Add(f.isClockwise); }
    void Add(const Material& m) {
        Add(m.baseColor), Add(m.texture), Add(m.uvScaleOffset), Add(m.emission);
        Add(m.isUnlit), Add(m.isTransparent), Add(m.isDoubleSided);
        // Properties are fed in list order, so the same ones in another order give another
        // fingerprint.
        Add(m.properties.size());
        for (const MaterialProperty& p : m.properties) Add(p.name), Add(p.value);
    }
    std::uint64_t value() const { return fingerprint_.Value(); }

  private:
    Fingerprint fingerprint_;
};

}  // namespace

std::uint64_t HashScene(const FrameData& frame) {
    Hasher h;
    h.Add(frame.camera.has_value());
    if (const auto& c = frame.camera) {
        h.Add(c->view), h.Add(c->projection), h.Add(c->clearColor);
        h.Add(c->viewport.x), h.Add(c->viewport.y), h.Add(c->viewport.width), h.Add(c->viewport.height);
    }
    h.Add(frame.light.direction), h.Add(frame.light.color), h.Add(frame.light.intensity);
    h.Add(frame.ambientColor);
    // A caster out of the camera's view still changes the picture through its shadow.
    h.Add(frame.shadow.has_value());
    if (const auto& s = frame.shadow) {
        // The two counts show where one list ends: a caster moving from the still list to the
        // moving one changes them, say from 3 and 1 to 2 and 2, even if the sequence of meshes
        // stays the same.
        h.Add(s->lightViewProjection), h.Add(s->mapSize), h.Add(s->casters.size());
        for (const MeshDraw& m : s->casters) h.Add(m.mesh), h.Add(m.meshId), h.Add(m.model);
        h.Add(s->movingCasters.size());
        for (const MeshDraw& m : s->movingCasters) h.Add(m.mesh), h.Add(m.meshId), h.Add(m.model);
    }
    h.Add(frame.meshes.size());
    for (const MeshDraw& m : frame.meshes) h.Add(m.mesh), h.Add(m.meshId), h.Add(m.model), h.Add(m.material);
    h.Add(frame.sprites.size());
    for (const SpriteDraw& s : frame.sprites) {
        h.Add(s.texture), h.Add(s.model), h.Add(s.size), h.Add(s.pivot), h.Add(s.uvRect), h.Add(s.color);
        h.Add(s.sortingOrder), h.Add(s.flipX), h.Add(s.flipY);
    }
    h.Add(frame.particles.size());
    for (const ParticleBatch& b : frame.particles) {
        h.Add(b.texture), h.Add(b.isAdditive), h.Add(b.particles.size());
        for (const Particle& p : b.particles)
            h.Add(p.position), h.Add(p.size), h.Add(p.color), h.Add(p.rotation);
    }
    // Settings are fed even while their effect is off. Changing one then costs a reuse of the old
    // picture but cannot keep an outdated one.
    const PostProcessSettings& p = frame.post;
    h.Add(p.vignetteEnabled), h.Add(p.vignetteIntensity), h.Add(p.colorGradingEnabled);
    h.Add(p.colorGradingIntensity), h.Add(p.saturation), h.Add(p.contrast), h.Add(p.warmth);
    h.Add(p.ambientOcclusionEnabled), h.Add(p.ambientOcclusionIntensity);
    return h.value();
}

std::uint64_t HashUi(const std::vector<UiItem>& items) {
    Hasher h;
    h.Add(items.size());
    for (const UiItem& item : items) {
        // The index tags the item's kind (0 rectangle, 1 image, 2 text) before its fields. A kind
        // added to UiItem needs a branch below, or only its index would count.
        h.Add(item.index());
        if (const auto* r = std::get_if<UiRect>(&item)) {
            h.Add(r->area), h.Add(r->color), h.Add(r->cornerRadius), h.Add(r->borderWidth);
            h.Add(r->borderColor), h.Add(r->texture), h.Add(r->uvRect), h.Add(r->fill), h.Add(r->rotation);
            h.Add(r->clip);
        } else if (const auto* i = std::get_if<UiImage>(&item)) {
            h.Add(i->area), h.Add(i->texture), h.Add(i->tint), h.Add(i->uvRect), h.Add(i->preserveAspect);
            h.Add(i->fill), h.Add(i->rotation), h.Add(i->clip);
        } else if (const auto* t = std::get_if<UiText>(&item)) {
            h.Add(t->area), h.Add(t->text), h.Add(t->fontSize), h.Add(t->isBold), h.Add(t->color);
            h.Add(t->alignX), h.Add(t->alignY), h.Add(t->isWrapping), h.Add(t->clip);
        }
    }
    return h.value();
}

}  // namespace hs
