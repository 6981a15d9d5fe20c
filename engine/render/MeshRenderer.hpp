#pragma once
// Draws one of the built-in meshes with its object's world matrix and a material.
//
// The material a renderer draws, in order of precedence:
//   1. its own instance, once `material()` (or SetMaterial) made one: a per-object copy, so changing it
//      (SetFloat("_FillAmount", v), SetColor("_Color", c)) changes this object only;
//   2. `sharedMaterial`, when set: one material several renderers show, so one change shows on all;
//   3. the look described by the fields below (scene data).
// The first `material()` copies 2 (or else 3) into the instance; later changes of the fields or of the
// shared material no longer reach it. A material without a texture id shows `texture` when that is set.
#include <memory>
#include <optional>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/PrimitiveMesh.hpp"

namespace hs {

class Texture;

class MeshRenderer : public Component {
  public:
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Color color = Color::White();      // channels above 1 are kept and brighten the surface
    std::shared_ptr<Texture> texture;  // may be empty
    glm::vec2 textureScale = glm::vec2(1.0f);
    glm::vec2 textureOffset = glm::vec2(0.0f);
    Color emission = Color::Black();  // rgb added after lighting
    bool isUnlit = false;
    bool isTransparent = false;
    bool isDoubleSided = false;
    std::shared_ptr<Material> sharedMaterial;

    // The per-object instance, made on first use.
    Material& material();
    bool hasMaterialInstance() const { return instance_.has_value(); }
    // Replaces the instance with a copy of `m`.
    void SetMaterial(const Material& m) { instance_ = m; }
    // Shows `m` shared (null: the fields again) and drops the instance.
    void SetSharedMaterial(std::shared_ptr<Material> m);

    // The material this frame draws (precedence above), texture resolved.
    Material DrawMaterial() const;

  private:
    Material FieldMaterial() const;
    std::optional<Material> instance_;
};

}  // namespace hs
