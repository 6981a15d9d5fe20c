/*
 * Decides which material each slot of a drawn object gets; slots follow the model node's parts,
 * and a primitive has one. BaseMaterial works out a slot's look from the shared materials, the
 * model and the renderer's own fields. materials() copies those looks into instances_ for editing,
 * and DrawMaterial prefers such a copy, filling in a missing texture.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/render/RenderSystem.hpp"

#include <algorithm>

#include "engine/render/Model.hpp"
#include "engine/render/Texture.hpp"

namespace hs {

const ModelView* MeshRenderer::View() const {
    return model ? model->View(node) : nullptr;
}

int MeshRenderer::SlotCount() const {
    if (!model) return 1;
    const ModelView* view = View();
    return view ? static_cast<int>(view->parts.size()) : 0;
}

std::span<Material> MeshRenderer::materials() {
    const int count = SlotCount();
    // A changed slot count rebuilds the copies, and edits made to the old ones are then lost.
    if (static_cast<int>(instances_.size()) != count) {
        instances_.clear();
        for (int i = 0; i < count; ++i) instances_.push_back(BaseMaterial(i));
    }
    return instances_;
}

Material& MeshRenderer::material() {
    std::span<Material> all = materials();
    if (all.empty()) {
        // A model node that does not exist has no slot; keep one so callers always get a material.
        instances_.push_back(BaseMaterial(0));
        return instances_.front();
    }
    return all.front();
}

void MeshRenderer::SetMaterial(const Material& m) {
    material() = m;
}

void MeshRenderer::SetMaterials(std::span<const Material> list) {
    std::span<Material> all = materials();
    // The shorter side sets the count: two materials for three slots leave the third as it was.
    std::copy_n(list.begin(), std::min(list.size(), all.size()), all.begin());
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    // Old copies would hide the new shared material from DrawMaterial, so they are dropped along
    // with their edits.
    instances_.clear();
}

Material MeshRenderer::BaseMaterial(int slot) const {
    const auto index = static_cast<std::size_t>(slot);
    // Shared materials are returned as they are, without the tint, emission and flags applied
    // below; a null entry falls through to the next choice.
    if (index < sharedMaterials.size() && sharedMaterials[index]) return *sharedMaterials[index];
    if (sharedMaterial) return *sharedMaterial;
    Material m;
    const glm::vec4 tint = {color.r, color.g, color.b, color.a};
    if (const ModelView* view = View(); view && index < view->parts.size()) {
        const ModelMaterial& own = model->materials()[static_cast<std::size_t>(view->parts[index].material)];
        m = own.material;
        // The tint multiplies the model's colour, so 0.5 over 0.5 gives 0.25; a primitive takes
        // the tint itself.
        m.baseColor *= tint;
        if (own.texture) m.texture = own.texture->Id();
    } else {
        m.baseColor = tint;
        m.uvScaleOffset = {textureScale.x, textureScale.y, textureOffset.x, textureOffset.y};
    }
    m.emission += glm::vec3(emission.r, emission.g, emission.b);
    // The renderer's flags can switch a trait on but not off.
    m.isUnlit = m.isUnlit || isUnlit;
    m.isTransparent = m.isTransparent || isTransparent;
    m.isDoubleSided = m.isDoubleSided || isDoubleSided;
    return m;
}

Material MeshRenderer::DrawMaterial(int slot) const {
    const auto index = static_cast<std::size_t>(slot);
    Material m = index < instances_.size() ? instances_[index] : BaseMaterial(slot);
    if (m.texture != kNoTexture) return m;
    // An instance made before any renderer existed holds no texture id yet.
    if (const ModelView* view = View(); view && index < view->parts.size()) {
        const ModelMaterial& own = model->materials()[static_cast<std::size_t>(view->parts[index].material)];
        if (own.texture) m.texture = own.texture->Id();
    }
    // Last choice, and where a primitive's texture comes in, since BaseMaterial does not set it.
    if (m.texture == kNoTexture && texture) m.texture = texture->Id();
    return m;
}

Bounds MeshRenderer::LocalBounds() const {
    if (!model) return PrimitiveBounds(mesh);
    const ModelView* view = View();
    // A node without a view gets default bounds.
    return view ? view->bounds : Bounds{};
}

void MeshRenderer::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Register(this);
}

void MeshRenderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Unregister(this);
}

}  // namespace hs
