#pragma once
// The look every picture shares: one warm palette and "stickers" — flat parts with a light top and a
// soft shaded rim, each edged in dark plum, the whole silhouette outlined and lifted by a soft shadow.
// White glyphs (for coloured buttons) are plain white shapes with a faint shadow.
#include <vector>

#include "tools/picturegen/Raster.hpp"

namespace hs::picturegen {

namespace palette {
inline const Color kCream = Rgb(0xFFF4E6);
inline const Color kCoral = Rgb(0xF2726F);
inline const Color kTeal = Rgb(0x2BA6A0);
inline const Color kPlum = Rgb(0x3D2C3E);
inline const Color kYellow = Rgb(0xFFC94A);
inline const Color kWhite = Rgb(0xFFFFFF);
inline const Color kSkin = Rgb(0xF7C9A6);
inline const Color kHair = Rgb(0x6B3B2E);
inline const Color kBrown = Rgb(0xB8734A);
inline const Color kWood = Rgb(0xD9A066);
inline const Color kGreen = Rgb(0x7CC36B);
inline const Color kOrange = Rgb(0xF59A3E);
inline const Color kGrey = Rgb(0xB9B0BA);
inline const Color kSteel = Rgb(0x8E8A99);
inline const Color kPink = Rgb(0xF9B4B0);
inline const Color kSky = Rgb(0xBFE6E2);
inline const Color kRed = Rgb(0xE0504B);
}  // namespace palette

class Sticker {
  public:
    explicit Sticker(Canvas& canvas) : canvas(canvas) {}
    // A shaded body part, edged in plum against the parts drawn before it.
    void Add(const Mask& m, Color c, bool edged = true);
    // A flat detail (a line, a spot) drawn as it is.
    void Flat(const Mask& m, Color c, float opacity = 1.f);
    void Flat(const Mask& m, const Paint& paint);
    // Shadow, outline, then every part in order. `outline` is in design units.
    void Draw(float outline = 3.f, float edge = 1.4f, bool shadow = true);
    Mask Silhouette() const;

  private:
    struct Part {
        Mask mask;
        Color color;
        bool shaded, edged;
        float opacity;
        Paint paint;  // when set, used instead of the colour
    };
    Canvas& canvas;
    std::vector<Part> parts;
};

// A body part's fill: lighter at the top, a darker rim low right.
void ShadedFill(Canvas& canvas, const Mask& m, Color c);
// A white glyph with a faint shadow, for drawing over coloured buttons.
void WhiteGlyph(Canvas& canvas, const Mask& glyph);
// A one-colour glyph with a plum outline and shadow.
void ColourGlyph(Canvas& canvas, const Mask& glyph, Color c);

}  // namespace hs::picturegen
