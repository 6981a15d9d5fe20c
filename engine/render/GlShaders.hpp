#pragma once
// Internal to the GL backend: the GLSL 3.30 sources of its five programs.
//   lit   - meshes: wrapped Lambert from the directional light, a sky/ground ambient, a soft rim, emission,
//           highlights rolled off
//   quad  - sprites and particles: texture times vertex colour
//   ui    - interface: rounded rectangles by signed distance, borders, fills, textures and text
//   post  - the final full-screen pass: crease darkening (from the crease pass), colour grading, vignette
//   occlusion - the crease pass: darkening of folds found in the depth buffer, and its depth-aware blur
//
// Optional parts are compiled in by defines (WithDefines), not switched by uniforms: a software renderer
// runs both sides of a branch for every pixel, so a part that is off must not be in the program at all.
//   lit:  FILL_CUT   the liquid level cut of `_FillAmount` materials (its discard also costs the early depth
//                    test, so only those materials use it)
//         UNLIT      the material's own colour and emission, no light (a branch on a uniform cost every
//                    lit pixel the mask work of both sides)
//         TEXTURED   the material's texture and the uvs it is read at (a plain colour reads none: a fetch
//                    and two interpolated values a pixel, and a vertex output, saved)
//         SHADOWS    the directional light's shadow map (two lookups a pixel, each 2x2 filtered by the depth
//                    comparison)
//   post: OCCLUSION  crease darkening, read from the crease pass's picture

#include <string>

namespace hs::shaders {

// `source` with `defines` ("#define X 1\n" lines) after its #version line.
inline std::string WithDefines(const char* source, const std::string& defines) {
    std::string s = source;
    const std::size_t lineEnd = s.find('\n');
    s.insert(lineEnd == std::string::npos ? s.size() : lineEnd + 1, defines);
    return s;
}

inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
// Per instance: the model matrix's columns, then the normal matrix's, then the material's colour (so draws
// of one mesh in different colours go out as one).
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
layout(location = 11) in vec4 aTint;  // the material's colour
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#ifdef TEXTURED
layout(location = 2) in vec2 aUv;
uniform vec4 uUvScaleOffset;
out vec2 vUv;
#endif
#ifdef FILL_CUT
flat out vec3 vOrigin;
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    mat3 normalMatrix = mat3(aNormal0, aNormal1, aNormal2);
    vec4 world = model * vec4(aPosition, 1.0);
    vColor = aColor * aTint;
    vWorld = world.xyz;
    vNormal = normalMatrix * aNormal;
#ifdef TEXTURED
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
#endif
#ifdef FILL_CUT
    vOrigin = aModel3.xyz;
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef FILL_CUT
flat in vec3 vOrigin;
#endif
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uFillAmount;
uniform vec4 uTopColor;
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;        // world to the shadow map's texture coordinates and depth, 0..1
uniform float uShadowNormalOffset; // metres along the normal, against self-shadowing stripes
uniform vec2 uShadowSpread;        // the lookups' offset from the point: a texel, in texture units
#endif
out vec4 oColor;

#ifdef SHADOWS
// How lit a point is, 0..1: two filtered lookups (each weighs a 2x2 block of depth comparisons) on a
// diagonal through the point, the other diagonal on every other pixel, so that neighbouring pixels
// together weigh a 4x4 block and the map's texels blur into a soft edge instead of showing as steps along
// a shadow's outline, at half the lookups of taking all four everywhere.
float Lit(vec3 s) {
    vec2 o = uShadowSpread;
    if (((int(gl_FragCoord.x) + int(gl_FragCoord.y)) & 1) == 1) o.y = -o.y;
    return 0.5 * (texture(uShadowMap, vec3(s.xy - o, s.z)) + texture(uShadowMap, vec3(s.xy + o, s.z)));
}
#endif

// Rolls highlights off above 0.8 instead of clipping them, so bright surfaces keep their hue
// (the scene is stored in 8 bits, which would clip them). A rational curve: no exp per pixel.
vec3 Shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + 0.2 * over / (over + 0.2);
}

void main() {
#ifdef FILL_CUT
    if (vWorld.y - vOrigin.y + uFillAmount > 0.5) discard;
#endif
    vec4 albedo = vColor;
#ifdef TEXTURED
    // Textures are stored top row first; world-space uvs have v = 0 at the bottom.
    albedo *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) {
        n = -n;
#ifdef FILL_CUT
        albedo = uTopColor;
#endif
    }
#ifdef UNLIT
    oColor = vec4(albedo.rgb + uEmission, albedo.a);
#else
    vec3 l = normalize(-uLightDirection);
    float nl = dot(n, l);
    // Mostly Lambert, with a little half-Lambert so the shadow side keeps its shape.
    float diffuse = max(nl, 0.0) * 0.8 + (nl * 0.5 + 0.5) * 0.2;
#ifdef SHADOWS
    // Only faces turned to the light are shadowed (the others get no direct light to lose), looked up a
    // little off the surface, more so at grazing angles, where the map's steps would show as stripes.
    if (nl > 0.0) {
        vec3 s = (uShadowMatrix * vec4(vWorld + n * uShadowNormalOffset * (2.0 - nl), 1.0)).xyz;
        // In shadow the direct part keeps a little, as light bouncing about a room would.
        if (s.z < 1.0) diffuse = mix(diffuse * 0.25, diffuse, Lit(s));
    }
#endif
    vec3 ambient = mix(uAmbient * 0.6, uAmbient, n.y * 0.5 + 0.5);
    vec3 v = normalize(uCameraPosition - vWorld);
    float facing = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    float rim = facing * facing * facing;
    vec3 rimLight = rim * 0.22 * (uLightColor * 0.7 + uAmbient * 0.5);
    vec3 color = albedo.rgb * (ambient + uLightColor * diffuse) + rimLight * albedo.a + uEmission;
    oColor = vec4(Shoulder(color), albedo.a);
#endif
}
)";

// The shadow map's pass: the lit vertex stage with the light's view-projection, depth only.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

inline constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    if (color.a < 0.004) discard;
    oColor = color;
}
)";

inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
uniform vec2 uScreenSize;
out vec2 vLocal;
out vec2 vUv;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vec2 ndc = aPosition / uScreenSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec3 vOrigin;
uniform vec4 uColor;
uniform vec2 uHalfSize;
uniform float uRadius;
uniform float uBorderWidth;
uniform vec4 uBorderColor;
uniform sampler2D uTexture;
uniform int uFillMethod;
uniform float uFillAmount;
uniform int uFillOrigin;
uniform int uFillClockwise;
out vec4 oColor;
const float kPi = 3.14159265;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

bool IsFilled(vec2 p) {
    if (uFillMethod == 0 || uFillAmount >= 1.0) return true;
    if (uFillAmount <= 0.0) return false;
    vec2 up = vec2(p.x, -p.y);  // y up from here on
    vec2 t = up / (2.0 * max(uHalfSize, vec2(0.5))) + 0.5;
    if (uFillMethod == 1) return uFillOrigin == 0 ? t.x <= uFillAmount : t.x >= 1.0 - uFillAmount;
    if (uFillMethod == 2) return uFillOrigin == 0 ? t.y <= uFillAmount : t.y >= 1.0 - uFillAmount;
    float start = uFillOrigin == 0 ? -0.5 * kPi : uFillOrigin == 1 ? 0.0 : uFillOrigin == 2 ? 0.5 * kPi : kPi;
    float angle = atan(up.y, up.x);
    float turn = uFillClockwise == 1 ? start - angle : angle - start;
    return mod(turn, 2.0 * kPi) / (2.0 * kPi) <= uFillAmount;
}

void main() {
    if (!IsFilled(vLocal)) discard;
    float radius = min(uRadius, min(uHalfSize.x, uHalfSize.y));
    float d = RoundedBox(vLocal, uHalfSize, radius);
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    vec4 color = uColor * texture(uTexture, vUv);
    if (uBorderWidth > 0.0) color = mix(color, uBorderColor, clamp(d + uBorderWidth + 0.5, 0.0, 1.0));
    oColor = vec4(color.rgb, color.a * coverage);
}
)";

// A triangle covering the screen, made from the vertex index alone.
inline constexpr const char* kPostVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kPostFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
#ifdef OCCLUSION
uniform sampler2D uOcclusionMap;  // the crease blur's picture: 1 open, less in a fold
uniform vec2 uOcclusionShift;     // where it holds a point's darkening, from the point (uv)
#endif
uniform float uVignette;
uniform float uGrading;
uniform float uSaturation;
uniform float uContrast;
uniform float uWarmth;
out vec4 oColor;

void main() {
    vec3 color = texture(uScene, vUv).rgb;
#ifdef OCCLUSION
    color *= texture(uOcclusionMap, vUv + uOcclusionShift).r;
#endif
    if (uGrading > 0.0) {
        float luma = dot(color, vec3(0.299, 0.587, 0.114));
        vec3 graded = mix(vec3(luma), color, uSaturation);
        graded = (graded - 0.5) * uContrast + 0.5;
        graded += vec3(0.06, 0.02, -0.06) * uWarmth;
        color = mix(color, graded, uGrading);
    }
    if (uVignette > 0.0) {
        float r = length(vUv - 0.5) * 1.41421;
        color *= 1.0 - uVignette * 0.85 * smoothstep(0.4, 1.1, r);
    }
    oColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
)";

// The crease pass, drawn at a fraction of the scene's size (creases are soft; every pixel of it costs nine
// depth reads) into a picture of two channels, the darkening and the pixel's view depth, which the crease
// blur reads (below).
inline constexpr const char* kOcclusionFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uDepth;
uniform vec2 uDepthSize;   // texels
uniform vec2 uCreaseSize;  // texels of this pass's picture
// View depth from a depth-buffer value: d = x / (ndc + y) for a perspective projection, (x - ndc) / y for
// an orthographic one (z = 1), from the projection's third row (Impl::DrawOcclusion).
uniform vec3 uDepthFromNdc;
// Metres a depth texel spans across the view: x at a view depth of 1 m (perspective), y at any depth
// (orthographic; 0 for a perspective projection).
uniform vec2 uTexelWorld;
uniform float uOcclusion;
out vec2 oCrease;

float ViewDepth(vec2 uv) {
    float ndc = texture(uDepth, uv).r * 2.0 - 1.0;
    return uDepthFromNdc.z > 0.5 ? (uDepthFromNdc.x - ndc) / uDepthFromNdc.y : uDepthFromNdc.x / (ndc + uDepthFromNdc.y);
}

// Four directions spread over half a turn, 0.2 rad off the axes.
const vec2 kDirections[4] = vec2[4](vec2(0.980067, 0.198669), vec2(0.552531, 0.833492),
                                    vec2(-0.198669, 0.980067), vec2(-0.833492, 0.552532));
// Each pixel of a 2x2 block turns the directions by a further sixteenth of a turn and reaches a little
// less far, so the block samples sixteen directions at four reaches between them and the blur averages
// them: with one set everywhere, a thin chair leg is met by one direction at a few fixed places round
// its foot and shows there as dots.
const vec3 kTurns[4] = vec3[4](vec3(1.0, 0.0, 1.0), vec3(0.980785, 0.195090, 0.8125),
                               vec3(0.923880, 0.382683, 0.625), vec3(0.831470, 0.555570, 0.9375));

// Darkens creases: for pairs of neighbours on opposite sides, a pixel lying behind the plane through them
// (compared in inverse depth, which is linear across a flat surface on screen) is in a fold. Flat and
// convex surfaces give nothing. Every measure is taken against the reach of the samples in metres, so a
// fold reads the same near and far: a pair with a neighbour more than about that reach in front of the
// pixel straddles another object's silhouette (a cupboard before its wall, a chair leg before the floor
// behind it), not a fold, and is left out, so outlines get no halo. Left out gradually, up to three
// reaches: a floor or a ceiling seen at a grazing angle has its own neighbours well in front of the
// pixel, and a cut at twice the reach kept only a band of the fold thinner than this pass's texels,
// which their grid broke into a dotted line along every skirting and ceiling edge.
// The pixel and its neighbours are whole depth texels, the neighbours at equal and opposite steps: the
// depth picture may be smaller than the screen, and samples off the texel grid would read a sloping floor
// as creases in stripes, one every few pixels.
vec2 Occlusion(vec2 uv) {
    // Texel centres, where the nearest filter reads exactly one texel (and clamps at the edges). The texel
    // is found from the pixel's own index, not from the interpolated uv: at half size a pixel's centre
    // falls on a texel border, and a uv a rounding below it would pick the texel beside.
    vec2 pixel = floor(gl_FragCoord.xy) + 0.5;
    vec2 centre = (floor(pixel * uDepthSize / uCreaseSize) + 0.5) / uDepthSize;
    float depth = ViewDepth(centre);
    ivec2 cell = ivec2(gl_FragCoord.xy) & 1;
    vec3 turn = kTurns[cell.x + 2 * cell.y];
    float radius = clamp(40.0 / max(depth, 0.1), 2.0, 8.0) * turn.z;
    float reach = radius * (uTexelWorld.x * depth + uTexelWorld.y);  // metres
    float occluded = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 direction = vec2(kDirections[i].x * turn.x - kDirections[i].y * turn.y,
                              kDirections[i].x * turn.y + kDirections[i].y * turn.x);
        vec2 offset = round(direction * radius) / uDepthSize;
        float d0 = ViewDepth(centre + offset);
        float d1 = ViewDepth(centre - offset);
        float planeInverse = 0.5 * (1.0 / d0 + 1.0 / d1);
        float behind = depth - 1.0 / max(planeInverse, 1e-6);
        float inFront = depth - min(d0, d1);
        float isFold = 1.0 - smoothstep(reach, 3.0 * reach, inFront);
        // Measured against the depth the pair spans as well: seen at a grazing angle, depths change fast
        // across a floor, and a rug's low far edge lies well behind the line through its neighbours; so
        // measured, it draws a fainter, narrower line.
        float scale = reach + 0.5 * abs(d0 - d1);
        occluded += isFold * smoothstep(0.05 * scale, 0.35 * scale, behind);
    }
    // A fold crosses most directions; a thin leg or a handle only one or two: a pixel that few of them see
    // folded is lightened further, so what is thin leaves a faint contact and no dot.
    float folded = occluded / 4.0;
    return vec2(1.0 - 0.75 * uOcclusion * folded * min(1.0, 2.0 * folded), depth);
}

void main() {
    oCrease = Occlusion(vUv);
}
)";

// The crease blur, at the crease pass's size: each pixel's mean with its neighbours right, above and
// diagonally and with the four texels diagonally beyond that block's corners. Either set of four holds
// one of each of the crease pass's 2x2 turns, so every pixel mixes all sixteen directions evenly (an
// unbalanced set would weigh one turn more than another and leave the pattern as a stipple), and the
// outer four reach across a 4x4 block: the 2x2 mean alone left a fold crossing the texel grid at a
// shallow slope as a row of dashes. Neighbours count by how near their depth is to the pixel's own (a 6%
// step weighs nothing), so no darkening crosses a silhouette. Its picture is the darkening at the
// pixels' shared corner, half a texel up and right (the final pass reads it there), in one channel.
inline constexpr const char* kOcclusionBlurFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uCrease;  // darkening, view depth
uniform vec2 uCreaseSize;   // texels
out float oOcclusion;

// Texels from the pixel's own: the rest of its 2x2 block, then the four beyond the block's corners.
const vec2 kTaps[7] = vec2[7](vec2(1.0, 0.0), vec2(0.0, 1.0), vec2(1.0, 1.0), vec2(-1.0, -1.0), vec2(2.0, -1.0),
                              vec2(-1.0, 2.0), vec2(2.0, 2.0));

void main() {
    vec2 texel = 1.0 / uCreaseSize;
    vec2 centre = (floor(vUv * uCreaseSize) + 0.5) * texel;
    vec2 own = texture(uCrease, centre).rg;
    float tolerance = 16.0 / max(own.g, 1e-4);
    float sum = own.r, weight = 1.0;
    for (int i = 0; i < 7; ++i) {
        vec2 t = texture(uCrease, centre + kTaps[i] * texel).rg;
        float w = max(0.0, 1.0 - abs(t.g - own.g) * tolerance);
        sum += w * t.r;
        weight += w;
    }
    oOcclusion = sum / weight;
}
)";

}  // namespace hs::shaders
