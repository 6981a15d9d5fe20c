/*
 * Checks that colours set by name on a Material win over its plain baseColor and emission fields
 * when the effective values are read, and that a name never set reads back as absent.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.hpp"

namespace hs {
namespace {

TEST(Material, NamedColourAndEmissionOverrideTheFieldsAndSettingAgainReplaces) {
    Material material;
    material.baseColor = {0.2f, 0.3f, 0.4f, 1.0f};
    material.emission = {0.1f, 0.0f, 0.0f};
    EXPECT_EQ(material.EffectiveColor(), material.baseColor);
    EXPECT_EQ(material.EffectiveEmission(), material.emission);

    material.SetColor("_Color", {0, 255, 0, 0.7f});  // channels above 1 are kept as given
    material.SetColor("_Color", {1, 0, 0, 0.5f});
    material.SetColor("_EmissionColor", {0, 0, 2, 1});
    // Three calls but two names: the second "_Color" replaced the first rather than adding an
    // entry.
    EXPECT_EQ(material.properties.size(), 2u);
    EXPECT_EQ(material.EffectiveColor(), glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(material.EffectiveEmission(), glm::vec3(0, 0, 2));
}

TEST(Material, TheBritishSpellingAlsoSetsTheColourAndFloatsReadBack) {
    Material material;
    material.SetColor("_Colour", {0.9f, 0.7f, 0.3f, 1});
    EXPECT_EQ(material.EffectiveColor(), glm::vec4(0.9f, 0.7f, 0.3f, 1));
    material.SetFloat("_FillAmount", 1.28f);
    // The fallback 0 turns a lost value into a plain mismatch with 1.28.
    EXPECT_FLOAT_EQ(material.GetFloat("_FillAmount").value_or(0), 1.28f);
    EXPECT_FALSE(material.GetFloat("_Missing").has_value());
    EXPECT_FALSE(material.HasProperty("_TopColor"));
}

}  // namespace
}  // namespace hs
