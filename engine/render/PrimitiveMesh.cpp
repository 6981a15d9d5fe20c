/*
 * Builds the built-in meshes and maps them to names and boxes. BuildPrimitiveMesh picks a builder;
 * the round shapes share AddLathe, which sweeps a profile around y, and Around, which places a
 * column on its circle. Helpers append to a mesh and offset their indices by the vertices already
 * there, so parts such as a cylinder's side and discs can be joined in one list. PrimitiveBounds
 * repeats the sizes by hand and must change together with the builders.
 */
#include "engine/render/PrimitiveMesh.hpp"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace hs {

namespace {

// Around divides by this count, so a lathe using it must have exactly this many columns to close.
constexpr int kRoundSegments = 32;  // around the y axis
constexpr int kSphereRings = 16;    // pole to pole
constexpr int kCapRings = 8;        // per capsule hemisphere

// Adds two triangles facing the u x v side, so n must point that way. Each quad gets its own four
// vertices, which keeps shading flat and edges hard.
void AddQuad(MeshData& mesh, const glm::vec3& origin, const glm::vec3& u, const glm::vec3& v,
             const glm::vec3& n) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({origin, n, {0, 0}});
    mesh.vertices.push_back({origin + u, n, {1, 0}});
    mesh.vertices.push_back({origin + u + v, n, {1, 1}});
    mesh.vertices.push_back({origin + v, n, {0, 1}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

MeshData Cube() {
    MeshData mesh;
    struct Face {
        glm::vec3 n, u, v;
    };
    // u x v = n keeps every face counter-clockwise from outside.
    const std::array<Face, 6> faces = {{
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    }};
    // Starts each face at its lowest u and v corner: for +x that is (1, -1, 1) * 0.5 = (0.5, -0.5,
    // 0.5).
    for (const Face& f : faces) AddQuad(mesh, (f.n - f.u - f.v) * 0.5f, f.u, f.v, f.n);
    return mesh;
}

// A grid of (columns + 1) x (rows + 1) vertices wrapped around y; `at(column, row)` gives position and
// normal.
template <typename At>
void AddLathe(MeshData& mesh, int columns, int rows, At at) {
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rows; ++r) {
        // The last column repeats the first position with u = 1 instead of 0; sharing the vertices
        // would squeeze the whole texture backwards into the last segment.
        for (int c = 0; c <= columns; ++c) {
            MeshVertex vertex = at(c, r);
            // Overwrites whatever texture coordinates the callback returned; v runs from 1 in the
            // top row to 0 in the bottom one.
            vertex.uv = {static_cast<float>(c) / static_cast<float>(columns),
                         1.0f - static_cast<float>(r) / static_cast<float>(rows)};
            mesh.vertices.push_back(vertex);
        }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With 32 columns the stride is 33, so row 1, column 2 of a mesh that began empty
            // gives a = 35 and b = 68, directly below it.
            const std::uint32_t a =
                base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            const std::uint32_t b = a + stride;
            // Rows run top to bottom and columns turn from +x towards -z: (a, b, a+1) faces outwards.
            for (std::uint32_t i : {a, b, a + 1, a + 1, b, b + 1}) mesh.indices.push_back(i);
        }
    }
}

// The negated sine turns columns from +x towards -z: column 8 of 32 is a quarter turn and lands at
// (0, y, -radius). AddLathe and AddDisc wind their triangles for this direction.
glm::vec3 Around(int column, float radius, float y) {
    const float angle =
        glm::two_pi<float>() * static_cast<float>(column) / static_cast<float>(kRoundSegments);
    return {std::cos(angle) * radius, y, -std::sin(angle) * radius};
}

// On a unit sphere the position is also the normal, so halving it gives the radius of 0.5. Each
// pole is a full row of vertices at practically one point, with separate texture coordinates.
MeshData Sphere() {
    MeshData mesh;
    AddLathe(mesh, kRoundSegments, kSphereRings, [](int c, int r) {
        const float polar = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(kSphereRings);
        const glm::vec3 n = Around(c, std::sin(polar), std::cos(polar));
        return MeshVertex{n * 0.5f, n, {}};
    });
    return mesh;
}

// Builds a fan around a centre vertex. The rim has its own vertices because its normals point
// along y, while those of a cylinder's side point outwards.
void AddDisc(MeshData& mesh, float y, bool up) {
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    mesh.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int c = 0; c <= kRoundSegments; ++c) {
        const glm::vec3 p = Around(c, 0.5f, y);
        // Maps the disc onto the texture's inscribed circle: x = 0.5 gives u = 1, and z = -0.5
        // gives v = 1.
        mesh.vertices.push_back({p, n, {0.5f + p.x, 0.5f - p.z}});
    }
    for (std::uint32_t c = 0; c < static_cast<std::uint32_t>(kRoundSegments); ++c) {
        const std::uint32_t a = centre + 1 + c;
        if (up) {
            for (std::uint32_t i : {centre, a, a + 1}) mesh.indices.push_back(i);
        } else {
            // Swapping the two rim vertices turns the triangle to face downwards.
            for (std::uint32_t i : {centre, a + 1, a}) mesh.indices.push_back(i);
        }
    }
}

MeshData Cylinder() {
    MeshData mesh;
    AddLathe(mesh, kRoundSegments, 1, [](int c, int r) {
        // The height of 0 keeps the normal horizontal and of unit length in both rows.
        const glm::vec3 n = Around(c, 1.0f, 0.0f);
        return MeshVertex{Around(c, 0.5f, r == 0 ? 1.0f : -1.0f), n, {}};
    });
    AddDisc(mesh, 1.0f, true);
    AddDisc(mesh, -1.0f, false);
    return mesh;
}

MeshData Capsule() {
    // One lathe: top hemisphere rows, then bottom hemisphere rows, the straight side joining them.
    MeshData mesh;
    const int rows = 2 * kCapRings + 1;
    AddLathe(mesh, kRoundSegments, rows, [](int c, int r) {
        const bool top = r <= kCapRings;
        // With 8 cap rings there are 17 rows of quads. Vertex rows 8 and 9 both use ring 8, the
        // equator, at heights 0.5 and -0.5, so the strip between them is the straight side; row 17
        // reaches ring 16, the bottom pole at -1.
        const int ring = top ? r : r - 1;  // both hemispheres use rings 0..kCapRings of a full sphere
        const float polar = glm::pi<float>() * static_cast<float>(ring) / static_cast<float>(2 * kCapRings);
        const glm::vec3 n = Around(c, std::sin(polar), std::cos(polar));
        return MeshVertex{n * 0.5f + glm::vec3(0.0f, top ? 0.5f : -0.5f, 0.0f), n, {}};
    });
    return mesh;
}

MeshData Plane() {
    MeshData mesh;
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z) {
        for (int x = 0; x <= kCells; ++x) {
            const float u = static_cast<float>(x) / kCells;
            const float v = static_cast<float>(z) / kCells;
            // Rows run from z = 5 to z = -5 as v rises, which makes the triangle order below
            // counter-clockwise from above. The grid has 121 vertices and 200 triangles.
            mesh.vertices.push_back({{u * 10.0f - 5.0f, 0.0f, 5.0f - v * 10.0f}, {0, 1, 0}, {u, v}});
        }
    }
    for (std::uint32_t z = 0; z < kCells; ++z) {
        for (std::uint32_t x = 0; x < kCells; ++x) {
            const std::uint32_t a = z * (kCells + 1) + x;
            const std::uint32_t b = a + kCells + 1;
            for (std::uint32_t i : {a, a + 1, b + 1, a, b + 1, b}) mesh.indices.push_back(i);
        }
    }
    return mesh;
}

MeshData Quad() {
    MeshData mesh;
    // Faces -z, for a camera standing on the -z side and looking along +z.
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    const glm::vec3 n(0, 0, -1);
    mesh.vertices.push_back({{-0.5f, -0.5f, 0}, n, {0, 0}});
    mesh.vertices.push_back({{0.5f, -0.5f, 0}, n, {1, 0}});
    mesh.vertices.push_back({{0.5f, 0.5f, 0}, n, {1, 1}});
    mesh.vertices.push_back({{-0.5f, 0.5f, 0}, n, {0, 1}});
    // The corners run counter-clockwise seen from +z, so the order is reversed to face -z;
    // AddQuad's order would show the wrong side.
    for (std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) mesh.indices.push_back(base + i);
    return mesh;
}

// Indexed by the enumerator's value, so the order must match PrimitiveMesh, and a new mesh needs
// its name at the same position and a higher count.
constexpr std::array<const char*, kPrimitiveMeshCount> kNames = {"Cube",    "Sphere", "Cylinder",
                                                                 "Capsule", "Plane",  "Quad"};

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Cube:
            return Cube();
        case PrimitiveMesh::Sphere:
            return Sphere();
        case PrimitiveMesh::Cylinder:
            return Cylinder();
        case PrimitiveMesh::Capsule:
            return Capsule();
        case PrimitiveMesh::Plane:
            return Plane();
        case PrimitiveMesh::Quad:
            return Quad();
    }
    // Reached only by a value outside the enumerators, which gives an empty mesh.
    return {};
}

const char* PrimitiveMeshName(PrimitiveMesh mesh) {
    return kNames[static_cast<std::size_t>(mesh)];
}

// The match is exact and case-sensitive: "cube" finds nothing.
std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name) {
    for (int i = 0; i < kPrimitiveMeshCount; ++i) {
        if (name == kNames[static_cast<std::size_t>(i)]) return static_cast<PrimitiveMesh>(i);
    }
    return std::nullopt;
}

// Takes in every vertex, including any that no triangle uses.
Bounds BoundsOf(const MeshData& mesh) {
    Bounds b;
    for (const MeshVertex& v : mesh.vertices) b.Add(v.position);
    return b;
}

Bounds PrimitiveBounds(PrimitiveMesh mesh) {
    Bounds b;
    switch (mesh) {
        case PrimitiveMesh::Cube:
        case PrimitiveMesh::Sphere:
            // Two opposite corners are enough to span the box.
            b.Add(glm::vec3(-0.5f)), b.Add(glm::vec3(0.5f));
            break;
        case PrimitiveMesh::Cylinder:
        case PrimitiveMesh::Capsule:
            b.Add(glm::vec3(-0.5f, -1.0f, -0.5f)), b.Add(glm::vec3(0.5f, 1.0f, 0.5f));
            break;
        case PrimitiveMesh::Plane:
            b.Add(glm::vec3(-5.0f, 0.0f, -5.0f)), b.Add(glm::vec3(5.0f, 0.0f, 5.0f));
            break;
        case PrimitiveMesh::Quad:
            b.Add(glm::vec3(-0.5f, -0.5f, 0.0f)), b.Add(glm::vec3(0.5f, 0.5f, 0.0f));
            break;
    }
    return b;
}

}  // namespace hs
