// What makes the house a home rather than a set of rooms: windows with the garden's daylight behind them,
// curtains, framed pictures, wall shelves with small things, a clock, ceiling lights, cushions, rugs, skirting
// boards and a TV unit. A home holds many of these, so each is cheap: painted in tints of one material (one draw, and
// the same model placed twice is held once), few faces, and the things hung on a wall or a ceiling keep
// their colours from top to bottom (no floor shade).
//
// A wall thing's back lies on z = 0 and its front faces +z; it stands on y = 0 like every model, so a
// scene hangs it by the point under its middle on the wall's face. The window's garden is unlit: it is the
// daylight outside, not a surface the room's light falls on.
#include "tools/modelgen/Catalogue.hpp"
#include "tools/modelgen/Palette.hpp"
#include "tools/modelgen/Shapes.hpp"

namespace hs::modelgen {

namespace {

using namespace paint;

// White, so the tints show as they are; a scene's `color` on a renderer colours the whole model (curtains).
const Paint kTinted{"tinted", {1, 1, 1, 1}};
// Unlit: what shows by its own light (the daylight outside a window, a lamp).
const Paint kDaylight{"daylight", {1, 1, 1, 1}, false, true};
// What is painted or printed on a picture, a photo or a clock's face is a part of its own: a far model is
// drawn coarse (its vertices clustered), and clustered with its frame the picture would take the frame's
// colour; apart, it keeps its own colours, only blurred.
const Paint kCanvas{"canvas", {1, 1, 1, 1}};

constexpr glm::vec3 kFrameWhite{0.96f, 0.95f, 0.92f};
constexpr glm::vec3 kOak{0.80f, 0.60f, 0.40f};
constexpr glm::vec3 kWalnut{0.50f, 0.33f, 0.22f};
constexpr glm::vec3 kPaper{0.97f, 0.94f, 0.86f};

glm::vec3 Rgb(const Paint& p) {
    return glm::vec3(p.color);
}

// A flat shape in the picture plane: a polygon (counter-clockwise, x right, y up) whose face lies at depth
// z + thick, in front of the layers before it.
void Flat(ModelBuilder& b, const std::vector<glm::vec2>& outline, float z, float thick) {
    b.Polygon(outline, z + thick);
}

std::vector<glm::vec2> Ellipse(glm::vec2 c, glm::vec2 r, int n = 8) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        out.push_back(c + glm::vec2(std::cos(a) * r.x, std::sin(a) * r.y));
    }
    return out;
}

// ---- Window: a white frame with a sill, a mullion and a transom; the garden in the pane.
void Window(ModelBuilder& b) {
    b.SetFloorShade(false);
    const float w = 1.1f, h = 1.3f, bar = 0.06f, depth = 0.07f, sill = 0.04f;
    const float bottom = sill, top = sill + h;
    const float inL = -w * 0.5f + bar, inR = w * 0.5f - bar, inB = bottom + bar, inT = top - bar;
    // The garden: a hedge, a hill and the sky side by side in one plane (none drawn over another, so no
    // pixel of the pane is shaded twice), then small clouds and a tree before them.
    b.Use(kDaylight);
    const glm::vec2 hill[] = {{inR, inB + 0.42f}, {0.2f, inB + 0.52f}, {-0.1f, inB + 0.5f}, {inL, inB + 0.36f}};
    b.Tint({0.33f, 0.55f, 0.30f});
    b.Polygon({{inL, inB}, {inR, inB}, {inR, inB + 0.2f}, {inL, inB + 0.2f}}, 0.006f);
    b.Tint({0.62f, 0.79f, 0.52f});
    b.Polygon({{inL, inB + 0.2f}, {inR, inB + 0.2f}, hill[0], hill[1], hill[2], hill[3]}, 0.006f);
    b.Tint({0.74f, 0.87f, 0.97f});
    b.Polygon({hill[3], hill[2], hill[1], hill[0], {inR, inT}, {inL, inT}}, 0.006f);
    b.Tint({0.99f, 0.99f, 0.97f});
    b.Polygon(Ellipse({0.22f, inT - 0.22f}, {0.13f, 0.05f}), 0.008f);
    b.Polygon(Ellipse({0.3f, inT - 0.19f}, {0.08f, 0.05f}), 0.0085f);
    b.Tint({0.50f, 0.36f, 0.25f});
    b.Polygon({{-0.27f, inB}, {-0.23f, inB}, {-0.23f, inB + 0.55f}, {-0.27f, inB + 0.55f}}, 0.009f);
    b.Tint({0.40f, 0.63f, 0.35f});
    b.Polygon(Ellipse({-0.25f, inB + 0.68f}, {0.17f, 0.2f}), 0.010f);

    b.Use(kTinted);
    b.Tint(kFrameWhite);
    for (float side : {-1.0f, 1.0f}) b.Box({side * (w - bar) * 0.5f, (bottom + top) * 0.5f, depth * 0.5f}, {bar, h, depth});
    b.Box({0.0f, top - bar * 0.5f, depth * 0.5f}, {w - 2 * bar, bar, depth});
    b.Box({0.0f, bottom + bar * 0.5f, depth * 0.5f}, {w - 2 * bar, bar, depth});
    const float transom = inB + (inT - inB) * 0.72f;
    b.Box({0.0f, (inB + transom) * 0.5f, depth * 0.4f}, {0.035f, transom - inB, depth * 0.8f});
    b.Box({0.0f, transom, depth * 0.4f}, {inR - inL, 0.035f, depth * 0.8f});
    b.Box({0.0f, sill * 0.5f, 0.08f}, {w + 0.14f, sill, 0.16f});
}

// ---- Curtains for the window above: two gathered panels and their rod, hung 0.2 m above the frame.
std::vector<glm::vec2> Gathered(float width, float depth, int folds) {
    // The panel seen from above: a wave along x, `depth` deep, as a closed outline (x, z).
    std::vector<glm::vec2> front, out;
    for (int i = 0; i <= folds * 2; ++i) {
        const float x = width * static_cast<float>(i) / static_cast<float>(folds * 2);
        const float z = (i % 2 == 0) ? depth : depth * 0.35f;
        front.push_back({x - width * 0.5f, z});
    }
    // Outline counter-clockwise in (x, y=z-plane): the back edge left to right, then the front right to left.
    for (auto p : front) out.push_back({p.x, p.y - 0.02f});
    for (auto it = front.rbegin(); it != front.rend(); ++it) out.push_back(*it);
    return out;
}

void Curtains(ModelBuilder& b) {
    b.SetFloorShade(false);
    const float height = 1.62f, span = 1.7f, panel = 0.36f;
    b.Use(kTinted);
    b.Tint({0.97f, 0.97f, 0.97f});
    for (float side : {-1.0f, 1.0f}) {
        // Extruded along y: the outline lies in x, z (rotated so its second axis is z).
        // Turned so the outline's y becomes the depth from the wall: mirrored, so read backwards to stay
        // counter-clockwise.
        std::vector<glm::vec2> ccw;
        const std::vector<glm::vec2> outline = Gathered(panel, 0.08f, 3);
        for (auto it = outline.rbegin(); it != outline.rend(); ++it) ccw.push_back({it->x, -it->y});
        b.Extrude(ccw, 0.0f, height - 0.06f,
                  Translate({side * (span * 0.5f - panel * 0.5f - 0.04f), 0.0f, 0.04f}) * RotateX(-90.0f));
    }
    b.Tint({0.55f, 0.5f, 0.46f});
    b.Cylinder({0, 0, 0}, 0.014f, span, 8, Translate({span * 0.5f, height - 0.03f, 0.09f}) * RotateZ(90.0f));
    for (float side : {-1.0f, 1.0f}) b.Box({side * span * 0.5f, height - 0.03f, 0.09f}, {0.04f, 0.04f, 0.04f});
    for (float side : {-1.0f, 1.0f}) b.Box({side * (span * 0.5f - 0.08f), height - 0.03f, 0.045f}, {0.02f, 0.02f, 0.09f});
}

// ---- Pictures: a frame, a mat and what is painted on it, each a layer before the last.
void PictureFrame(ModelBuilder& b, float w, float h, glm::vec3 frame, float mat) {
    b.SetFloorShade(false);
    b.Use(kTinted);
    b.Tint(frame);
    const float bar = 0.035f, d = 0.03f;
    for (float side : {-1.0f, 1.0f}) b.Box({side * (w - bar) * 0.5f, h * 0.5f, d * 0.5f}, {bar, h, d});
    b.Box({0.0f, h - bar * 0.5f, d * 0.5f}, {w - 2 * bar, bar, d});
    b.Box({0.0f, bar * 0.5f, d * 0.5f}, {w - 2 * bar, bar, d});
    // The mat: a paper border round the painting, which fills the rest (the two never overlap).
    b.Use(kCanvas);
    b.Tint(kPaper);
    const float x0 = -w * 0.5f + bar, x1 = w * 0.5f - bar, y0 = bar, y1 = h - bar;
    const float l = -w * 0.5f + mat, r = w * 0.5f - mat, bo = mat, t = h - mat;
    const float z = 0.008f;
    b.Polygon({{x0, y0}, {x1, y0}, {x1, bo}, {x0, bo}}, z);
    b.Polygon({{x0, t}, {x1, t}, {x1, y1}, {x0, y1}}, z);
    b.Polygon({{x0, bo}, {l, bo}, {l, t}, {x0, t}}, z);
    b.Polygon({{r, bo}, {x1, bo}, {x1, t}, {r, t}}, z);
}

void PictureLandscape(ModelBuilder& b) {
    const float w = 0.9f, h = 0.62f, m = 0.08f;
    PictureFrame(b, w, h, kWalnut, m);
    const float l = -w * 0.5f + m, r = w * 0.5f - m, bo = m, t = h - m, z = 0.008f;
    // A near hill, a far hill and the sky side by side; the sun and a little house before them.
    const glm::vec2 nearTop[] = {{r, bo + 0.08f}, {0.1f, bo + 0.15f}, {l, bo + 0.06f}};
    const glm::vec2 farTop[] = {{r, bo + 0.2f}, {0.05f, bo + 0.3f}, {-0.15f, bo + 0.24f}, {l, bo + 0.14f}};
    b.Tint({0.40f, 0.57f, 0.40f});
    b.Polygon({{l, bo}, {r, bo}, nearTop[0], nearTop[1], nearTop[2]}, z);
    b.Tint({0.55f, 0.70f, 0.50f});
    b.Polygon({nearTop[2], nearTop[1], nearTop[0], farTop[0], farTop[1], farTop[2], farTop[3]}, z);
    b.Tint({0.68f, 0.82f, 0.93f});
    b.Polygon({farTop[3], farTop[2], farTop[1], farTop[0], {r, t}, {l, t}}, z);
    b.Tint({0.98f, 0.83f, 0.45f});
    b.Polygon(Ellipse({r - 0.14f, t - 0.1f}, {0.05f, 0.05f}), z + 0.002f);
    b.Tint({0.93f, 0.55f, 0.42f});
    b.Polygon({{-0.12f, bo + 0.16f}, {-0.04f, bo + 0.16f}, {-0.04f, bo + 0.22f}, {-0.08f, bo + 0.26f}, {-0.12f, bo + 0.22f}},
              z + 0.002f);
}

void PictureFlowers(ModelBuilder& b) {
    const float w = 0.5f, h = 0.66f, m = 0.07f;
    PictureFrame(b, w, h, kOak, m);
    const float l = -w * 0.5f + m, r = w * 0.5f - m, bo = m, t = h - m;
    b.Tint({0.98f, 0.90f, 0.82f});
    Flat(b, {{l, bo}, {r, bo}, {r, t}, {l, t}}, 0.008f, 0.002f);
    b.Tint({0.29f, 0.60f, 0.62f});
    Flat(b, {{-0.06f, bo + 0.02f}, {0.06f, bo + 0.02f}, {0.08f, bo + 0.12f}, {0.03f, bo + 0.18f}, {-0.03f, bo + 0.18f},
             {-0.08f, bo + 0.12f}},
         0.011f, 0.002f);
    b.Tint({0.46f, 0.68f, 0.33f});
    for (float x : {-0.05f, 0.0f, 0.05f}) Flat(b, {{x - 0.006f, bo + 0.17f}, {x + 0.006f, bo + 0.17f}, {x * 1.8f + 0.006f, bo + 0.34f}, {x * 1.8f - 0.006f, bo + 0.34f}}, 0.010f, 0.002f);
    const glm::vec3 petals[] = {Rgb(kCoral), Rgb(kMustard), Rgb(kPink)};
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 0.09f;
        b.Tint(petals[i]);
        Flat(b, Ellipse({x, bo + 0.36f + 0.03f * static_cast<float>(i % 2)}, {0.045f, 0.045f}, 8), 0.013f, 0.002f);
    }
}

void PictureShapes(ModelBuilder& b) {
    const float w = 0.6f, h = 0.6f, m = 0.06f;
    PictureFrame(b, w, h, {0.2f, 0.2f, 0.22f}, m);
    const float l = -w * 0.5f + m, bo = m;
    b.Tint({0.95f, 0.88f, 0.76f});
    Flat(b, {{l, bo}, {-l, bo}, {-l, h - m}, {l, h - m}}, 0.008f, 0.002f);
    b.Tint(Rgb(kTerracotta));
    Flat(b, Ellipse({-0.06f, 0.34f}, {0.13f, 0.13f}, 14), 0.011f, 0.002f);
    b.Tint(Rgb(kNavy));
    Flat(b, {{0.0f, bo + 0.04f}, {0.2f, bo + 0.04f}, {0.2f, bo + 0.24f}, {0.0f, bo + 0.24f}}, 0.013f, 0.002f);
    b.Tint(Rgb(kMustard));
    Flat(b, {{-0.2f, bo + 0.3f}, {-0.08f, bo + 0.3f}, {-0.14f, bo + 0.42f}}, 0.015f, 0.002f);
}

// A small photograph of the family: two figures and the baby, on a stand-up mount for shelves and dressers.
void PhotoFrame(ModelBuilder& b) {
    const float w = 0.2f, h = 0.16f;
    b.Use(kTinted);
    b.Tint(kOak);
    b.Box({0.0f, h * 0.5f, 0.0f}, {w, h, 0.015f}, RotateX(-8.0f));
    b.Box({0.0f, h * 0.3f, -0.03f}, {0.02f, h * 0.6f, 0.01f}, RotateX(20.0f));
    b.Use(kCanvas);
    b.Tint({0.72f, 0.86f, 0.95f});
    b.Box({0.0f, h * 0.5f, 0.008f}, {w - 0.03f, h - 0.03f, 0.003f}, RotateX(-8.0f));
    b.Tint(Rgb(kTomato));
    b.Box({-0.04f, h * 0.42f, 0.011f}, {0.035f, 0.07f, 0.002f}, RotateX(-8.0f));
    b.Tint(Rgb(kNavy));
    b.Box({0.035f, h * 0.45f, 0.011f}, {0.035f, 0.08f, 0.002f}, RotateX(-8.0f));
    b.Tint(Rgb(kSkin));
    for (float x : {-0.04f, 0.035f}) b.Box({x, h * 0.72f, 0.012f}, {0.028f, 0.028f, 0.002f}, RotateX(-8.0f));
}

// ---- A wall clock at twenty past ten.
void Clock(ModelBuilder& b) {
    b.SetFloorShade(false);
    const float r = 0.17f;
    const glm::mat4 face = Translate({0.0f, r, 0.0f}) * RotateX(90.0f);  // the lathe's axis turned to +z
    b.Use(kTinted);
    b.Tint(Rgb(kTeal));
    b.Lathe({0.0f, 0.0f, 0.0f},
            {{0.0f, 0.0f}, {r, 0.0f}, {r, 0.04f}, {r - 0.02f, 0.04f}, {r - 0.02f, 0.02f}, {0.0f, 0.02f}}, 16, face);
    b.Use(kCanvas);
    b.Tint(kPaper);
    b.Polygon(Ellipse({0.0f, r}, {r - 0.019f, r - 0.019f}, 16), 0.028f);
    b.Tint({0.2f, 0.2f, 0.22f});
    // The hours as flat marks on the face, the quarters longer.
    for (int i = 0; i < 12; ++i) {
        const float big = i % 3 == 0 ? 1.0f : 0.0f;
        const float hw = 0.004f + 0.003f * big, hh = 0.009f + 0.006f * big;
        b.Polygon({{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}}, 0.0f,
                  Translate({0.0f, r, 0.0295f}) * RotateZ(30.0f * static_cast<float>(i)) * Translate({0.0f, r - 0.045f, 0.0f}));
    }
    b.Polygon({{-0.006f, 0.0f}, {0.006f, 0.0f}, {0.0f, 0.085f}}, 0.0f, Translate({0.0f, r, 0.031f}) * RotateZ(60.0f));
    b.Polygon({{-0.004f, 0.0f}, {0.004f, 0.0f}, {0.0f, 0.115f}}, 0.0f, Translate({0.0f, r, 0.032f}) * RotateZ(-120.0f));
    b.Polygon(Ellipse({0.0f, 0.0f}, {0.01f, 0.01f}, 6), 0.0f, Translate({0.0f, r, 0.033f}));
}

// ---- A flush ceiling light: a rim and a glowing dome, unlit both (the sun does not reach a ceiling, and a
// lamp shows by its own light). It stands on y = 0 to hang by its top.
void CeilingLight(ModelBuilder& b) {
    b.SetFloorShade(false);
    b.Use(kDaylight);
    b.Tint({0.86f, 0.84f, 0.80f});
    b.Lathe({0.0f, 0.1f, 0.0f}, {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.2f, 0.025f}, {0.0f, 0.025f}}, 12);
    b.Tint({1.0f, 0.96f, 0.82f});
    b.Lathe({0.0f, 0.0f, 0.0f}, {{0.0f, 0.0f}, {0.1f, 0.015f}, {0.17f, 0.06f}, {0.18f, 0.1f}, {0.0f, 0.1f}}, 12);
}

// ---- Shelves with small things: books, a vase, a pot plant, a box and a framed photo.
void SmallThings(ModelBuilder& b, float x0, float y, float z, int seed) {
    const glm::vec3 spines[] = {Rgb(kTomato), Rgb(kNavy), Rgb(kMustard), Rgb(kSage), Rgb(kCoral), Rgb(kTeal), Rgb(kLilac)};
    float x = x0;
    for (int i = 0; i < 5; ++i) {
        const float thick = 0.03f + 0.01f * static_cast<float>((i + seed) % 3);
        const float tall = 0.17f + 0.03f * static_cast<float>((i * 3 + seed) % 4);
        b.Tint(spines[(i + seed) % 7]);
        b.Box({x + thick * 0.5f, y + tall * 0.5f, z}, {thick - 0.003f, tall, 0.15f});
        x += thick;
    }
    // A book leaning on the row.
    b.Tint(spines[(seed + 5) % 7]);
    b.Box({0.0f, 0.1f, 0.0f}, {0.03f, 0.2f, 0.14f}, Translate({x + 0.04f, y, z}) * RotateZ(-20.0f));
}

void WallShelf(ModelBuilder& b) {
    b.SetFloorShade(false);
    const float w = 0.9f, d = 0.22f, t = 0.03f, lift = 0.12f;
    b.Use(kTinted);
    b.Tint(kOak);
    b.Box({0.0f, lift + t * 0.5f, d * 0.5f}, {w, t, d});
    b.Tint({0.3f, 0.3f, 0.32f});
    for (float x : {-0.3f, 0.3f}) {
        b.Box({x, lift * 0.5f, 0.01f}, {0.025f, lift, 0.02f});
        b.Box({x, lift - 0.01f, d * 0.35f}, {0.025f, 0.02f, d * 0.7f});
    }
    const float top = lift + t;
    SmallThings(b, -w * 0.5f + 0.04f, top, 0.11f, 0);
    b.Tint(Rgb(kCeramic));
    b.Lathe({0.08f, top, 0.11f}, {{0.0f, 0.0f}, {0.04f, 0.0f}, {0.06f, 0.08f}, {0.025f, 0.17f}, {0.0f, 0.17f}}, 8);
    b.Tint(Rgb(kTerracotta));
    b.Lathe({0.3f, top, 0.11f}, {{0.0f, 0.0f}, {0.05f, 0.0f}, {0.065f, 0.1f}, {0.0f, 0.1f}}, 8);
    b.Tint(Rgb(kLeaf));
    b.Ellipsoid({0.3f, top + 0.16f, 0.11f}, {0.09f, 0.08f, 0.08f}, 6);
}

// ---- A TV unit: two open towers beside the TV's stand and a shelf bridging over the TV, with things on it.
void TvUnit(ModelBuilder& b) {
    const float span = 2.3f, tower = 0.42f, h = 1.75f, d = 0.34f, t = 0.025f;
    b.Use(kTinted);
    b.Tint(Rgb(kWoodLight));
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (span * 0.5f - tower * 0.5f);
        OpenBox(b, {x, h * 0.5f, 0.0f}, {tower, h, d}, t, 0.0f);
        for (float y : {0.45f, 0.9f, 1.33f}) b.Box({x, y, 0.0f}, {tower - 2 * t, t, d - t});
        b.Tint(Rgb(kWood));
        b.Box({x, 0.04f, d * 0.5f - 0.01f}, {tower, 0.08f, 0.02f});
        b.Tint(Rgb(kWoodLight));
    }
    b.Box({0.0f, h - t * 0.5f, 0.0f}, {span - 2 * tower, t, d - 0.04f});
    // Books on two shelves of each tower, a vase and a box on others, a plant on the bridge.
    SmallThings(b, -span * 0.5f + t + 0.02f, 0.9f + t * 0.5f, 0.0f, 1);
    SmallThings(b, span * 0.5f - tower + t + 0.02f, 0.45f + t * 0.5f, 0.0f, 3);
    b.Tint(Rgb(kSky));
    b.Lathe({-span * 0.5f + tower * 0.5f, 0.45f + t * 0.5f, 0.0f},
            {{0.0f, 0.0f}, {0.05f, 0.0f}, {0.07f, 0.09f}, {0.03f, 0.2f}, {0.0f, 0.2f}}, 8);
    b.Tint(Rgb(kCream));
    b.Box({span * 0.5f - tower * 0.5f, 0.9f + t * 0.5f + 0.07f, 0.0f}, {0.26f, 0.14f, 0.2f});
    b.Tint(Rgb(kMustard));
    b.Lathe({span * 0.5f - tower * 0.5f, 1.33f + t * 0.5f, 0.0f},
            {{0.0f, 0.0f}, {0.06f, 0.0f}, {0.06f, 0.05f}, {0.0f, 0.05f}}, 8);
    b.Tint(Rgb(kTerracotta));
    b.Lathe({-0.5f, h, 0.0f}, {{0.0f, 0.0f}, {0.06f, 0.0f}, {0.08f, 0.12f}, {0.0f, 0.12f}}, 8);
    b.Tint(Rgb(kLeaf));
    b.Ellipsoid({-0.5f, h + 0.2f, 0.0f}, {0.13f, 0.1f, 0.1f}, 6);
    b.Tint(Rgb(kCoral));
    b.Box({0.35f, h + 0.06f, 0.0f}, {0.3f, 0.12f, 0.18f});
}

// ---- Cushions for a sofa: two, leaning back, one of them tilted.
void Cushions(ModelBuilder& b) {
    b.Use(kTinted);
    b.Tint(Rgb(kMustard));
    b.RoundedBox({0.0f, 0.2f, 0.0f}, {0.4f, 0.38f, 0.12f}, 0.011f, Translate({-0.55f, 0.0f, 0.0f}) * RotateX(-12.0f));
    b.Tint(Rgb(kCoral));
    b.RoundedBox({0.0f, 0.19f, 0.0f}, {0.38f, 0.36f, 0.12f}, 0.011f,
                 Translate({0.55f, 0.0f, 0.0f}) * RotateZ(6.0f) * RotateX(-12.0f));
}

// ---- A skirting board a metre long, its face 12 mm before the wall: a scene stretches it along its wall.
// Only its face is made: a board's top, a sliver a few millimetres deep seen from eye height, showed as a
// broken line of lit dashes at the low presets' render scale, and its ends and back are never seen.
void Skirting(ModelBuilder& b) {
    b.Use(kTinted);
    b.Tint({0.93f, 0.90f, 0.85f});
    b.Polygon({{-0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.12f}, {-0.5f, 0.12f}}, 0.012f);
}

// ---- Rugs: a hall runner with bands, a bath mat, a kitchen mat.
void BandedRug(ModelBuilder& b, glm::vec2 size, glm::vec3 ground, glm::vec3 band, int bands) {
    b.Use(kTinted);
    b.Tint(ground);
    b.Box({0.0f, 0.005f, 0.0f}, {size.x, 0.01f, size.y});
    b.Tint(band);
    for (int i = 0; i < bands; ++i) {
        const float z = (static_cast<float>(i) + 0.5f) / static_cast<float>(bands) - 0.5f;
        b.Box({0.0f, 0.0105f, z * size.y * 0.8f}, {size.x - 0.12f, 0.001f, 0.05f});
    }
    b.Box({0.0f, 0.0105f, 0.0f}, {0.05f, 0.001f, size.y - 0.12f});
}

void Runner(ModelBuilder& b) {
    BandedRug(b, {0.8f, 3.2f}, {0.55f, 0.27f, 0.24f}, {0.93f, 0.76f, 0.45f}, 6);
}
void BathMat(ModelBuilder& b) {
    BandedRug(b, {0.8f, 0.5f}, {0.98f, 0.98f, 0.96f}, {0.56f, 0.76f, 0.90f}, 2);
}
void KitchenMat(ModelBuilder& b) {
    BandedRug(b, {1.2f, 0.6f}, {0.60f, 0.73f, 0.55f}, {0.96f, 0.91f, 0.80f}, 3);
}

}  // namespace

std::vector<ModelEntry> DecorModels() {
    return {
        {"window.gltf", "Window", Window},
        {"curtains.gltf", "Curtains", Curtains},
        {"picture_landscape.gltf", "PictureLandscape", PictureLandscape},
        {"picture_flowers.gltf", "PictureFlowers", PictureFlowers},
        {"picture_shapes.gltf", "PictureShapes", PictureShapes},
        {"photo_frame.gltf", "PhotoFrame", PhotoFrame},
        {"clock.gltf", "Clock", Clock},
        {"ceiling_light.gltf", "CeilingLight", CeilingLight},
        {"wall_shelf.gltf", "WallShelf", WallShelf},
        {"tv_unit.gltf", "TvUnit", TvUnit},
        {"cushions.gltf", "Cushions", Cushions},
        {"skirting.gltf", "Skirting", Skirting},
        {"runner.gltf", "Runner", Runner},
        {"bath_mat.gltf", "BathMat", BathMat},
        {"kitchen_mat.gltf", "KitchenMat", KitchenMat},
    };
}

}  // namespace hs::modelgen
