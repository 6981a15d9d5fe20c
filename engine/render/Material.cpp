/*
 * Stores named values in one linear list, which the setters write, the getters read, and the
 * effective colour and emission consult before falling back to the plain fields.
 */
#include "engine/render/Material.hpp"

namespace hs {

MaterialProperty* Material::Find(std::string_view name) {
    for (MaterialProperty& p : properties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const MaterialProperty* Material::Find(std::string_view name) const {
    for (const MaterialProperty& p : properties) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

void Material::SetFloat(std::string_view name, float value) {
    // A float shares the colour storage: 0.5 is kept as (0.5, 0, 0, 0), and GetFloat reads x back.
    SetColor(name, glm::vec4(value, 0, 0, 0));
}

void Material::SetColor(std::string_view name, const glm::vec4& value) {
    // An existing entry is overwritten in place, so setting one name repeatedly does not grow the
    // list.
    if (MaterialProperty* p = Find(name)) {
        p->value = value;
        return;
    }
    properties.push_back({std::string(name), value});
}

std::optional<float> Material::GetFloat(std::string_view name) const {
    if (const MaterialProperty* p = Find(name)) return p->value.x;
    return std::nullopt;
}

std::optional<glm::vec4> Material::GetColor(std::string_view name) const {
    if (const MaterialProperty* p = Find(name)) return p->value;
    return std::nullopt;
}

bool Material::HasProperty(std::string_view name) const {
    return Find(name) != nullptr;
}

glm::vec4 Material::EffectiveColor() const {
    // The property replaces baseColor whole, alpha included, with no multiplying; "_Color" wins
    // when both spellings are present.
    if (const MaterialProperty* p = Find("_Color")) return p->value;
    if (const MaterialProperty* p = Find("_Colour")) return p->value;
    return baseColor;
}

glm::vec3 Material::EffectiveEmission() const {
    if (const MaterialProperty* p = Find("_EmissionColor")) return glm::vec3(p->value);
    return emission;
}

}  // namespace hs
