// The pictures of the game's advertising: the simulated ad's picture (512 x 256) and the cross-promotion
// banners of our sister games, each large (512 x 256) and small (320 x 100). The sister games are our own
// made-up titles; each banner is a rounded card with the game's motif, the interface writes the name.
#include <functional>

#include "tools/picturegen/Pictures.hpp"
#include "tools/picturegen/Style.hpp"

namespace hs::picturegen {

namespace {

using namespace palette;

using Motif = std::function<void(Canvas&, Vec at, float size)>;

// The width in units follows from the pixel size: at 100 units tall, 512 x 256 is 200 units wide
// and 320 x 100 is 320. The card keeps 4 units clear on all sides.
Mask CardOf(const Canvas& c) {
    const float w = static_cast<float>(c.Width()) / c.Scale();
    return c.Box({w * 0.5f, 50.f}, {w * 0.5f - 4.f, 46.f}, 12.f);
}

// Painted from back to front: the shadow, then a slightly larger plum shape, then the card, which
// leaves just the plum's edge visible. The gradient runs from 4 to 96, the card's top and bottom.
void CardBack(Canvas& c, const Mask& card, Color top, Color bottom) {
    c.Shadow(c.Grow(card, 1.5f), {0.f, 2.f}, 2.5f, kPlum, 0.3f);
    c.Fill(c.Grow(card, 1.6f), kPlum);
    c.Fill(card, c.Linear({0.f, 4.f}, top, {0.f, 96.f}, bottom));
}

// Offsets and radii are fractions of s, so the motif scales as a whole about the flower's head.
// The stem hangs to 1.1 s below that point. It is added before the petals so they cover its upper
// end.
void Flower(Canvas& c, Vec at, float s) {
    Sticker f(c);
    f.Add(c.Line({{at.x, at.y + s * 0.2f}, {at.x, at.y + s * 1.1f}}, s * 0.12f), kGreen);
    f.Add(c.Ellipse({at.x + s * 0.28f, at.y + s * 0.75f}, s * 0.26f, s * 0.12f, -30.f), kGreen);
    Mask petals = c.Empty();
    for (int i = 0; i < 6; ++i) petals = petals | c.Circle(Polar(at, s * 0.32f, 60.f * i), s * 0.24f);
    f.Add(petals, kPink);
    f.Add(c.Circle(at, s * 0.2f), kYellow);
    f.Draw(1.4f, 0.8f, false);
}

void Paw(Canvas& c, Vec at, float s) {
    Sticker p(c);
    p.Add(c.Ellipse({at.x, at.y + s * 0.25f}, s * 0.42f, s * 0.34f), kBrown);
    // Toes at -150, -110, -70 and -30 degrees spread evenly about straight up.
    for (int i = 0; i < 4; ++i)
        p.Add(c.Circle(Polar({at.x, at.y + s * 0.2f}, s * 0.62f, -150.f + 40.f * i), s * 0.17f), kBrown);
    p.Add(c.Poly(HeartPoints({at.x + s * 0.9f, at.y - s * 0.55f}, s * 0.5f)), kCoral);
    p.Draw(1.4f, 0.8f, false);
}

void Cupcake(Canvas& c, Vec at, float s) {
    Sticker k(c);
    k.Add(c.Poly({{at.x - s * 0.5f, at.y + s * 0.1f},
                  {at.x + s * 0.5f, at.y + s * 0.1f},
                  {at.x + s * 0.36f, at.y + s * 0.8f},
                  {at.x - s * 0.36f, at.y + s * 0.8f}}),
          kWood);
    // The icing is added after the cup so it hides the cup's upper edge, and its dome is joined to
    // the brim as one shape. The star follows to sit on top.
    k.Add(c.Ellipse({at.x, at.y}, s * 0.58f, s * 0.3f) | c.Circle({at.x, at.y - s * 0.22f}, s * 0.3f),
          kCream);
    k.Add(c.Poly(StarPoints({at.x, at.y - s * 0.62f}, s * 0.26f, s * 0.11f)), kYellow);
    k.Draw(1.4f, 0.8f, false);
}

// Five four-pointed stars from 12 to 88 percent of the width, at heights 18 and 27 in turn. On a
// card 200 units wide they stand at x = 24, 62, 100, 138 and 176.
void Sparkles(Canvas& c, const Mask& clip, float width) {
    for (int i = 0; i < 5; ++i) {
        const Vec at{width * (0.12f + 0.19f * i), 18.f + 9.f * (i % 2)};
        c.Fill(c.Poly(StarPoints(at, 3.2f, 1.2f, 4)) & clip, kWhite, 0.8f);
    }
}

// A banner: the card in the game's colours, the motif on the left, room for the name on the right.
Picture Banner(const char* file, int width, int height, Color top, Color bottom, Motif motif) {
    // Colours and motif are captured by copy, because the drawing step runs after this call has
    // returned.
    return {file, width, height, [=](Canvas& c) {
                const float w = static_cast<float>(c.Width()) / c.Scale();
                const Mask card = CardOf(c);
                CardBack(c, card, top, bottom);
                // The ellipse is centred below the picture, so just its top, from y = 78 down,
                // shows as a pale rise inside the card.
                c.Fill(c.Ellipse({w * 0.5f, 118.f}, w * 0.7f, 40.f) & card, kWhite, 0.25f);
                Sparkles(c, card, w);
                // The large banner is 200 units wide and takes the motif at x = 50 with size 40.
                // The small one, at 320 units, gets x = 62 and size 34.
                motif(c, {w < 250.f ? 50.f : 62.f, 44.f}, w < 250.f ? 40.f : 34.f);
            }};
}

// The scene is placed by fractions of the width and built from back to front: sky, two hills, sun,
// sparkles, then the three motifs. The hills are tall ellipses centred below the card, whose tops
// show at about y = 78 and 80.
void AdPicture(Canvas& c) {
    const float w = static_cast<float>(c.Width()) / c.Scale();
    const Mask card = CardOf(c);
    CardBack(c, card, kSky, kCream);
    c.Fill(c.Ellipse({w * 0.3f, 120.f}, w * 0.5f, 42.f) & card, Rgb(0xB9DFA4));
    c.Fill(c.Ellipse({w * 0.8f, 124.f}, w * 0.4f, 44.f) & card, Rgb(0xA3D393));
    c.Fill(c.Circle({w - 30.f, 24.f}, 12.f) & card, kYellow);
    Sparkles(c, card, w);
    Flower(c, {w * 0.3f, 40.f}, 26.f);
    Paw(c, {w * 0.55f, 42.f}, 22.f);
    Cupcake(c, {w * 0.78f, 44.f}, 26.f);
}

}  // namespace

// The two sizes of a banner share colours and motif, so a change to a game's look belongs in the
// named colours above or its motif function.
std::vector<Picture> PromotionPictures() {
    const Color gardenTop = Rgb(0xCDEFC4), gardenBottom = kCream;
    const Color puppyTop = Rgb(0xFFE0B8), puppyBottom = kCream;
    const Color bakeryTop = Rgb(0xF9D4E4), bakeryBottom = kCream;
    return {
        {"ad_simulated.png", 512, 256, AdPicture},
        Banner("cp_garden_pals_large.png", 512, 256, gardenTop, gardenBottom, Flower),
        Banner("cp_garden_pals_small.png", 320, 100, gardenTop, gardenBottom, Flower),
        Banner("cp_puppy_parlour_large.png", 512, 256, puppyTop, puppyBottom, Paw),
        Banner("cp_puppy_parlour_small.png", 320, 100, puppyTop, puppyBottom, Paw),
        Banner("cp_star_bakery_large.png", 512, 256, bakeryTop, bakeryBottom, Cupcake),
        Banner("cp_star_bakery_small.png", 320, 100, bakeryTop, bakeryBottom, Cupcake),
    };
}

}  // namespace hs::picturegen
