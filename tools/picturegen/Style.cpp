/*
 * Paints shaded shapes and layered stickers onto a canvas. Add and Flat only queue parts; Draw
 * takes the union of their masks for the shadow and outline, then paints the parts in the order
 * they were queued, so later ones cover earlier ones. Shaded parts go through ShadedFill, which
 * takes no opacity.
 */
#include "tools/picturegen/Style.hpp"

#include <algorithm>

namespace hs::picturegen {

void ShadedFill(Canvas& canvas, const Mask& m, Color c) {
    int x0, y0, x1, y1;
    if (!m.Bounds(x0, y0, x1, y1)) return;
    const float s = canvas.Scale();
    // y1 is the last covered row, so the gradient ends one pixel further, at that row's lower
    // edge.
    const Vec top{0.f, static_cast<float>(y0) / s}, bottom{0.f, static_cast<float>(y1 + 1) / s};
    canvas.Fill(m, canvas.Linear(top, Mix(c, palette::kWhite, 0.22f), bottom, c));
    // The rim: what is left of the part once a copy moved up-left covers it.
    const float reach = std::max(2.f, static_cast<float>(std::min(x1 - x0, y1 - y0)) / s * 0.09f);
    // The copy moves by `reach`, 9% of the shorter side but at least 2 units: 40 units give 3.6.
    const Mask lifted = canvas.Blur(canvas.Shift(m, {-reach * 0.6f, -reach}), reach * 0.45f);
    canvas.Fill(m - lifted, Mix(c, palette::kPlum, 0.28f), 0.85f);
}

void Sticker::Add(const Mask& m, Color c, bool edged) {
    parts.push_back({m, c, true, edged, 1.f, {}});
}

void Sticker::Flat(const Mask& m, Color c, float opacity) {
    parts.push_back({m, c, false, false, opacity});
}

void Sticker::Flat(const Mask& m, const Paint& paint) {
    parts.push_back({m, palette::kWhite, false, false, 1.f, paint});
}

Mask Sticker::Silhouette() const {
    Mask all = canvas.Empty();
    for (const Part& p : parts) all = all | p.mask;
    return all;
}

void Sticker::Draw(float outline, float edge, bool shadow) {
    const Mask outer = canvas.Grow(Silhouette(), outline);
    if (shadow) canvas.Shadow(outer, {0.f, outline * 0.9f}, outline * 1.2f, palette::kPlum, 0.35f);
    canvas.Fill(outer, palette::kPlum);
    for (const Part& p : parts) {
        // Where the outline is wider, this edge vanishes in it; it shows where a part lies over an
        // earlier one.
        if (p.edged) canvas.Fill(canvas.Grow(p.mask, edge), palette::kPlum);
        if (p.shaded)
            ShadedFill(canvas, p.mask, p.color);
        else if (p.paint)
            canvas.Fill(p.mask, p.paint);
        else
            canvas.Fill(p.mask, p.color, p.opacity);
    }
}

void WhiteGlyph(Canvas& canvas, const Mask& glyph) {
    canvas.Shadow(glyph, {0.f, 2.f}, 2.5f, palette::kPlum, 0.3f);
    canvas.Fill(glyph, palette::kWhite);
}

void ColourGlyph(Canvas& canvas, const Mask& glyph, Color c) {
    Sticker s(canvas);
    s.Add(glyph, c, false);
    s.Draw(3.f);
}

}  // namespace hs::picturegen
