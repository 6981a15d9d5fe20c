// Kitchen furniture: fridge, oven, cupboards, counter, sink, table, chair and the baby's high chair. Doors
// are nodes of their own with the origin on the hinge, so a scene turns the door's object about its origin
// to open it.
#include "tools/modelgen/Catalogue.hpp"
#include "tools/modelgen/Palette.hpp"
#include "tools/modelgen/Shapes.hpp"

namespace hs::modelgen {

namespace {

using namespace paint;

// The cabinet is drawn into the current node first; after AddNode the coordinates are relative to
// the hinge. Moving a shape across that call changes both its place and whether it swings with the
// door.
void Fridge(ModelBuilder& b) {
    const float w = 0.72f, h = 1.8f, d = 0.62f, wall = 0.04f;
    b.Use(kWhite);
    // A cabinet open at the front (z = 0.26) so the inside shows when the door swings.
    OpenBox(b, {0.0f, h * 0.5f, -0.05f}, {w, h, d}, wall, 0.03f);
    b.Use(kCream);
    // The lining spans z -0.31 to -0.30, in front of the back wall, whose inner face is at -0.36 +
    // 0.04 = -0.32. Keeping the two apart stops them from flickering.
    b.Box({0.0f, h * 0.5f, -0.35f + wall + 0.005f}, {w - 2 * wall, h - 2 * wall, 0.01f});
    b.Use(kGlass);
    // The shelves run from z -0.33, 1 cm into the back wall, to 0.21, which leaves 5 cm behind the
    // cabinet's front edge at 0.26.
    for (float y : {0.55f, 0.95f, 1.35f}) b.Box({0.0f, y, -0.06f}, {w - 2 * wall - 0.01f, 0.015f, d - wall - 0.04f});
    b.Use(kCharcoal);
    b.Box({0.0f, 0.03f, 0.2f}, {w - 0.06f, 0.06f, 0.04f});

    // The hinge is on the right edge seen from the front, so everything on the door has negative
    // x, from -w to 0. The node sits 1 cm in front of the cabinet.
    b.AddNode("Door", {w * 0.5f, 0.0f, 0.27f});
    b.Use(kWhite);
    b.RoundedBox({-w * 0.5f, h * 0.5f, 0.035f}, {w, h - 0.02f, 0.07f}, 0.03f);
    b.Use(kCream);
    // The inner lining fills that 1 cm: z -0.01 to 0 here is 0.26 to 0.27 in the model.
    b.Box({-w * 0.5f, h * 0.5f, -0.005f}, {w - 0.1f, h - 0.12f, 0.01f});
    b.Use(kSteel);
    b.RoundedBox({-w + 0.07f, 1.05f, 0.095f}, {0.035f, 0.55f, 0.04f}, 0.015f);
    b.Box({-w * 0.5f, 1.28f, 0.071f}, {w - 0.04f, 0.012f, 0.004f});
}

void Oven(ModelBuilder& b) {
    const float w = 0.6f, h = 0.9f, d = 0.6f, wall = 0.03f;
    b.Use(kSteel);
    OpenBox(b, {0.0f, h * 0.5f - 0.05f, -0.02f}, {w, h - 0.1f, d - 0.04f}, wall, 0.015f);
    b.Use(kCharcoal);
    b.Box({0.0f, h * 0.5f - 0.05f, -0.28f}, {w - 2 * wall, h - 0.16f, 0.01f});
    b.Box({0.0f, 0.03f, 0.2f}, {w - 0.04f, 0.06f, 0.04f});
    b.Use(kDarkSteel);
    b.Box({0.0f, 0.42f, -0.02f}, {w - 2 * wall - 0.01f, 0.012f, d - 0.1f});
    // Hob and control strip above the door.
    b.Use(kCharcoal);
    b.RoundedBox({0.0f, h - 0.015f, 0.0f}, {w, 0.03f, d}, 0.01f);
    b.Use(kDarkSteel);
    for (float x : {-0.14f, 0.14f})
        for (float z : {-0.13f, 0.12f}) b.Cylinder({x, h, z}, x < 0 ? 0.09f : 0.07f, 0.008f, 28);
    b.Use(kWhite);
    // The strip covers y 0.75 to 0.87, closing the space between the cabinet's top at 0.8 and the
    // hob's underside.
    b.Box({0.0f, h - 0.09f, 0.27f}, {w, 0.12f, 0.04f});
    b.Use(kCharcoal);
    // A cylinder grows along +y from its base. RotateX(90) lays it along +z, then Translate puts
    // its base on the strip's face, so a knob spans z 0.29 to 0.32.
    for (float x : {-0.2f, -0.1f, 0.1f, 0.2f}) b.Cylinder({0, 0, 0}, 0.022f, 0.03f, 16, Translate({x, h - 0.09f, 0.29f}) * RotateX(90.0f));
    b.Use(kScreen);
    b.Box({0.0f, h - 0.09f, 0.291f}, {0.1f, 0.045f, 0.004f});

    // This door hinges along its bottom edge, so it opens by a turn about x and not about y. The
    // slab reaches y 0.08 + 0.64 = 0.72, 3 cm below the control strip.
    b.AddNode("Door", {0.0f, 0.08f, 0.27f});
    b.Use(kSteel);
    b.RoundedBox({0.0f, 0.32f, 0.02f}, {w - 0.01f, 0.64f, 0.04f}, 0.015f);
    b.Use(kGlass);
    b.Box({0.0f, 0.3f, 0.042f}, {w - 0.16f, 0.34f, 0.004f});
    b.Use(kDarkSteel);
    b.RoundedBox({0.0f, 0.58f, 0.075f}, {w - 0.14f, 0.03f, 0.03f}, 0.012f);
    // The brackets start inside the slab, whose face is at z 0.04, and end inside the handle bar,
    // so no gap shows at either end.
    for (float x : {-0.2f, 0.2f}) b.Box({x, 0.58f, 0.055f}, {0.02f, 0.02f, 0.04f});
}

// A base cabinet under a worktop; its door hangs from the left front edge.
void Cupboard(ModelBuilder& b) {
    const float w = 0.6f, h = 0.9f, d = 0.6f, wall = 0.02f;
    b.Use(kCream);
    // The carcass spans y 0.05 to 0.86: the plinth takes the space below it and the 4 cm worktop
    // brings the total to h.
    OpenBox(b, {0.0f, 0.05f + (h - 0.09f) * 0.5f, -0.02f}, {w, h - 0.09f, d - 0.04f}, wall, 0.0f);
    b.Use(kWoodLight);
    b.Box({0.0f, 0.45f, -0.02f}, {w - 2 * wall, 0.018f, d - 0.08f});
    b.Use(kCharcoal);
    b.Box({0.0f, 0.025f, 0.19f}, {w - 0.04f, 0.05f, 0.04f});
    b.Use(kWoodLight);
    // The worktop is flush with the carcass at the back (z -0.30), overhangs the front by 6 cm and
    // each side by 1 cm.
    b.RoundedBox({0.0f, h - 0.02f, 0.01f}, {w + 0.02f, 0.04f, d + 0.02f}, 0.008f);

    b.AddNode("Door", {-w * 0.5f, 0.06f, 0.26f});
    b.Use(kSage);
    b.RoundedBox({w * 0.5f, 0.38f, 0.01f}, {w - 0.01f, 0.76f, 0.02f}, 0.006f);
    b.Use(kWhite);
    b.Box({w * 0.5f, 0.38f, 0.021f}, {w - 0.12f, 0.6f, 0.004f});
    b.Use(kSage);
    // This panel is 4 cm smaller than the white one and stands 3 mm in front of it, so a 2 cm
    // white border stays visible all round.
    b.Box({w * 0.5f, 0.38f, 0.024f}, {w - 0.16f, 0.56f, 0.004f});
    b.Use(kSteel);
    b.RoundedBox({w - 0.06f, 0.6f, 0.04f}, {0.02f, 0.14f, 0.02f}, 0.008f);
}

void WallCupboard(ModelBuilder& b) {
    const float w = 0.6f, h = 0.7f, d = 0.34f, wall = 0.02f;
    b.Use(kCream);
    // The model's origin is at the cupboard's underside, so whoever places it supplies the height
    // on the wall.
    OpenBox(b, {0.0f, h * 0.5f, 0.0f}, {w, h, d}, wall, 0.0f);
    b.Use(kWhite);
    b.Box({0.0f, h * 0.5f, 0.0f}, {w - 2 * wall, 0.015f, d - 0.04f});
    b.AddNode("Door", {-w * 0.5f, 0.0f, d * 0.5f});
    b.Use(kSage);
    b.RoundedBox({w * 0.5f, h * 0.5f, 0.01f}, {w - 0.01f, h - 0.01f, 0.02f}, 0.006f);
    b.Use(kSteel);
    // The handle sits near the bottom of the door because the cupboard hangs above head or
    // shoulder level, unlike the base cabinet's handle near the top.
    b.RoundedBox({w - 0.06f, 0.12f, 0.03f}, {0.02f, 0.12f, 0.02f}, 0.008f);
}

void Counter(ModelBuilder& b) {
    const float w = 1.2f, h = 0.9f, d = 0.6f;
    b.Use(kCream);
    b.Box({0.0f, 0.05f + (h - 0.09f) * 0.5f, -0.02f}, {w, h - 0.09f, d - 0.04f});
    b.Use(kCharcoal);
    b.Box({0.0f, 0.025f, 0.19f}, {w - 0.04f, 0.05f, 0.04f});
    b.Use(kWoodLight);
    b.RoundedBox({0.0f, h - 0.02f, 0.01f}, {w + 0.02f, 0.04f, d + 0.02f}, 0.008f);
    // The drawers are fronts only and belong to the same node as the carcass, so they cannot be
    // pulled out. At x ±0.3 with width 0.58 they leave a 2 cm gap in the middle.
    for (float x : {-0.3f, 0.3f}) {
        for (float y : {0.72f, 0.47f, 0.22f}) {
            // The top row is 0.16 high and spans y 0.64 to 0.80, the others are 0.22 high. The
            // threshold of 0.7 has to stay between the first two row heights.
            const float drawer = y > 0.7f ? 0.16f : 0.22f;
            b.Use(kSage);
            b.RoundedBox({x, y, 0.265f}, {0.58f, drawer, 0.02f}, 0.006f);
            b.Use(kSteel);
            b.RoundedBox({x, y + drawer * 0.2f, 0.285f}, {0.16f, 0.02f, 0.02f}, 0.008f);
        }
    }
}

void KitchenSink(ModelBuilder& b) {
    const float w = 1.0f, h = 0.9f, d = 0.6f;
    b.Use(kCream);
    b.Box({0.0f, 0.05f + (h - 0.09f) * 0.5f, -0.02f}, {w, h - 0.09f, d - 0.04f});
    b.Use(kCharcoal);
    b.Box({0.0f, 0.025f, 0.19f}, {w - 0.04f, 0.05f, 0.04f});
    b.Use(kSage);
    // These doors are fixed fronts without a node of their own. Their inner edges are at x ±0.01,
    // with the handles side by side at ±0.04.
    for (float x : {-0.25f, 0.25f}) b.RoundedBox({x, 0.45f, 0.265f}, {0.48f, 0.72f, 0.02f}, 0.006f);
    b.Use(kSteel);
    for (float x : {-0.04f, 0.04f}) b.RoundedBox({x, 0.68f, 0.285f}, {0.02f, 0.14f, 0.02f}, 0.008f);
    // Worktop around a basin, then the basin's steel inside.
    b.Use(kWoodLight);
    b.Box({0.0f, h - 0.02f, -0.22f}, {w + 0.02f, 0.04f, 0.18f});
    b.Box({0.0f, h - 0.02f, 0.26f}, {w + 0.02f, 0.04f, 0.1f});
    b.Box({-0.4f, h - 0.02f, 0.02f}, {0.22f, 0.04f, 0.38f});
    b.Box({0.4f, h - 0.02f, 0.02f}, {0.22f, 0.04f, 0.38f});
    b.Use(kSteel);
    // Axis::PosY turns the open side up. The basin's width of 0.58 equals the gap between the side
    // strips, which end at x ±0.29.
    OpenBox(b, {0.0f, h - 0.1f, 0.02f}, {0.58f, 0.2f, 0.38f}, 0.01f, 0.0f, Axis::PosY);
    b.Use(kDarkSteel);
    b.Cylinder({0.0f, h - 0.2f, 0.02f}, 0.03f, 0.012f, 16);
    // The tap: a post and a spout bending over the basin.
    b.Use(kSteel);
    b.Cylinder({0.0f, h, -0.24f}, 0.03f, 0.06f, 16);
    b.Cylinder({0.0f, h + 0.06f, -0.24f}, 0.016f, 0.22f, 16);
    // The spout starts at the riser's top, h + 0.28, and runs along +z from -0.24 to -0.08. The
    // nozzle below begins at h + 0.22 and rises 0.06 to meet it there.
    b.Cylinder({0, 0, 0}, 0.016f, 0.16f, 16, Translate({0.0f, h + 0.28f, -0.24f}) * RotateX(90.0f));
    b.Cylinder({0.0f, h + 0.22f, -0.08f}, 0.018f, 0.06f, 16);
    b.RoundedBox({0.09f, h + 0.08f, -0.24f}, {0.07f, 0.02f, 0.02f}, 0.008f);
}

void KitchenTable(ModelBuilder& b) {
    b.Use(kWood);
    b.RoundedBox({0.0f, 0.73f, 0.0f}, {1.2f, 0.05f, 0.8f}, 0.015f);
    b.Use(kWoodDark);
    // The rails' tops at 0.705 touch the underside of the table top. Long and short rails stop
    // just short of each other at the corners, where the legs stand.
    b.Box({0.0f, 0.67f, 0.34f}, {1.04f, 0.07f, 0.03f});
    b.Box({0.0f, 0.67f, -0.34f}, {1.04f, 0.07f, 0.03f});
    b.Box({0.54f, 0.67f, 0.0f}, {0.03f, 0.07f, 0.64f});
    b.Box({-0.54f, 0.67f, 0.0f}, {0.03f, 0.07f, 0.64f});
    for (float x : {-0.53f, 0.53f})
        for (float z : {-0.33f, 0.33f}) Leg(b, {x, 0.0f, z}, 0.03f, 0.022f, 0.71f);
}

void Chair(ModelBuilder& b) {
    b.Use(kWood);
    b.RoundedBox({0.0f, 0.45f, 0.0f}, {0.44f, 0.04f, 0.42f}, 0.012f);
    for (float x : {-0.19f, 0.19f}) {
        for (float z : {-0.18f, 0.18f}) Leg(b, {x, 0.0f, z}, 0.02f, 0.017f, 0.44f);
        // The back posts start at y 0.44, inside the seat, whose top is at 0.47, so they look
        // joined to it.
        b.RoundedBox({x, 0.7f, -0.19f}, {0.035f, 0.52f, 0.035f}, 0.01f);
    }
    b.RoundedBox({0.0f, 0.86f, -0.19f}, {0.42f, 0.14f, 0.03f}, 0.012f);
    b.RoundedBox({0.0f, 0.64f, -0.19f}, {0.38f, 0.04f, 0.025f}, 0.01f);
    b.Use(kMustard);
    b.RoundedBox({0.0f, 0.485f, 0.01f}, {0.38f, 0.035f, 0.36f}, 0.015f);
}

// The baby's high chair, facing +z: four legs braced by a footrest, a cushioned seat at 0.6 m between
// arms that carry a tray whose top is at 0.875 m, 0.3 m in front of the seat's centre, and a tall back.
void HighChair(ModelBuilder& b) {
    b.Use(kWoodLight);
    for (float x : {-0.22f, 0.22f})
        for (float z : {-0.2f, 0.2f}) Leg(b, {x, 0.0f, z}, 0.024f, 0.032f, 0.58f);
    b.RoundedBox({0.0f, 0.22f, 0.2f}, {0.44f, 0.035f, 0.035f}, 0.012f);
    b.RoundedBox({0.0f, 0.22f, -0.2f}, {0.44f, 0.03f, 0.03f}, 0.01f);
    for (float x : {-0.22f, 0.22f}) b.RoundedBox({x, 0.22f, 0.0f}, {0.03f, 0.03f, 0.4f}, 0.01f);
    b.RoundedBox({0.0f, 0.6f, 0.0f}, {0.5f, 0.05f, 0.46f}, 0.015f);
    // Back and arms.
    b.RoundedBox({0.0f, 0.92f, -0.21f}, {0.46f, 0.56f, 0.045f}, 0.04f);
    for (float x : {-0.23f, 0.23f}) {
        // The arm posts run from y 0.62 to 0.78: they begin just inside the seat and end just
        // inside the arm.
        b.RoundedBox({x, 0.7f, 0.12f}, {0.035f, 0.16f, 0.035f}, 0.01f);
        b.RoundedBox({x, 0.79f, 0.05f}, {0.045f, 0.035f, 0.5f}, 0.012f);
    }
    b.Use(kCoral);
    b.RoundedBox({0.0f, 0.64f, 0.0f}, {0.4f, 0.035f, 0.38f}, 0.015f);
    b.RoundedBox({0.0f, 0.9f, -0.18f}, {0.36f, 0.4f, 0.025f}, 0.012f);
    // The tray, with a raised rim so a bottle does not roll off.
    b.Use(kWhite);
    b.RoundedBox({0.0f, 0.85f, 0.3f}, {0.6f, 0.05f, 0.3f}, 0.02f);
    b.Use(kSage);
    // The rim stands on the tray's top, from 0.875 to 0.895. It follows the front and the two
    // sides; the edge towards the child has none.
    b.RoundedBox({0.0f, 0.885f, 0.445f}, {0.6f, 0.02f, 0.015f}, 0.006f);
    for (float x : {-0.295f, 0.295f}) b.RoundedBox({x, 0.885f, 0.3f}, {0.015f, 0.02f, 0.3f}, 0.006f);
}

}  // namespace

// The strings are set apart from the function names: Counter is listed as "KitchenCounter", so
// renaming a function leaves the written file as it was.
std::vector<ModelEntry> KitchenModels() {
    return {
        {"fridge.gltf", "Fridge", Fridge},
        {"oven.gltf", "Oven", Oven},
        {"cupboard.gltf", "Cupboard", Cupboard},
        {"wall_cupboard.gltf", "WallCupboard", WallCupboard},
        {"kitchen_counter.gltf", "KitchenCounter", Counter},
        {"kitchen_sink.gltf", "KitchenSink", KitchenSink},
        {"kitchen_table.gltf", "KitchenTable", KitchenTable},
        {"chair.gltf", "Chair", Chair},
        {"high_chair.gltf", "HighChair", HighChair},
    };
}

}  // namespace hs::modelgen
