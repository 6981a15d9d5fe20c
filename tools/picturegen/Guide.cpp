// The guide character's faces, 256 px: one friendly woman's head (hair in a bun, coral top) with four
// expressions that change only the eyebrows, eyes, mouth and cheeks.
#include "tools/picturegen/Pictures.hpp"
#include "tools/picturegen/Style.hpp"

namespace hs::picturegen {

namespace {

using namespace palette;

// Only Features looks at the expression; Head takes no face, so the head stays identical and
// pictures can be swapped in place.
enum class Face { Neutral, Happy, Sad, Angry };

const Color kIris = Rgb(0x5B3A36);
const Color kLine = Rgb(0x4A2E2C);

// Pieces go on from back to front: hair and bun, coral top, neck, ears, face, then the fringe over
// the forehead. Changing the order would hide one behind another.
void Head(Canvas& c, Sticker& s) {
    s.Add(c.Ellipse({50.f, 44.f}, 34.f, 35.f) | c.Box({50.f, 64.f}, {33.f, 16.f}, 12.f), kHair);
    s.Add(c.Circle({50.f, 13.5f}, 9.f), kHair);
    // Reaches from y 82 to 126, past the bottom of the 100-unit picture, so the shoulders run off
    // the edge.
    s.Add(c.Ellipse({50.f, 104.f}, 40.f, 22.f), kCoral);
    s.Add(c.Box({50.f, 80.f}, {8.5f, 9.f}, 3.f), Mix(kSkin, kBrown, 0.15f));
    // The neckline, cut to the shape of the top so that no skin tone shows outside it.
    s.Flat(c.Ellipse({50.f, 86.f}, 12.f, 4.f) & c.Ellipse({50.f, 104.f}, 40.f, 22.f),
           Mix(kSkin, kBrown, 0.15f));
    s.Add(c.Circle({24.f, 53.f}, 6.f) | c.Circle({76.f, 53.f}, 6.f), kSkin);
    s.Add(c.Ellipse({50.f, 51.f}, 26.f, 30.f), kSkin);
    // A side-swept fringe: the top of the hair less a face-shaped bite.
    const Mask fringe = (c.Ellipse({50.f, 38.f}, 30.f, 22.f) - c.Ellipse({58.f, 55.f}, 28.f, 21.f)) &
                        c.Ellipse({50.f, 44.f}, 34.f, 35.f);
    s.Add(fringe, kHair, false);
    s.Add(c.Box({50.f, 20.f}, {9.f, 2.5f}, 2.f), kYellow);
    s.Flat(c.Ellipse({39.f, 24.f}, 8.f, 2.5f, -25.f), kWhite, 0.2f);
    s.Flat(c.Circle({25.f, 60.f}, 2.2f) | c.Circle({75.f, 60.f}, 2.2f), kTeal);
}

// The iris is moved down by look and cut to the white of the eye. For the sad face, look 1.5 plus
// radius 4 is 5.5, just the eye's half height, so the iris rests on the lower rim. The grown shape
// goes down first and stays visible as the outline.
void OpenEye(Canvas& c, Sticker& s, float x, float y, float height, float look) {
    const Mask white = c.Ellipse({x, y}, 5.5f, height);
    s.Flat(c.Grow(white, 0.9f), kLine);
    s.Flat(white, kWhite);
    s.Flat(c.Circle({x, y + look}, 4.f) & white, kIris);
    s.Flat(c.Circle({x, y + look}, 1.8f) & white, kPlum);
    s.Flat(c.Circle({x - 1.5f, y + look - 1.6f}, 1.3f), kWhite);
}

void Features(Canvas& c, Sticker& s, Face face) {
    const float eyeY = 53.f;
    const Mask nose = c.Arc({50.f, 60.f}, 2.8f, 20.f, 160.f, 1.8f);
    s.Flat(nose, Mix(kSkin, kBrown, 0.45f));
    // Strength of the cheek colour: 0.75 in red when angry, 0.3 in pink when sad, 0.55 in pink
    // otherwise.
    const float blush = face == Face::Angry ? 0.75f : face == Face::Sad ? 0.3f : 0.55f;
    const Color cheek = face == Face::Angry ? kRed : kPink;
    s.Flat(c.Ellipse({35.f, 64.f}, 5.5f, 3.f) | c.Ellipse({65.f, 64.f}, 5.5f, 3.f), cheek, blush);
    switch (face) {
        case Face::Neutral:
            // Angles run clockwise on screen because y points down, so 270 is straight up. These
            // arcs centre on it and arch upwards, while the smile below centres on 90 and sags.
            s.Flat(
                c.Arc({39.f, 46.f}, 8.f, 235.f, 305.f, 2.4f) | c.Arc({61.f, 46.f}, 8.f, 235.f, 305.f, 2.4f),
                kLine);
            OpenEye(c, s, 39.f, eyeY, 6.f, 0.5f);
            OpenEye(c, s, 61.f, eyeY, 6.f, 0.5f);
            s.Flat(c.Arc({50.f, 64.f}, 7.f, 35.f, 145.f, 2.4f), kLine);
            break;
        case Face::Happy: {
            // The brows sit two units higher than the neutral ones and sweep 80 degrees instead of
            // 70.
            s.Flat(
                c.Arc({39.f, 44.f}, 8.f, 230.f, 310.f, 2.4f) | c.Arc({61.f, 44.f}, 8.f, 230.f, 310.f, 2.4f),
                kLine);
            // Eyes closed in laughter: upper arcs only, so OpenEye isn't used here.
            s.Flat(
                c.Arc({39.f, 55.f}, 5.f, 200.f, 340.f, 2.6f) | c.Arc({61.f, 55.f}, 5.f, 200.f, 340.f, 2.6f),
                kLine);
            // The lower half of a disc, with a thin bar over its straight edge. The lining, teeth
            // and tongue are cut to this mask; the tongue reaches y 79 but the mouth ends at y 76.
            const Mask mouth =
                c.Sector({50.f, 66.f}, 10.f, 0.f, 180.f) | c.Box({50.f, 66.f}, {10.f, 1.f}, 1.f);
            s.Flat(c.Grow(mouth, 0.6f), kLine);
            s.Flat(mouth & c.Box({50.f, 66.f}, {10.f, 6.f}, 0.f), Rgb(0x7A2E3A));
            s.Flat(mouth & c.Box({50.f, 66.8f}, {8.f, 1.6f}, 1.f), kWhite);
            s.Flat(mouth & c.Ellipse({50.f, 75.f}, 6.f, 4.f), kCoral);
            break;
        }
        case Face::Sad:
            // The inner ends are higher, y 41 against 45, for a worried look; the angry brows turn
            // this round, with inner ends at y 48 against 43.
            s.Flat(c.Line({{32.f, 45.f}, {44.f, 41.f}}, 2.4f) | c.Line({{56.f, 41.f}, {68.f, 45.f}}, 2.4f),
                   kLine);
            OpenEye(c, s, 39.f, eyeY + 0.5f, 5.5f, 1.5f);
            OpenEye(c, s, 61.f, eyeY + 0.5f, 5.5f, 1.5f);
            s.Flat(c.Arc({50.f, 75.f}, 7.f, 215.f, 325.f, 2.4f), kLine);
            {
                // A round drop with a triangle pointing up to y 59; the grown teal copy beneath
                // leaves a rim.
                const Mask tear =
                    c.Circle({33.f, 66.f}, 2.8f) | c.Poly({{30.4f, 65.f}, {35.6f, 65.f}, {33.f, 59.f}});
                s.Flat(c.Grow(tear, 0.8f), kTeal);
                s.Flat(tear, kSky);
            }
            break;
        case Face::Angry:
            OpenEye(c, s, 39.f, eyeY + 1.f, 4.5f, 0.f);
            OpenEye(c, s, 61.f, eyeY + 1.f, 4.5f, 0.f);
            s.Flat(c.Line({{31.f, 43.f}, {45.f, 48.f}}, 3.f) | c.Line({{55.f, 48.f}, {69.f, 43.f}}, 3.f),
                   kLine);
            s.Flat(c.Arc({50.f, 74.f}, 6.f, 220.f, 320.f, 2.6f), kLine);
            // The cartoon cross of a throbbing vein, high on the forehead.
            for (int k = 0; k < 4; ++k) {
                // Each corner arc bulges towards the middle of the cross. For k = 0 its centre
                // lies 4.5 units down and right of (68, 32), and the arc runs from 180 to 270
                // degrees, the side facing back to that point.
                const float deg = 45.f + 90.f * static_cast<float>(k);
                const Vec corner = Polar({68.f, 32.f}, 4.5f, deg);
                s.Flat(c.Arc(corner, 3.f, deg + 135.f, deg + 225.f, 1.8f), kRed);
            }
            break;
    }
}

// Features must follow Head on the same sticker, or the face would cover them; Draw comes once all
// pieces are in.
void DrawFace(Canvas& c, Face face) {
    Sticker s(c);
    Head(c, s);
    Features(c, s, face);
    s.Draw(2.2f, 1.f);
}

}  // namespace

std::vector<Picture> GuidePictures() {
    return {
        {"guide_neutral.png", 256, 256, [](Canvas& c) { DrawFace(c, Face::Neutral); }},
        {"guide_happy.png", 256, 256, [](Canvas& c) { DrawFace(c, Face::Happy); }},
        {"guide_sad.png", 256, 256, [](Canvas& c) { DrawFace(c, Face::Sad); }},
        {"guide_angry.png", 256, 256, [](Canvas& c) { DrawFace(c, Face::Angry); }},
    };
}

}  // namespace hs::picturegen
