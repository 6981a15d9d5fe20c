#pragma once
// A static-mesh collider: triangles in the object's local space (`vertices`, and `triangles` as three
// vertex indices each), scaled by the object's scale. Meant for level geometry that does not move; it may
// move, but it never meets another mesh collider. The triangle list is a multiple of three indices, each in
// range; a mesh without triangles stays out of the world.
#include "engine/physics3d/Collider.hpp"

namespace hs {

class MeshCollider : public Collider {
  public:
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;

    // Replaces the mesh and rebuilds the shape.
    void SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles);

    std::string SizeFault() const override;
    bool HasShape() const override { return !triangles.empty(); }
    float DistanceTo(const glm::vec3& worldPoint) const override;
    bool IsConvex() const override { return false; }
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const override;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
};

}  // namespace hs
