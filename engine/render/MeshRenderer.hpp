#pragma once
// Draws a model (a glTF file, whole or one node of it) or else one of the built-in meshes, with its
// object's world matrix and one material per slot. A built-in mesh has one slot; a model has one slot per
// part it draws (Model.hpp), in the order of its materials.
//
// The material slot i draws, in order of precedence:
//   1. its own instance, once `material()` / `materials()` (or SetMaterial) made one: a per-object copy,
//      so changing it (SetFloat("_FillAmount", v), SetColor("_Color", c)) changes this object only;
//   2. `sharedMaterials[i]`, when set: a material several renderers show, so one change shows on all;
//   3. `sharedMaterial`, when set: shown on every slot that 2 leaves open (a preview look over a model);
//   4. the model's own material of that slot (its texture included), or for a built-in mesh the look the
//      fields describe; over a model's material the fields still apply: `color` multiplies its colour,
//      `emission` adds, and the switches turn on what they name.
// The first `material()` copies 2-4 into the instances; later changes of the fields or of the shared
// materials no longer reach them. A material without a texture id shows `texture` when that is set.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/PrimitiveMesh.hpp"

namespace hs {

class Model;
struct ModelView;
class Texture;

class MeshRenderer : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    std::shared_ptr<Model> model;  // may be empty: the built-in mesh is drawn
    std::string node;              // empty: the whole model; else only that node's own meshes
    Color color = Color::White();  // channels above 1 are kept and brighten the surface
    std::shared_ptr<Texture> texture;  // may be empty
    glm::vec2 textureScale = glm::vec2(1.0f);
    glm::vec2 textureOffset = glm::vec2(0.0f);
    Color emission = Color::Black();  // rgb added after lighting
    bool isUnlit = false;
    bool isTransparent = false;
    bool isDoubleSided = false;
    // Off for what must not darken the light's world (a house's ceiling would put every room in shadow).
    bool castShadows = true;
    std::shared_ptr<Material> sharedMaterial;
    std::vector<std::shared_ptr<Material>> sharedMaterials;  // by slot; null entries leave the slot open

    // The number of material slots: 1 for a built-in mesh, the parts of the model's view otherwise
    // (0 when the node does not exist, so nothing is drawn).
    int SlotCount() const;
    // The model view drawn, or null for a built-in mesh (and an unknown node).
    const ModelView* View() const;

    // The per-object instance of the first slot, made on first use (all slots are made together).
    Material& material();
    // The per-object instances of every slot, made on first use.
    std::span<Material> materials();
    bool hasMaterialInstance() const { return !instances_.empty(); }
    // Replaces the first slot's instance with a copy of `m` (the other slots get their instances too).
    void SetMaterial(const Material& m);
    // Replaces the instances of the first slots with copies of `list`.
    void SetMaterials(std::span<const Material> list);
    // Shows `m` shared on every slot (null: the own looks again) and drops the instances.
    void SetSharedMaterial(std::shared_ptr<Material> m);

    // The material slot `slot` draws this frame (precedence above), texture resolved.
    Material DrawMaterial(int slot = 0) const;
    // The box around what is drawn, in the object's space.
    Bounds LocalBounds() const;

  private:
    Material BaseMaterial(int slot) const;
    std::vector<Material> instances_;
};

}  // namespace hs
