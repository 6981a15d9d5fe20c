/*
 * Builds triangle meshes from simple shapes and files them by node and paint. AddNode and Use
 * choose where the next shapes go; a shape is then assembled in a local Geometry and handed to
 * Append, which places it, tints it and renumbers its indices. Cylinder, Ellipsoid and Torus only
 * prepare a profile for Lathe. Outlines and profiles must run in the expected direction, since
 * normals and triangle winding are derived from it. Finish comes last, because it needs the whole
 * model's height to shade the vertices near the floor.
 */
#include "tools/modelgen/ModelBuilder.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace hs::modelgen {

namespace {

constexpr float kPi = glm::pi<float>();

std::uint32_t Push(Geometry& g, const Vertex& v) {
    g.vertices.push_back(v);
    return static_cast<std::uint32_t>(g.vertices.size() - 1);
}

void Triangle(Geometry& g, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    g.indices.insert(g.indices.end(), {a, b, c});
}

// Coordinates along one axis of a rounded box: the rounded band at each end, one flat span between.
std::vector<float> AxisSteps(float half, float radius) {
    std::vector<float> steps;
    // A sharp box needs just the two ends, which makes one quad per face.
    if (radius <= 0.0f) return {-half, half};
    // Quads per rounded edge: small roundings are seen small and need fewer.
    const int roundSteps = radius < 0.012f ? 1 : radius < 0.035f ? 2 : 3;
    // Equal angles, not equal distances: with half 0.5 and radius 0.03 there are two steps, giving
    // -0.5, about -0.491 and -0.47. Points crowd towards the outer edge, where the surface bends
    // most.
    for (int i = 0; i <= roundSteps; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(roundSteps) * kPi * 0.5f;
        steps.push_back(-half + radius * (1.0f - std::cos(a)));
    }
    // The values above run from -half to -half + radius; mirror them for the far end.
    std::vector<float> out(steps.begin(), steps.end());
    // Testing before the decrement lets the unsigned index reach 0 without wrapping round.
    for (std::size_t i = steps.size(); i-- > 0;) out.push_back(-steps[i]);
    return out;
}

// The cross product is positive for a left turn. A straight corner gives 0 and is refused, so no
// triangle without area is cut there.
bool IsConvexCorner(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 u = b - a, v = c - b;
    return u.x * v.y - u.y * v.x > 0.0f;
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so an ear that merely
// touches another corner is refused as well.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    auto side = [](glm::vec2 p1, glm::vec2 p2, glm::vec2 q) {
        return (p2.x - p1.x) * (q.y - p1.y) - (p2.y - p1.y) * (q.x - p1.x);
    };
    return side(a, b, p) >= 0.0f && side(b, c, p) >= 0.0f && side(c, a, p) >= 0.0f;
}

// Ear clipping of a simple counter-clockwise polygon; returns index triples.
std::vector<std::uint32_t> Triangulate(const std::vector<glm::vec2>& poly) {
    std::vector<std::uint32_t> out;
    std::vector<std::uint32_t> left(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) left[i] = static_cast<std::uint32_t>(i);
    std::size_t guard = 0;
    // Each pass cuts off one corner or breaks out. An outline of n corners yields n - 2 triangles;
    // fewer than three corners yield none.
    while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size(); ++i) {
            // Adding the size before subtracting 1 keeps the unsigned value from going below zero:
            // with five corners left, i = 0 gives corner 4.
            const std::uint32_t a = left[(i + left.size() - 1) % left.size()];
            const std::uint32_t b = left[i];
            const std::uint32_t c = left[(i + 1) % left.size()];
            if (!IsConvexCorner(poly[a], poly[b], poly[c])) continue;
            bool isEar = true;
            for (std::uint32_t other : left) {
                if (other == a || other == b || other == c) continue;
                if (InTriangle(poly[other], poly[a], poly[b], poly[c])) {
                    isEar = false;
                    break;
                }
            }
            if (!isEar) continue;
            out.insert(out.end(), {a, b, c});
            // Erasing shifts the later corners, so the search starts again from the front.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple; what is left is dropped rather than drawn wrong
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

}  // namespace

glm::mat4 Translate(glm::vec3 t) {
    return glm::translate(glm::mat4(1.0f), t);
}
// A positive turn takes +y to +z. In a product such as Translate * RotateX the right-hand factor
// acts first, so a shape is turned about its origin and then moved.
glm::mat4 RotateX(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(1, 0, 0));
}
glm::mat4 RotateY(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 1, 0));
}
glm::mat4 Scale(glm::vec3 s) {
    return glm::scale(glm::mat4(1.0f), s);
}
glm::mat4 RotateZ(float degrees) {
    return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 0, 1));
}

// The root is node 0 and the only one created here; its parent of -1 marks it as a root for Finish
// and for the writer.
ModelBuilder::ModelBuilder(std::string rootName) {
    nodes_.push_back({std::move(rootName), -1, glm::vec3(0.0f), {}});
}

// The new node becomes the target of all following shapes. Its parent must already exist, because
// Finish reads the parent's height before the child's.
int ModelBuilder::AddNode(std::string name, glm::vec3 translation, int parent) {
    nodes_.push_back({std::move(name), parent, translation, {}});
    current_ = static_cast<int>(nodes_.size() - 1);
    return current_;
}

// Geometry stores only the paint's name, so a second paint of the same name replaces the first for
// shapes already built too. The tint returns to white, so a tint has to be set after this call.
void ModelBuilder::Use(const Paint& paint) {
    paints_[paint.name] = paint;
    paint_ = paint.name;
    tint_ = glm::vec3(1.0f);
}

// Creates the geometry on first use. The reference must not be kept across AddNode, which may move
// the nodes in memory.
Geometry& ModelBuilder::Target() {
    return nodes_[static_cast<std::size_t>(current_)].geometry[paint_];
}

void ModelBuilder::Append(const Geometry& g, const glm::mat4& place) {
    Geometry& into = Target();
    // Indices in g count from 0. If the target already holds 24 vertices, index 3 becomes 27.
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // turns (0.707, 0.707) into about (0.447, 0.894). The placement therefore must not flatten an
    // axis to zero, nor mirror, as the winding is left unchanged.
    const glm::mat3 normals = glm::inverseTranspose(glm::mat3(place));
    for (Vertex v : g.vertices) {
        v.position = glm::vec3(place * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normals * v.normal);
        v.tint = tint_;
        into.vertices.push_back(v);
    }
    for (std::uint32_t i : g.indices) into.indices.push_back(base + i);
}

// Builds six separate grids, so neighbouring faces do not share vertices. No component of size may
// be zero, because the texture coordinates divide by it.
void ModelBuilder::RoundedBox(glm::vec3 center, glm::vec3 size, float radius, const glm::mat4& place) {
    const glm::vec3 half = size * 0.5f;
    // The radius stays just under half the smallest side, so a flat span remains on each axis. A
    // panel 0.045 thick that asks for 0.04 gets about 0.0225.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}) * 0.999f);
    const glm::vec3 inner = half - glm::vec3(radius);
    Geometry g;
    // Each face is a grid over the other two axes; its points are pushed onto the rounded surface.
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            // The cyclic order gives axis x the pair y, z and axis y the pair z, x, which is what
            // makes u x v point along +axis.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const std::vector<float> us = AxisSteps(half[u], radius);
            const std::vector<float> vs = AxisSteps(half[v], radius);
            const auto first = static_cast<std::uint32_t>(g.vertices.size());
            for (float b : vs) {
                for (float a : us) {
                    glm::vec3 p(0.0f);
                    p[axis] = static_cast<float>(sign) * half[axis];
                    p[u] = a;
                    p[v] = b;
                    // core is the nearest point of the box shrunk by the radius. In the flat
                    // middle the offset is straight along the axis; near an edge or corner it
                    // slants, and the point is pulled back to one radius from core. Two faces meet
                    // halfway round the edge with equal normals, so no seam shows.
                    const glm::vec3 core = glm::clamp(p, -inner, inner);
                    glm::vec3 n = p - core;
                    if (radius <= 0.0f || glm::length(n) < 1e-6f) {
                        n = glm::vec3(0.0f);
                        n[axis] = static_cast<float>(sign);
                    } else {
                        n = glm::normalize(n);
                        p = core + n * radius;
                    }
                    Vertex vertex{center + p, n, {(a / size[u]) + 0.5f, (b / size[v]) + 0.5f}};
                    Push(g, vertex);
                }
            }
            const auto nu = static_cast<std::uint32_t>(us.size());
            const auto nv = static_cast<std::uint32_t>(vs.size());
            for (std::uint32_t j = 0; j + 1 < nv; ++j) {
                for (std::uint32_t i = 0; i + 1 < nu; ++i) {
                    // a and b are neighbours in one row, c and d lie above them in the next.
                    const std::uint32_t a = first + j * nu + i;
                    const std::uint32_t b = a + 1, c = a + nu, d = a + nu + 1;
                    // u x v points along +axis, so the positive face keeps this order.
                    if (sign > 0) {
                        Triangle(g, a, b, d), Triangle(g, a, d, c);
                    } else {
                        Triangle(g, a, d, b), Triangle(g, a, c, d);
                    }
                }
            }
        }
    }
    Append(g, place);
}

// Turns a profile of (radius, height) points around the y axis. Outward normals need the outer
// side to be drawn upwards, and segments must be at least 1. The ends are closed only if the
// profile begins and ends at radius 0.
void ModelBuilder::Lathe(glm::vec3 base, const std::vector<glm::vec2>& profile, int segments,
                         const glm::mat4& place) {
    if (profile.size() < 2) return;
    // Normals of each profile edge, in the (radius, height) plane, pointing outward.
    std::vector<glm::vec2> edgeNormals;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const glm::vec2 d = profile[i + 1] - profile[i];
        const float len = glm::length(d);
        // An edge going straight up, (0, 1), gets the normal (1, 0). Two equal points have no
        // direction, so a sideways normal stands in and avoids a division by zero.
        edgeNormals.push_back(len > 0.0f ? glm::vec2(d.y, -d.x) / len : glm::vec2(1, 0));
    }
    // Rows of the surface: one per profile point and edge side, shared where the corner is smooth.
    struct Row {
        glm::vec2 point;
        glm::vec2 normal;
        float v;
    };
    std::vector<std::pair<Row, Row>> corners;  // below and above each point
    float travelled = 0.0f, total = 0.0f;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) total += glm::length(profile[i + 1] - profile[i]);
    for (std::size_t i = 0; i < profile.size(); ++i) {
        if (i > 0) travelled += glm::length(profile[i] - profile[i - 1]);
        const float v = total > 0.0f ? travelled / total : 0.0f;
        const glm::vec2 below = i > 0 ? edgeNormals[i - 1] : edgeNormals[0];
        const glm::vec2 above = i + 1 < profile.size() ? edgeNormals[i] : edgeNormals.back();
        // Edges that bend by more than 40 degrees keep their own normals. A cylinder's 90-degree
        // rims stay crisp this way, while a finely divided curve looks round.
        const bool isSharp = glm::dot(below, above) < std::cos(glm::radians(40.0f));
        const glm::vec2 smooth = glm::normalize(below + above + glm::vec2(1e-6f, 0.0f));
        corners.push_back({{profile[i], isSharp ? below : smooth, v}, {profile[i], isSharp ? above : smooth, v}});
    }
    Geometry g;
    // One column more than segments: the first and last lie in the same place but need the texture
    // coordinates 0 and 1.
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        // The band between two points takes the upper side of the lower corner and the lower side
        // of the upper one, so a sharp corner does not leak its other normal into this band.
        const Row& lower = corners[i].second;
        const Row& upper = corners[i + 1].first;
        const auto first = static_cast<std::uint32_t>(g.vertices.size());
        for (const Row* row : {&lower, &upper}) {
            for (int s = 0; s <= segments; ++s) {
                const float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
                const glm::vec3 around(std::sin(a), 0.0f, std::cos(a));
                Vertex vertex;
                vertex.position = base + around * row->point.x + glm::vec3(0.0f, row->point.y, 0.0f);
                vertex.normal = glm::normalize(around * row->normal.x + glm::vec3(0.0f, row->normal.y, 0.0f));
                vertex.uv = {static_cast<float>(s) / static_cast<float>(segments), row->v};
                Push(g, vertex);
            }
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = first + s, b = a + 1, c = a + columns, d = c + 1;
            // The angle grows from +z towards +x, which seen from outside runs to the right, and the next
            // profile row lies above: a, b, d is counter-clockwise from outside.
            Triangle(g, a, b, d), Triangle(g, a, d, c);
        }
    }
    Append(g, place);
}

// The base is the centre of the bottom disc, not of the cylinder. The three profile edges are the
// bottom, the wall and the top.
void ModelBuilder::Cylinder(glm::vec3 base, float radius, float height, int segments, const glm::mat4& place) {
    Lathe(base, {{0.0f, 0.0f}, {radius, 0.0f}, {radius, height}, {0.0f, height}}, segments, place);
}

void ModelBuilder::Ellipsoid(glm::vec3 center, glm::vec3 radii, int segments, const glm::mat4& place) {
    std::vector<glm::vec2> profile;
    // At least four rings are made. The bend between rings is 180 degrees / rings, so 12 segments
    // give 30 degrees and smooth shading, whereas 8 give 45 degrees and visible facets.
    const int rings = std::max(4, segments / 2);
    for (int i = 0; i <= rings; ++i) {
        const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({std::cos(a), std::sin(a)});
    }
    // The computed cosine at the poles is not exactly 0; setting it closes the surface there.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    // A unit sphere, then stretched: normals follow through the placement's inverse transpose.
    const glm::mat4 stretch = place * Translate(center) * glm::scale(glm::mat4(1.0f), radii);
    Lathe(glm::vec3(0.0f), profile, segments, stretch);
}

void ModelBuilder::Torus(glm::vec3 center, float major, float minor, int segments, int sides, const glm::mat4& place) {
    // The tube's circle, counter-clockwise in (radius, height), so the lathe's normals face out of the tube.
    std::vector<glm::vec2> ring;
    for (int i = 0; i <= sides; ++i) {
        // Starts at the tube's lowest point and goes outwards first. The last point repeats the
        // first, which closes the tube.
        const float a = -kPi * 0.5f + 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        ring.push_back({major + std::cos(a) * minor, std::sin(a) * minor});
    }
    Lathe(center, ring, segments, place);
}

// One-sided, facing +z. The outline must be simple and counter-clockwise; its own coordinates
// serve as texture coordinates.
void ModelBuilder::Polygon(const std::vector<glm::vec2>& outline, float z, const glm::mat4& place) {
    Geometry g;
    const std::vector<std::uint32_t> tris = Triangulate(outline);
    for (glm::vec2 p : outline) Push(g, {{p.x, p.y, z}, {0.0f, 0.0f, 1.0f}, p});
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) Triangle(g, tris[t], tris[t + 1], tris[t + 2]);
    Append(g, place);
}

// Expects a simple counter-clockwise outline and z0 below z1; otherwise the surfaces face inwards.
void ModelBuilder::Extrude(const std::vector<glm::vec2>& outline, float z0, float z1, const glm::mat4& place) {
    if (outline.size() < 3) return;
    Geometry g;
    const std::vector<std::uint32_t> caps = Triangulate(outline);
    // Front cap (+z) and back cap (-z).
    for (int side = 0; side < 2; ++side) {
        const float z = side == 0 ? z1 : z0;
        const glm::vec3 n(0.0f, 0.0f, side == 0 ? 1.0f : -1.0f);
        const auto first = static_cast<std::uint32_t>(g.vertices.size());
        for (glm::vec2 p : outline) Push(g, {{p.x, p.y, z}, n, p});
        for (std::size_t t = 0; t + 2 < caps.size(); t += 3) {
            if (side == 0) {
                Triangle(g, first + caps[t], first + caps[t + 1], first + caps[t + 2]);
            } else {
                // Swapping the last two corners turns the back cap to face -z.
                Triangle(g, first + caps[t], first + caps[t + 2], first + caps[t + 1]);
            }
        }
    }
    // Sides, flat per edge.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        // Neighbouring corners must differ, or this normalizes a zero vector. The outline closes
        // by itself, so its first point is not to be repeated at the end.
        const glm::vec2 d = glm::normalize(b - a);
        // On a counter-clockwise outline the outside is to the right: the bottom edge of a square,
        // running along +x, gets the normal (0, -1).
        const glm::vec3 n(d.y, -d.x, 0.0f);
        const float len = glm::length(b - a);
        const std::uint32_t p0 = Push(g, {{a.x, a.y, z0}, n, {0, 0}});
        const std::uint32_t p1 = Push(g, {{b.x, b.y, z0}, n, {len, 0}});
        const std::uint32_t p2 = Push(g, {{b.x, b.y, z1}, n, {len, 1}});
        const std::uint32_t p3 = Push(g, {{a.x, a.y, z1}, n, {0, 1}});
        Triangle(g, p0, p1, p2), Triangle(g, p0, p2, p3);
    }
    Append(g, place);
}

// Call it after the last shape, since vertices added later would miss the shading. It sets the
// shade afresh, so a second call gives the same result.
void ModelBuilder::Finish() {
    if (!hasFloorShade_) return;
    // Height of each node's origin above the model's origin.
    std::vector<float> lift(nodes_.size(), 0.0f);
    float top = 0.0f;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        // Adds the parent's finished height, which works because parents come before their
        // children in the list. Only translations count; nodes have no rotation here.
        lift[i] = n.translation.y + (n.parent >= 0 ? lift[static_cast<std::size_t>(n.parent)] : 0.0f);
        for (const auto& [paint, g] : n.geometry)
            for (const Vertex& v : g.vertices) top = std::max(top, v.position.y + lift[i]);
    }
    // The dark zone is 60 percent of the model's height, within 5 to 50 cm: a 1.8 m fridge gets
    // 0.5, a rug 16 mm high gets 0.05.
    const float reach = std::clamp(top * 0.6f, 0.05f, 0.5f);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        for (auto& [paint, g] : nodes_[i].geometry) {
            for (Vertex& v : g.vertices) {
                const float t = std::clamp((v.position.y + lift[i]) / reach, 0.0f, 1.0f);
                // A smooth ramp from 0.8 at the floor to 1 at reach and above. With a reach of
                // 0.5, a vertex at 0.25 has t = 0.5 and gets 0.9.
                v.shade = 0.8f + 0.2f * t * t * (3.0f - 2.0f * t);
            }
        }
    }
}

}  // namespace hs::modelgen
