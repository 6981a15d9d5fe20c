// Living-room furniture: sofa, armchair, TV and its stand, bookshelf, rug, floor lamp, coffee table, plant.
#include "tools/modelgen/Catalogue.hpp"
#include "tools/modelgen/Palette.hpp"
#include "tools/modelgen/Shapes.hpp"

namespace hs::modelgen {

namespace {

using namespace paint;

// Builds sofa and armchair alike from the overall width. The arms take 0.2 m at each side inside
// that width, and the seats share the rest, so width must stay well above 0.4.
void Sofa(ModelBuilder& b, float width, const Paint& fabric, const Paint& cushion) {
    const float d = 0.9f;
    b.Use(fabric);
    b.RoundedBox({0.0f, 0.27f, 0.0f}, {width, 0.3f, d}, 0.06f);
    b.RoundedBox({0.0f, 0.6f, -d * 0.5f + 0.12f}, {width, 0.5f, 0.24f}, 0.08f);
    for (float side : {-1.0f, 1.0f})
        b.RoundedBox({side * (width * 0.5f - 0.1f), 0.5f, 0.02f}, {0.2f, 0.34f, d - 0.04f}, 0.08f);
    b.Use(cushion);
    const int seats = width > 1.2f ? 2 : 1;
    // A width of 2.0 gives two seats of 0.8 centred at x -0.4 and 0.4; a width of 0.95 gives one
    // seat of 0.55 centred at 0.
    const float seatWidth = (width - 0.4f) / static_cast<float>(seats);
    for (int i = 0; i < seats; ++i) {
        const float x = -width * 0.5f + 0.2f + seatWidth * (static_cast<float>(i) + 0.5f);
        b.RoundedBox({x, 0.47f, 0.07f}, {seatWidth - 0.02f, 0.12f, d - 0.3f}, 0.05f);
        // The back cushion spans z -0.23 to -0.09 and so sinks 2 cm into the backrest, whose front
        // is at -0.21.
        b.RoundedBox({x, 0.68f, -d * 0.5f + 0.29f}, {seatWidth - 0.06f, 0.36f, 0.14f}, 0.06f);
    }
    b.Use(kWoodDark);
    for (float x : {-width * 0.5f + 0.08f, width * 0.5f - 0.08f})
        for (float z : {-d * 0.5f + 0.08f, d * 0.5f - 0.08f}) Leg(b, {x, 0.0f, z}, 0.025f, 0.018f, 0.12f);
}

void TwoSeatSofa(ModelBuilder& b) {
    Sofa(b, 2.0f, kTeal, kSky);
}

void Armchair(ModelBuilder& b) {
    Sofa(b, 0.95f, kMustard, kCream);
}

void Tv(ModelBuilder& b) {
    b.Use(kCharcoal);
    b.RoundedBox({0.0f, 0.4f, 0.0f}, {1.12f, 0.66f, 0.05f}, 0.015f);
    b.Use(kScreenGlow);
    // The picture's face is 3 mm in front of the casing, whose front is at z 0.025; level faces
    // would flicker.
    b.Box({0.0f, 0.41f, 0.026f}, {1.06f, 0.6f, 0.004f});
    b.Use(kDarkSteel);
    b.Box({0.0f, 0.04f, 0.0f}, {0.05f, 0.08f, 0.04f});
    b.RoundedBox({0.0f, 0.01f, 0.0f}, {0.36f, 0.02f, 0.2f}, 0.008f);
}

void TvStand(ModelBuilder& b) {
    b.Use(kWood);
    b.RoundedBox({0.0f, 0.3f, 0.0f}, {1.4f, 0.42f, 0.42f}, 0.015f);
    b.Use(kWoodLight);
    // Three fronts 0.44 wide at a spacing of 0.46 leave 2 cm gaps and take 1.36 of the stand's 1.4
    // m.
    for (float x : {-0.46f, 0.0f, 0.46f}) b.RoundedBox({x, 0.3f, 0.212f}, {0.44f, 0.36f, 0.01f}, 0.004f);
    b.Use(kDarkSteel);
    for (float x : {-0.46f, 0.0f, 0.46f}) b.Box({x, 0.42f, 0.222f}, {0.12f, 0.015f, 0.012f});
    b.Use(kWoodDark);
    for (float x : {-0.64f, 0.64f})
        for (float z : {-0.16f, 0.16f}) Leg(b, {x, 0.0f, z}, 0.02f, 0.014f, 0.09f);
}

void Bookshelf(ModelBuilder& b) {
    const float w = 0.9f, h = 1.8f, d = 0.32f;
    b.Use(kWoodLight);
    OpenBox(b, {0.0f, h * 0.5f, 0.0f}, {w, h, d}, 0.03f, 0.01f);
    for (float y : {0.45f, 0.88f, 1.31f}) b.Box({0.0f, y, 0.0f}, {w - 0.06f, 0.025f, d - 0.03f});
    const Paint* colors[] = {&kTomato, &kNavy, &kMustard, &kSage, &kCoral, &kTeal, &kLilac};
    // Books of varied heights on the lower three shelves, leaving room at their ends.
    int k = 0;
    for (float shelf : {0.045f, 0.4625f, 0.8925f}) {
        float x = -w * 0.5f + 0.06f;
        // The third shelf stops at x 0.1, the others at 0.33. Only a book's left edge is tested,
        // so the last one may pass the limit by up to its thickness of 0.059 and still clears the
        // side wall.
        const float end = shelf > 0.8f ? 0.1f : w * 0.5f - 0.12f;
        while (x < end) {
            // Thickness cycles through 0.035, 0.047 and 0.059, height through 0.24, 0.28, 0.32 and
            // 0.36. Since k runs on from shelf to shelf, the rows do not start alike. The tallest
            // book ends at 0.835 on the second shelf, below the next board at 0.8675.
            const float thick = 0.035f + 0.012f * static_cast<float>(k % 3);
            const float tall = 0.24f + 0.04f * static_cast<float>((k * 5) % 4);
            // Switching paint for each book is cheap: geometry is grouped by paint, so books of
            // one colour end up in the same primitive.
            b.Use(*colors[k % 7]);
            b.RoundedBox({x + thick * 0.5f, shelf + 0.0125f + tall * 0.5f, 0.0f}, {thick - 0.004f, tall, 0.22f}, 0.004f);
            x += thick;
            ++k;
        }
    }
    // A pot plant on the top shelf and a small box.
    b.Use(kTerracotta);
    // The pot's base at 1.3225 is the top face of the shelf at 1.31, half its thickness of 0.025
    // higher.
    b.Lathe({0.2f, 1.3225f, 0.0f}, {{0.0f, 0.0f}, {0.06f, 0.0f}, {0.08f, 0.13f}, {0.0f, 0.13f}}, 16);
    b.Use(kLeaf);
    b.Ellipsoid({0.2f, 1.5f, 0.0f}, {0.11f, 0.1f, 0.09f}, 12);
    b.Use(kCream);
    b.RoundedBox({-0.2f, 1.4025f, 0.0f}, {0.22f, 0.14f, 0.18f}, 0.01f);
}

void Rug(ModelBuilder& b) {
    b.Use(kCream);
    // The three layers overlap, and their tops lie at 12, 14 and 16 mm. The 2 mm steps keep the
    // inner colours visible without flicker.
    b.RoundedBox({0.0f, 0.006f, 0.0f}, {2.0f, 0.012f, 1.4f}, 0.005f);
    b.Use(kTerracotta);
    b.RoundedBox({0.0f, 0.008f, 0.0f}, {1.8f, 0.012f, 1.2f}, 0.005f);
    b.Use(kMustard);
    b.RoundedBox({0.0f, 0.01f, 0.0f}, {1.2f, 0.012f, 0.6f}, 0.005f);
}

void FloorLamp(ModelBuilder& b) {
    b.Use(kDarkSteel);
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.16f, 0.0f}, {0.15f, 0.03f}, {0.0f, 0.035f}}, 24);
    // The pole begins inside the foot and ends at 1.35, 5 cm inside the shade, which starts at
    // 1.3.
    b.Cylinder({0.0f, 0.03f, 0.0f}, 0.014f, 1.32f, 12);
    b.Use(kLampShade);
    b.Lathe({0.0f, 1.3f, 0.0f}, {{0.0f, 0.0f}, {0.22f, 0.0f}, {0.14f, 0.3f}, {0.0f, 0.3f}}, 24);
}

void CoffeeTable(ModelBuilder& b) {
    b.Use(kWood);
    b.RoundedBox({0.0f, 0.42f, 0.0f}, {1.0f, 0.04f, 0.55f}, 0.02f);
    b.Use(kWoodLight);
    b.Box({0.0f, 0.14f, 0.0f}, {0.9f, 0.02f, 0.45f});
    b.Use(kWoodDark);
    for (float x : {-0.44f, 0.44f})
        for (float z : {-0.22f, 0.22f}) Leg(b, {x, 0.0f, z}, 0.022f, 0.016f, 0.4f);
}

void Plant(ModelBuilder& b) {
    b.Use(kTerracotta);
    // The profile starts and ends at radius 0, which closes the pot at bottom and top. The bend at
    // the rim is about 19 degrees, below the lathe's limit for a sharp edge, so it is shaded
    // smoothly.
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.13f, 0.0f}, {0.17f, 0.3f}, {0.18f, 0.32f}, {0.0f, 0.32f}}, 20);
    b.Use(kWoodDark);
    b.Cylinder({0.0f, 0.3f, 0.0f}, 0.02f, 0.3f, 8);
    b.Use(kLeaf);
    // The three crowns overlap each other, and the large one, from y 0.48 up, hides the stem's end
    // at 0.6.
    b.Ellipsoid({0.0f, 0.72f, 0.0f}, {0.25f, 0.24f, 0.23f}, 16);
    b.Ellipsoid({0.12f, 0.58f, 0.08f}, {0.16f, 0.14f, 0.15f}, 14);
    b.Use(kSage);
    b.Ellipsoid({-0.12f, 0.62f, -0.06f}, {0.17f, 0.16f, 0.16f}, 14);
}

}  // namespace

std::vector<ModelEntry> LivingRoomModels() {
    return {
        {"sofa.gltf", "Sofa", TwoSeatSofa},
        {"armchair.gltf", "Armchair", Armchair},
        {"tv.gltf", "Tv", Tv},
        {"tv_stand.gltf", "TvStand", TvStand},
        {"bookshelf.gltf", "Bookshelf", Bookshelf},
        {"rug.gltf", "Rug", Rug},
        {"floor_lamp.gltf", "FloorLamp", FloorLamp},
        {"coffee_table.gltf", "CoffeeTable", CoffeeTable},
        {"plant.gltf", "Plant", Plant},
    };
}

}  // namespace hs::modelgen
