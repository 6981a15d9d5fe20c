#pragma once
// How a surface looks: base colour, optional texture, emission, and a per-object list of named float and
// colour properties (the shader property names the game addresses, such as "_Color"). A material is plain
// data copied into each draw, so changing one object's material never touches another's.
//
// Names the lit shader reads, each overriding the matching field when present:
//   "_Color" or "_Colour"  base colour (channels above 1 are kept and brighten the surface)
//   "_EmissionColor"       emission (rgb)
//   "_FillAmount"          liquid cut: fragments higher than (0.5 - amount) world units above the object's
//                          origin are dropped, so larger amounts show less; the surface is drawn two-sided
//   "_TopColor"            colour of the inside seen through the cut (defaults to the base colour)
// Other names are kept and ignored by the renderer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace hs {

// A texture owned by a renderer; 0 is "no texture".
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

struct MaterialProperty {
    std::string name;
    glm::vec4 value = glm::vec4(0.0f);  // a float property uses x
};

struct Material {
    glm::vec4 baseColor = glm::vec4(1.0f);
    TextureId texture = kNoTexture;          // multiplied with the base colour
    glm::vec4 uvScaleOffset = {1, 1, 0, 0};  // uv * xy + zw
    glm::vec3 emission = glm::vec3(0.0f);    // added after lighting
    bool isUnlit = false;                    // colour as is, no light
    bool isTransparent = false;              // alpha blended after opaque draws, far to near
    bool isDoubleSided = false;
    std::vector<MaterialProperty> properties;  // few entries; looked up by linear search

    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, const glm::vec4& value);
    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<glm::vec4> GetColor(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    // The values the shader uses once named properties are applied.
    glm::vec4 EffectiveColor() const;
    glm::vec3 EffectiveEmission() const;

  private:
    MaterialProperty* Find(std::string_view name);
    const MaterialProperty* Find(std::string_view name) const;
};

}  // namespace hs
