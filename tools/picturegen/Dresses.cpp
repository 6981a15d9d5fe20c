// The mother's dresses for the looks shop, 256 px, one sticker each (dress_0..5): the same cut in the colour
// of the dress material of that index (content/materials/dress_N.json), each with its own trim.
#include <cstdio>
#include <string>

#include "tools/picturegen/Pictures.hpp"
#include "tools/picturegen/Style.hpp"

namespace hs::picturegen {

namespace {

using namespace palette;

// Each value has one case in DrawDress; a new trim needs both.
enum class Trim { Belt, Dots, Stripes, Flower, Heart, Collar };

struct Dress {
    Color colour;
    Color trim;
    Trim kind;
};

// Reaches y 46 while the skirt starts at y 44, so the two overlap and leave no gap at the waist.
Mask Bodice(const Canvas& c) {
    return c.Rounded({{36.f, 24.f}, {64.f, 24.f}, {62.f, 46.f}, {38.f, 46.f}}, 4.f);
}

// The middle of the hem dips to y 90, below its corners at y 86, which rounds the bottom edge.
Mask Skirt(const Canvas& c) {
    return c.Rounded({{38.f, 44.f}, {62.f, 44.f}, {84.f, 86.f}, {50.f, 90.f}, {16.f, 86.f}}, 6.f);
}

void DrawDress(Canvas& c, const Dress& d) {
    Sticker s(c);
    s.Add(c.Line({{40.f, 26.f}, {38.f, 12.f}}, 4.f) | c.Line({{60.f, 26.f}, {62.f, 12.f}}, 4.f), d.colour);
    s.Add(Skirt(c), d.colour);
    s.Add(Bodice(c), d.colour);
    switch (d.kind) {
        case Trim::Belt:
            s.Flat(c.Box({50.f, 46.f}, {13.f, 3.f}, 1.5f), d.trim);
            break;
        case Trim::Dots:
            // The mask joins skirt and bodice because the last dot sits on the chest at y 34; it
            // also keeps a moved dot from spilling over the edge.
            for (Vec at : {Vec{36.f, 62.f}, Vec{50.f, 58.f}, Vec{64.f, 62.f}, Vec{30.f, 76.f}, Vec{44.f, 74.f},
                           Vec{58.f, 74.f}, Vec{72.f, 78.f}, Vec{50.f, 34.f}})
                s.Flat(c.Circle(at, 2.8f) & (Skirt(c) | Bodice(c)), d.trim);
            break;
        case Trim::Stripes:
            // Each stripe spans x 10 to 90, wider than the hem, and the skirt mask trims it to the
            // slanted sides.
            for (float y : {58.f, 68.f, 78.f}) s.Flat(c.Box({50.f, y}, {40.f, 2.2f}, 0.f) & Skirt(c), d.trim);
            break;
        case Trim::Flower:
            // Five petals 72 degrees apart; the yellow centre comes after them to cover where they
            // meet.
            for (int k = 0; k < 5; ++k) s.Flat(c.Circle(Polar({56.f, 34.f}, 4.f, k * 72.f), 3.f), d.trim);
            s.Flat(c.Circle({56.f, 34.f}, 2.2f), kYellow);
            break;
        case Trim::Heart:
            s.Flat(c.Poly(HeartPoints({50.f, 66.f}, 14.f)), d.trim);
            break;
        case Trim::Collar:
            s.Flat(c.Rounded({{40.f, 24.f}, {60.f, 24.f}, {50.f, 33.f}}, 2.f), d.trim);
            // The hem band, cut to the skirt's outline.
            s.Flat(c.Box({50.f, 86.f}, {32.f, 2.f}, 1.f) & Skirt(c), d.trim);
            break;
    }
    s.Draw();
}

}  // namespace

std::vector<Picture> DressPictures() {
    const Dress dresses[] = {
        {kCoral, kWhite, Trim::Belt},
        {kTeal, kWhite, Trim::Dots},
        {kYellow, kOrange, Trim::Stripes},
        {Rgb(0x9B7BD0), kPink, Trim::Flower},
        {Rgb(0xE86A9A), kWhite, Trim::Heart},
        {Rgb(0x5DA9E9), kWhite, Trim::Collar},
    };
    std::vector<Picture> list;
    for (int i = 0; i < 6; ++i) {
        // Copied into the lambda by value, since the local array is gone by the time the returned
        // pictures are drawn.
        const Dress d = dresses[i];
        list.push_back({"dress_" + std::to_string(i) + ".png", 256, 256, [d](Canvas& c) { DrawDress(c, d); }});
    }
    return list;
}

}  // namespace hs::picturegen
