// The larger pictures of the menus: the three mode cards of the main menu (512 x 320, rounded cards
// with their own warm scene), the title badge (512 x 256, room left for the title the interface
// writes) and the tileable menu background (512 x 512).
#include <cmath>

#include "tools/picturegen/Pictures.hpp"
#include "tools/picturegen/Style.hpp"

namespace hs::picturegen {

namespace {

using namespace palette;

// A mode picture is 160 x 100 units; its card fills it with a margin for the outline and shadow.
Mask Card(const Canvas& c) {
    // The card spans x 4..156 and y 3..94, which leaves 4 units free at the sides, 3 above and 6
    // below, where the shadow falls.
    return c.Box({80.f, 48.5f}, {76.f, 45.5f}, 11.f);
}

void CardBack(Canvas& c, const Mask& card, Color top, Color bottom) {
    // The order matters: shadow, then a plum shape 1.6 units larger, then the card, so only a thin
    // plum rim stays visible. The gradient runs from 3 to 94, the card's own top and bottom;
    // change it together with the box in Card.
    c.Shadow(c.Grow(card, 1.5f), {0.f, 2.f}, 2.5f, kPlum, 0.35f);
    c.Fill(c.Grow(card, 1.6f), kPlum);
    c.Fill(card, c.Linear({0.f, 3.f}, top, {0.f, 94.f}, bottom));
}

void Sparkle(Canvas& c, const Mask& clip, Vec at, float size, Color colour, float opacity = 1.f) {
    // Eight points alternate between tips at `size` and notches at a quarter of it: size 4 puts
    // the tips 4 units out and the notches at offsets of (1, 1), hence the thin four-pointed star.
    const Mask star = c.Poly({{at.x, at.y - size},
                              {at.x + size * 0.25f, at.y - size * 0.25f},
                              {at.x + size, at.y},
                              {at.x + size * 0.25f, at.y + size * 0.25f},
                              {at.x, at.y + size},
                              {at.x - size * 0.25f, at.y + size * 0.25f},
                              {at.x - size, at.y},
                              {at.x - size * 0.25f, at.y - size * 0.25f}});
    c.Fill(star & clip, colour, opacity);
}

Mask Heart(const Canvas& c, Vec at, float size) {
    return c.Poly(HeartPoints(at, size));
}

void ModeMom(Canvas& c) {
    const Mask card = Card(c);
    CardBack(c, card, Rgb(0xFFD2B0), kCream);
    c.Fill(c.Circle({136.f, 22.f}, 16.f) & card, kYellow, 0.25f);
    c.Fill(c.Circle({136.f, 22.f}, 9.f) & card, kYellow);
    c.Fill(c.Ellipse({40.f, 118.f}, 90.f, 36.f) & card, Rgb(0xB9DFA4));
    c.Fill(c.Ellipse({140.f, 122.f}, 80.f, 40.f) & card, Rgb(0xA3D393));

    Sticker house(c);
    // Parts cover each other in the order they are added: the chimney comes before the roof, which
    // hides its foot, and the roof after the wall, whose top edge at y 42 it covers down to 46.
    house.Add(c.Box({72.f, 30.f}, {4.5f, 9.f}, 1.5f), Rgb(0xC9504D));
    house.Add(c.Box({58.f, 64.f}, {28.f, 22.f}, 3.f), Rgb(0xFFE9D2));
    house.Add(c.Rounded({{58.f, 16.f}, {94.f, 46.f}, {22.f, 46.f}}, 3.f), kCoral);
    const Mask window = c.Box({44.f, 62.f}, {8.f, 7.f}, 2.f);
    house.Add(window, kYellow);
    house.Flat(c.Box({44.f, 62.f}, {0.8f, 7.f}, 0.f) | c.Box({44.f, 62.f}, {8.f, 0.8f}, 0.f), kWood);
    house.Add(c.Box({68.f, 72.f}, {7.f, 14.f}, 3.f), kTeal);
    house.Flat(c.Circle({72.f, 73.f}, 1.2f), kYellow);
    house.Add(Heart(c, {58.f, 35.f}, 10.f), kYellow);
    house.Draw(1.6f, 0.9f, false);
    c.Fill(c.Circle({76.f, 14.f}, 3.5f) | c.Circle({82.f, 9.f}, 4.5f), kWhite, 0.8f);

    // The mother, a plum silhouette, holds her baby wrapped in a cream blanket.
    const Color shape = kPlum;
    // The figure is gathered in one mask before anything is painted, so its shadow is cast once;
    // separate shadows would add up where the parts overlap.
    Mask mother =
        c.Circle({120.f, 34.f}, 8.f) | c.Circle({123.f, 24.5f}, 4.5f) | c.Box({120.f, 44.f}, {3.f, 4.f}, 1.f);
    mother =
        mother |
        c.Rounded({{109.f, 47.f}, {131.f, 47.f}, {127.f, 62.f}, {138.f, 90.f}, {102.f, 90.f}, {113.f, 62.f}},
                  4.f);
    c.Shadow(mother, {0.f, 1.5f}, 2.f, kPlum, 0.3f);
    c.Fill(mother, shape);
    const Mask bundle = c.Ellipse({112.f, 57.f}, 12.5f, 7.5f, -15.f);
    // A grown plum copy under the fill gives the edge a Sticker would give. Blanket, baby and arm
    // must keep this order: the baby lies over the end of the blanket, and the arm, painted last,
    // crosses in front.
    c.Fill(c.Grow(bundle, 0.9f), kPlum);
    ShadedFill(c, bundle, kCream);
    const Mask baby = c.Circle({102.f, 52.f}, 5.5f);
    c.Fill(c.Grow(baby, 0.9f), kPlum);
    ShadedFill(c, baby, kSkin);
    c.Fill(c.Line({{128.f, 50.f}, {123.f, 63.f}, {106.f, 64.f}}, 4.5f), shape);
    c.Fill(Heart(c, {106.f, 34.f}, 9.f), kCoral);
    Sparkle(c, card, {148.f, 50.f}, 3.5f, kWhite);
    Sparkle(c, card, {18.f, 24.f}, 3.f, kWhite);
}

void ModeCooking(Canvas& c) {
    const Mask card = Card(c);
    CardBack(c, card, Rgb(0xBFE6E2), kCream);
    // Kitchen tiles on the wall, a wooden counter below.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 12; ++x) {
            // Tiles are 12.4 units wide at a pitch of 14, which leaves joints of 1.6. The lowest
            // row ends at y 72.2 and the strip painted later begins at 71.8, so no wall shows
            // between them.
            const Mask tile = c.Box({10.f + 14.f * x, 10.f + 14.f * y}, {6.2f, 6.2f}, 1.5f) & card;
            c.Fill(tile, kWhite, 0.35f);
        }
    const Mask counter = c.Box({80.f, 86.f}, {80.f, 14.f}, 0.f) & card;
    c.Fill(counter, kWood);
    c.Fill(c.Box({80.f, 73.f}, {80.f, 1.2f}, 0.f) & card, Rgb(0xB07A48));

    Sticker pot(c);
    pot.Add(c.Box({50.f, 58.f}, {8.f, 3.5f}, 3.f) | c.Box({110.f, 58.f}, {8.f, 3.5f}, 3.f), Rgb(0x5A4A5C));
    pot.Add(c.Box({80.f, 62.f}, {26.f, 18.f}, 6.f), kCoral);
    pot.Add(c.Box({80.f, 44.f}, {29.f, 3.5f}, 2.5f), Rgb(0xD85C59));
    pot.Add(c.Ellipse({80.f, 41.f}, 23.f, 4.f), Rgb(0xD85C59));
    pot.Add(c.Box({80.f, 36.f}, {5.f, 2.5f}, 2.f), kPlum);
    pot.Flat(Heart(c, {80.f, 62.f}, 13.f), kCream);
    pot.Draw(1.8f, 1.f);
    for (float x : {66.f, 80.f, 94.f}) {
        std::vector<Vec> pts;
        for (int i = 0; i <= 24; ++i) {
            const float t = static_cast<float>(i) / 24.f;
            // One sine period from y 30 up to 8. The x inside the sine shifts the phase by 14
            // radians per wisp, about 1.4 more than two full turns, so the three wisps curl
            // differently.
            pts.push_back({x + 3.f * std::sin(t * 2.f * kPi + x), 30.f - 22.f * t});
        }
        c.Fill(c.Line(pts, 3.f), kWhite, 0.9f);
    }

    Sticker hat(c);
    // The puffs and the crown are one mask, so the plum edge runs round their common contour;
    // added one by one, they would be divided by lines.
    hat.Add(c.Circle({128.f, 30.f}, 9.f) | c.Circle({146.f, 30.f}, 9.f) | c.Circle({137.f, 22.f}, 11.f) |
                c.Box({137.f, 38.f}, {11.f, 7.f}, 2.f),
            kWhite);
    hat.Add(c.Box({137.f, 47.f}, {12.f, 4.5f}, 2.f), kCream);
    hat.Draw(1.6f, 0.9f);

    Sticker spoon(c);
    spoon.Add(c.Line({{24.f, 20.f}, {30.f, 62.f}}, 3.5f), kWood);
    spoon.Add(c.Ellipse({31.f, 66.f}, 6.f, 8.f, -8.f), kWood);
    spoon.Draw(1.6f, 0.9f);
    Sparkle(c, card, {150.f, 64.f}, 3.f, kWhite);
}

void ModeStory(Canvas& c) {
    const Mask card = Card(c);
    CardBack(c, card, Rgb(0xFFE2A0), kCream);
    for (int i = 0; i < 6; ++i) {
        // The rays point at -165, -135, -105, -75, -45 and -15 degrees, evenly to both sides of
        // straight up (-90). They are 12 degrees wide with gaps of 18, and reach past the card's
        // corners, so the mask trims them.
        const float deg = -90.f + 30.f * static_cast<float>(i - 2) - 15.f;
        c.Fill(c.Sector({80.f, 60.f}, 140.f, deg - 6.f, deg + 6.f) & card, kWhite, 0.25f);
    }
    Sticker book(c);
    book.Add(c.Rounded({{28.f, 40.f}, {80.f, 50.f}, {132.f, 40.f}, {136.f, 86.f}, {80.f, 94.f}, {24.f, 86.f}},
                       3.f),
             kCoral);
    std::vector<Vec> left{{80.f, 46.f}};
    for (Vec p : ArcPoints({56.f, 52.f}, 26.f, 14.f, -90.f, -180.f, 16)) left.push_back(p);
    left.push_back({30.f, 82.f});
    for (Vec p : ArcPoints({56.f, 86.f}, 26.f, 6.f, 180.f, 270.f, 12)) left.push_back({p.x, p.y + 2.f});
    left.push_back({80.f, 88.f});
    std::vector<Vec> right;
    // Mirroring at x = 80 leaves the two fold points in place, so the pages meet exactly. It also
    // reverses the winding, which does not matter for a single contour under the non-zero rule.
    for (Vec p : left) right.push_back({160.f - p.x, p.y});
    book.Add(c.Poly(left), kCream);
    book.Add(c.Poly(right), kCream);
    for (int i = 0; i < 4; ++i) {
        const float y = 56.f + 7.f * static_cast<float>(i);
        book.Flat(c.Line({{38.f, y}, {72.f, y + 1.f}}, 1.6f) | c.Line({{88.f, y + 1.f}, {122.f, y}}, 1.6f),
                  kGrey, 0.8f);
    }
    book.Draw(1.8f, 1.f);
    Sticker heart(c);
    heart.Add(Heart(c, {80.f, 26.f}, 26.f), kCoral);
    heart.Flat(c.Ellipse({72.f, 19.f}, 3.5f, 2.f, -35.f), kWhite, 0.7f);
    heart.Draw(1.8f, 1.f);
    Sparkle(c, card, {54.f, 20.f}, 4.f, kWhite);
    Sparkle(c, card, {108.f, 14.f}, 3.f, kWhite);
    Sparkle(c, card, {114.f, 32.f}, 2.5f, kYellow);
    Sparkle(c, card, {20.f, 30.f}, 3.f, kWhite);
}

void Logo(Canvas& c) {
    Sticker badge(c);
    // The ribbon ends mirror each other at x = 100. Their inner sides, at x 34 and 166, disappear
    // under the plate, which covers 26..174 and is added after them.
    badge.Add(c.Rounded({{12.f, 52.f}, {34.f, 52.f}, {34.f, 82.f}, {12.f, 82.f}, {20.f, 67.f}}, 2.f),
              Rgb(0xD85C59));
    badge.Add(c.Rounded({{188.f, 52.f}, {166.f, 52.f}, {166.f, 82.f}, {188.f, 82.f}, {180.f, 67.f}}, 2.f),
              Rgb(0xD85C59));
    badge.Add(c.Box({100.f, 68.f}, {74.f, 21.f}, 12.f), kCream);
    badge.Add(c.Box({133.f, 24.f}, {5.f, 10.f}, 1.5f), Rgb(0xC9504D));
    badge.Add(c.Poly({{100.f, 14.f}, {136.f, 46.f}, {64.f, 46.f}}), Rgb(0xFFE9D2));
    badge.Add(c.Line({{58.f, 46.f}, {100.f, 10.f}, {142.f, 46.f}}, 10.f), kCoral);
    badge.Add(Heart(c, {100.f, 34.f}, 16.f), kCoral);
    badge.Flat(c.Ellipse({95.f, 30.f}, 2.5f, 1.5f, -35.f), kWhite, 0.7f);
    badge.Flat(c.Box({100.f, 82.f}, {66.f, 1.2f}, 1.f), kTeal, 0.6f);
    badge.Draw(2.2f, 1.2f);
    const Mask all = c.Full();
    Sparkle(c, all, {42.f, 22.f}, 5.f, kYellow);
    Sparkle(c, all, {158.f, 16.f}, 4.f, kYellow);
    Sparkle(c, all, {54.f, 36.f}, 2.5f, kTeal);
}

// The application's icon: the logo's roof and heart on a cream tile, readable down to 16 pixels.
void AppIcon(Canvas& c) {
    c.Fill(c.Box({50.f, 50.f}, {47.f, 47.f}, 20.f), kCoral);
    c.Fill(c.Box({50.f, 50.f}, {41.f, 41.f}, 16.f), kCream);
    Sticker house(c);
    house.Add(c.Box({50.f, 66.f}, {24.f, 18.f}, 4.f), Rgb(0xFFE9D2));
    house.Add(c.Line({{18.f, 50.f}, {50.f, 20.f}, {82.f, 50.f}}, 9.f), kCoral);
    house.Add(Heart(c, {50.f, 62.f}, 17.f), kCoral);
    house.Draw(2.f, 1.f);
}

// One motif drawn at every copy that reaches into the tile, so the picture repeats seamlessly.
template <typename Shape>
void Tiled(Canvas& c, Vec at, Color colour, float opacity, Shape shape) {
    // The offsets place the motif in the tile and its neighbours: a dot at y 100 is drawn there
    // and at y 0, and the halves join when the tile repeats. Copies centred more than 15 units
    // outside are skipped, so a shape must reach less than 15 units from the point it is given.
    for (float dy : {-100.f, 0.f, 100.f})
        for (float dx : {-100.f, 0.f, 100.f}) {
            const Vec p{at.x + dx, at.y + dy};
            if (p.x < -15.f || p.x > 115.f || p.y < -15.f || p.y > 115.f) continue;
            c.Fill(shape(p), colour, opacity);
        }
}

void Background(Canvas& c) {
    c.Fill(c.Full(), kCream);
    const Color colours[] = {kCoral, kTeal, kYellow};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // Odd rows move right by half a step. The number of rows has to stay even, or the
            // stagger would break between the last row of one tile and the first of the next.
            const Vec at{12.5f + 25.f * col + (row % 2) * 12.5f, 12.5f + 25.f * row};
            const int k = row * 4 + col;
            const Color colour = colours[(k + row) % 3];
            // Of the three colours only teal has blue above one half, so teal is painted fainter.
            const float opacity = colour.b > 0.5f ? 0.16f : 0.22f;
            // k + row equals 5 * row + col, so its parity is that of row + col: hearts and houses
            // alternate like the fields of a chessboard.
            if ((k + row) % 2 == 0) {
                // Whole steps of -2..2 times 6 give tilts from -12 to 12 degrees; k = 2 gives 14 %
                // 5 - 2 = 2, hence 12.
                const float tilt = ((k * 7) % 5 - 2) * 6.f;
                Tiled(c, at, colour, opacity, [&](Vec p) {
                    std::vector<Vec> pts = HeartPoints(p, 10.f);
                    for (Vec& q : pts) {
                        const Vec d = q - p;
                        const float a = tilt * kPi / 180.f;
                        q = {p.x + d.x * std::cos(a) - d.y * std::sin(a),
                             p.y + d.x * std::sin(a) + d.y * std::cos(a)};
                    }
                    return c.Poly(pts);
                });
            } else {
                Tiled(c, at, colour, opacity, [&](Vec p) {
                    // Roof and wall are joined before painting so that their overlap is not tinted
                    // twice, and the door is cut out so that the cream below shows through.
                    const Mask house =
                        c.Rounded({{p.x, p.y - 7.f}, {p.x + 7.5f, p.y - 0.5f}, {p.x - 7.5f, p.y - 0.5f}},
                                  1.f) |
                        c.Box({p.x, p.y + 3.5f}, {5.5f, 4.5f}, 1.f);
                    return house - c.Box({p.x, p.y + 5.f}, {1.6f, 3.f}, 0.8f);
                });
            }
            // Small dots between the motifs.
            Tiled(c, {at.x + 12.5f, at.y + 12.5f}, kCoral, 0.12f, [&](Vec p) { return c.Circle(p, 1.3f); });
        }
}

}  // namespace

std::vector<Picture> ScenePictures() {
    // AppIcon is listed once per size and drawn anew from the same design units, not scaled down
    // from a larger picture.
    return {
        {"mode_mom.png", 512, 320, ModeMom},           {"mode_cooking.png", 512, 320, ModeCooking},
        {"mode_story.png", 512, 320, ModeStory},       {"logo.png", 512, 256, Logo},
        {"menu_background.png", 512, 512, Background}, {"app_icon_16.png", 16, 16, AppIcon},
        {"app_icon_32.png", 32, 32, AppIcon},          {"app_icon_48.png", 48, 48, AppIcon},
        {"app_icon_64.png", 64, 64, AppIcon},          {"app_icon_128.png", 128, 128, AppIcon},
        {"app_icon_256.png", 256, 256, AppIcon},
    };
}

}  // namespace hs::picturegen
