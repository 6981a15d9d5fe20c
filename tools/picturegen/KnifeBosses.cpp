// The knife game's later boss targets, one met every five stages after the first three: each a round
// target of its own (radius 46 units about the centre, like the wooden one) so the rim places and the knives'
// sticking depth stay the same, told apart by colour and motif at a glance while it turns.
#include <cmath>

#include "tools/picturegen/Pictures.hpp"
#include "tools/picturegen/Style.hpp"

namespace hs::picturegen {

namespace {

using namespace palette;

// The design square is 100 units wide, so this is its middle. A rim of 46 leaves 4 units free on
// all four sides.
constexpr Vec kMid{50.f, 50.f};
constexpr float kRim = 46.f;

// Angle of step k when the circle is cut into `of` equal parts, so Deg(3, 12) is 90. The casts
// keep the division from being done in integers. Zero points right and, as y runs downwards,
// angles grow clockwise on screen.
float Deg(int k, int of) {
    return 360.f * static_cast<float>(k) / static_cast<float>(of);
}

// Lays the plain plate that motifs are painted on, so it has to run before them. The face covers
// the middle of the rim circle and leaves a band kRim - faceRadius wide: 39 leaves 7 units.
void Disc(Canvas& c, Color rim, Color face, float faceRadius) {
    Sticker s(c);
    s.Add(c.Circle(kMid, kRim), rim);
    s.Add(c.Circle(kMid, faceRadius), face, false);
    s.Draw(2.5f);
}

// A faint white streak at the upper left, with its right end raised by the -30 degrees. It is
// translucent and is called last, so it lightens the motif instead of hiding under it.
void Gloss(Canvas& c) {
    c.Fill(c.Ellipse({36.f, 28.f}, 15.f, 6.f, -30.f), kWhite, 0.22f);
}

// Cut lines run from the centre at every 45 degrees, then the toppings go over them. The farthest
// spot lies about 23 units out, so with its radius of 6 it stays on the face of 39 without
// clipping.
void Pizza(Canvas& c) {
    Disc(c, Rgb(0xE0A050), Rgb(0xF2C14E), 39.f);
    for (int k = 0; k < 8; ++k) c.Fill(c.Line({kMid, Polar(kMid, 39.f, Deg(k, 8))}, 1.2f), Rgb(0xC98A3A));
    const Vec spots[] = {{35.f, 35.f}, {64.f, 32.f}, {70.f, 58.f}, {48.f, 68.f}, {28.f, 58.f}, {52.f, 48.f}};
    for (Vec p : spots) {
        c.Fill(c.Circle(p, 6.f), kRed);
        c.Fill(c.Circle({p.x - 1.5f, p.y - 1.5f}, 1.6f), Rgb(0xF28A80));
    }
    // The 30 degree offset puts the first leaf at 30 and the next at 90, on a circle of radius 22.
    for (int k = 0; k < 6; ++k) c.Fill(c.Circle(Polar(kMid, 22.f, Deg(k, 6) + 30.f), 2.f), kGreen);
}

// The hole is cut from both layers, otherwise the dough would show through the icing's hole. Dough
// spans 12 to 46 and icing 16 to 40, so dough shows 4 units inside and 6 outside.
void Donut(Canvas& c) {
    Sticker s(c);
    s.Add(c.Circle(kMid, kRim) - c.Circle(kMid, 12.f), Rgb(0xD99A5B));
    s.Add(c.Circle(kMid, 40.f) - c.Circle(kMid, 16.f), kPink, false);
    s.Draw(2.5f);
    const Color sprinkles[] = {kTeal, kYellow, kWhite, Rgb(0x7D4E9E)};
    // Even sprinkles sit at radius 33 and odd ones at 24, both clear of the icing's edges. Since k
    // % 4 picks the colour, the outer circle gets teal and white and the inner one yellow and
    // purple. Turning by 1.7 times the angle stops them all pointing at the centre.
    for (int k = 0; k < 16; ++k) {
        const float deg = Deg(k, 16) + 7.f;
        const Vec p = Polar(kMid, k % 2 ? 24.f : 33.f, deg);
        c.Fill(c.Box(p, {3.f, 1.f}, 1.f, deg * 1.7f), sprinkles[k % 4]);
    }
}

void Clock(Canvas& c) {
    Disc(c, Rgb(0x2BA6A0), kCream, 39.f);
    for (int k = 0; k < 12; ++k) {
        // Marks 0, 3, 6 and 9 are the quarters and run from 35 in to 29; the others stop at 32.
        const float len = k % 3 == 0 ? 6.f : 3.f;
        c.Fill(c.Line({Polar(kMid, 35.f, Deg(k, 12)), Polar(kMid, 35.f - len, Deg(k, 12))}, 2.f), kPlum);
    }
    // Twelve o'clock is at -90 degrees, so -60 puts the short hand at one. The long hand at 20
    // degrees is 110 past twelve. The red cap comes afterwards to cover where they meet.
    c.Fill(c.Line({kMid, Polar(kMid, 20.f, -60.f)}, 3.5f), kPlum);
    c.Fill(c.Line({kMid, Polar(kMid, 29.f, 20.f)}, 2.2f), kPlum);
    c.Fill(c.Circle(kMid, 3.5f), kRed);
}

// Teeth are joined to the body before the hole is cut, which makes one silhouette. Each box is
// turned by its own angle so its half length of 5 runs outwards: centred at 41 it spans 36 to 46,
// overlapping the body by 2 units and ending at kRim.
void Gear(Canvas& c) {
    Sticker s(c);
    Mask body = c.Circle(kMid, 38.f);
    for (int k = 0; k < 12; ++k) body = body | c.Box(Polar(kMid, 41.f, Deg(k, 12)), {5.f, 4.5f}, 1.5f, Deg(k, 12));
    s.Add(body - c.Circle(kMid, 9.f), Rgb(0x9AA0AE));
    s.Draw(2.5f);
    for (int k = 0; k < 6; ++k) c.Fill(c.Circle(Polar(kMid, 24.f, Deg(k, 6)), 4.5f), Rgb(0x6F6A7D));
    c.Fill(c.Ring(kMid, 15.f, 2.f), Rgb(0x6F6A7D));
    Gloss(c);
}

void Cookie(Canvas& c) {
    Disc(c, Rgb(0xC98A4B), Rgb(0xE3AE6B), 41.f);
    const Vec chips[] = {{34.f, 30.f}, {60.f, 26.f}, {72.f, 48.f}, {58.f, 70.f}, {34.f, 64.f},
                         {24.f, 46.f}, {48.f, 46.f}, {66.f, 60.f}};
    // The count must match the chips table, which is indexed directly. Turning each chip 30
    // degrees further than the last keeps the equal boxes from looking stamped.
    for (int k = 0; k < 8; ++k)
        c.Fill(c.Box(chips[k], {3.5f, 3.f}, 1.5f, 30.f * static_cast<float>(k)), Rgb(0x5A3322));
}

// Three nested discs make the bands: green from 46 to 40, pale from 40 to 36, red inside. The
// order matters, as a larger disc added later would cover the smaller ones.
void Melon(Canvas& c) {
    Sticker s(c);
    s.Add(c.Circle(kMid, kRim), Rgb(0x3F8F4A));
    s.Add(c.Circle(kMid, 40.f), Rgb(0xE9F5D0), false);
    s.Add(c.Circle(kMid, 36.f), Rgb(0xF0605D), false);
    s.Draw(2.5f);
    // The long half axis of a seed is its y axis, so the extra 90 degrees turn it to lie along the
    // radius. Seeds alternate between radius 26 and 16.
    for (int k = 0; k < 10; ++k)
        c.Fill(c.Ellipse(Polar(kMid, k % 2 ? 16.f : 26.f, Deg(k, 10)), 1.6f, 2.8f, Deg(k, 10) + 90.f), kPlum);
}

void Lifebuoy(Canvas& c) {
    Sticker s(c);
    s.Add(c.Circle(kMid, kRim) - c.Circle(kMid, 22.f), kWhite);
    s.Draw(2.5f);
    // Each red band is 46 degrees wide and centred on a diagonal, the first from 22 to 68. Radii
    // 23 and 45 leave a unit of white at both edges of the ring.
    for (int k = 0; k < 4; ++k)
        c.Fill(c.Sector(kMid, 45.f, Deg(k, 4) + 22.f, Deg(k, 4) + 68.f) - c.Circle(kMid, 23.f), kRed);
    // The blue disc stops one unit short of the hole's radius of 22. The faint ring after it runs
    // along the middle of the buoy, halfway between 22 and 46.
    c.Fill(c.Circle(kMid, 21.f), Rgb(0x2E6FA8));
    c.Fill(c.Ring(kMid, 34.f, 1.2f), kPlum, 0.5f);
}

// Cells are laid out on a 7 by 7 grid larger than the face, and the mask trims the outer ones to
// radius 38, inside the yellow disc of 40.
void Honeycomb(Canvas& c) {
    Disc(c, Rgb(0xE8A823), kYellow, 40.f);
    const Mask face = c.Circle(kMid, 38.f);
    for (int row = -3; row <= 3; ++row) {
        for (int col = -3; col <= 3; ++col) {
            // Odd rows move right by half a column. For negative odd rows row % 2 is -1, which
            // still counts as true, so rows -3 and -1 shift as well. The row step of 11.3 is about
            // 13 times sin 60, which keeps neighbouring cells equally far apart.
            const Vec p{kMid.x + 13.f * static_cast<float>(col) + (row % 2 ? 6.5f : 0.f),
                        kMid.y + 11.3f * static_cast<float>(row)};
            std::vector<Vec> hex;
            // Starting at 30 degrees puts corners at the top and bottom and upright sides left and
            // right. The closed flag below joins the sixth corner to the first.
            for (int k = 0; k < 6; ++k) hex.push_back(Polar(p, 6.f, Deg(k, 6) + 30.f));
            c.Fill(c.Line(hex, 1.3f, true) & face, Rgb(0xC98E1C));
        }
    }
    Gloss(c);
}

// Grooves go on first, then the label and its hole. The shine comes last so it lightens the
// grooves; it covers 200 to 235 degrees, the upper left, and cutting out radius 16 keeps it off
// the label.
void Vinyl(Canvas& c) {
    Disc(c, Rgb(0x2A2230), Rgb(0x3A3242), 44.f);
    for (float r : {40.f, 35.f, 30.f, 25.f}) c.Fill(c.Ring(kMid, r, 0.8f), Rgb(0x55505F));
    c.Fill(c.Circle(kMid, 15.f), kCoral);
    c.Fill(c.Circle(kMid, 2.5f), kPlum);
    c.Fill(c.Sector(kMid, 44.f, 200.f, 235.f) - c.Circle(kMid, 16.f), kWhite, 0.12f);
}

void Sunflower(Canvas& c) {
    Sticker s(c);
    Mask petals = c.Empty();
    // A petal is centred at 33 with a half length of 12, so it spans 21 to 45. The brown head of
    // radius 22 covers the inner ends, and the clip to kRim takes effect if petals are made
    // longer.
    for (int k = 0; k < 14; ++k) petals = petals | c.Ellipse(Polar(kMid, 33.f, Deg(k, 14)), 12.f, 6.f, Deg(k, 14));
    s.Add(petals & c.Circle(kMid, kRim), kYellow);
    s.Add(c.Circle(kMid, 22.f), Rgb(0x6B3B2E));
    s.Draw(2.5f);
    for (int k = 0; k < 18; ++k) c.Fill(c.Circle(Polar(kMid, k % 2 ? 9.f : 16.f, Deg(k, 18)), 1.5f), Rgb(0x9C6238));
}

void Snowflake(Canvas& c) {
    Disc(c, Rgb(0x5A8FC7), kSky, 40.f);
    for (int k = 0; k < 6; ++k) {
        const float deg = Deg(k, 6);
        c.Fill(c.Line({kMid, Polar(kMid, 32.f, deg)}, 3.f), kWhite);
        // Two barbs per arm, at 14 and 24 units. Each is one bent line through the arm, opening
        // outwards at 45 degrees to both sides. The outer pair ends about 29 units out, short of
        // the arm's tip at 32.
        for (float at : {14.f, 24.f}) {
            const Vec p = Polar(kMid, at, deg);
            c.Fill(c.Line({Polar(p, 7.f, deg - 45.f), p, Polar(p, 7.f, deg + 45.f)}, 2.2f), kWhite);
        }
    }
    c.Fill(c.Circle(kMid, 4.f), kWhite);
}

void Kiwi(Canvas& c) {
    Sticker s(c);
    s.Add(c.Circle(kMid, kRim), Rgb(0x8A6A3E));
    s.Add(c.Circle(kMid, 41.f), Rgb(0x8CCB4F), false);
    s.Draw(2.5f);
    c.Fill(c.Ellipse(kMid, 13.f, 11.f), Rgb(0xF4F1D8));
    for (int k = 0; k < 20; ++k)
        c.Fill(c.Ellipse(Polar(kMid, 17.f, Deg(k, 20)), 2.4f, 1.1f, Deg(k, 20)), Rgb(0x2A2230));
    // Half a step of 18 degrees is 9, so the pale rays fall between the seeds.
    for (int k = 0; k < 20; ++k)
        c.Fill(c.Line({Polar(kMid, 22.f, Deg(k, 20) + 9.f), Polar(kMid, 37.f, Deg(k, 20) + 9.f)}, 0.8f),
               Rgb(0xB6E07E));
}

void Shield(Canvas& c) {
    Disc(c, kSteel, Rgb(0x2E6FA8), 38.f);
    // The bars' square corners would reach about 38.5 units, so the cross is clipped to the face
    // circle and its ends follow the rim.
    c.Fill((c.Box(kMid, {38.f, 6.f}, 1.f) | c.Box(kMid, {6.f, 38.f}, 1.f)) & c.Circle(kMid, 38.f), kYellow);
    // Rivets sit at 42, the middle of the steel band from 38 to 46, and the 22.5 degree offset
    // keeps them between the cross's arms.
    for (int k = 0; k < 8; ++k) c.Fill(c.Circle(Polar(kMid, 42.f, Deg(k, 8) + 22.5f), 1.8f), Rgb(0xD6D2DE));
    c.Fill(c.Circle(kMid, 9.f), kSteel);
    Gloss(c);
}

void Planet(Canvas& c) {
    Disc(c, Rgb(0x6B4E9E), Rgb(0x9D7CD8), 42.f);
    const Vec craters[] = {{34.f, 36.f}, {62.f, 30.f}, {66.f, 62.f}, {40.f, 66.f}, {52.f, 48.f}};
    const float sizes[] = {8.f, 5.f, 9.f, 6.f, 3.5f};
    // Positions and sizes pair up by index, so both tables and this count must change together.
    // The pale ring is centred on the crater's edge, half its width on either side.
    for (int k = 0; k < 5; ++k) {
        c.Fill(c.Circle(craters[k], sizes[k]), Rgb(0x7D5EB8));
        c.Fill(c.Ring(craters[k], sizes[k], 1.2f), Rgb(0xC2A8F0), 0.7f);
    }
    Gloss(c);
}

void Compass(Canvas& c) {
    Disc(c, Rgb(0xB8734A), kCream, 40.f);
    c.Fill(c.Ring(kMid, 34.f, 1.2f), kBrown);
    for (int k = 0; k < 4; ++k) {
        // Starting at -90 makes k == 0 the upward point, the one painted red.
        const float deg = Deg(k, 4) - 90.f;
        // A kite from the tip at 32 to two shoulders at 7 and back to the centre. The grey half
        // points that follow are shorter, at 18, and aim between the main ones.
        c.Fill(c.Poly({Polar(kMid, 32.f, deg), Polar(kMid, 7.f, deg + 45.f), kMid, Polar(kMid, 7.f, deg - 45.f)}),
               k == 0 ? kRed : kPlum);
        c.Fill(c.Poly({Polar(kMid, 18.f, deg + 45.f), Polar(kMid, 5.f, deg + 90.f), kMid}), kGrey);
    }
    c.Fill(c.Circle(kMid, 3.f), kYellow);
}

void Dartboard(Canvas& c) {
    Disc(c, Rgb(0x2A2230), Rgb(0x2A2230), 44.f);
    // Each field spans 9 degrees either side of its angle, so one is centred straight up (k = 15,
    // 270 degrees). The full wedge goes down first, then the coloured bands over it at 34 to 38
    // and 19 to 23. The two bull discs come after the loop to cover the wedges' tips.
    for (int k = 0; k < 20; ++k) {
        const Color a = k % 2 ? kCream : Rgb(0x2A2230);
        const Color b = k % 2 ? kGreen : kRed;
        c.Fill(c.Sector(kMid, 38.f, Deg(k, 20) - 9.f, Deg(k, 20) + 9.f), a);
        c.Fill(c.Sector(kMid, 38.f, Deg(k, 20) - 9.f, Deg(k, 20) + 9.f) - c.Circle(kMid, 34.f), b);
        c.Fill(c.Sector(kMid, 23.f, Deg(k, 20) - 9.f, Deg(k, 20) + 9.f) - c.Circle(kMid, 19.f), b);
    }
    c.Fill(c.Circle(kMid, 6.f), kGreen);
    c.Fill(c.Circle(kMid, 3.f), kRed);
}

void Pie(Canvas& c) {
    Disc(c, Rgb(0xC98A4B), Rgb(0x9E2F4A), 39.f);
    const Mask face = c.Circle(kMid, 39.f);
    // Strips are 6.4 wide and 11 apart, leaving gaps of 4.6. Painting one upright and one level
    // strip per turn makes a level strip lie over the upright ones already drawn and under those
    // of later turns, which suggests a weave.
    for (int k = -3; k <= 3; ++k) {
        const float o = 11.f * static_cast<float>(k);
        c.Fill(c.Box({kMid.x + o, kMid.y}, {3.2f, 40.f}, 1.5f) & face, Rgb(0xE3AE6B));
        c.Fill(c.Box({kMid.x, kMid.y + o}, {40.f, 3.2f}, 1.5f) & face, Rgb(0xE8B877));
    }
    // Beads of radius 2.6 at 42 span 39.4 to 44.6, so they stay on the crust band and hide the
    // strips' cut ends nowhere beyond it.
    for (int k = 0; k < 24; ++k) c.Fill(c.Circle(Polar(kMid, 42.f, Deg(k, 24)), 2.6f), Rgb(0xE3AE6B));
}

}  // namespace

// A target drawn above is produced through its entry here, which ties the drawing function to its
// file name. Sizes must stay square, as kMid assumes a width of 100 units.
std::vector<Picture> KnifeBossPictures() {
    return {
        {"knife_boss_pizza.png", 512, 512, Pizza},         {"knife_boss_donut.png", 512, 512, Donut},
        {"knife_boss_clock.png", 512, 512, Clock},         {"knife_boss_gear.png", 512, 512, Gear},
        {"knife_boss_cookie.png", 512, 512, Cookie},       {"knife_boss_melon.png", 512, 512, Melon},
        {"knife_boss_lifebuoy.png", 512, 512, Lifebuoy},   {"knife_boss_honeycomb.png", 512, 512, Honeycomb},
        {"knife_boss_vinyl.png", 512, 512, Vinyl},         {"knife_boss_sunflower.png", 512, 512, Sunflower},
        {"knife_boss_snowflake.png", 512, 512, Snowflake}, {"knife_boss_kiwi.png", 512, 512, Kiwi},
        {"knife_boss_shield.png", 512, 512, Shield},       {"knife_boss_planet.png", 512, 512, Planet},
        {"knife_boss_compass.png", 512, 512, Compass},     {"knife_boss_dartboard.png", 512, 512, Dartboard},
        {"knife_boss_pie.png", 512, 512, Pie},
    };
}

}  // namespace hs::picturegen
