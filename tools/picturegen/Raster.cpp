/*
 * A small software rasteriser. Shapes given in design units become masks of per-pixel coverage
 * from 0 to 1, either from a distance function or from polygon edges; masks are then combined,
 * grown, shifted or blurred in pixels. The canvas paints colours through them in call order, so
 * later fills lie on top. Its pixels hold float colour already multiplied by alpha, and that is
 * divided out again when the final bytes are made. Masks that are combined must have the same
 * size, since their values are matched by index.
 */
#include "tools/picturegen/Raster.hpp"

#include <algorithm>
#include <cmath>

namespace hs::picturegen {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

float Length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}

// Turns v from the x axis towards the y axis, the same sense as Polar. Shape functions pass the
// negated angle to bring a point into the shape's own upright frame.
Vec Rotate(Vec v, float deg) {
    const float a = deg * kPi / 180.f;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Clamping t keeps the nearest point on the segment, which is what gives lines round ends. If a
// and b coincide, it is the distance to a. For (5, 3) and a segment from (0, 0) to (10, 0), t is
// 0.5 and the result 3.
float SegmentDistance(Vec p, Vec a, Vec b) {
    const Vec ab = b - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0.f ? std::clamp(Dot(p - a, ab) / len2, 0.f, 1.f) : 0.f;
    return Length(p - (a + ab * t));
}

// Separable box blur along rows (horizontal) or columns, radius in whole pixels.
void BoxBlur(std::vector<float>& v, int w, int h, int radius, bool horizontal) {
    if (radius <= 0) return;
    const int n = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    std::vector<float> line(static_cast<std::size_t>(n));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> float& {
            return horizontal ? v[static_cast<std::size_t>(l) * w + i]
                              : v[static_cast<std::size_t>(i) * w + l];
        };
        // The line is copied first because results are written in place; otherwise the sliding sum
        // would take in values already blurred.
        for (int i = 0; i < n; ++i) line[static_cast<std::size_t>(i)] = at(i);
        float sum = 0.f;
        // Starts with the window around index 0, then each step drops one value and adds one, so
        // the cost does not grow with the radius. Values beyond the ends count as 0 while the
        // divisor stays the same, so coverage fades at the picture's edge.
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < n) ? line[static_cast<std::size_t>(i)] : 0.f;
        const float inv = 1.f / static_cast<float>(2 * radius + 1);
        for (int i = 0; i < n; ++i) {
            at(i) = sum * inv;
            const int out = i - radius, in = i + radius + 1;
            if (out >= 0) sum -= line[static_cast<std::size_t>(out)];
            if (in < n) sum += line[static_cast<std::size_t>(in)];
        }
    }
}

}  // namespace

// Zero degrees is to the right and 90 is down, since y grows downwards: radius 10 at 90 degrees
// from (50, 50) gives (50, 60).
Vec Polar(Vec c, float radius, float deg) {
    const float a = deg * kPi / 180.f;
    return {c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
}

// Takes 0xRRGGBB with alpha apart, so 0xFF8000 becomes about (1, 0.5, 0).
Color Rgb(std::uint32_t hex, float alpha) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.f, static_cast<float>((hex >> 8) & 0xFF) / 255.f,
            static_cast<float>(hex & 0xFF) / 255.f, alpha};
}

// Blends alpha along with the colour. t is not limited here; the gradients clamp it before
// calling.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

// ---- Mask ----

Mask::Mask(int w, int h) : width(w), height(h), values(static_cast<std::size_t>(w) * h, 0.f) {}

// Outside the mask coverage is 0, which lets shifting and growing sample past the edges without
// checks of their own.
float Mask::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0.f;
    return values[static_cast<std::size_t>(y) * width + x];
}

bool Mask::IsEmpty() const {
    return std::all_of(values.begin(), values.end(), [](float v) { return v <= 0.f; });
}

// The box starts inside out so that the first covered pixel sets all four sides; x1 and y1 are
// inclusive. Coverage up to 0.01 is ignored, so this can return false for a mask that IsEmpty does
// not call empty.
bool Mask::Bounds(int& x0, int& y0, int& x1, int& y1) const {
    x0 = width;
    y0 = height;
    x1 = -1;
    y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (values[static_cast<std::size_t>(y) * width + x] <= 0.01f) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    return x1 >= 0;
}

// Takes the larger coverage rather than the sum, so overlapping shapes stay within 1.
Mask Mask::operator|(const Mask& o) const {
    Mask r = *this;
    for (std::size_t i = 0; i < values.size(); ++i) r.values[i] = std::max(values[i], o.values[i]);
    return r;
}

// Keeps the share that o leaves open: full coverage under a half-covered edge becomes 0.5, so cuts
// stay smooth.
Mask Mask::operator-(const Mask& o) const {
    Mask r = *this;
    for (std::size_t i = 0; i < values.size(); ++i) r.values[i] = values[i] * (1.f - o.values[i]);
    return r;
}

Mask Mask::operator&(const Mask& o) const {
    Mask r = *this;
    for (std::size_t i = 0; i < values.size(); ++i) r.values[i] = std::min(values[i], o.values[i]);
    return r;
}

Mask Mask::Scaled(float factor) const {
    Mask r = *this;
    for (float& v : r.values) v = Clamp01(v * factor);
    return r;
}

// Splits the move into whole pixels and a remainder. For dx = 2.25 a pixel takes a quarter from 3
// to its left and three quarters from 2 to its left. Using floor keeps the remainder from 0 to 1
// for negative moves too.
Mask Mask::Shifted(float dx, float dy) const {
    Mask r(width, height);
    const float fx = std::floor(dx), fy = std::floor(dy);
    const float tx = dx - fx, ty = dy - fy;
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bilinear sample at (x - dx, y - dy).
            const int sx = x - ix - 1, sy = y - iy - 1;
            const float a = Get(sx, sy), b = Get(sx + 1, sy), c = Get(sx, sy + 1), d = Get(sx + 1, sy + 1);
            const float top = a * tx + b * (1.f - tx), bottom = c * tx + d * (1.f - tx);
            r.At(x, y) = top * ty + bottom * (1.f - ty);
        }
    }
    return r;
}

Mask Mask::Grown(float pixels) const {
    if (pixels <= 0.f) return *this;
    // Coverage approximates 0.5 - signed distance, so growing by r takes the best neighbour's
    // coverage plus r less its distance.
    const int reach = static_cast<int>(std::ceil(pixels)) + 1;
    struct Offset {
        int dx, dy;
        float gain;
    };
    std::vector<Offset> offsets;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            // The amount a neighbour's coverage is raised by. Growing by 3, a neighbour 2 pixels
            // away gains 1, so the faintest coverage there fills this pixel. At -1 or less even
            // full coverage would give nothing, so such offsets are dropped.
            const float gain = pixels - std::sqrt(static_cast<float>(dx * dx + dy * dy));
            if (gain > -1.f) offsets.push_back({dx, dy, gain});
        }
    Mask r(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float best = 0.f;
            for (const Offset& o : offsets) {
                const float m = Get(x + o.dx, y + o.dy);
                // Uncovered neighbours must be skipped: with a positive gain they would count as
                // covered, and an empty mask would fill up.
                if (m <= 0.f) continue;
                best = std::max(best, Clamp01(m + o.gain));
                if (best >= 1.f) break;
            }
            r.At(x, y) = best;
        }
    }
    return r;
}

// Below about 0.85 pixels the box radius rounds to 0 and the mask comes back unchanged; 5 pixels
// gives a radius of 3.
Mask Mask::Blurred(float pixels) const {
    Mask r = *this;
    // Three box passes approximate a Gaussian of about this radius.
    const int radius = std::max(0, static_cast<int>(std::lround(pixels / 1.7f)));
    for (int pass = 0; pass < 3; ++pass) {
        BoxBlur(r.values, width, height, radius, true);
        BoxBlur(r.values, width, height, radius, false);
    }
    return r;
}

// ---- Canvas shapes ----

Canvas::Canvas(int w, int h, float s)
    : width(w), height(h), scale(s), pixels(static_cast<std::size_t>(w) * h * 4, 0.f) {}

Mask Canvas::Full() const {
    Mask m(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) m.At(x, y) = 1.f;
    return m;
}

// Turns a distance in design units, negative inside, into coverage. lo and hi must enclose the
// whole shape, as pixels beyond them, apart from a 2 pixel margin for the soft edge, stay 0.
template <typename Distance>
Mask Canvas::FromDistance(Vec lo, Vec hi, Distance distance) const {
    Mask m(width, height);
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x * scale)) - 2);
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y * scale)) - 2);
    const int x1 = std::min(width, static_cast<int>(std::ceil(hi.x * scale)) + 2);
    const int y1 = std::min(height, static_cast<int>(std::ceil(hi.y * scale)) + 2);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec p{(static_cast<float>(x) + 0.5f) / scale, (static_cast<float>(y) + 0.5f) / scale};
            // A pixel centre exactly on the outline gets 0.5; half a pixel further in it is full
            // and half a pixel out it is empty. The distance is scaled first, so edges are one
            // pixel soft at any picture size.
            m.At(x, y) = Clamp01(0.5f - distance(p) * scale);
        }
    }
    return m;
}

Mask Canvas::Circle(Vec c, float r) const {
    return FromDistance(c - Vec{r, r}, c + Vec{r, r}, [&](Vec p) { return Length(p - c) - r; });
}

// r is the middle of the band: radius 15 with thickness 2 covers 14 to 16.
Mask Canvas::Ring(Vec c, float r, float thickness) const {
    const float h = thickness / 2.f;
    return FromDistance(c - Vec{r + h, r + h}, c + Vec{r + h, r + h},
                        [&](Vec p) { return std::fabs(Length(p - c) - r) - h; });
}

Mask Canvas::Ellipse(Vec c, float rx, float ry, float deg) const {
    // The larger half axis bounds the ellipse however it is turned. Both half axes must be above
    // 0, as they are divided by.
    const float big = std::max(rx, ry);
    return FromDistance(c - Vec{big, big}, c + Vec{big, big}, [&](Vec p) {
        const Vec q = Rotate(p - c, -deg);
        // A close approximation of the ellipse's signed distance (good near the edge).
        const float k0 = Length({q.x / rx, q.y / ry});
        const float k1 = Length({q.x / (rx * rx), q.y / (ry * ry)});
        // At the exact centre both lengths are 0, and the formula below would divide 0 by 0.
        if (k1 <= 0.f) return -std::min(rx, ry);
        return k0 * (k0 - 1.f) / k1;
    });
}

// Takes half sizes, so {5, 4.5} is a box 10 by 9. Half the diagonal bounds it at any angle.
Mask Canvas::Box(Vec c, Vec half, float radius, float deg) const {
    const float reach = Length(half);
    // A corner radius beyond the shorter half side would turn the inner rectangle inside out. At
    // the limit the box has fully round ends: {3, 1} with radius 1 is a capsule.
    radius = std::min({radius, half.x, half.y});
    return FromDistance(c - Vec{reach, reach}, c + Vec{reach, reach}, [&](Vec p) {
        const Vec q = Rotate(p - c, -deg);
        // Measures from the rectangle shrunk by the corner radius. The outside part rounds the
        // corners, the min part gives depth inside, and taking off the radius puts the edge back
        // where it belongs.
        const Vec d{std::fabs(q.x) - half.x + radius, std::fabs(q.y) - half.y + radius};
        const float outside = Length({std::max(d.x, 0.f), std::max(d.y, 0.f)});
        return outside + std::min(std::max(d.x, d.y), 0.f) - radius;
    });
}

// Coverage comes from the nearest segment, so joints and crossings are not painted twice, and ends
// and bends are round. A single point gives a dot of diameter w, and no points an empty mask.
Mask Canvas::Line(const std::vector<Vec>& points, float w, bool closed) const {
    if (points.empty()) return Empty();
    Vec lo = points[0], hi = points[0];
    for (Vec p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float h = w / 2.f;
    const std::size_t n = points.size();
    return FromDistance(lo - Vec{h, h}, hi + Vec{h, h}, [&](Vec p) {
        float best = Length(p - points[0]);
        for (std::size_t i = 0; i + 1 < n; ++i)
            best = std::min(best, SegmentDistance(p, points[i], points[i + 1]));
        // With two points the closing segment would repeat the first one.
        if (closed && n > 2) best = std::min(best, SegmentDistance(p, points[n - 1], points[0]));
        return best - h;
    });
}

// About one straight piece per 4 degrees, and at least 8: a quarter circle gets 22.
Mask Canvas::Arc(Vec c, float r, float fromDeg, float toDeg, float w) const {
    const int steps = std::max(8, static_cast<int>(std::fabs(toDeg - fromDeg) / 4.f));
    return Line(ArcPoints(c, r, r, fromDeg, toDeg, steps), w);
}

// The outline is the arc and then the centre, so the two straight sides come from closing the
// polygon. Unlike Arc it uses 64 pieces whatever the angle.
Mask Canvas::Sector(Vec c, float r, float fromDeg, float toDeg) const {
    std::vector<Vec> pts = ArcPoints(c, r, r, fromDeg, toDeg, 64);
    pts.push_back(c);
    return Poly(pts);
}

// Scans each pixel row in 8 thin strips, finds where the edges cross a strip and adds up the
// covered spans. The contours close by themselves, and several can combine to make holes,
// depending on the rule.
Mask Canvas::Polygon(const std::vector<std::vector<Vec>>& contours, FillRule rule) const {
    Mask m(width, height);
    struct Edge {
        float x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    float minY = 1e9f, maxY = -1e9f;
    for (const auto& contour : contours) {
        for (std::size_t i = 0; i < contour.size(); ++i) {
            Vec a = contour[i] * scale, b = contour[(i + 1) % contour.size()] * scale;
            // Level edges cross no sample row, and would divide by zero further down.
            if (a.y == b.y) continue;
            int dir = 1;
            // Edges are stored from top to bottom, and dir remembers the way they ran, which the
            // nonzero rule needs.
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a.x, a.y, b.x, b.y, dir});
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, b.y);
        }
    }
    if (edges.empty()) return m;
    constexpr int kSubRows = 8;
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(height, static_cast<int>(std::ceil(maxY)) + 1);
    std::vector<std::pair<float, int>> hits;
    for (int y = y0; y < y1; ++y) {
        for (int s = 0; s < kSubRows; ++s) {
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSubRows;
            hits.clear();
            for (const Edge& e : edges) {
                // The upper end counts and the lower one does not, so a corner shared by two edges
                // in line is crossed once rather than twice.
                if (sy < e.y0 || sy >= e.y1) continue;
                const float t = (sy - e.y0) / (e.y1 - e.y0);
                hits.push_back({e.x0 + (e.x1 - e.x0) * t, e.dir});
            }
            std::sort(hits.begin(), hits.end());
            int winding = 0;
            for (std::size_t i = 0; i + 1 < hits.size(); ++i) {
                winding += hits[i].second;
                // Two nested contours running the same way give windings 1, 2, 1: nonzero fills
                // the inner one, while the other rule leaves it open because its span has an odd
                // index.
                const bool inside = rule == FillRule::NonZero ? winding != 0 : (i % 2) == 0;
                if (!inside) continue;
                const float a = std::max(0.f, hits[i].first),
                            b = std::min(static_cast<float>(width), hits[i + 1].first);
                if (b <= a) continue;
                const int ia = static_cast<int>(a), ib = static_cast<int>(std::ceil(b));
                for (int x = ia; x < ib && x < width; ++x) {
                    const float cover =
                        std::min(b, static_cast<float>(x + 1)) - std::max(a, static_cast<float>(x));
                    // Coverage across is exact and each strip weighs an eighth: a span from 2.25
                    // to 4 adds 0.75 / 8 to pixel 2 and 1 / 8 to pixel 3.
                    if (cover > 0.f) m.At(x, y) += cover / kSubRows;
                }
            }
        }
    }
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < width; ++x) m.At(x, y) = Clamp01(m.At(x, y));
    return m;
}

Mask Canvas::Rounded(const std::vector<Vec>& points, float radius) const {
    // Every edge moves inwards by `radius`, then the smaller polygon grows back with round corners.
    const std::size_t n = points.size();
    float area2 = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec a = points[i], b = points[(i + 1) % n];
        area2 += a.x * b.y - a.y * b.x;
    }
    // The sign of the doubled area tells which way round the points run, so the normals point
    // inwards for either order.
    const float side = area2 >= 0.f ? 1.f : -1.f;
    auto inward = [side](Vec a, Vec b) {
        const Vec d = b - a;
        const float l = std::max(Length(d), 1e-6f);
        return Vec{-d.y / l * side, d.x / l * side};
    };
    std::vector<Vec> inset;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec prev = points[(i + n - 1) % n], p = points[i], next = points[(i + 1) % n];
        const Vec n1 = inward(prev, p), n2 = inward(p, next);
        Vec bis = n1 + n2;
        const float bl = Length(bis);
        // The edge doubles back on itself, so the two normals cancel and there is no bisector to
        // move along.
        if (bl < 1e-4f) {
            inset.push_back(p);
            continue;
        }
        bis = bis * (1.f / bl);
        // Moving along the bisector by radius over the cosine shifts both edges by radius: at a
        // right angle a radius of 10 moves the corner 14.1, which is 10 along each side. The floor
        // of 0.2 limits the move at sharp corners to five times the radius.
        inset.push_back(p + bis * (radius / std::max(Dot(bis, n1), 0.2f)));
    }
    return Poly(inset).Grown(radius * scale);
}

// ---- Canvas painting ----

Paint Canvas::Linear(Vec a, Color ca, Vec b, Color cb) const {
    // Paints are called with pixel positions, so the ends are converted here once. Beyond a or b
    // the end colour continues; if the two coincide, the floor on len2 avoids a division by zero
    // and ca is used.
    const Vec pa = a * scale, d = (b - a) * scale;
    const float len2 = std::max(Dot(d, d), 1e-6f);
    return [=](float px, float py) { return Mix(ca, cb, Clamp01(Dot(Vec{px, py} - pa, d) / len2)); };
}

// Outer is reached at distance r and holds beyond it.
Paint Canvas::Radial(Vec c, float r, Color inner, Color outer) const {
    const Vec pc = c * scale;
    const float pr = r * scale;
    return [=](float px, float py) { return Mix(inner, outer, Clamp01(Length(Vec{px, py} - pc) / pr)); };
}

void Canvas::Fill(const Mask& m, Color c, float opacity) {
    Fill(
        m, [c](float, float) { return c; }, opacity);
}

// Lays the paint over what is there. Get returns 0 outside the mask, so a smaller mask leaves the
// remaining pixels alone.
void Canvas::Fill(const Mask& m, const Paint& paint, float opacity) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float cover = m.Get(x, y) * opacity;
            if (cover <= 0.f) continue;
            const Color c = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float a = c.a * cover;
            float* px = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // Stored colour is multiplied by alpha, so the new colour is weighted by a and the old
            // one just by 1 - a. Opaque white at half coverage on an empty pixel stores 0.5 in all
            // four channels.
            px[0] = c.r * a + px[0] * (1.f - a);
            px[1] = c.g * a + px[1] * (1.f - a);
            px[2] = c.b * a + px[2] * (1.f - a);
            px[3] = a + px[3] * (1.f - a);
        }
    }
}

// Paints at once, so call it before filling the shape that should stand on it.
void Canvas::Shadow(const Mask& m, Vec offset, float blur, Color c, float opacity) {
    Fill(Blur(Shift(m, offset), blur), c, opacity);
}

void Canvas::Draw(const Canvas& layer, float opacity) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const float a = layer.pixels[i + 3] * opacity;
        // The layer's colour already carries its alpha, so it is scaled by opacity alone; using a
        // here would darken soft edges. Both canvases must have the same size.
        for (int k = 0; k < 3; ++k) pixels[i + k] = layer.pixels[i + k] * opacity + pixels[i + k] * (1.f - a);
        pixels[i + 3] = a + pixels[i + 3] * (1.f - a);
    }
}

std::vector<std::uint8_t> Canvas::Rgba8() const {
    std::vector<std::uint8_t> out(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const float a = Clamp01(pixels[i + 3]);
        const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.f)); };
        out[i + 3] = byte(a);
        // Nearly clear pixels stay all zero, which also avoids dividing by an alpha of 0.
        if (out[i + 3] == 0) continue;
        // Undoes the stored multiplication: red 0.25 at alpha 0.5 comes out as 0.5, byte 128.
        for (int k = 0; k < 3; ++k) out[i + k] = byte(pixels[i + k] / a);
    }
    return out;
}

// ---- Point helpers ----

std::vector<Vec> ArcPoints(Vec c, float rx, float ry, float fromDeg, float toDeg, int steps) {
    std::vector<Vec> pts;
    // Both ends are included, so there are steps + 1 points; steps must be at least 1. If toDeg is
    // less than fromDeg, the points run the other way.
    for (int i = 0; i <= steps; ++i) {
        const float deg = fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / static_cast<float>(steps);
        const float a = deg * kPi / 180.f;
        pts.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return pts;
}

std::vector<Vec> HeartPoints(Vec c, float size) {
    std::vector<Vec> pts;
    const float k = size / 34.f;
    for (int i = 0; i < 96; ++i) {
        const float t = 2.f * kPi * static_cast<float>(i) / 96.f;
        const float s = std::sin(t);
        const float x = 16.f * s * s * s;
        const float y = 13.f * std::cos(t) - 5.f * std::cos(2 * t) - 2.f * std::cos(3 * t) - std::cos(4 * t);
        // The curve's height runs from -17 to about 12, so adding 2.5 centres it on c. The minus
        // sign turns it upright, as y grows downwards. It is 32 wide before scaling, so the heart
        // comes out slightly narrower than size.
        pts.push_back({c.x + x * k, c.y - (y + 2.5f) * k});
    }
    return pts;
}

// Outer and inner corners alternate, starting straight up, 180 / points degrees apart: 36 for a
// five-pointed star.
std::vector<Vec> StarPoints(Vec c, float outer, float inner, int points) {
    std::vector<Vec> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float deg = -90.f + 180.f * static_cast<float>(i) / static_cast<float>(points);
        pts.push_back(Polar(c, (i % 2) == 0 ? outer : inner, deg));
    }
    return pts;
}

}  // namespace hs::picturegen
