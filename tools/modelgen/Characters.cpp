// The mother and the baby as jointed figures: every limb is a node whose origin is its joint (shoulder,
// hip, neck), so animation turns a limb's object about its origin. The mother's dress is alone in the
// nodes "Torso" and "Skirt", so dressing her changes those two renderers' only material.
#include <algorithm>
#include <cmath>

#include "tools/modelgen/Catalogue.hpp"
#include "tools/modelgen/Palette.hpp"

namespace hs::modelgen {

namespace {

using namespace paint;

// Eyes, cheeks and mouth set into the front of the head ellipsoid (`center`, `radii`): each feature sits at
// its place on the surface, sunk in by a little under half its depth, so it shows on any head shape.
void Face(ModelBuilder& b, glm::vec3 center, glm::vec3 radii, const Paint& cheek) {
    auto onFace = [&](float u, float v, float depth) {
        const float z = std::sqrt(std::max(0.0f, 1.0f - u * u - v * v));
        return center + glm::vec3(u * radii.x, v * radii.y, z * radii.z - depth * 0.4f);
    };
    const float r = radii.x;
    b.Use(kEye);
    for (float u : {-0.36f, 0.36f}) b.Ellipsoid(onFace(u, 0.08f, 0.07f * r), glm::vec3(0.11f, 0.14f, 0.07f) * r, 10);
    b.Use(cheek);
    for (float u : {-0.55f, 0.55f})
        b.Ellipsoid(onFace(u, -0.2f, 0.06f * r), glm::vec3(0.16f, 0.1f, 0.06f) * r, 10);
    b.Use(kTomato);
    b.Ellipsoid(onFace(0.0f, -0.36f, 0.05f * r), glm::vec3(0.14f, 0.05f, 0.05f) * r, 10);
}

void Mother(ModelBuilder& b) {
    const int hips = b.AddNode("Hips", {0.0f, 0.92f, 0.0f}, 0);
    b.AddNode("Skirt", {0.0f, 0.0f, 0.0f}, hips);
    b.Use(kCoral);
    b.Lathe({0.0f, -0.4f, 0.0f}, {{0.0f, 0.0f}, {0.27f, 0.0f}, {0.25f, 0.05f}, {0.15f, 0.42f}, {0.0f, 0.44f}}, 24);
    const int torso = b.AddNode("Torso", {0.0f, 0.0f, 0.0f}, hips);
    b.Lathe({0.0f, 0.02f, 0.0f}, {{0.0f, 0.0f}, {0.14f, 0.0f}, {0.16f, 0.2f}, {0.17f, 0.36f}, {0.12f, 0.46f}, {0.0f, 0.47f}}, 24,
            Scale({1.0f, 1.0f, 0.72f}));
    for (float x : {-0.17f, 0.17f}) b.Ellipsoid({x, 0.42f, 0.0f}, {0.065f, 0.06f, 0.065f}, 12);

    b.AddNode("Head", {0.0f, 0.47f, 0.0f}, torso);
    b.Use(kSkin);
    b.Cylinder({0.0f, -0.02f, 0.0f}, 0.04f, 0.1f, 12);
    b.Ellipsoid({0.0f, 0.18f, 0.01f}, {0.1f, 0.12f, 0.105f}, 20);
    b.Ellipsoid({0.0f, 0.16f, 0.11f}, {0.014f, 0.02f, 0.014f}, 8);
    Face(b, {0.0f, 0.18f, 0.01f}, {0.1f, 0.12f, 0.105f}, kCheek);
    b.Use(kHair);
    b.Ellipsoid({0.0f, 0.215f, -0.012f}, {0.112f, 0.11f, 0.112f}, 20);
    b.Ellipsoid({0.0f, 0.13f, -0.06f}, {0.1f, 0.12f, 0.07f}, 16);
    b.Ellipsoid({0.0f, 0.32f, -0.05f}, {0.055f, 0.05f, 0.055f}, 14);

    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        b.AddNode(side == 0 ? "ArmL" : "ArmR", {sign * 0.2f, 0.41f, 0.0f}, torso);
        b.Use(kSkin);
        b.Lathe({0.0f, -0.58f, 0.0f}, {{0.0f, 0.0f}, {0.03f, 0.02f}, {0.038f, 0.3f}, {0.045f, 0.56f}, {0.0f, 0.6f}}, 12);
        b.Ellipsoid({0.0f, -0.62f, 0.0f}, {0.035f, 0.05f, 0.03f}, 12);
        b.AddNode(side == 0 ? "LegL" : "LegR", {sign * 0.085f, -0.2f, 0.0f}, hips);
        b.Use(kSkin);
        b.Lathe({0.0f, -0.66f, 0.0f}, {{0.0f, 0.0f}, {0.04f, 0.0f}, {0.055f, 0.36f}, {0.07f, 0.6f}, {0.0f, 0.66f}}, 12);
        b.Use(kNavy);
        b.RoundedBox({0.0f, -0.69f, 0.03f}, {0.085f, 0.07f, 0.2f}, 0.03f);
    }
}

void Baby(ModelBuilder& b) {
    const int body = b.AddNode("Body", {0.0f, 0.2f, 0.0f}, 0);
    b.Use(kSky);
    b.Ellipsoid({0.0f, 0.1f, 0.0f}, {0.11f, 0.14f, 0.095f}, 18);
    b.Use(kCream);
    b.Ellipsoid({0.0f, 0.09f, 0.07f}, {0.06f, 0.07f, 0.03f}, 12);

    b.AddNode("Head", {0.0f, 0.22f, 0.0f}, body);
    b.Use(kBabySkin);
    b.Ellipsoid({0.0f, 0.1f, 0.0f}, {0.115f, 0.11f, 0.11f}, 22);
    for (float x : {-0.112f, 0.112f}) b.Ellipsoid({x, 0.1f, 0.0f}, {0.02f, 0.03f, 0.02f}, 8);
    Face(b, {0.0f, 0.1f, 0.0f}, {0.115f, 0.11f, 0.11f}, kCheek);
    b.Use(kBabyHair);
    b.Ellipsoid({0.0f, 0.19f, -0.01f}, {0.07f, 0.035f, 0.07f}, 14);
    b.Ellipsoid({0.0f, 0.23f, 0.02f}, {0.015f, 0.03f, 0.015f}, 8, RotateX(30.0f));

    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? 1.0f : -1.0f;
        b.AddNode(side == 0 ? "ArmL" : "ArmR", {sign * 0.1f, 0.18f, 0.0f}, body);
        b.Use(kSky);
        b.Ellipsoid({sign * 0.02f, -0.06f, 0.0f}, {0.035f, 0.07f, 0.035f}, 12);
        b.Use(kBabySkin);
        b.Ellipsoid({sign * 0.025f, -0.135f, 0.0f}, {0.03f, 0.03f, 0.028f}, 10);
        b.AddNode(side == 0 ? "LegL" : "LegR", {sign * 0.055f, 0.0f, 0.0f}, body);
        b.Use(kSky);
        b.Ellipsoid({0.0f, -0.07f, 0.0f}, {0.042f, 0.08f, 0.042f}, 12);
        b.Use(kBabySkin);
        b.Ellipsoid({0.0f, -0.15f, 0.025f}, {0.035f, 0.03f, 0.05f}, 10);
    }
}

}  // namespace

std::vector<ModelEntry> CharacterModels() {
    return {
        {"mother.gltf", "Mother", Mother},
        {"baby.gltf", "Baby", Baby},
    };
}

}  // namespace hs::modelgen
