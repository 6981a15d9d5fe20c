// The reward games' pictures: the reward wheel (512 x 512, eight coloured sectors centred on the compass
// points, sector 0 at the top, a gold rim and hub; the interface writes the multipliers) and its pointer
// (128 x 128, a coral pin pointing down).
#include "tools/picturegen/Pictures.hpp"
#include "tools/picturegen/Style.hpp"

namespace hs::picturegen {

namespace {

using namespace palette;

void Wheel(Canvas& c) {
    const Vec centre{50.f, 50.f};
    const Color colours[] = {kCoral, kYellow, kTeal, kPink, kOrange, kSky, kGreen, Rgb(0xC9A7EB)};
    c.Shadow(c.Circle(centre, 47.f), {0.f, 1.5f}, 2.f, kPlum, 0.3f);
    c.Fill(c.Circle(centre, 48.f), kPlum);
    c.Fill(c.Circle(centre, 46.5f), kYellow);
    for (int i = 0; i < 8; ++i) {
        // Angles run clockwise from the top; a sector spans 22.5 degrees either side of its centre.
        const float from = -90.f + 45.f * static_cast<float>(i) - 22.5f;
        const Mask sector = c.Sector(centre, 42.f, from, from + 45.f);
        c.Fill(sector, colours[i]);
        c.Fill(sector & c.Circle(centre, 20.f), kWhite, 0.18f);
    }
    for (int i = 0; i < 8; ++i) {
        const float at = -90.f + 45.f * static_cast<float>(i) - 22.5f;
        c.Fill(c.Line({centre, Polar(centre, 42.f, at)}, 1.2f), kPlum);
        c.Fill(c.Circle(Polar(centre, 44.3f, at), 1.3f), kWhite);
    }
    c.Fill(c.Ring(centre, 42.f, 1.2f), kPlum);
    c.Fill(c.Circle(centre, 9.f), kPlum);
    c.Fill(c.Circle(centre, 7.5f), kYellow);
    c.Fill(c.Circle({48.f, 48.f}, 3.f), kWhite, 0.7f);
}

void Pointer(Canvas& c) {
    Sticker pin(c);
    pin.Add(c.Rounded({{22.f, 14.f}, {78.f, 14.f}, {50.f, 90.f}}, 6.f), kCoral);
    pin.Add(c.Circle({50.f, 30.f}, 9.f), kCream);
    pin.Draw(3.f, 1.4f, true);
}

}  // namespace

std::vector<Picture> WheelPictures() {
    return {
        {"wheel_reward.png", 512, 512, Wheel},
        {"wheel_pointer.png", 128, 128, Pointer},
    };
}

}  // namespace hs::picturegen
