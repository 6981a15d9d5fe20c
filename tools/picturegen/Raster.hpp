#pragma once
// A tiny anti-aliased 2D rasteriser for the picture generator. Shapes become coverage masks (one float
// per pixel, 0..1): circles, ellipses, rounded boxes and thick strokes from exact signed distances,
// polygons by scanlines with eight sub-rows and exact horizontal coverage. Masks combine (union, cut,
// keep), grow, shift and blur; a canvas paints them with solid colours or gradients, source-over, in
// premultiplied float RGBA. Shapes take design units (a picture's own grid, `scale` pixels per unit);
// angles are in degrees, 0 pointing right and 90 pointing down (the y axis grows downwards).
// Nothing here depends on time, threads or the machine: the same calls give the same bytes.
#include <cstdint>
#include <functional>
#include <vector>

namespace hs::picturegen {

constexpr float kPi = 3.14159265358979f;

struct Vec {
    float x = 0.f, y = 0.f;
};
inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float s) {
    return {a.x * s, a.y * s};
}
// The point at `radius` from `c` in direction `deg`.
Vec Polar(Vec c, float radius, float deg);

// Straight (not premultiplied) colour, every channel 0..1.
struct Color {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
};
Color Rgb(std::uint32_t hex, float alpha = 1.f);
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float alpha);

class Mask {
  public:
    Mask(int width, int height);
    int Width() const { return width; }
    int Height() const { return height; }
    float Get(int x, int y) const;  // 0 outside the picture
    float& At(int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; }
    bool IsEmpty() const;
    // The smallest pixel box holding every covered pixel; false when nothing is covered.
    bool Bounds(int& x0, int& y0, int& x1, int& y1) const;

    Mask operator|(const Mask& o) const;  // union
    Mask operator-(const Mask& o) const;  // this without o
    Mask operator&(const Mask& o) const;  // intersection
    Mask Scaled(float factor) const;      // every value times factor
    Mask Shifted(float dxPixels, float dyPixels) const;
    Mask Grown(float pixels) const;
    Mask Blurred(float pixels) const;

  private:
    int width, height;
    std::vector<float> values;
};

using Paint = std::function<Color(float px, float py)>;  // in pixel coordinates

enum class FillRule { NonZero, EvenOdd };

class Canvas {
  public:
    Canvas(int width, int height, float scale);
    int Width() const { return width; }
    int Height() const { return height; }
    float Scale() const { return scale; }

    Mask Empty() const { return Mask(width, height); }
    Mask Full() const;
    Mask Circle(Vec c, float r) const;
    Mask Ring(Vec c, float r, float thickness) const;
    Mask Ellipse(Vec c, float rx, float ry, float deg = 0.f) const;
    // A box of half extents `half` around `c`, corners rounded by `radius`, turned by `deg`.
    Mask Box(Vec c, Vec half, float radius, float deg = 0.f) const;
    Mask Polygon(const std::vector<std::vector<Vec>>& contours, FillRule rule = FillRule::NonZero) const;
    Mask Poly(const std::vector<Vec>& points) const { return Polygon({points}); }
    // A stroke of `width` along the points, with round caps and joins.
    Mask Line(const std::vector<Vec>& points, float width, bool closed = false) const;
    Mask Arc(Vec c, float r, float fromDeg, float toDeg, float width) const;
    Mask Sector(Vec c, float r, float fromDeg, float toDeg) const;
    // A polygon with its corners rounded by `radius` (shrunk, then grown back).
    Mask Rounded(const std::vector<Vec>& points, float radius) const;
    Mask Grow(const Mask& m, float units) const { return m.Grown(units * scale); }
    Mask Shift(const Mask& m, Vec units) const { return m.Shifted(units.x * scale, units.y * scale); }
    Mask Blur(const Mask& m, float units) const { return m.Blurred(units * scale); }

    Paint Linear(Vec a, Color ca, Vec b, Color cb) const;
    Paint Radial(Vec c, float r, Color inner, Color outer) const;

    void Fill(const Mask& m, Color c, float opacity = 1.f);
    void Fill(const Mask& m, const Paint& paint, float opacity = 1.f);
    // A soft shadow of the mask, moved by `offset` and blurred by `blur` (design units).
    void Shadow(const Mask& m, Vec offset, float blur, Color c, float opacity);
    // Paints another canvas of the same size over this one.
    void Draw(const Canvas& layer, float opacity = 1.f);
    // Straight RGBA bytes, top row first.
    std::vector<std::uint8_t> Rgba8() const;

  private:
    template <typename Distance>
    Mask FromDistance(Vec lo, Vec hi, Distance distance) const;

    int width, height;
    float scale;
    std::vector<float> pixels;  // premultiplied RGBA
};

// Points along an arc (degrees), endpoints included.
std::vector<Vec> ArcPoints(Vec c, float rx, float ry, float fromDeg, float toDeg, int steps);
// A heart centred at `c`, `size` wide, point down.
std::vector<Vec> HeartPoints(Vec c, float size);
// A star with `points` tips, the first pointing up.
std::vector<Vec> StarPoints(Vec c, float outer, float inner, int points = 5);

}  // namespace hs::picturegen
