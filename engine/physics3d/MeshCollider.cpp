/*
 * Turns lists of vertices and triangle indices into a Bullet triangle-mesh shape, and answers
 * distance and triangle-export queries from the same lists. SetMesh swaps the lists and calls
 * Refresh; MakeShape copies them, scaled, into a shape that owns its copy. DistanceTo and
 * AppendTriangles read the lists directly, with the pose and scale stored at the last placement,
 * so they index vertices unchecked and rely on the rules SizeFault tests.
 */
#include "engine/physics3d/MeshCollider.hpp"

#include <limits>

#include <btBulletCollisionCommon.h>

#include "engine/physics3d/ShapeMath.hpp"

namespace hs {
namespace {

// The triangle data must outlive Bullet's shape, so the shape owns it (held in a base that is built first).
struct MeshData {
    std::vector<btScalar> points;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

class OwnedMeshShape : private MeshData, public btBvhTriangleMeshShape {
  public:
    explicit OwnedMeshShape(MeshData&& data)
        : MeshData(std::move(data)), btBvhTriangleMeshShape(Bind(), true, true) {}

  private:
    btTriangleIndexVertexArray* Bind() {
        // Bullet stores these raw pointers and reads through them later, so the vectors must be
        // filled beforehand and must not be resized afterwards. Strides are in bytes: three 4-byte
        // ints make 12.
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = static_cast<int>(points.size() / 3);
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
        mesh.m_vertexStride = 3 * sizeof(btScalar);
        array.addIndexedMesh(mesh, PHY_INTEGER);
        return &array;
    }
};

}  // namespace

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    Refresh();
}

std::string MeshCollider::SizeFault() const {
    if (triangles.size() % 3 != 0) return "mesh triangle list is not a multiple of three indices";
    for (int i : triangles) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return "mesh triangle index out of range";
    }
    for (const glm::vec3& v : vertices) {
        if (!physics::IsFinite(v)) return "mesh vertex is not a number";
    }
    return {};
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const {
    MeshData data;
    data.points.reserve(vertices.size() * 3);
    for (const glm::vec3& v : vertices) {
        // Scale is baked into the points, which is why PhysicsWorld::Place builds a new shape when
        // the scale changes.
        glm::vec3 s = v * scale;
        data.points.insert(data.points.end(), {s.x, s.y, s.z});
    }
    data.indices = triangles;
    return std::make_unique<OwnedMeshShape>(std::move(data));
}

float MeshCollider::DistanceTo(const glm::vec3& worldPoint) const {
    // Undoes rotation and translation but not scale, so lengths here are still world lengths; the
    // corners are scaled instead. An empty mesh gives infinity.
    glm::vec3 local = glm::inverse(poseRotation_) * (worldPoint - posePosition_);
    float best = std::numeric_limits<float>::infinity();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        glm::vec3 a = vertices[triangles[t]] * shapeScale_;
        glm::vec3 b = vertices[triangles[t + 1]] * shapeScale_;
        glm::vec3 c = vertices[triangles[t + 2]] * shapeScale_;
        best = std::min(best, glm::length(local - physics::ClosestOnTriangle(local, a, b, c)));
    }
    return best;  // a surface has no inside
}

void MeshCollider::AppendTriangles(std::vector<glm::vec3>& out, std::vector<uint32_t>& indices) const {
    // Indices are shifted past what out already holds: with 10 vertices there, index 2 becomes 12.
    uint32_t base = static_cast<uint32_t>(out.size());
    for (const glm::vec3& v : vertices) out.push_back(posePosition_ + poseRotation_ * (v * shapeScale_));
    for (int i : triangles) indices.push_back(base + static_cast<uint32_t>(i));
}

}  // namespace hs
