// The hall: the front door, the inner room doors and the coat rack. Doors stand in a frame of their own;
// the leaf is the node "Door", its origin on the hinge (the frame's left post, seen from the front).
#include "tools/modelgen/Catalogue.hpp"
#include "tools/modelgen/Palette.hpp"
#include "tools/modelgen/Shapes.hpp"

namespace hs::modelgen {

namespace {

using namespace paint;

// The frame fills the house's 1.2 m openings: the leaf is 1.06 m between posts of 7 cm.
void Door(ModelBuilder& b, const Paint& leaf, const Paint& trim, bool isFront) {
    const float w = 1.06f, h = 2.1f, post = 0.07f, depth = 0.14f;
    b.Use(kWhite);
    b.Box({-w * 0.5f - post * 0.5f, (h + post) * 0.5f, 0.0f}, {post, h + post, depth});
    b.Box({w * 0.5f + post * 0.5f, (h + post) * 0.5f, 0.0f}, {post, h + post, depth});
    b.Box({0.0f, h + post * 0.5f, 0.0f}, {w + 2 * post, post, depth});

    b.AddNode("Door", {-w * 0.5f, 0.0f, 0.0f});
    b.Use(leaf);
    b.RoundedBox({w * 0.5f, h * 0.5f, 0.0f}, {w - 0.01f, h - 0.01f, 0.045f}, 0.008f);
    b.Use(trim);
    for (float z : {0.024f, -0.024f}) {
        b.Box({w * 0.5f, 1.45f, z}, {w - 0.24f, 0.7f, 0.006f});
        b.Box({w * 0.5f, 0.55f, z}, {w - 0.24f, 0.7f, 0.006f});
    }
    if (isFront) {
        b.Use(kGlass);
        b.Box({w * 0.5f, 1.45f, 0.0f}, {w - 0.34f, 0.56f, 0.05f});
        b.Use(kSteel);
        b.RoundedBox({w * 0.5f, 0.95f, 0.03f}, {0.26f, 0.05f, 0.012f}, 0.006f);
    }
    b.Use(isFront ? kMustard : kSteel);
    for (float z : {0.04f, -0.04f}) {
        b.Ellipsoid({w - 0.08f, 1.02f, z}, {0.03f, 0.03f, 0.025f}, 12);
    }
    b.Cylinder({0, 0, 0}, 0.01f, 0.08f, 8, Translate({w - 0.08f, 1.02f, -0.04f}) * RotateX(90.0f));
}

// A room door cased into its wall opening: `w` is the opening's width and `wall` the wall's thickness. The
// casing wraps the opening's edges, standing 2 cm proud of both faces of the wall and a little into the
// opening, so no face of it lies in the wall's own faces; the leaf fills the opening between the casing's
// posts, its node's origin on the opening's left edge (seen from the front).
void CasedDoor(ModelBuilder& b, float w, float wall, const Paint& leaf, const Paint& trim) {
    const float h = 2.1f, post = 0.075f, inset = 0.006f, depth = wall + 0.04f;
    b.Use(kWhite);
    for (float side : {-1.0f, 1.0f})
        b.Box({side * (w * 0.5f - inset + post * 0.5f), (h - inset + post) * 0.5f, 0.0f}, {post, h - inset + post, depth});
    b.Box({0.0f, h - inset + post * 0.5f, 0.0f}, {w - 2 * inset, post, depth});

    b.AddNode("Door", {-w * 0.5f, 0.0f, 0.0f});
    const float leafW = w - 2 * inset - 0.008f, leafH = h - inset - 0.012f;
    const float mid = w * 0.5f;
    b.Use(leaf);
    b.RoundedBox({mid, 0.006f + leafH * 0.5f, 0.0f}, {leafW, leafH, 0.045f}, 0.008f);
    b.Use(trim);
    for (float z : {0.024f, -0.024f}) {
        b.Box({mid, 1.45f, z}, {leafW - 0.26f, 0.7f, 0.006f});
        b.Box({mid, 0.55f, z}, {leafW - 0.26f, 0.7f, 0.006f});
    }
    b.Use(kSteel);
    for (float z : {0.04f, -0.04f}) b.Ellipsoid({w - 0.1f, 1.02f, z}, {0.03f, 0.03f, 0.025f}, 12);
    b.Cylinder({0, 0, 0}, 0.01f, 0.08f, 8, Translate({w - 0.1f, 1.02f, -0.04f}) * RotateX(90.0f));
}

// The baby's room door: the opening is wider than the other rooms' and the casing takes the nursery's colours.
void BabyDoor(ModelBuilder& b) {
    CasedDoor(b, 1.2f, 0.2f, kCream, kPink);
}

void FrontDoor(ModelBuilder& b) {
    Door(b, kNavy, kSky, true);
}

void RoomDoor(ModelBuilder& b) {
    Door(b, kCream, kWhite, false);
}

void CoatRack(ModelBuilder& b) {
    b.Use(kWoodDark);
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.22f, 0.0f}, {0.2f, 0.04f}, {0.0f, 0.05f}}, 24);
    b.Cylinder({0.0f, 0.04f, 0.0f}, 0.025f, 1.68f, 12);
    b.Ellipsoid({0.0f, 1.74f, 0.0f}, {0.045f, 0.045f, 0.045f}, 12);
    for (int i = 0; i < 4; ++i) {
        const float angle = 45.0f + 90.0f * static_cast<float>(i);
        b.Cylinder({0, 0, 0}, 0.012f, 0.16f, 8, Translate({0.0f, 1.6f, 0.0f}) * RotateY(angle) * RotateX(60.0f));
    }
    // A coat and a scarf on two hooks.
    b.Use(kTomato);
    b.RoundedBox({0.0f, 1.25f, 0.1f}, {0.34f, 0.6f, 0.08f}, 0.04f);
    b.Use(kMustard);
    b.RoundedBox({-0.02f, 1.4f, -0.1f}, {0.08f, 0.4f, 0.03f}, 0.015f);
}

}  // namespace

std::vector<ModelEntry> HallModels() {
    return {
        {"front_door.gltf", "FrontDoor", FrontDoor},
        {"room_door.gltf", "RoomDoor", RoomDoor},
        {"baby_door.gltf", "BabyDoor", BabyDoor},
        {"coat_rack.gltf", "CoatRack", CoatRack},
    };
}

}  // namespace hs::modelgen
