// Bedroom and baby-room furniture: bed, cot, wardrobe, nightstand and toy box.
#include "tools/modelgen/Catalogue.hpp"
#include "tools/modelgen/Palette.hpp"
#include "tools/modelgen/Shapes.hpp"

namespace hs::modelgen {

namespace {

using namespace paint;

// Builds five bedroom models out of simple solids in metres, with y = 0 as the floor and the front
// towards +z. Each function receives a builder and draws into it. Use sets the paint for the
// shapes that follow, so moving a shape past a Use call recolours it. Parts overlap by a
// centimetre or so to hide the joints: the bed's mattress spans y 0.34 to 0.54 over a frame that
// ends at 0.35. BedroomModels hands the functions out as table entries, and only the wardrobe adds
// nodes of its own.
void Bed(ModelBuilder& b) {
    const float w = 1.6f, l = 2.1f;
    b.Use(kWood);
    b.RoundedBox({0.0f, 0.25f, 0.0f}, {w, 0.2f, l}, 0.02f);
    b.RoundedBox({0.0f, 0.55f, -l * 0.5f + 0.04f}, {w + 0.04f, 1.1f, 0.08f}, 0.03f);
    b.RoundedBox({0.0f, 0.3f, l * 0.5f - 0.03f}, {w + 0.04f, 0.5f, 0.06f}, 0.025f);
    b.Use(kWoodDark);
    for (float x : {-w * 0.5f + 0.06f, w * 0.5f - 0.06f})
        for (float z : {-l * 0.5f + 0.1f, l * 0.5f - 0.1f}) Leg(b, {x, 0.0f, z}, 0.03f, 0.025f, 0.16f);
    b.Use(kWhite);
    b.RoundedBox({0.0f, 0.44f, 0.0f}, {w - 0.06f, 0.2f, l - 0.14f}, 0.06f);
    b.Use(kLilac);
    b.RoundedBox({0.0f, 0.52f, 0.22f}, {w - 0.02f, 0.1f, l - 0.6f}, 0.05f);
    b.RoundedBox({0.0f, 0.53f, -0.3f}, {w - 0.02f, 0.12f, 0.16f}, 0.06f);
    b.Use(kCream);
    for (float x : {-0.38f, 0.38f}) b.RoundedBox({x, 0.6f, -0.78f}, {0.62f, 0.14f, 0.36f}, 0.07f);
}

void Cot(ModelBuilder& b) {
    const float w = 0.7f, l = 1.25f, h = 0.95f;
    b.Use(kWhite);
    for (float x : {-w * 0.5f, w * 0.5f})
        for (float z : {-l * 0.5f, l * 0.5f}) b.RoundedBox({x, h * 0.5f, z}, {0.05f, h, 0.05f}, 0.015f);
    for (float y : {0.3f, h - 0.03f}) {
        for (float x : {-w * 0.5f, w * 0.5f}) b.RoundedBox({x, y, 0.0f}, {0.04f, 0.04f, l}, 0.012f);
        for (float z : {-l * 0.5f, l * 0.5f}) b.RoundedBox({0.0f, y, z}, {w, 0.04f, 0.04f}, 0.012f);
    }
    // Bars along every side.
    for (float x : {-w * 0.5f, w * 0.5f})
        for (int i = 1; i < 11; ++i) b.Cylinder({x, 0.3f, -l * 0.5f + l * static_cast<float>(i) / 11.0f}, 0.011f, h - 0.33f, 8);
    for (float z : {-l * 0.5f, l * 0.5f})
        for (int i = 1; i < 6; ++i) b.Cylinder({-w * 0.5f + w * static_cast<float>(i) / 6.0f, 0.3f, z}, 0.011f, h - 0.33f, 8);
    b.Use(kCream);
    b.RoundedBox({0.0f, 0.36f, 0.0f}, {w - 0.06f, 0.1f, l - 0.06f}, 0.03f);
    b.Use(kSky);
    b.RoundedBox({0.0f, 0.42f, 0.2f}, {w - 0.08f, 0.05f, 0.7f}, 0.02f);
    b.Use(kPink);
    b.RoundedBox({0.0f, 0.44f, -0.42f}, {0.34f, 0.07f, 0.22f}, 0.03f);
}

void Wardrobe(ModelBuilder& b) {
    const float w = 1.0f, h = 2.0f, d = 0.6f;
    b.Use(kWoodLight);
    // Shifted back 0.02 and 0.04 shallower than d, so the front edge lies at z = 0.26 and leaves
    // room for the doors, whose panels end at d / 2 = 0.3.
    OpenBox(b, {0.0f, h * 0.5f + 0.04f, -0.02f}, {w, h - 0.08f, d - 0.04f}, 0.025f, 0.01f);
    b.Use(kWoodDark);
    b.Box({0.0f, 0.02f, -0.02f}, {w - 0.04f, 0.04f, d - 0.08f});
    b.Use(kSteel);
    b.Cylinder({0, 0, 0}, 0.012f, w - 0.06f, 10, Translate({-(w - 0.06f) * 0.5f, 1.75f, -0.02f}) * RotateZ(-90.0f));
    b.Use(kCoral);
    b.RoundedBox({-0.25f, 1.35f, -0.02f}, {0.05f, 0.75f, 0.44f}, 0.02f);
    b.Use(kSky);
    b.RoundedBox({-0.15f, 1.4f, -0.02f}, {0.05f, 0.65f, 0.42f}, 0.02f);
    for (int side = 0; side < 2; ++side) {
        const float sign = side == 0 ? -1.0f : 1.0f;
        // The node's origin is the hinge edge, so turning the node swings the door. Shapes below
        // are relative to it, and -sign points to the middle: the left panel's centre is at -0.5 +
        // 0.25 = -0.25.
        b.AddNode(side == 0 ? "DoorL" : "DoorR", {sign * w * 0.5f, 0.04f, d * 0.5f - 0.02f});
        b.Use(kWood);
        b.RoundedBox({-sign * w * 0.25f, (h - 0.08f) * 0.5f, 0.01f}, {w * 0.5f - 0.01f, h - 0.09f, 0.02f}, 0.006f);
        b.Use(kWoodLight);
        b.Box({-sign * w * 0.25f, (h - 0.08f) * 0.5f, 0.022f}, {w * 0.5f - 0.12f, h - 0.3f, 0.004f});
        b.Use(kSteel);
        b.RoundedBox({-sign * (w * 0.5f - 0.05f), 1.0f, 0.035f}, {0.02f, 0.2f, 0.02f}, 0.008f);
        // Returns to the root, so later shapes don't join this door and swing with it.
        b.UseNode(0);
    }
}

void Nightstand(ModelBuilder& b) {
    b.Use(kWood);
    b.RoundedBox({0.0f, 0.3f, 0.0f}, {0.45f, 0.44f, 0.4f}, 0.015f);
    b.Use(kWoodLight);
    // Drawer fronts only, half sunk into the solid body's face at z = 0.2.
    for (float y : {0.4f, 0.2f}) b.RoundedBox({0.0f, y, 0.2f}, {0.41f, 0.18f, 0.012f}, 0.004f);
    b.Use(kSteel);
    for (float y : {0.4f, 0.2f}) b.Ellipsoid({0.0f, y, 0.215f}, {0.02f, 0.02f, 0.015f}, 8);
    b.Use(kWoodDark);
    for (float x : {-0.19f, 0.19f})
        for (float z : {-0.16f, 0.16f}) Leg(b, {x, 0.0f, z}, 0.018f, 0.013f, 0.08f);
}

void ToyBox(ModelBuilder& b) {
    b.Use(kSky);
    OpenBox(b, {0.0f, 0.2f, 0.0f}, {0.7f, 0.4f, 0.45f}, 0.03f, 0.012f, Axis::PosY);
    b.Use(kMustard);
    b.RoundedBox({0.0f, 0.42f, -0.24f}, {0.72f, 0.03f, 0.12f}, 0.01f);
    b.Use(kTomato);
    // The toys need no filling beneath them: they sit high enough to show over the 0.4 rim, this
    // ball reaching 0.48.
    b.Ellipsoid({-0.15f, 0.38f, 0.0f}, {0.1f, 0.1f, 0.1f}, 14);
    b.Use(kLeaf);
    b.RoundedBox({0.12f, 0.38f, 0.05f}, {0.12f, 0.12f, 0.12f}, 0.015f);
    b.Use(kPink);
    b.RoundedBox({0.18f, 0.36f, -0.1f}, {0.1f, 0.1f, 0.1f}, 0.015f);
}

}  // namespace

std::vector<ModelEntry> BedroomModels() {
    return {
        {"bed.gltf", "Bed", Bed},
        {"cot.gltf", "Cot", Cot},
        {"wardrobe.gltf", "Wardrobe", Wardrobe},
        {"nightstand.gltf", "Nightstand", Nightstand},
        {"toy_box.gltf", "ToyBox", ToyBox},
    };
}

}  // namespace hs::modelgen
