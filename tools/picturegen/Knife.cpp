// The knife game's pictures: the wooden target and its broken pieces, three boss targets, six knives and
// the small knife icon, the coin and its half, the steel stud on the rim and the side-panel emblem. Knives
// are drawn upright, tip at the top, in pictures four times as tall as wide.
#include <cmath>

#include "tools/picturegen/Pictures.hpp"
#include "tools/picturegen/Style.hpp"

namespace hs::picturegen {

namespace {

using namespace palette;

// The middle of the square pictures. Height is 100 units throughout, so the narrow knives centre
// on x 12.5 and the emblem on x 25 instead.
constexpr Vec kMid{50.f, 50.f};

void WoodTarget(Canvas& c) {
    Sticker s(c);
    s.Add(c.Circle(kMid, 46.f), Rgb(0x8A5A36));  // bark
    s.Add(c.Circle(kMid, 40.f), kWood, false);
    s.Draw(2.5f);
    // The rings, core and grain are filled straight onto the canvas after Draw, so they lie on top
    // of the finished sticker and get no outline of their own.
    for (float r : {33.f, 25.f, 17.f, 9.f}) c.Fill(c.Ring(kMid, r, 1.6f), Rgb(0xB97E4B), 0.8f);
    c.Fill(c.Circle(kMid, 3.5f), Rgb(0x9C6238));
    for (int k = 0; k < 5; ++k) {
        const float deg = 20.f + 72.f * static_cast<float>(k);
        // Each crack runs from radius 12 to 36 and drifts by 6 degrees on the way, the first from
        // 20 to 26, so the lines don't look like spokes.
        c.Fill(c.Line({Polar(kMid, 12.f, deg), Polar(kMid, 36.f, deg + 6.f)}, 1.2f), Rgb(0xA86F40), 0.6f);
    }
    c.Fill(c.Ellipse({36.f, 30.f}, 16.f, 7.f, -30.f), kWhite, 0.18f);
}

void TargetPiece(Canvas& c) {
    Sticker s(c);
    // Five uneven corners make it look like a splinter; the two grain lines stay inside the
    // outline.
    s.Add(c.Rounded({{14.f, 20.f}, {86.f, 12.f}, {74.f, 58.f}, {50.f, 88.f}, {24.f, 60.f}}, 5.f), kWood);
    s.Draw(3.f);
    c.Fill(c.Line({{20.f, 30.f}, {80.f, 24.f}}, 2.f), Rgb(0xB97E4B), 0.8f);
    c.Fill(c.Line({{28.f, 50.f}, {70.f, 46.f}}, 2.f), Rgb(0xB97E4B), 0.8f);
}

void OrangeBoss(Canvas& c) {
    Sticker s(c);
    s.Add(c.Circle(kMid, 46.f), kOrange);
    s.Add(c.Circle(kMid, 40.f), Rgb(0xFFB347), false);
    s.Draw(2.5f);
    for (int k = 0; k < 10; ++k) {
        const float deg = 36.f * static_cast<float>(k);
        // Ten segments of 36 degrees, each drawn 30 wide with 3 left free on either side, so 6
        // degrees of lighter flesh separate neighbours. The middle is cut out and then filled in
        // cream.
        c.Fill(c.Sector(kMid, 36.f, deg + 3.f, deg + 33.f) - c.Circle(kMid, 5.f), Rgb(0xFFD27A));
    }
    c.Fill(c.Circle(kMid, 5.f), kCream);
}

void CheeseBoss(Canvas& c) {
    Sticker s(c);
    s.Add(c.Circle(kMid, 46.f), kYellow);
    s.Draw(2.5f);
    const Vec holes[] = {{34.f, 32.f}, {66.f, 40.f}, {45.f, 66.f}, {72.f, 68.f}, {28.f, 56.f}, {55.f, 20.f}};
    const float sizes[] = {8.f, 6.f, 9.f, 5.f, 4.5f, 4.f};
    // holes and sizes are paired by index, so both need six entries. The darker disc is three
    // quarters of the size and set down and right, which leaves a lighter rim at the upper left.
    for (int k = 0; k < 6; ++k) {
        c.Fill(c.Circle(holes[k], sizes[k]), Rgb(0xE0A526));
        c.Fill(c.Circle({holes[k].x + 1.f, holes[k].y + 1.2f}, sizes[k] * 0.75f), Rgb(0xC98E1C));
    }
}

void TireBoss(Canvas& c) {
    Sticker s(c);
    s.Add(c.Circle(kMid, 46.f), Rgb(0x3A3A44));
    s.Add(c.Circle(kMid, 24.f), kSteel);
    s.Draw(2.5f);
    for (int k = 0; k < 16; ++k) {
        const float deg = 22.5f * static_cast<float>(k);
        // Each tread block points outwards and spans radius 36 to 44, within the rubber between
        // the hub at 24 and the edge at 46.
        c.Fill(c.Box(Polar(kMid, 40.f, deg), {4.f, 2.f}, 1.f, deg), Rgb(0x55555F));
    }
    for (int k = 0; k < 5; ++k) c.Fill(c.Circle(Polar(kMid, 14.f, 72.f * static_cast<float>(k)), 3.f), kGrey);
    c.Fill(c.Circle(kMid, 6.f), kPlum);
}

// A knife 25 units wide and 100 tall, tip up: blade, guard and handle.
void Knife(Canvas& c, Color blade, Color handle, Color guard) {
    Sticker s(c);
    // Blade, guard and handle overlap slightly, with the blade ending at y 56, the guard covering
    // about 55.8 to 62.2 and the handle starting at 61, so no gap opens between them.
    s.Add(c.Rounded({{12.5f, 3.f}, {19.f, 16.f}, {19.f, 56.f}, {6.f, 56.f}, {6.f, 16.f}}, 2.f), blade);
    s.Add(c.Box({12.5f, 59.f}, {10.f, 3.2f}, 1.5f), guard);
    s.Add(c.Box({12.5f, 78.f}, {6.f, 17.f}, 3.f), handle);
    s.Draw(1.8f, 1.f);
    c.Fill(c.Line({{12.5f, 10.f}, {12.5f, 52.f}}, 1.4f), kWhite, 0.55f);
    // The rivets are mixed from the handle's own colour, so they suit every knife without another
    // parameter.
    for (float y : {70.f, 78.f, 86.f}) c.Fill(c.Circle({12.5f, y}, 1.4f), Mix(handle, kWhite, 0.5f));
}

void KnifeIcon(Canvas& c) {
    // One flat white silhouette, a little slimmer than Knife: the blade is 11 units wide instead
    // of 13.
    const Mask m = c.Rounded({{12.5f, 4.f}, {18.f, 16.f}, {18.f, 56.f}, {7.f, 56.f}, {7.f, 16.f}}, 2.f) |
                   c.Box({12.5f, 59.f}, {9.f, 3.f}, 1.5f) | c.Box({12.5f, 78.f}, {5.5f, 16.f}, 3.f);
    c.Fill(m, kWhite);
}

void Coin(Canvas& c) {
    Sticker s(c);
    s.Add(c.Circle(kMid, 44.f), kYellow);
    s.Add(c.Circle(kMid, 32.f), Rgb(0xFFD866), false);
    s.Draw(3.f);
    c.Fill(c.Poly(StarPoints(kMid, 20.f, 9.f)), Rgb(0xE8A823));
    c.Fill(c.Ellipse({36.f, 30.f}, 12.f, 5.f, -35.f), kWhite, 0.45f);
}

void CoinPiece(Canvas& c) {
    Sticker s(c);
    // From 180 to 360 degrees is the upper half. The bar carries it down to y 55, a little past
    // the middle, and gives the broken edge some thickness.
    s.Add(c.Sector(kMid, 44.f, 180.f, 360.f) | c.Box({50.f, 52.f}, {44.f, 3.f}, 1.f), kYellow);
    s.Draw(3.f);
}

void Stud(Canvas& c) {
    // A steel stud sitting on the rim: a dome on a base plate, bolt in the middle.
    Sticker s(c);
    // The plate's top is at y 64 and the dome's flat side at y 67, so the dome, added second, sits
    // on the plate without a seam.
    s.Add(c.Box({50.f, 74.f}, {40.f, 10.f}, 5.f), Rgb(0x6F6A7D));
    s.Add(c.Sector({50.f, 67.f}, 31.f, 180.f, 360.f), kSteel);
    s.Draw(3.f);
    c.Fill(c.Circle({50.f, 52.f}, 7.f), Rgb(0xD6D2DE));
    c.Fill(c.Ellipse({38.f, 47.f}, 8.f, 3.5f, -30.f), kWhite, 0.5f);
}

void SideEmblem(Canvas& c) {
    // Two crossed knives over a target, for the side panels (50 x 100 units; the panel fades it).
    const Vec centre{25.f, 50.f};
    c.Fill(c.Ring(centre, 20.f, 3.f) | c.Ring(centre, 11.f, 3.f) | c.Circle(centre, 4.f), kWhite, 0.8f);
    for (float deg : {-30.f, 30.f}) {
        // The angle is measured from upright, and y points down, hence sine for x and minus cosine
        // for y. At -30 degrees the direction is about (-0.5, -0.87), which puts the tip near (8,
        // 20.6) and the handle's end near (40, 76).
        const float r = deg * kPi / 180.f;
        const Vec dir{std::sin(r), -std::cos(r)};
        const Vec tip = centre + dir * 34.f, end = centre - dir * 30.f;
        // The thin blade starts 4 units ahead of the centre and the thicker handle 6 behind it;
        // the break between them tells the two apart in plain white.
        c.Fill(c.Line({tip, centre + dir * 4.f}, 5.f) | c.Line({centre - dir * 6.f, end}, 7.f), kWhite);
    }
}

}  // namespace

// Pixel sizes must keep the proportions the shapes assume: 1 to 4 for Knife and KnifeIcon, 1 to 2
// for SideEmblem, square for the rest.
std::vector<Picture> KnifePictures() {
    return {
        {"knife_target.png", 512, 512, WoodTarget},
        {"knife_target_piece.png", 192, 192, TargetPiece},
        {"knife_boss_orange.png", 512, 512, OrangeBoss},
        {"knife_boss_cheese.png", 512, 512, CheeseBoss},
        {"knife_boss_tire.png", 512, 512, TireBoss},
        {"knife_classic.png", 128, 512, [](Canvas& c) { Knife(c, Rgb(0xD9DDE6), kBrown, Rgb(0x8E8A99)); }},
        {"knife_ruby.png", 128, 512, [](Canvas& c) { Knife(c, Rgb(0xE8E4EE), kRed, kYellow); }},
        {"knife_jade.png", 128, 512, [](Canvas& c) { Knife(c, Rgb(0xC8F0E4), kTeal, Rgb(0xE8E4EE)); }},
        {"knife_golden.png", 128, 512, [](Canvas& c) { Knife(c, kYellow, Rgb(0x7A3E2B), kOrange); }},
        {"knife_plum.png", 128, 512, [](Canvas& c) { Knife(c, Rgb(0xE6D9F2), Rgb(0x7D4E9E), kPink); }},
        {"knife_shadow.png", 128, 512, [](Canvas& c) { Knife(c, Rgb(0x6F6A7D), Rgb(0x2A2230), kRed); }},
        {"knife_icon.png", 64, 256, KnifeIcon},
        {"knife_coin.png", 128, 128, Coin},
        {"knife_coin_piece.png", 64, 64, CoinPiece},
        {"knife_obstacle.png", 128, 128, Stud},
        {"knife_side_emblem.png", 256, 512, SideEmblem},
    };
}

}  // namespace hs::picturegen
