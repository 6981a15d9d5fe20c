#pragma once
// A collider gives its object a shape in the physics world: the base of BoxCollider, SphereCollider,
// CapsuleCollider, MeshCollider and CharacterBody. Sizes are in world units before the object's scale.
//
// Rules:
// - It is in the world while it is active and enabled (OnEnable adds it, OnDisable removes it); a removed
//   collider that was touching or inside another delivers the exit event at the next step.
// - It follows its transform: the world compares the transform's change counter with the one it synced and
//   moves the shape only when they differ. `isStatic` promises the object never moves: such a collider is in
//   no per-frame list and is placed once when it enters the world (call Refresh after moving it anyway).
// - Its layer is its object's layer (0..31); the world's layer matrix decides which layers meet.
// - A trigger (`isTrigger`) blocks nothing and reports enter/exit of the non-trigger colliders that overlap
// it;
//   two non-trigger colliders report contact enter/exit when at least one of them can move.
// - A collider whose size is invalid (negative, or not a number) stays out of the world and says why in the
//   log; the content check refuses it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.hpp"

class btCollisionObject;
class btCollisionShape;

namespace hs {

class CharacterBody;
class PhysicsWorld;

class Collider : public Component {
  public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger = false;
    bool isStatic = false;
    glm::vec3 center{0.0f};  // offset of the shape from the object's origin, in local units

    void OnEnable() override;
    void OnDisable() override;

    // Rebuilds the shape and re-places it (after changing a size field or moving a static collider).
    void Refresh();
    // Why the size fields cannot make a shape, or empty when they can.
    virtual std::string SizeFault() const = 0;
    // False for a shape with nothing in it (a mesh without triangles), which stays out of the world.
    virtual bool HasShape() const { return true; }
    bool isInWorld() const { return world_ != nullptr; }
    // The world's step number of the shape's last move (the world skips pairs in which nothing moved).
    uint64_t movedStep() const { return movedStep_; }
    // The placement the world holds, and the one the transform asks for now.
    const glm::vec3& placedPosition() const { return posePosition_; }
    const glm::quat& placedRotation() const { return poseRotation_; }
    const glm::vec3& placedScale() const { return shapeScale_; }
    // The transform change count the placement was made at.
    uint64_t syncedChange() const { return syncedChange_; }
    int layer() const;

    // World-space bounds of the shape as placed now (zero box when not in the world).
    void GetWorldBounds(glm::vec3& min, glm::vec3& max) const;
    // Signed distance from a world point to the shape as placed now (negative inside).
    virtual float DistanceTo(const glm::vec3& worldPoint) const = 0;
    // World-space triangles of the shape as placed now (curved shapes as coarse polyhedra).
    virtual void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const = 0;
    // The shape as placed now as the points within `radius` of segment [a, b] (a sphere: a == b), when it is
    // one (spheres, capsules, character bodies); false otherwise.
    virtual bool AsRoundedSegment(glm::vec3& a, glm::vec3& b, float& radius) const;
    // Where a ray from `origin` along unit `direction` enters the shape as placed now, within `maxDistance`:
    // true when the collider answers rays itself (boxes and spheres, exactly), with `entry` empty for a
    // miss or a ray that starts inside; false leaves the ray to Bullet.
    // A ray that starts deeper inside a shape than this does not see it.
    static constexpr float kRayInside = 1e-4f;
    struct RayEntry {
        float distance = 0.0f;
        glm::vec3 normal{0.0f};
    };
    virtual bool CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                         std::optional<RayEntry>& entry) const;
    // Whether DistanceTo is convex along any line, as it is for every solid primitive (not a mesh surface).
    virtual bool IsConvex() const { return true; }

  protected:
    virtual CharacterBody* AsCharacterBody() { return nullptr; }
    // The shape for the given world scale (absolute values); never null for a collider without SizeFault.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // World placement of the shape: the centre point and the rotation. Character bodies override it to
    // stay upright.
    virtual void ShapePose(glm::vec3& position, glm::quat& rotation) const;
    // The absolute world scale the shape is built for.
    glm::vec3 WorldScale() const;

    // The shape as last placed in the world (what queries and events see).
    glm::vec3 shapeScale_{1.0f};
    glm::vec3 posePosition_{0.0f};
    glm::quat poseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    PhysicsWorld* world_ = nullptr;
    btCollisionObject* object_ = nullptr;  // owned; created when it enters the world
    btCollisionShape* shape_ = nullptr;    // owned

  private:
    friend class PhysicsWorld;

    uint64_t syncedChange_ = 0;
    uint64_t movedStep_ = 0;   // the world's step number of its last move
    uint32_t sequence_ = 0;    // order of entering the world; orders events
    int32_t movingSlot_ = -1;  // index in the world's list of colliders that may move
    int32_t slot_ = -1;        // index in the world's list of all colliders
};

// Where a player looks to use `object`: the middle of its collider as placed in the world, or its origin
// when it has none there (a door leaf's origin is its hinge at floor level).
glm::vec3 AimPoint(const GameObject& object);

}  // namespace hs
