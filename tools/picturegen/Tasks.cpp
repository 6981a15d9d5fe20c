// Task pictograms for the level selection, 256 px: twelve mom-mode chores (task_mom_01..12) and
// twelve cooking-mode dishes and tools (task_cook_01..12), one sticker each.
#include <cmath>
#include <cstdio>

#include "tools/picturegen/Pictures.hpp"
#include "tools/picturegen/Style.hpp"

namespace hs::picturegen {

namespace {

using namespace palette;

// A wisp climbs from `bottom` to `top` (the smaller y) through 25 points of one sine period. The
// sine is zero at both ends, so the wisp starts and finishes at x and sways 3.5 units to either
// side.
Mask Steam(const Canvas& c, float x, float top, float bottom) {
    std::vector<Vec> pts;
    for (int i = 0; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24.f;
        pts.push_back({x + 3.5f * std::sin(t * 2.f * kPi), bottom + (top - bottom) * t});
    }
    return c.Line(pts, 3.5f);
}

void SteamPuffs(Canvas& c, std::vector<float> xs, float top, float bottom) {
    // Call this after Sticker::Draw: the wisps go straight onto the canvas, over the finished
    // sticker, and so stay without a plum outline and shadow.
    for (float x : xs) c.Fill(Steam(c, x, top, bottom), kWhite, 0.9f);
}

// ---- mom mode ----

void BabyBottle(Canvas& c) {
    Sticker s(c);
    s.Add(c.Rounded({{44.f, 10.f}, {56.f, 10.f}, {60.f, 26.f}, {40.f, 26.f}}, 4.f), Rgb(0xF6B27A));
    s.Add(c.Box({50.f, 28.f}, {16.f, 5.f}, 2.5f), kTeal);
    s.Add(c.Box({50.f, 60.f}, {18.f, 29.f}, 9.f), kCream);
    // The cut removes y 48..56 from a box that starts at 53, so the milk loses most of its rounded
    // top and gets a level surface at 56.
    s.Flat(c.Box({50.f, 70.f}, {16.5f, 17.f}, 7.5f) - c.Box({50.f, 52.f}, {18.f, 4.f}, 0.f), kWhite);
    for (int i = 0; i < 3; ++i)
        s.Flat(c.Line({{38.f, 46.f + 10.f * i}, {45.f, 46.f + 10.f * i}}, 2.5f), kTeal);
    s.Flat(c.Poly(HeartPoints({56.f, 68.f}, 11.f)), kCoral);
    s.Draw();
}

void Diaper(Canvas& c) {
    Sticker s(c);
    const std::vector<Vec> shape{{12.f, 30.f}, {88.f, 30.f}, {84.f, 50.f},
                                 {66.f, 78.f}, {34.f, 78.f}, {16.f, 50.f}};
    s.Add(c.Rounded(shape, 8.f), kWhite);
    s.Add(c.Box({50.f, 34.f}, {36.f, 6.f}, 4.f), kSky);
    s.Add(c.Box({18.f, 42.f}, {7.f, 5.f}, 3.f), kTeal);
    s.Add(c.Box({82.f, 42.f}, {7.f, 5.f}, 3.f), kTeal);
    s.Flat(c.Poly(HeartPoints({50.f, 57.f}, 15.f)), kCoral);
    s.Draw();
}

void BathDuck(Canvas& c) {
    Sticker s(c);
    // Body and tail are one mask, so no edge line is drawn where they meet.
    const Mask body =
        c.Ellipse({48.f, 62.f}, 32.f, 18.f) | c.Poly({{70.f, 50.f}, {86.f, 40.f}, {82.f, 64.f}});
    s.Add(body, kYellow);
    s.Add(c.Circle({32.f, 36.f}, 15.f), kYellow);
    s.Add(c.Ellipse({15.f, 41.f}, 9.f, 4.5f, 10.f), kOrange);
    s.Add(c.Ellipse({54.f, 60.f}, 14.f, 8.f, -15.f), Rgb(0xF7B733));
    s.Flat(c.Circle({29.f, 32.f}, 3.f), kPlum);
    s.Flat(c.Circle({28.f, 31.f}, 1.f), kWhite);
    s.Flat(c.Circle({38.f, 40.f}, 3.5f), kCoral, 0.5f);
    std::vector<Vec> wave;
    for (int i = 0; i <= 40; ++i) {
        const float x = 10.f + 80.f * static_cast<float>(i) / 40.f;
        // At 0.35 radians per unit a wave is about 18 units long, so the 80 units hold some four
        // and a half; points 2 units apart keep the curve smooth. The water is added last and so
        // covers the duck's lower edge at y 80.
        wave.push_back({x, 82.f + 2.5f * std::sin(x * 0.35f)});
    }
    s.Add(c.Line(wave, 6.f), kTeal);
    s.Draw();
}

void ToyBlocks(Canvas& c) {
    Sticker s(c);
    // The lower blocks stand 4 units apart. The default outline grows 3 units from both, so it
    // closes the gap and the three blocks share one silhouette.
    s.Add(c.Box({31.f, 66.f}, {17.f, 17.f}, 4.f), kCoral);
    s.Add(c.Box({69.f, 66.f}, {17.f, 17.f}, 4.f), kTeal);
    s.Add(c.Box({50.f, 31.f}, {17.f, 17.f}, 4.f, -8.f), kYellow);
    s.Flat(c.Poly(HeartPoints({31.f, 66.f}, 17.f)), kWhite);
    s.Flat(c.Rounded(StarPoints({69.f, 67.f}, 12.f, 5.5f), 1.f), kWhite);
    s.Flat(c.Ring({50.f, 31.f}, 7.5f, 4.f), kWhite);
    s.Draw();
}

void Broom(Canvas& c) {
    Sticker s(c);
    s.Add(c.Line({{72.f, 10.f}, {48.f, 56.f}}, 7.f), kWood);
    const std::vector<Vec> bristles{{36.f, 54.f}, {58.f, 62.f}, {54.f, 92.f}, {14.f, 78.f}};
    s.Add(c.Rounded(bristles, 3.f), kYellow);
    s.Add(c.Rounded({{37.f, 50.f}, {60.f, 58.f}, {57.f, 66.f}, {34.f, 58.f}}, 2.f), kCoral);
    for (int i = 0; i < 3; ++i) {
        // t picks the same fraction along the top and the bottom of the bristles: 0.28, 0.5 and
        // 0.72. The bottom span is wider (36 units against 23), so the lines fan out; the middle
        // one runs from (45.5, 63) to (36, 85).
        const float t = 0.28f + 0.22f * static_cast<float>(i);
        const Vec top{34.f + 23.f * t, 60.f + 6.f * t};
        const Vec bottom{18.f + 36.f * t, 80.f + 10.f * t};
        s.Flat(c.Line({top, bottom}, 1.8f), Rgb(0xD99A2B));
    }
    s.Draw();
}

void Car(Canvas& c) {
    Sticker s(c);
    s.Add(c.Rounded({{28.f, 46.f}, {36.f, 28.f}, {66.f, 28.f}, {76.f, 46.f}}, 5.f), kCoral);
    s.Add(c.Box({50.f, 56.f}, {40.f, 13.f}, 8.f), kCoral);
    s.Add(c.Rounded({{36.f, 46.f}, {40.f, 33.f}, {49.f, 33.f}, {49.f, 46.f}}, 2.f), kSky);
    s.Add(c.Rounded({{54.f, 46.f}, {54.f, 33.f}, {63.f, 33.f}, {69.f, 46.f}}, 2.f), kSky);
    s.Add(c.Box({86.f, 53.f}, {3.f, 3.5f}, 1.5f), kYellow);
    for (float x : {28.f, 72.f}) {
        s.Add(c.Circle({x, 70.f}, 11.f), kPlum);
        s.Add(c.Circle({x, 70.f}, 5.f), kGrey);
    }
    s.Flat(c.Line({{48.f, 54.f}, {55.f, 54.f}}, 2.5f), Rgb(0xC9504D));
    s.Draw();
}

void LaundryBasket(Canvas& c) {
    Sticker s(c);
    s.Add(c.Rounded({{30.f, 20.f}, {52.f, 18.f}, {60.f, 44.f}, {34.f, 46.f}}, 4.f), kCoral);
    s.Add(c.Box({64.f, 34.f}, {12.f, 14.f}, 5.f, 18.f), kYellow);
    const std::vector<Vec> basket{{12.f, 42.f}, {88.f, 42.f}, {78.f, 88.f}, {22.f, 88.f}};
    s.Add(c.Rounded(basket, 5.f), kTeal);
    s.Add(c.Box({50.f, 44.f}, {40.f, 5.f}, 3.f), Rgb(0x4DBDB6));
    const Mask inside = c.Rounded(basket, 5.f);
    for (int i = 0; i < 4; ++i) {
        const float x = 31.f + 13.f * static_cast<float>(i);
        // Slots 6 units wide at a pitch of 13. Cutting them with the basket's own mask keeps them
        // within its slanted sides, even if they are moved or widened.
        s.Flat(c.Box({x, 66.f}, {3.f, 13.f}, 3.f) & inside, Rgb(0x1E7F7A));
    }
    s.Draw();
}

void Crib(Canvas& c) {
    Sticker s(c);
    s.Add(c.Box({14.f, 56.f}, {5.f, 32.f}, 3.f), kWood);
    s.Add(c.Box({86.f, 56.f}, {5.f, 32.f}, 3.f), kWood);
    s.Add(c.Box({50.f, 64.f}, {34.f, 8.f}, 4.f), kWhite);
    s.Add(c.Ellipse({30.f, 52.f}, 12.f, 7.f), kCream);
    s.Add(c.Box({58.f, 58.f}, {26.f, 8.f}, 5.f), kCoral);
    // What lies behind the bars is added before them. The bars are 4 units wide at a pitch of
    // 10.4; with a 1.4-unit edge on both sides, 3.6 of the 6.4-unit gap stay open, so the bedding
    // remains visible. Joined with the top rail in one mask, they show no line where they meet it.
    Mask bars = c.Empty();
    for (int i = 0; i < 6; ++i)
        bars = bars | c.Box({24.f + 10.4f * static_cast<float>(i), 52.f}, {2.f, 16.f}, 2.f);
    s.Add(c.Box({50.f, 36.f}, {34.f, 4.f}, 3.f) | bars, kWood);
    s.Add(c.Box({50.f, 76.f}, {36.f, 5.f}, 3.f), kWood);
    // Flat parts still count for the silhouette, so this heart above the rail is outlined and
    // shadowed with the rest.
    s.Flat(c.Poly(HeartPoints({50.f, 18.f}, 16.f)), kCoral);
    s.Draw();
}

void FeedingBowl(Canvas& c) {
    Sticker s(c);
    s.Add(c.Box({66.f, 32.f}, {4.f, 22.f}, 4.f, 35.f), kGrey);
    s.Add(c.Ellipse({54.f, 17.f}, 8.f, 11.f, 35.f), kGrey);
    s.Add(c.Ellipse({50.f, 52.f}, 38.f, 10.f), Rgb(0xFBE3B0));
    // Angles from 0 to 180 pass through 90, which points down, so the sector is the lower half of
    // a disc. The thin box raises its flat side by 2 units to y 50 and leaves the upper part of
    // the food showing.
    s.Add(c.Sector({50.f, 52.f}, 38.f, 0.f, 180.f) | c.Box({50.f, 52.f}, {38.f, 2.f}, 0.f), kCoral);
    s.Add(c.Box({50.f, 86.f}, {16.f, 4.f}, 3.f), Rgb(0xD85C59));
    s.Flat(c.Circle({44.f, 68.f}, 5.f) | c.Circle({56.f, 68.f}, 5.f), kWhite, 0.8f);
    s.Draw();
}

void TeddyBear(Canvas& c) {
    const Color fur = kBrown, light = Rgb(0xE3B48A);
    Sticker s(c);
    s.Add(c.Circle({28.f, 22.f}, 10.f), fur);
    s.Add(c.Circle({72.f, 22.f}, 10.f), fur);
    s.Add(c.Ellipse({50.f, 75.f}, 26.f, 20.f), fur);
    s.Add(c.Circle({50.f, 42.f}, 25.f), fur);
    s.Flat(c.Circle({28.f, 22.f}, 5.f) | c.Circle({72.f, 22.f}, 5.f), light);
    s.Add(c.Ellipse({50.f, 51.f}, 11.f, 8.5f), light);
    s.Flat(c.Ellipse({50.f, 47.f}, 4.f, 3.f), kPlum);
    // The arc from 30 to 150 degrees lies below its centre, which makes a smile; -150 to -30 would
    // turn it into a frown.
    s.Flat(c.Arc({50.f, 50.f}, 5.f, 30.f, 150.f, 2.f), kPlum);
    s.Flat(c.Circle({40.f, 38.f}, 3.2f) | c.Circle({60.f, 38.f}, 3.2f), kPlum);
    s.Add(c.Rounded({{50.f, 68.f}, {34.f, 60.f}, {34.f, 76.f}}, 2.f) |
              c.Rounded({{50.f, 68.f}, {66.f, 60.f}, {66.f, 76.f}}, 2.f),
          kCoral);
    s.Add(c.Circle({50.f, 68.f}, 4.f), kCoral);
    s.Add(c.Ellipse({50.f, 82.f}, 11.f, 8.f), light);
    s.Draw();
}

void Kettle(Canvas& c) {
    Sticker s(c);
    s.Add(c.Rounded({{66.f, 56.f}, {88.f, 36.f}, {92.f, 40.f}, {76.f, 70.f}}, 2.5f), kTeal);
    // From 200 to 340 degrees the arc passes through 270, straight up: the middle of the handle
    // rises to y 22 and its ends come down to the body near y 38.
    s.Add(c.Arc({50.f, 46.f}, 24.f, 200.f, 340.f, 6.f), kPlum);
    s.Add(c.Rounded({{28.f, 40.f}, {72.f, 40.f}, {82.f, 86.f}, {18.f, 86.f}}, 9.f), kTeal);
    s.Add(c.Box({50.f, 40.f}, {16.f, 4.f}, 3.f), Rgb(0x4DBDB6));
    s.Add(c.Circle({50.f, 34.f}, 4.f), kYellow);
    s.Flat(c.Box({50.f, 78.f}, {29.f, 2.5f}, 1.f), Rgb(0x1E7F7A));
    s.Draw();
    SteamPuffs(c, {86.f}, 10.f, 30.f);
}

void BirthdayCake(Canvas& c) {
    Sticker s(c);
    for (float x : {36.f, 50.f, 64.f}) {
        s.Add(c.Ellipse({x, 16.f}, 3.5f, 6.f), kYellow);
        s.Add(c.Box({x, 30.f}, {2.5f, 8.f}, 1.f), x == 50.f ? kTeal : kSky);
    }
    s.Add(c.Box({50.f, 72.f}, {38.f, 16.f}, 5.f), kCoral);
    s.Add(c.Box({50.f, 48.f}, {28.f, 11.f}, 5.f), kPink);
    std::vector<Vec> drip{{22.f, 60.f}, {78.f, 60.f}};
    Mask icing = c.Box({50.f, 61.f}, {38.f, 4.f}, 3.f);
    // Drips at x 18, 34, 50, 66 and 82 hang down to y 69. The cut with the lower tier's box then
    // gives the icing the same sides and corners as the cake below.
    for (int i = 0; i < 5; ++i) icing = icing | c.Circle({18.f + 16.f * static_cast<float>(i), 64.f}, 5.f);
    s.Add(icing & c.Box({50.f, 72.f}, {38.f, 16.f}, 5.f), kCream);
    s.Add(c.Box({50.f, 89.f}, {41.f, 3.f}, 2.f), kGrey);
    for (int i = 0; i < 4; ++i) s.Flat(c.Circle({26.f + 16.f * static_cast<float>(i), 78.f}, 2.5f), kYellow);
    s.Draw();
}

// ---- cooking mode ----

void FryingPan(Canvas& c) {
    Sticker s(c);
    // The handle starts at (66, 66), about 31 units from the pan's centre and so inside its radius
    // of 34; the pan, added next, hides that end.
    s.Add(c.Line({{66.f, 66.f}, {86.f, 86.f}}, 9.f), kWood);
    s.Add(c.Circle({44.f, 44.f}, 34.f), Rgb(0x5A4A5C));
    s.Add(c.Circle({44.f, 44.f}, 27.f), Rgb(0x7B6B7E));
    s.Add(
        c.Rounded({{28.f, 36.f}, {44.f, 24.f}, {62.f, 32.f}, {60.f, 56.f}, {40.f, 62.f}, {26.f, 52.f}}, 8.f),
        kWhite);
    s.Add(c.Circle({44.f, 43.f}, 8.f), kOrange);
    s.Flat(c.Circle({41.f, 40.f}, 2.5f), kWhite, 0.8f);
    s.Draw();
}

void Steak(Canvas& c) {
    Sticker s(c);
    const std::vector<Vec> outline{{14.f, 48.f}, {26.f, 26.f}, {52.f, 20.f}, {78.f, 28.f},
                                   {88.f, 50.f}, {80.f, 72.f}, {54.f, 80.f}, {24.f, 72.f}};
    s.Add(c.Rounded(outline, 12.f), Rgb(0xF3E2D0));
    // The meat keeps about 6 units from the outline above, so the lighter shape beneath shows
    // round it as a rim of fat.
    s.Add(c.Rounded({{20.f, 48.f},
                     {30.f, 31.f},
                     {52.f, 26.f},
                     {74.f, 33.f},
                     {82.f, 50.f},
                     {75.f, 67.f},
                     {54.f, 74.f},
                     {28.f, 67.f}},
                    10.f),
          Rgb(0xC4574A));
    s.Add(c.Circle({62.f, 46.f}, 7.f), Rgb(0xF3E2D0));
    for (int i = 0; i < 3; ++i) {
        const float x = 30.f + 11.f * static_cast<float>(i);
        s.Flat(c.Line({{x, 60.f}, {x + 12.f, 36.f}}, 3.f), Rgb(0x7C2E2A), 0.85f);
    }
    s.Draw();
}

void CoffeeCup(Canvas& c) {
    Sticker s(c);
    s.Add(c.Ellipse({48.f, 82.f}, 38.f, 8.f), kCream);
    // The ring is centred near the cup's right side, so the cup added next hides its left half and
    // leaves a handle.
    s.Add(c.Ring({74.f, 56.f}, 10.f, 6.f), kCoral);
    s.Add(c.Rounded({{20.f, 42.f}, {76.f, 42.f}, {70.f, 80.f}, {26.f, 80.f}}, 7.f), kCoral);
    s.Add(c.Ellipse({48.f, 44.f}, 26.f, 5.f), Rgb(0x8A5A3C));
    s.Flat(c.Poly(HeartPoints({48.f, 62.f}, 14.f)), kWhite);
    s.Draw();
    SteamPuffs(c, {40.f, 56.f}, 10.f, 32.f);
}

void PlateCutlery(Canvas& c) {
    Sticker s(c);
    // Fork, left.
    s.Add(c.Box({14.f, 62.f}, {3.f, 24.f}, 3.f) | c.Box({14.f, 30.f}, {7.f, 6.f}, 3.f), kGrey);
    // The tines run into the neck between y 24 and 29. They are not edged, because an edge would
    // draw plum lines across the neck there.
    for (float x : {9.f, 14.f, 19.f}) s.Add(c.Box({x, 20.f}, {1.6f, 9.f}, 1.5f), kGrey, false);
    // Knife, right.
    s.Add(c.Box({86.f, 66.f}, {3.5f, 20.f}, 3.f), kGrey);
    s.Add(c.Rounded({{83.f, 48.f}, {83.f, 12.f}, {91.f, 22.f}, {90.f, 48.f}}, 2.f), Rgb(0xD8D2DA));
    s.Add(c.Circle({50.f, 50.f}, 30.f), kWhite);
    s.Add(c.Circle({50.f, 50.f}, 21.f), kCream);
    s.Flat(c.Ring({50.f, 50.f}, 25.5f, 1.5f), kTeal);
    s.Draw();
}

void Oven(Canvas& c) {
    Sticker s(c);
    s.Add(c.Box({50.f, 52.f}, {38.f, 38.f}, 7.f), kCoral);
    s.Add(c.Box({50.f, 24.f}, {36.f, 8.f}, 4.f), Rgb(0xD85C59));
    for (float x : {24.f, 38.f, 52.f}) s.Add(c.Circle({x, 24.f}, 4.f), kCream);
    s.Add(c.Box({74.f, 24.f}, {8.f, 3.5f}, 1.5f), kPlum);
    s.Add(c.Box({50.f, 40.f}, {24.f, 3.f}, 2.f), kGrey);
    s.Add(c.Box({50.f, 62.f}, {26.f, 17.f}, 5.f), Rgb(0x5A4A5C));
    // The glow leaves a 4-unit dark frame. Its centre lies 4 units below the middle of the window,
    // so the yellow is strongest low down.
    s.Flat(c.Box({50.f, 62.f}, {22.f, 13.f}, 4.f), c.Radial({50.f, 66.f}, 24.f, kYellow, kOrange));
    s.Flat(c.Line({{36.f, 54.f}, {44.f, 54.f}}, 2.f), kWhite, 0.7f);
    s.Draw();
}

void SaladBowl(Canvas& c) {
    Sticker s(c);
    s.Add(c.Ellipse({30.f, 40.f}, 14.f, 10.f, -30.f), kGreen);
    s.Add(c.Ellipse({68.f, 38.f}, 15.f, 10.f, 25.f), Rgb(0x5FAE54));
    s.Add(c.Ellipse({50.f, 34.f}, 13.f, 11.f), kGreen);
    s.Add(c.Circle({40.f, 44.f}, 7.f), kRed);
    s.Add(c.Circle({60.f, 45.f}, 6.5f), kRed);
    s.Add(c.Ellipse({50.f, 47.f}, 6.f, 4.f), kYellow);
    s.Add(c.Sector({50.f, 48.f}, 38.f, 0.f, 180.f) | c.Box({50.f, 48.f}, {38.f, 2.f}, 0.f), kTeal);
    s.Add(c.Box({50.f, 87.f}, {14.f, 4.f}, 3.f), Rgb(0x1E7F7A));
    // The arc has the bowl's centre and a radius 10 units smaller, so the highlight follows the
    // curve of the bowl.
    s.Flat(c.Arc({50.f, 48.f}, 28.f, 40.f, 140.f, 3.f), kWhite, 0.5f);
    s.Draw();
}

void SoupPot(Canvas& c) {
    Sticker s(c);
    s.Add(c.Box({12.f, 54.f}, {8.f, 4.f}, 3.f), Rgb(0x5A4A5C));
    s.Add(c.Box({88.f, 54.f}, {8.f, 4.f}, 3.f), Rgb(0x5A4A5C));
    s.Add(c.Box({50.f, 64.f}, {34.f, 24.f}, 7.f), kTeal);
    s.Add(c.Box({50.f, 40.f}, {38.f, 4.5f}, 3.f), Rgb(0x4DBDB6));
    s.Add(c.Ellipse({50.f, 36.f}, 30.f, 5.f), Rgb(0x4DBDB6));
    s.Add(c.Box({50.f, 29.f}, {6.f, 3.f}, 2.5f), kPlum);
    s.Flat(c.Poly(HeartPoints({50.f, 64.f}, 16.f)), kCream);
    s.Draw();
    SteamPuffs(c, {32.f, 68.f}, 6.f, 24.f);
}

void Cupcake(Canvas& c) {
    Sticker s(c);
    s.Add(c.Rounded({{20.f, 54.f}, {80.f, 54.f}, {72.f, 90.f}, {28.f, 90.f}}, 4.f), kTeal);
    // Three ellipses that narrow upwards form one mask; added separately, they would be divided by
    // plum edges.
    s.Add(c.Ellipse({50.f, 52.f}, 33.f, 10.f) | c.Ellipse({50.f, 40.f}, 24.f, 10.f) |
              c.Ellipse({50.f, 29.f}, 14.f, 8.f),
          kPink);
    s.Add(c.Circle({52.f, 16.f}, 7.f), kRed);
    s.Flat(c.Line({{52.f, 10.f}, {58.f, 3.f}}, 2.f), kGreen);
    const Mask wrapper = c.Rounded({{20.f, 54.f}, {80.f, 54.f}, {72.f, 90.f}, {28.f, 90.f}}, 4.f);
    for (int i = 0; i < 4; ++i) {
        const float x = 32.f + 12.f * static_cast<float>(i);
        // The lower end moves away from the middle by 12% of its distance: x 32 ends at 29.84 and
        // x 68 at 70.16.
        s.Flat(c.Line({{x, 60.f}, {x + (x - 50.f) * 0.12f, 88.f}}, 3.f) & wrapper, Rgb(0x1E7F7A));
    }
    const Color sprinkle[] = {kYellow, kWhite, kTeal, kYellow, kWhite};
    const Vec spots[] = {{36.f, 44.f}, {48.f, 36.f}, {62.f, 42.f}, {56.f, 52.f}, {40.f, 54.f}};
    // Both arrays are read with the same index, so they must stay as long as the loop. The
    // sprinkles turn by 0, 30, 60, 90 and 120 degrees.
    for (int i = 0; i < 5; ++i) s.Flat(c.Box(spots[i], {2.5f, 1.f}, 1.f, 30.f * i), sprinkle[i]);
    s.Draw();
}

void JuiceGlass(Canvas& c) {
    Sticker s(c);
    s.Add(c.Line({{56.f, 40.f}, {66.f, 8.f}, {78.f, 8.f}}, 5.f), kCoral);
    const std::vector<Vec> glass{{24.f, 24.f}, {72.f, 24.f}, {66.f, 90.f}, {30.f, 90.f}};
    s.Add(c.Rounded(glass, 4.f), Rgb(0xE8F6F5));
    // Cutting the glass shape with a box that starts at y 36 gives the juice a level surface and
    // the glass's own slanted sides.
    s.Add(c.Rounded(glass, 4.f) & c.Box({48.f, 64.f}, {30.f, 28.f}, 0.f), kOrange);
    // Added after the glass, the whole slice would lie over it; taking the glass shape away leaves
    // the part outside, which then seems to sit behind.
    s.Add(c.Circle({72.f, 28.f}, 13.f) - c.Rounded(glass, 4.f), kYellow);
    s.Flat(c.Box({34.f, 56.f}, {2.f, 22.f}, 2.f), kWhite, 0.6f);
    s.Draw();
}

void BreadLoaf(Canvas& c) {
    Sticker s(c);
    // The ellipse gives the domed top, the box the flat base at y 76.
    const Mask loaf = c.Ellipse({50.f, 50.f}, 40.f, 24.f) | c.Box({50.f, 62.f}, {40.f, 14.f}, 8.f);
    s.Add(loaf, Rgb(0xE0A060));
    for (int i = 0; i < 3; ++i) {
        const float x = 32.f + 18.f * static_cast<float>(i);
        s.Flat(c.Line({{x - 5.f, 48.f}, {x + 5.f, 36.f}}, 4.f), Rgb(0xF7D7A6));
    }
    s.Draw();
}

void TeaPot(Canvas& c) {
    Sticker s(c);
    s.Add(c.Rounded({{22.f, 62.f}, {8.f, 36.f}, {13.f, 33.f}, {30.f, 52.f}}, 2.5f), kCoral);
    s.Add(c.Ring({78.f, 58.f}, 12.f, 6.f), kCoral);
    s.Add(c.Ellipse({50.f, 60.f}, 30.f, 25.f), kCoral);
    s.Add(c.Ellipse({50.f, 36.f}, 17.f, 5.f), Rgb(0xD85C59));
    s.Add(c.Circle({50.f, 28.f}, 5.f), kYellow);
    s.Add(c.Box({50.f, 86.f}, {18.f, 3.f}, 2.f), Rgb(0xD85C59));
    s.Flat(c.Box({50.f, 60.f}, {29.f, 3.f}, 0.f) & c.Ellipse({50.f, 60.f}, 30.f, 25.f), kCream);
    for (float x : {36.f, 50.f, 64.f}) s.Flat(c.Circle({x, 70.f}, 3.f), kCream);
    s.Draw();
}

void ChefHat(Canvas& c) {
    Sticker s(c);
    s.Add(c.Circle({30.f, 46.f}, 17.f) | c.Circle({70.f, 46.f}, 17.f) | c.Circle({50.f, 34.f}, 22.f) |
              c.Box({50.f, 60.f}, {24.f, 14.f}, 3.f),
          kWhite);
    s.Add(c.Box({50.f, 78.f}, {26.f, 9.f}, 4.f), kCream);
    // The folds end at y 66, just above the band, which begins at 69.
    s.Flat(c.Line({{40.f, 50.f}, {40.f, 66.f}}, 2.f) | c.Line({{60.f, 50.f}, {60.f, 66.f}}, 2.f), kGrey);
    s.Flat(c.Box({50.f, 78.f}, {24.f, 1.5f}, 1.f), kCoral);
    s.Draw();
}

void Add(std::vector<Picture>& out, const char* mode, int number, void (*draw)(Canvas&)) {
    // The longest name in use, task_cook_12.png, takes 17 bytes with its terminator; snprintf
    // would cut a longer one rather than overrun the buffer.
    char name[32];
    std::snprintf(name, sizeof name, "task_%s_%02d.png", mode, number);
    out.push_back({name, 256, 256, draw});
}

}  // namespace

std::vector<Picture> TaskPictures() {
    std::vector<Picture> out;
    // The position sets the file name: BabyBottle becomes task_mom_01.png and Crib, at index 7,
    // task_mom_08.png. An entry put in between renames those behind it, and both loops count on
    // twelve entries.
    void (*mom[])(Canvas&) = {BabyBottle,    Diaper, BathDuck,    ToyBlocks, Broom,  Car,
                              LaundryBasket, Crib,   FeedingBowl, TeddyBear, Kettle, BirthdayCake};
    void (*cook[])(Canvas&) = {FryingPan, Steak,   CoffeeCup,  PlateCutlery, Oven,   SaladBowl,
                               SoupPot,   Cupcake, JuiceGlass, BreadLoaf,    TeaPot, ChefHat};
    for (int i = 0; i < 12; ++i) Add(out, "mom", i + 1, mom[i]);
    for (int i = 0; i < 12; ++i) Add(out, "cook", i + 1, cook[i]);
    return out;
}

}  // namespace hs::picturegen
