// Bathroom furniture: bath, basin, towel on its rail and toilet. The towel hangs on a wall; like every model
// its lowest point is y = 0, so a scene places it by the towel's hem.
#include "tools/modelgen/Catalogue.hpp"
#include "tools/modelgen/Palette.hpp"
#include "tools/modelgen/Shapes.hpp"

namespace hs::modelgen {

namespace {

using namespace paint;

void Bath(ModelBuilder& b) {
    const float w = 0.75f, l = 1.7f, h = 0.55f;
    b.Use(kCeramic);
    OpenBox(b, {0.0f, h * 0.5f + 0.06f, 0.0f}, {w, h, l}, 0.07f, 0.03f, Axis::PosY);
    // The rim is a frame round the opening, so the water inside shows.
    for (float x : {-w * 0.5f, w * 0.5f}) b.RoundedBox({x, h + 0.06f, 0.0f}, {0.08f, 0.04f, l + 0.04f}, 0.02f);
    for (float z : {-l * 0.5f, l * 0.5f}) b.RoundedBox({0.0f, h + 0.06f, z}, {w + 0.04f, 0.04f, 0.08f}, 0.02f);
    b.Use(kSky);
    b.Box({0.0f, 0.3f, 0.0f}, {w - 0.14f, 0.01f, l - 0.14f});
    b.Use(kSteel);
    for (float x : {-w * 0.5f + 0.08f, w * 0.5f - 0.08f})
        for (float z : {-l * 0.5f + 0.1f, l * 0.5f - 0.1f}) Leg(b, {x, 0.0f, z}, 0.03f, 0.04f, 0.08f);
    b.Cylinder({0.0f, h + 0.08f, -l * 0.5f + 0.02f}, 0.02f, 0.16f, 12);
    b.Cylinder({0, 0, 0}, 0.016f, 0.14f, 12, Translate({0.0f, h + 0.23f, -l * 0.5f + 0.02f}) * RotateX(90.0f));
}

void Basin(ModelBuilder& b) {
    b.Use(kCeramic);
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.14f, 0.0f}, {0.09f, 0.1f}, {0.08f, 0.62f}, {0.0f, 0.62f}}, 20);
    b.Lathe({0.0f, 0.62f, 0.02f},
            {{0.0f, 0.0f}, {0.16f, 0.0f}, {0.27f, 0.14f}, {0.28f, 0.2f}, {0.24f, 0.2f}, {0.17f, 0.08f}, {0.0f, 0.08f}}, 28);
    b.Use(kSteel);
    b.Cylinder({0.0f, 0.82f, -0.22f}, 0.02f, 0.1f, 12);
    b.Cylinder({0, 0, 0}, 0.014f, 0.1f, 12, Translate({0.0f, 0.9f, -0.22f}) * RotateX(90.0f));
    b.Use(kSky);
    b.RoundedBox({0.0f, 1.3f, -0.27f}, {0.5f, 0.6f, 0.02f}, 0.05f);
    b.Use(kWhite);
    b.RoundedBox({0.0f, 1.3f, -0.28f}, {0.56f, 0.66f, 0.02f}, 0.06f);
}

void Towel(ModelBuilder& b) {
    b.Use(kSteel);
    b.Cylinder({0, 0, 0}, 0.012f, 0.6f, 10, Translate({-0.3f, 0.41f, 0.06f}) * RotateZ(-90.0f));
    for (float x : {-0.28f, 0.28f}) b.Box({x, 0.41f, 0.03f}, {0.02f, 0.02f, 0.06f});
    // The towel hangs over the rail: a front and a back fold joined by a rounded top. It is a node of its
    // own, so a towel carried or laid somewhere draws without the rail.
    b.AddNode("Cloth", {0.0f, 0.0f, 0.0f});
    b.Use(kCoral);
    b.RoundedBox({0.0f, 0.21f, 0.085f}, {0.46f, 0.42f, 0.015f}, 0.006f);
    b.RoundedBox({0.0f, 0.27f, 0.035f}, {0.46f, 0.3f, 0.015f}, 0.006f);
    b.RoundedBox({0.0f, 0.42f, 0.06f}, {0.46f, 0.03f, 0.065f}, 0.014f);
    b.Use(kCream);
    b.Box({0.0f, 0.05f, 0.093f}, {0.46f, 0.03f, 0.004f});
}

void Toilet(ModelBuilder& b) {
    b.Use(kCeramic);
    b.Lathe({0.0f, 0.0f, 0.05f}, {{0.0f, 0.0f}, {0.14f, 0.0f}, {0.12f, 0.2f}, {0.2f, 0.38f}, {0.0f, 0.38f}}, 24);
    b.RoundedBox({0.0f, 0.6f, -0.22f}, {0.4f, 0.36f, 0.16f}, 0.04f);
    b.Use(kWhite);
    b.Lathe({0.0f, 0.38f, 0.05f}, {{0.0f, 0.0f}, {0.21f, 0.0f}, {0.21f, 0.03f}, {0.0f, 0.03f}}, 24);
    b.Use(kSteel);
    b.Cylinder({0, 0, 0}, 0.02f, 0.01f, 12, Translate({0.12f, 0.72f, -0.14f}) * RotateX(90.0f));
}

// A front-loading washing machine, its round door facing +z: a white cabinet, a control strip with a
// detergent drawer, a display and a programme dial, and the porthole (steel ring, glass, the dark drum
// behind it with the laundry's colour showing).
void WashingMachine(ModelBuilder& b) {
    const float w = 0.6f, h = 0.85f, d = 0.6f;
    b.Use(kWhite);
    b.RoundedBox({0.0f, h * 0.5f + 0.01f, 0.0f}, {w, h - 0.02f, d}, 0.03f);
    b.Use(kCeramic);
    b.RoundedBox({0.0f, h - 0.005f, 0.0f}, {w - 0.01f, 0.02f, d - 0.01f}, 0.008f);
    // Control strip.
    b.Use(kSteel);
    b.Box({0.0f, h - 0.09f, d * 0.5f + 0.002f}, {w - 0.04f, 0.12f, 0.006f});
    b.Use(kCeramic);
    b.RoundedBox({-0.17f, h - 0.09f, d * 0.5f + 0.01f}, {0.2f, 0.08f, 0.02f}, 0.01f);
    b.Use(kDarkSteel);
    b.Box({-0.17f, h - 0.075f, d * 0.5f + 0.021f}, {0.08f, 0.012f, 0.004f});
    b.Use(kScreenGlow);
    b.Box({0.04f, h - 0.09f, d * 0.5f + 0.006f}, {0.1f, 0.045f, 0.004f});
    b.Use(kCharcoal);
    b.Cylinder({0, 0, 0}, 0.035f, 0.03f, 20, Translate({0.19f, h - 0.09f, d * 0.5f}) * RotateX(90.0f));
    b.Use(kTomato);
    b.Box({0.19f, h - 0.06f, d * 0.5f + 0.031f}, {0.008f, 0.022f, 0.004f});
    // Porthole.
    const glm::vec3 door{0.0f, 0.38f, d * 0.5f};
    b.Use(kCharcoal);
    b.Cylinder({0, 0, 0}, 0.17f, 0.01f, 32, Translate(door + glm::vec3(0.0f, 0.0f, -0.004f)) * RotateX(90.0f));
    b.Use(kSky);
    b.Ellipsoid(door + glm::vec3(-0.03f, -0.06f, 0.004f), {0.08f, 0.05f, 0.01f}, 12);
    b.Use(kPink);
    b.Ellipsoid(door + glm::vec3(0.05f, -0.08f, 0.004f), {0.06f, 0.04f, 0.01f}, 12);
    b.Use(kSteel);
    b.Torus({0, 0, 0}, 0.16f, 0.025f, 32, 10, Translate(door + glm::vec3(0.0f, 0.0f, 0.012f)) * RotateX(90.0f));
    b.Use(kGlass);
    b.Cylinder({0, 0, 0}, 0.14f, 0.006f, 32, Translate(door + glm::vec3(0.0f, 0.0f, 0.012f)) * RotateX(90.0f));
    b.Use(kDarkSteel);
    b.RoundedBox({0.15f, 0.38f, d * 0.5f + 0.035f}, {0.03f, 0.08f, 0.02f}, 0.008f);
    // Kick plate.
    b.Use(kCeramic);
    b.Box({0.0f, 0.05f, d * 0.5f + 0.002f}, {w - 0.06f, 0.06f, 0.006f});
}

}  // namespace

std::vector<ModelEntry> BathroomModels() {
    return {
        {"bath.gltf", "Bath", Bath},
        {"bathroom_sink.gltf", "BathroomSink", Basin},
        {"towel.gltf", "Towel", Towel},
        {"toilet.gltf", "Toilet", Toilet},
        {"washing_machine.gltf", "WashingMachine", WashingMachine},
    };
}

}  // namespace hs::modelgen
