// Interface icons, 128 px: each glyph is one mask (holes cut out), drawn in colour with a plum outline
// and, where a button may carry it, again as a plain white glyph ("_white").
#include <cmath>

#include "tools/picturegen/Pictures.hpp"
#include "tools/picturegen/Style.hpp"

namespace hs::picturegen {

namespace {

using namespace palette;

// Shapes are placed in a space 100 units across whatever the pixel size, so the 32 px dot and the
// 128 px icons share this centre.
constexpr Vec kCentre{50.f, 50.f};

// A rounded arrow head with its tip at `tip`, pointing along `deg`.
Mask ArrowHead(const Canvas& c, Vec tip, float deg, float length, float halfWidth) {
    // The middle of the base, from which the two other corners lie halfWidth to either side. For
    // Place, the tip (50, 70) at 90 degrees with length 22 gives a base at y 48, from x 31 to 69.
    const Vec back = Polar(tip, length, deg + 180.f);
    return c.Rounded({tip, Polar(back, halfWidth, deg + 90.f), Polar(back, halfWidth, deg - 90.f)}, 3.f);
}

// Eight teeth at 45 degree steps, each turned to point outwards. A tooth reaches from radius 23 to
// 39, so its inner end is sunk in the disc of radius 27. The hole is cut last, from the joined
// shape.
Mask Gear(const Canvas& c) {
    Mask m = c.Circle(kCentre, 27.f);
    for (int k = 0; k < 8; ++k) {
        const float deg = static_cast<float>(k) * 45.f;
        m = m | c.Box(Polar(kCentre, 31.f, deg), {8.f, 7.5f}, 2.5f, deg);
    }
    return m - c.Circle(kCentre, 11.f);
}

// The cone starts at x 28, inside the box that ends at x 33, so they merge into one shape. SoundOn
// and SoundOff both build on it, which keeps the speaker still when the icon toggles.
Mask Speaker(const Canvas& c) {
    return c.Box({25.f, 50.f}, {8.f, 10.f}, 2.5f) |
           c.Rounded({{28.f, 40.f}, {47.f, 24.f}, {47.f, 76.f}, {28.f, 60.f}}, 3.f);
}

// Both waves open to the right, 50 degrees either side of zero, round the wide end of the cone. At
// radii 13 and 27 with width 7, a gap of 7 units stays between them.
Mask SoundOn(const Canvas& c) {
    return Speaker(c) | c.Arc({47.f, 50.f}, 13.f, -50.f, 50.f, 7.f) |
           c.Arc({47.f, 50.f}, 27.f, -50.f, 50.f, 7.f);
}

// half is measured along each axis, not along the stroke: a value of 10 spans 20 units across and
// 20 down.
Mask Cross(const Canvas& c, Vec at, float half, float width) {
    return c.Line({{at.x - half, at.y - half}, {at.x + half, at.y + half}}, width) |
           c.Line({{at.x + half, at.y - half}, {at.x - half, at.y + half}}, width);
}

Mask SoundOff(const Canvas& c) {
    return Speaker(c) | Cross(c, {67.f, 50.f}, 10.f, 8.f);
}

Mask Notes(const Canvas& c) {
    Mask m = c.Ellipse({34.f, 70.f}, 10.5f, 8.f, -20.f) | c.Ellipse({68.f, 62.f}, 10.5f, 8.f, -20.f);
    m = m | c.Line({{42.5f, 68.f}, {42.5f, 30.f}}, 6.f) | c.Line({{76.5f, 60.f}, {76.5f, 22.f}}, 6.f);
    // The beam runs from x 39.5 to 79.5, exactly the outer edges of the two stems, which are 6
    // wide at x 42.5 and 76.5. Move a stem and the beam must follow.
    return m | c.Rounded({{39.5f, 26.f}, {79.5f, 14.f}, {79.5f, 26.f}, {39.5f, 38.f}}, 1.5f);
}

Mask NotesOff(const Canvas& c) {
    const std::vector<Vec> slash{{18.f, 20.f}, {82.f, 82.f}};
    // A wide band is cut out first and the narrow slash laid back in it, leaving 5 units clear on
    // each side. Without that gap the slash would melt into the notes, as the glyph has a single
    // colour.
    return (Notes(c) - c.Line(slash, 17.f)) | c.Line(slash, 7.f);
}

Mask Pause(const Canvas& c) {
    return c.Box({37.f, 50.f}, {9.f, 27.f}, 4.f) | c.Box({63.f, 50.f}, {9.f, 27.f}, 4.f);
}

Mask Play(const Canvas& c) {
    return c.Rounded({{33.f, 20.f}, {82.f, 50.f}, {33.f, 80.f}}, 6.f);
}

Mask Home(const Canvas& c) {
    const Mask roof = c.Rounded({{50.f, 14.f}, {88.f, 48.f}, {12.f, 48.f}}, 4.f);
    const Mask body = c.Box({50.f, 63.f}, {25.f, 21.f}, 4.f);
    const Mask chimney = c.Box({70.f, 28.f}, {5.5f, 11.f}, 1.5f);
    // The doorway is cut after the parts are joined. It reaches y 87, below the wall's foot at y
    // 84, so it is open at the bottom.
    return (roof | body | chimney) - c.Box({50.f, 74.f}, {7.5f, 13.f}, 3.5f);
}

Mask Restart(const Canvas& c) {
    // Clockwise round the centre, open at the top right, the head pointing on round the circle.
    const Vec centre{50.f, 52.f};
    // The arc covers 265 degrees and leaves 95 open, from 245 round to 340.
    const float r = 26.f, from = -20.f, to = 245.f;
    const Vec end = Polar(centre, r, to);
    // The head points along the tangent, 90 degrees on from the arc's end. Its tip is 13 units
    // ahead and its length 21, so the base lies 8 units behind the end and hides the blunt stroke.
    return c.Arc(centre, r, from, to, 10.f) |
           ArrowHead(c, Polar(end, 13.f, to + 90.f), to + 90.f, 21.f, 15.f);
}

Mask Arrow(const Canvas& c, bool right) {
    // Mirrors x for the left arrow, so the tip at 84 lands at 16 and both directions keep the same
    // shape.
    auto x = [right](float v) { return right ? v : 100.f - v; };
    return c.Line({{x(20.f), 50.f}, {x(60.f), 50.f}}, 15.f) |
           c.Rounded({{x(46.f), 20.f}, {x(84.f), 50.f}, {x(46.f), 80.f}}, 4.f);
}

Mask Close(const Canvas& c) {
    return Cross(c, kCentre, 23.f, 16.f);
}

// A door ajar: the frame, the leaf turned open, its knob cut out.
Mask Door(const Canvas& c) {
    const Mask frame = c.Line({{28.f, 86.f}, {28.f, 14.f}, {72.f, 14.f}, {72.f, 86.f}}, 6.f);
    // The hinge edge at x 31 meets the inner edge of the post, which is 6 wide round x 28, so leaf
    // and frame hold together.
    const Mask leaf = c.Rounded({{31.f, 18.f}, {58.f, 26.f}, {58.f, 88.f}, {31.f, 83.f}}, 2.f);
    return (frame | leaf) - c.Circle({51.f, 55.f}, 4.f);
}

// Putting down: an arrow down onto a shelf.
Mask Place(const Canvas& c) {
    // The shaft ends at y 52, inside the head whose base is at y 48. The tip stops at y 70, 9
    // units above the shelf's top.
    return c.Line({{50.f, 14.f}, {50.f, 52.f}}, 9.f) | ArrowHead(c, {50.f, 70.f}, 90.f, 22.f, 19.f) |
           c.Box({50.f, 84.f}, {34.f, 5.f}, 3.f);
}

Mask Check(const Canvas& c) {
    return c.Line({{20.f, 52.f}, {41.f, 73.f}, {81.f, 30.f}}, 15.f);
}

Mask InfoI(const Canvas& c) {
    return c.Circle({50.f, 27.f}, 8.5f) | c.Box({50.f, 63.f}, {8.f, 20.f}, 4.f);
}

Mask Bar(const Canvas& c, int index) {
    // Heights are 18, 37 and 56 for index 0 to 2. Box takes half sizes from its centre, so
    // centring at 82 - h / 2 stands each bar on y 82.
    const float h = 18.f + 19.f * static_cast<float>(index);
    return c.Box({28.f + 22.f * static_cast<float>(index), 82.f - h / 2.f}, {8.5f, h / 2.f}, 3.5f);
}

// Picks the bars below level when active is true and the rest when it is false. At level 2 that is
// bars 0 and 1, or bar 2 alone; at level 3 the inactive set is an empty mask.
Mask Bars(const Canvas& c, int level, bool active) {
    Mask m = c.Empty();
    for (int i = 0; i < 3; ++i) {
        const Mask bar = Bar(c, i);
        if ((i < level) == active) m = m | bar;
    }
    return m;
}

// Closed, both legs reach y 54, inside the body that starts at y 46. Open, the bow is 12 units
// higher and the left leg stops at y 38, clear of the body, while the right one still holds.
Mask Shackle(const Canvas& c, bool open) {
    if (!open) {
        std::vector<Vec> pts{{34.f, 54.f}};
        // The points run from 180 to 360 degrees, left to right over the top, so they continue
        // from the left leg and lead into the right one as a single line.
        for (Vec p : ArcPoints({50.f, 40.f}, 16.f, 16.f, 180.f, 360.f, 30)) pts.push_back(p);
        pts.push_back({66.f, 54.f});
        return c.Line(pts, 9.f);
    }
    std::vector<Vec> pts{{34.f, 38.f}};
    for (Vec p : ArcPoints({50.f, 28.f}, 16.f, 16.f, 180.f, 360.f, 30)) pts.push_back(p);
    pts.push_back({66.f, 54.f});
    return c.Line(pts, 9.f);
}

Mask LockBody(const Canvas& c) {
    return c.Box({50.f, 67.f}, {28.f, 21.f}, 7.f);
}

Mask Keyhole(const Canvas& c) {
    return c.Circle({50.f, 62.f}, 6.f) |
           c.Rounded({{46.5f, 63.f}, {53.5f, 63.f}, {56.f, 78.f}, {44.f, 78.f}}, 1.5f);
}

// For the white glyph the keyhole has to be a real hole; DrawLock paints the same mask in plum
// instead.
Mask Lock(const Canvas& c, bool open) {
    return (Shackle(c, open) | LockBody(c)) - Keyhole(c);
}

// Inner radius and corner rounding scale with size, so the big star and the small one in the
// rating bubble look alike. A size of 42 gives an inner radius of about 19.7 and a rounding of
// 4.2.
Mask Star(const Canvas& c, Vec at, float size) {
    return c.Rounded(StarPoints(at, size, size * 0.47f), size * 0.1f);
}

// The set is split into separate masks so that DrawVideo can colour each part while VideoGlyph
// cuts and joins the same ones.
Mask Tv(const Canvas& c) {
    return c.Box({50.f, 58.f}, {38.f, 28.f}, 9.f);
}

Mask TvScreen(const Canvas& c) {
    return c.Box({45.f, 58.f}, {26.f, 20.f}, 6.f);
}

Mask TvPlay(const Canvas& c) {
    return c.Rounded({{38.f, 46.f}, {57.f, 58.f}, {38.f, 70.f}}, 2.f);
}

Mask Antennas(const Canvas& c) {
    return c.Line({{50.f, 30.f}, {35.f, 13.f}}, 4.f) | c.Line({{50.f, 30.f}, {65.f, 15.f}}, 4.f) |
           c.Circle({35.f, 13.f}, 4.f) | c.Circle({65.f, 15.f}, 4.f);
}

Mask Knobs(const Canvas& c) {
    return c.Circle({79.f, 48.f}, 4.f) | c.Circle({79.f, 63.f}, 4.f);
}

Mask VideoGlyph(const Canvas& c) {
    // The play triangle is joined after the screen is cut; joined earlier, it would vanish with
    // the screen.
    return ((Tv(c) | Antennas(c)) - TvScreen(c) - Knobs(c)) | TvPlay(c);
}

Mask Bubble(const Canvas& c) {
    // The tail starts at y 66, inside the box that ends at y 75, so the two form one bubble.
    return c.Box({50.f, 44.f}, {38.f, 31.f}, 14.f) |
           c.Rounded({{30.f, 66.f}, {50.f, 66.f}, {26.f, 90.f}}, 2.f);
}

void DrawInfo(Canvas& c) {
    Sticker s(c);
    s.Add(c.Circle(kCentre, 40.f), kTeal);
    s.Flat(InfoI(c), kWhite);
    s.Draw();
}

void DrawQuality(Canvas& c, int level) {
    Sticker s(c);
    // All three bars are drawn at every level, those not reached in a pale tone, so the icon keeps
    // its outline as the setting changes.
    for (int i = 0; i < 3; ++i) s.Add(Bar(c, i), i < level ? kTeal : Rgb(0xEADFD3));
    s.Draw();
}

void DrawLock(Canvas& c, bool open) {
    Sticker s(c);
    // The shackle goes first so that the body covers the ends of its legs.
    s.Add(Shackle(c, open), kSteel);
    s.Add(LockBody(c), open ? kTeal : kYellow);
    s.Flat(Keyhole(c), kPlum);
    s.Draw();
}

void DrawStar(Canvas& c, bool filled) {
    // The full and the empty star share one mask, so one can replace the other without a shift.
    const Mask star = Star(c, {50.f, 53.f}, 42.f);
    Sticker s(c);
    s.Add(star, filled ? kYellow : Rgb(0xE9DDD0), false);
    if (filled) s.Flat(c.Ellipse({38.f, 38.f}, 6.f, 3.5f, -35.f), kWhite, 0.7f);
    s.Draw();
}

void DrawCoin(Canvas& c) {
    const Color gold = Rgb(0xE9A23B);
    Sticker s(c);
    s.Add(c.Circle(kCentre, 40.f), gold, false);
    s.Add(c.Circle(kCentre, 31.f), kYellow);
    const Mask heart = c.Poly(HeartPoints({50.f, 52.f}, 34.f));
    // A light copy moved down and right goes under the gold heart and shows as a thin bright edge
    // on that side.
    s.Flat(c.Shift(heart, {1.2f, 1.5f}), Rgb(0xFFE9A8));
    s.Flat(heart, gold);
    s.Flat(c.Ellipse({34.f, 30.f}, 7.f, 3.5f, -40.f), kWhite, 0.75f);
    s.Draw();
}

void DrawVideo(Canvas& c) {
    Sticker s(c);
    s.Add(Antennas(c), kSteel);
    s.Add(Tv(c), kCoral);
    s.Add(TvScreen(c), kSky);
    s.Add(TvPlay(c), kWhite);
    s.Add(Knobs(c), kYellow);
    s.Draw();
}

void DrawRate(Canvas& c) {
    Sticker s(c);
    s.Add(Bubble(c), kCoral);
    s.Add(Star(c, {50.f, 45.f}, 23.f), kYellow);
    s.Draw();
}

// Built back to front: cuff, palm, two bent fingers, the raised finger, then the thumb. Each
// finger overlaps the palm, and the nail is laid on last.
void DrawHand(Canvas& c) {
    Sticker s(c);
    s.Add(c.Box({55.f, 88.f}, {17.f, 7.f}, 3.f), kCoral);
    s.Add(c.Box({54.f, 66.f}, {19.f, 18.f}, 9.f), kSkin);
    s.Add(c.Box({69.f, 55.f}, {6.f, 9.f}, 5.5f), kSkin);
    s.Add(c.Box({58.f, 51.f}, {6.5f, 9.5f}, 6.f), kSkin);
    s.Add(c.Box({42.f, 34.f}, {7.f, 22.f}, 7.f), kSkin);
    s.Add(c.Box({33.f, 66.f}, {6.5f, 12.f}, 6.f, -40.f), kSkin);
    s.Flat(c.Box({42.f, 17.f}, {3.5f, 3.f}, 2.5f), kWhite, 0.6f);
    s.Draw();
}

// A picture of the glyph in colour, and its white twin.
void AddGlyph(std::vector<Picture>& out, const std::string& name, Mask (*glyph)(const Canvas&),
              Color colour) {
    // The lambdas keep the function pointer and build the mask when the picture is drawn. Being a
    // plain pointer, glyph accepts lambdas only if they capture nothing.
    out.push_back({"icon_" + name + ".png", 128, 128,
                   [glyph, colour](Canvas& c) { ColourGlyph(c, glyph(c), colour); }});
    out.push_back({"icon_" + name + "_white.png", 128, 128, [glyph](Canvas& c) { WhiteGlyph(c, glyph(c)); }});
}

}  // namespace

// Icons of one colour go through AddGlyph, which makes the pair. Those with several colours are
// added by hand, with a white version built from a single mask where there is one.
std::vector<Picture> IconPictures() {
    std::vector<Picture> out;
    AddGlyph(out, "settings", Gear, kTeal);
    AddGlyph(out, "sound_on", SoundOn, kCoral);
    AddGlyph(out, "sound_off", SoundOff, kCoral);
    AddGlyph(out, "music_on", Notes, kCoral);
    AddGlyph(out, "music_off", NotesOff, kCoral);
    AddGlyph(out, "pause", Pause, kTeal);
    AddGlyph(out, "play", Play, kTeal);
    AddGlyph(out, "home", Home, kCoral);
    AddGlyph(out, "restart", Restart, kTeal);
    // Arrow takes a direction as well, so a small lambda fixes it to fit the one-argument glyph
    // type.
    AddGlyph(
        out, "next", [](const Canvas& c) { return Arrow(c, true); }, kTeal);
    AddGlyph(
        out, "back", [](const Canvas& c) { return Arrow(c, false); }, kTeal);
    AddGlyph(out, "close", Close, kCoral);
    AddGlyph(out, "check", Check, kTeal);
    out.push_back({"icon_info.png", 128, 128, DrawInfo});
    out.push_back({"icon_info_white.png", 128, 128, [](Canvas& c) { WhiteGlyph(c, InfoI(c)); }});
    for (int level = 1; level <= 3; ++level) {
        const char* names[] = {"low", "medium", "high"};
        const std::string base = std::string("icon_quality_") + names[level - 1];
        // level is captured by value, as the loop variable no longer exists when the picture is
        // drawn.
        out.push_back({base + ".png", 128, 128, [level](Canvas& c) { DrawQuality(c, level); }});
        out.push_back({base + "_white.png", 128, 128, [level](Canvas& c) {
                           // Bars not reached yet stay as faint white.
                           c.Fill(Bars(c, level, false), kWhite, 0.35f);
                           WhiteGlyph(c, Bars(c, level, true));
                       }});
    }
    out.push_back({"icon_lock.png", 128, 128, [](Canvas& c) { DrawLock(c, false); }});
    out.push_back({"icon_lock_white.png", 128, 128, [](Canvas& c) { WhiteGlyph(c, Lock(c, false)); }});
    out.push_back({"icon_unlock.png", 128, 128, [](Canvas& c) { DrawLock(c, true); }});
    out.push_back({"icon_unlock_white.png", 128, 128, [](Canvas& c) { WhiteGlyph(c, Lock(c, true)); }});
    out.push_back({"icon_star_filled.png", 128, 128, [](Canvas& c) { DrawStar(c, true); }});
    out.push_back({"icon_star_empty.png", 128, 128, [](Canvas& c) { DrawStar(c, false); }});
    out.push_back({"icon_star_white.png", 128, 128, [](Canvas& c) {
                       // Same centre and size as in DrawStar, to line up with the coloured stars.
                       WhiteGlyph(c, Star(c, {50.f, 53.f}, 42.f));
                   }});
    out.push_back({"icon_coin.png", 128, 128, DrawCoin});
    out.push_back({"icon_video.png", 128, 128, DrawVideo});
    out.push_back({"icon_video_white.png", 128, 128, [](Canvas& c) { WhiteGlyph(c, VideoGlyph(c)); }});
    out.push_back({"icon_rate.png", 128, 128, DrawRate});
    out.push_back({"icon_hand.png", 128, 128, DrawHand});
    AddGlyph(out, "door", Door, kTeal);
    AddGlyph(out, "place", Place, kCoral);
    // The crosshair: a dot while nothing is in sight, a ring round a target.
    out.push_back({"aim_dot.png", 32, 32, [](Canvas& c) {
                       // The plum disc stands out 10 units round the white one, about 3 pixels at
                       // this size, so the dot shows on light and dark scenes alike.
                       c.Fill(c.Circle(kCentre, 34.f), kPlum, 0.55f);
                       c.Fill(c.Circle(kCentre, 24.f), kWhite);
                   }});
    out.push_back({"aim_ring.png", 128, 128, [](Canvas& c) {
                       // The wider plum ring lies under the white one at the same radius and shows
                       // as a soft edge.
                       c.Fill(c.Ring(kCentre, 40.f, 12.f), kPlum, 0.5f);
                       c.Fill(c.Ring(kCentre, 40.f, 7.f), kWhite);
                       c.Fill(c.Circle(kCentre, 5.f), kWhite);
                   }});
    return out;
}

}  // namespace hs::picturegen
