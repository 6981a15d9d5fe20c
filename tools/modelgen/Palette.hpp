/*
 * Each constant is a ready-made Paint that a shape builder hands to ModelBuilder::Use before the
 * shapes it should colour. The values follow Paint's field order: name, colour with alpha,
 * transparent, unlit, emission; what is left out keeps its default. A node files its geometry
 * under the paint's name, so two paints sharing a name would fall together, and a new entry needs
 * a name of its own. Being inline, a constant is one object across the program, so tables may hold
 * its address.
 */
#pragma once
// The flat colours of the game's warm cartoon look, one paint per surface kind. Colours are the values the
// renderer shows (display colours), soft and a little warm; nothing is pure black or white.
#include "tools/modelgen/ModelBuilder.hpp"

namespace hs::modelgen::paint {

inline const Paint kWood{"wood", {0.80f, 0.57f, 0.36f, 1}};
inline const Paint kWoodLight{"wood_light", {0.90f, 0.74f, 0.52f, 1}};
inline const Paint kWoodDark{"wood_dark", {0.52f, 0.34f, 0.23f, 1}};
inline const Paint kCream{"cream", {0.96f, 0.91f, 0.80f, 1}};
inline const Paint kWhite{"white", {0.95f, 0.94f, 0.91f, 1}};
inline const Paint kCeramic{"ceramic", {0.92f, 0.94f, 0.96f, 1}};
inline const Paint kSteel{"steel", {0.71f, 0.74f, 0.77f, 1}};
inline const Paint kDarkSteel{"dark_steel", {0.34f, 0.36f, 0.40f, 1}};
inline const Paint kCharcoal{"charcoal", {0.17f, 0.17f, 0.20f, 1}};
inline const Paint kScreen{"screen", {0.09f, 0.11f, 0.15f, 1}};
inline const Paint kTomato{"tomato", {0.89f, 0.37f, 0.31f, 1}};
inline const Paint kCoral{"coral", {0.95f, 0.58f, 0.47f, 1}};
inline const Paint kMustard{"mustard", {0.93f, 0.72f, 0.31f, 1}};
inline const Paint kSage{"sage", {0.60f, 0.73f, 0.55f, 1}};
inline const Paint kTeal{"teal", {0.29f, 0.60f, 0.62f, 1}};
inline const Paint kSky{"sky", {0.56f, 0.76f, 0.90f, 1}};
inline const Paint kNavy{"navy", {0.23f, 0.31f, 0.49f, 1}};
inline const Paint kPink{"pink", {0.95f, 0.67f, 0.73f, 1}};
inline const Paint kLilac{"lilac", {0.73f, 0.63f, 0.86f, 1}};
inline const Paint kTerracotta{"terracotta", {0.82f, 0.48f, 0.36f, 1}};
inline const Paint kLeaf{"leaf", {0.46f, 0.68f, 0.33f, 1}};
inline const Paint kAppleRed{"apple_red", {0.86f, 0.22f, 0.20f, 1}};
inline const Paint kSkin{"skin", {0.96f, 0.78f, 0.64f, 1}};
inline const Paint kBabySkin{"baby_skin", {0.99f, 0.83f, 0.72f, 1}};
inline const Paint kHair{"hair", {0.42f, 0.25f, 0.17f, 1}};
inline const Paint kBabyHair{"baby_hair", {0.80f, 0.60f, 0.36f, 1}};
inline const Paint kStraw{"straw", {0.86f, 0.72f, 0.45f, 1}};
inline const Paint kMilk{"milk", {0.98f, 0.98f, 0.95f, 1}};
// A see-through paint sets two things: an alpha below 1, here 0.35, and the transparent flag after
// the colour.
inline const Paint kGlass{"glass", {0.74f, 0.87f, 0.95f, 0.35f}, true};
inline const Paint kBottleGlass{"bottle_glass", {0.92f, 0.95f, 0.98f, 0.45f}, true};
// The two false values have to be written out to reach emission, the last field.
inline const Paint kLampShade{"lamp_shade", {0.99f, 0.93f, 0.78f, 1}, false, false, {0.45f, 0.38f, 0.22f}};
// The emission is half the base colour: 0.20, 0.36, 0.52 give 0.10, 0.18, 0.26.
inline const Paint kScreenGlow{"screen_glow", {0.20f, 0.36f, 0.52f, 1}, false, false, {0.10f, 0.18f, 0.26f}};
inline const Paint kEye{"eye", {0.16f, 0.13f, 0.13f, 1}};
inline const Paint kCheek{"cheek", {0.97f, 0.60f, 0.58f, 1}};

}  // namespace hs::modelgen::paint
