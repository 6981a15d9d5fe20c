#include "engine/render/MeshRenderer.hpp"

#include "engine/render/Texture.hpp"

namespace hs {

Material& MeshRenderer::material() {
    if (!instance_) instance_ = sharedMaterial ? *sharedMaterial : FieldMaterial();
    return *instance_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = std::move(m);
    instance_.reset();
}

Material MeshRenderer::FieldMaterial() const {
    Material m;
    m.baseColor = {color.r, color.g, color.b, color.a};
    m.uvScaleOffset = {textureScale.x, textureScale.y, textureOffset.x, textureOffset.y};
    m.emission = {emission.r, emission.g, emission.b};
    m.isUnlit = isUnlit;
    m.isTransparent = isTransparent;
    m.isDoubleSided = isDoubleSided;
    return m;
}

Material MeshRenderer::DrawMaterial() const {
    Material m = instance_ ? *instance_ : sharedMaterial ? *sharedMaterial : FieldMaterial();
    if (m.texture == kNoTexture && texture) m.texture = texture->Id();
    return m;
}

}  // namespace hs
