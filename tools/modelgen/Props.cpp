// Props the mother picks up, carries and puts down: baby bottle, cup, plate, bowl, pan, pot, kettle,
// milk carton, apple, broom, laundry and its basket, phone and the baby's toys. Each stands on y = 0 at
// its real size. A container's liquid is a node of its own ("Milk", "Tea"), so a liquid effect can fill
// it through its own material.
#include "tools/modelgen/Catalogue.hpp"
#include "tools/modelgen/Palette.hpp"
#include "tools/modelgen/Shapes.hpp"

namespace hs::modelgen {

namespace {

using namespace paint;

void BabyBottle(ModelBuilder& b) {
    b.Use(kBottleGlass);
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.032f, 0.0f}, {0.035f, 0.01f}, {0.035f, 0.13f}, {0.03f, 0.14f}, {0.0f, 0.14f}}, 20);
    b.Use(kPink);
    // The collar spans y = 0.13 to 0.155 and is 2 mm wider than the glass, so it covers the
    // bottle's narrowing shoulder. The teat then starts at 0.155, where the collar ends.
    b.Lathe({0.0f, 0.13f, 0.0f}, {{0.0f, 0.0f}, {0.037f, 0.0f}, {0.037f, 0.025f}, {0.0f, 0.025f}}, 20);
    b.Use(kCream);
    b.Lathe({0.0f, 0.155f, 0.0f}, {{0.0f, 0.0f}, {0.022f, 0.0f}, {0.016f, 0.02f}, {0.008f, 0.035f}, {0.006f, 0.05f}, {0.0f, 0.052f}}, 16);
    // AddNode makes the new node current, so the bottle's own shapes must all be built before this
    // call. With the default parent the node hangs from the root.
    b.AddNode("Milk", {0.0f, 0.0f, 0.0f});
    b.Use(kMilk);
    // The radius of 0.03 keeps the milk inside the glass, which is 0.035 wide along the straight
    // part, and the start at 0.004 lifts it off the bottom.
    b.Lathe({0.0f, 0.004f, 0.0f}, {{0.0f, 0.0f}, {0.03f, 0.0f}, {0.03f, 0.09f}, {0.0f, 0.09f}}, 20);
}

void Cup(ModelBuilder& b) {
    b.Use(kCoral);
    // The profile climbs the outside, crosses the rim at 0.09 and comes back down the inside to a
    // floor at 0.008, so one closed outline gives a hollow cup with a 4 mm rim.
    b.Lathe({0.0f, 0.0f, 0.0f},
            {{0.0f, 0.0f}, {0.032f, 0.0f}, {0.042f, 0.09f}, {0.038f, 0.09f}, {0.029f, 0.008f}, {0.0f, 0.008f}}, 24);
    // The ring is made at the origin because the matrix applies right to left: it is first stood
    // upright, then moved to the cup's side.
    b.Torus({0, 0, 0}, 0.024f, 0.006f, 16, 8, Translate({0.046f, 0.048f, 0.0f}) * RotateX(90.0f));
    b.AddNode("Tea", {0.0f, 0.0f, 0.0f});
    b.Use(kWoodLight);
    // The tea is slightly wider than the cavity, so no gap shows at its edge: 0.03 against 0.029
    // at the floor, 0.037 against about 0.036 at its surface. It still stays within the outer
    // wall.
    b.Lathe({0.0f, 0.008f, 0.0f}, {{0.0f, 0.0f}, {0.03f, 0.0f}, {0.037f, 0.066f}, {0.0f, 0.066f}}, 24);
}

void Plate(ModelBuilder& b) {
    b.Use(kCeramic);
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.07f, 0.0f}, {0.08f, 0.008f}, {0.12f, 0.02f}, {0.13f, 0.026f},
                                 {0.12f, 0.026f}, {0.075f, 0.014f}, {0.0f, 0.014f}}, 32);
    b.Use(kSky);
    // The disc starts 0.1 mm above the plate's centre at 0.014, since two surfaces at the same
    // height would flicker. Its radius of 0.074 stays within the flat part, which ends at 0.075.
    b.Lathe({0.0f, 0.0141f, 0.0f}, {{0.0f, 0.0f}, {0.074f, 0.0f}, {0.0f, 0.0005f}}, 32);
}

void Bowl(ModelBuilder& b) {
    b.Use(kMustard);
    // As with the cup, the outline turns over the rim and returns inside; here the rim is 8 mm
    // thick.
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.04f, 0.0f}, {0.07f, 0.03f}, {0.08f, 0.06f}, {0.072f, 0.06f},
                                 {0.062f, 0.03f}, {0.035f, 0.008f}, {0.0f, 0.008f}}, 28);
}

void Pan(ModelBuilder& b) {
    b.Use(kCharcoal);
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.1f, 0.0f}, {0.12f, 0.05f}, {0.113f, 0.05f}, {0.095f, 0.008f}, {0.0f, 0.008f}}, 32);
    b.Use(kWoodDark);
    b.RoundedBox({0.0f, 0.04f, 0.24f}, {0.035f, 0.025f, 0.18f}, 0.01f);
    b.Use(kDarkSteel);
    // The bracket runs from z = 0.11 to 0.16. It starts within the pan's wall, whose outside is at
    // 0.116 at this height, and ends 1 cm into the handle, which begins at 0.15.
    b.Box({0.0f, 0.04f, 0.135f}, {0.025f, 0.015f, 0.05f});
}

void Pot(ModelBuilder& b) {
    b.Use(kTomato);
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.11f, 0.0f}, {0.115f, 0.14f}, {0.105f, 0.14f}, {0.1f, 0.01f}, {0.0f, 0.01f}}, 32);
    b.Use(kCream);
    // The lid sits on the rim at 0.14 and overhangs the pot by 5 mm, 0.12 against 0.115.
    b.Lathe({0.0f, 0.14f, 0.0f}, {{0.0f, 0.0f}, {0.12f, 0.0f}, {0.1f, 0.02f}, {0.0f, 0.025f}}, 32);
    b.Use(kCharcoal);
    b.Ellipsoid({0.0f, 0.172f, 0.0f}, {0.02f, 0.014f, 0.02f}, 10);
    // Each handle's inner end is at 0.11, between the wall's inner and outer faces at that height
    // (about 0.104 and 0.114), so it joins without showing inside.
    for (float x : {-0.13f, 0.13f}) b.RoundedBox({x, 0.115f, 0.0f}, {0.04f, 0.018f, 0.06f}, 0.008f);
}

void Kettle(ModelBuilder& b) {
    b.Use(kSage);
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.09f, 0.0f}, {0.1f, 0.06f}, {0.085f, 0.15f}, {0.05f, 0.19f}, {0.0f, 0.19f}}, 28);
    // The spout leans towards +z, the model's front. Its lower end at z = 0.07 is inside the body,
    // about 0.097 wide there, which hides the open joint.
    b.Cylinder({0, 0, 0}, 0.014f, 0.1f, 10, Translate({0.0f, 0.08f, 0.07f}) * RotateX(55.0f));
    b.Use(kCharcoal);
    // Turned about z, the ring stands in the y-z plane. Centred on the body's top at 0.19, it
    // shows as an arch up to 0.26 while its lower part is buried.
    b.Torus({0, 0, 0}, 0.06f, 0.01f, 18, 8, Translate({0.0f, 0.19f, 0.0f}) * RotateZ(90.0f));
    b.Ellipsoid({0.0f, 0.195f, 0.0f}, {0.018f, 0.012f, 0.018f}, 10);
}

void MilkCarton(ModelBuilder& b) {
    const float w = 0.07f, h = 0.17f;
    b.Use(kWhite);
    b.Box({0.0f, h * 0.5f, 0.0f}, {w, h, w});
    // The gable top: a prism across z with a thin fin on the ridge.
    b.Extrude({{-w * 0.5f, 0.0f}, {w * 0.5f, 0.0f}, {0.0f, 0.035f}}, -w * 0.5f, w * 0.5f, Translate({0.0f, h, 0.0f}));
    // The fin's underside is at h + 0.034, 1 mm below the ridge at h + 0.035, so the two join.
    b.Box({0.0f, h + 0.04f, 0.0f}, {0.006f, 0.012f, w});
    b.Use(kSky);
    // The extra 0.002 puts the band 1 mm outside the carton on each side, clear of its faces.
    b.Box({0.0f, 0.07f, 0.0f}, {w + 0.002f, 0.07f, w + 0.002f});
    b.Use(kNavy);
    b.Box({0.0f, 0.125f, w * 0.5f}, {0.04f, 0.012f, 0.003f});
}

void Apple(ModelBuilder& b) {
    b.Use(kAppleRed);
    // The ends at radius 0 are set inwards: 0.004 below and 0.066 above, against a crown of 0.074,
    // which gives the two dimples.
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.004f}, {0.02f, 0.0f}, {0.036f, 0.012f}, {0.042f, 0.035f}, {0.038f, 0.062f},
                                 {0.022f, 0.074f}, {0.0f, 0.066f}}, 20);
    b.Use(kWoodDark);
    b.Cylinder({0, 0, 0}, 0.003f, 0.022f, 6, Translate({0.0f, 0.064f, 0.0f}) * RotateZ(12.0f));
    b.Use(kLeaf);
    b.Ellipsoid({0.012f, 0.082f, 0.0f}, {0.014f, 0.003f, 0.007f}, 8, RotateZ(-20.0f));
}

void Broom(ModelBuilder& b) {
    b.Use(kWood);
    b.Cylinder({0.0f, 0.2f, 0.0f}, 0.014f, 1.2f, 10);
    b.Use(kTomato);
    b.RoundedBox({0.0f, 0.2f, 0.0f}, {0.3f, 0.05f, 0.06f}, 0.015f);
    b.Use(kStraw);
    // Four segments make a square, tapering block. It is turned by 45 degrees first and then
    // flattened along z; in the other order the flat bundle would lie diagonally under the head.
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.17f, 0.0f}, {0.14f, 0.19f}, {0.0f, 0.19f}}, 4,
            Scale({1.0f, 1.0f, 0.28f}) * RotateY(45.0f));
}

// Folded clothes in a pile: three soft slabs of different colours.
void FoldedLaundry(ModelBuilder& b, glm::vec3 at) {
    const Paint* colors[] = {&kSky, &kPink, &kCream, &kSage};
    for (int i = 0; i < 4; ++i) {
        b.Use(*colors[i]);
        // Centres at 0.02, 0.06, 0.10 and 0.14 stack slabs 0.04 thick without gaps, 0.16 in all,
        // and odd ones shift 6 mm sideways.
        b.RoundedBox(at + glm::vec3(0.006f * static_cast<float>(i % 2), 0.02f + 0.04f * static_cast<float>(i), 0.0f),
                     {0.3f, 0.04f, 0.24f}, 0.016f);
    }
}

void Laundry(ModelBuilder& b) {
    FoldedLaundry(b, {0.0f, 0.0f, 0.0f});
}

void LaundryBasket(ModelBuilder& b) {
    b.Use(kStraw);
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.25f, 0.32f}, {0.235f, 0.32f}, {0.185f, 0.02f}, {0.0f, 0.02f}}, 28);
    b.Use(kWoodLight);
    b.Torus({0.0f, 0.32f, 0.0f}, 0.245f, 0.014f, 28, 8);
    b.Use(kSky);
    // The three heaps are whole ellipsoids with their lower parts hidden in the basket; their
    // tops, at 0.35 to 0.36, rise above the rim.
    b.Ellipsoid({0.05f, 0.27f, 0.02f}, {0.15f, 0.08f, 0.12f}, 14);
    b.Use(kPink);
    b.Ellipsoid({-0.08f, 0.29f, -0.05f}, {0.12f, 0.07f, 0.1f}, 14);
    b.Use(kCream);
    b.Ellipsoid({-0.02f, 0.31f, 0.1f}, {0.1f, 0.05f, 0.07f}, 12);
}

void Phone(ModelBuilder& b) {
    b.Use(kCharcoal);
    b.RoundedBox({0.0f, 0.0045f, 0.0f}, {0.075f, 0.009f, 0.15f}, 0.004f);
    b.Use(kScreenGlow);
    // The screen's top is at 0.0093, 0.3 mm above the body's 0.009.
    b.Box({0.0f, 0.0091f, 0.0f}, {0.067f, 0.0004f, 0.136f});
}

void TeddyBear(ModelBuilder& b) {
    b.Use(kWoodLight);
    b.Ellipsoid({0.0f, 0.09f, 0.0f}, {0.07f, 0.085f, 0.06f}, 16);
    b.Ellipsoid({0.0f, 0.205f, 0.0f}, {0.058f, 0.055f, 0.052f}, 16);
    // One pass builds an ear, a foot and an arm on one side; scaling x keeps its sign, so the
    // other pass mirrors them.
    for (float x : {-0.04f, 0.04f}) {
        b.Ellipsoid({x, 0.255f, -0.005f}, {0.02f, 0.02f, 0.012f}, 10);
        b.Ellipsoid({x * 1.1f, 0.03f, 0.04f}, {0.028f, 0.025f, 0.035f}, 10);
        b.Ellipsoid({x * 1.75f, 0.12f, 0.01f}, {0.022f, 0.045f, 0.022f}, 10, glm::mat4(1.0f));
    }
    b.Use(kCream);
    b.Ellipsoid({0.0f, 0.19f, 0.048f}, {0.025f, 0.02f, 0.015f}, 10);
    b.Ellipsoid({0.0f, 0.09f, 0.05f}, {0.04f, 0.05f, 0.015f}, 12);
    b.Use(kEye);
    for (float x : {-0.02f, 0.02f}) b.Ellipsoid({x, 0.215f, 0.045f}, {0.007f, 0.007f, 0.005f}, 8);
    b.Ellipsoid({0.0f, 0.196f, 0.062f}, {0.009f, 0.006f, 0.005f}, 8);
    b.Use(kTomato);
    b.Torus({0.0f, 0.155f, 0.0f}, 0.04f, 0.008f, 16, 6);
}

void ToyBlocks(ModelBuilder& b) {
    const Paint* colors[] = {&kTomato, &kSky, &kMustard, &kLeaf, &kLilac};
    const glm::vec3 at[] = {{-0.04f, 0.025f, 0.0f}, {0.03f, 0.025f, 0.01f}, {-0.005f, 0.075f, 0.005f},
                            {0.08f, 0.025f, -0.05f}, {-0.09f, 0.025f, 0.05f}};
    for (int i = 0; i < 5; ++i) {
        b.Use(*colors[i]);
        // The turn is about the node's y axis, not the block's centre, so it also swings the block
        // round the origin. Heights are unchanged: 0.025 on the floor, 0.075 for the stacked one.
        b.RoundedBox(at[i], {0.05f, 0.05f, 0.05f}, 0.006f, RotateY(static_cast<float>(i) * 17.0f));
    }
}

void Ball(ModelBuilder& b) {
    b.Use(kTomato);
    b.Ellipsoid({0.0f, 0.09f, 0.0f}, {0.09f, 0.09f, 0.09f}, 24);
    b.Use(kCream);
    b.Torus({0.0f, 0.09f, 0.0f}, 0.088f, 0.012f, 28, 8, glm::mat4(1.0f));
    b.Use(kSky);
    // The second band is turned at the origin and then lifted; turning a ring already at 0.09
    // would swing it off the ball.
    b.Torus({0, 0, 0}, 0.088f, 0.012f, 28, 8, Translate({0.0f, 0.09f, 0.0f}) * RotateX(90.0f));
}

void RubberDuck(ModelBuilder& b) {
    b.Use(kMustard);
    b.Ellipsoid({0.0f, 0.035f, 0.0f}, {0.05f, 0.035f, 0.065f}, 16);
    b.Ellipsoid({0.0f, 0.085f, 0.03f}, {0.032f, 0.03f, 0.03f}, 14);
    b.Ellipsoid({0.0f, 0.05f, -0.055f}, {0.02f, 0.02f, 0.02f}, 10);
    b.Use(kCoral);
    b.Ellipsoid({0.0f, 0.08f, 0.062f}, {0.018f, 0.007f, 0.014f}, 10);
    b.Use(kEye);
    for (float x : {-0.016f, 0.016f}) b.Ellipsoid({x, 0.095f, 0.053f}, {0.005f, 0.005f, 0.004f}, 6);
}

void Spoon(ModelBuilder& b) {
    b.Use(kSteel);
    b.Ellipsoid({0.0f, 0.006f, 0.07f}, {0.018f, 0.006f, 0.028f}, 10);
    b.RoundedBox({0.0f, 0.006f, -0.03f}, {0.012f, 0.004f, 0.14f}, 0.0018f);
}

}  // namespace

// The builders above are local to this file, so this table is how they are reached: a new prop
// needs a row here.
std::vector<ModelEntry> PropModels() {
    return {
        {"baby_bottle.gltf", "BabyBottle", BabyBottle},
        {"cup.gltf", "Cup", Cup},
        {"plate.gltf", "Plate", Plate},
        {"bowl.gltf", "Bowl", Bowl},
        {"pan.gltf", "Pan", Pan},
        {"pot.gltf", "Pot", Pot},
        {"kettle.gltf", "Kettle", Kettle},
        {"milk_carton.gltf", "MilkCarton", MilkCarton},
        {"apple.gltf", "Apple", Apple},
        {"broom.gltf", "Broom", Broom},
        {"laundry.gltf", "Laundry", Laundry},
        {"laundry_basket.gltf", "LaundryBasket", LaundryBasket},
        {"phone.gltf", "Phone", Phone},
        {"teddy_bear.gltf", "TeddyBear", TeddyBear},
        {"toy_blocks.gltf", "ToyBlocks", ToyBlocks},
        {"ball.gltf", "Ball", Ball},
        {"rubber_duck.gltf", "RubberDuck", RubberDuck},
        {"spoon.gltf", "Spoon", Spoon},
    };
}

}  // namespace hs::modelgen
