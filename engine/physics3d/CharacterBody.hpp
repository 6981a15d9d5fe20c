#pragma once
// A character body: an upright capsule moved by Move() with collide-and-slide against the non-trigger
// colliders its layer meets. It is a collider of its own (triggers see it, rays can hit it) but it never
// pushes anything; gravity is its mover's business (the walker adds it to the motion).
//
// Rules:
// - The capsule stands on the object's position plus `center` (world units; the object's rotation and scale
//   do not tilt or size it). `height` is tip to tip, at least twice `radius`.
// - Move sweeps the capsule, so it never passes through a collider whatever the motion's length; it stops
//   `skinWidth` short of what it hits and slides along it. A walkable surface is one whose slope is at most
//   `slopeLimit` degrees; steeper ones are walls. Walking into an obstacle no higher than `stepOffset`
//   climbs it; walking off ground keeps to the ground below within `stepOffset` (stairs down, slopes).
// - A body found overlapping something at the start of a move is pushed out first.
// - What a move hit counts as a contact at the next physics step (OnCollisionEnter/Exit).
#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/physics3d/Collider.hpp"

class btConvexShape;

namespace hs {

class CharacterBody : public Collider {
  public:
    enum CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };

    float radius = 0.3f;
    float height = 1.8f;
    float stepOffset = 0.4f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.01f;

    // Moves by `motion` (world units) and returns where it collided (CollisionFlags bits).
    int Move(const glm::vec3& motion);
    bool isGrounded() const { return (flags_ & Below) != 0; }
    int collisionFlags() const { return flags_; }
    // The ground normal under the body after the last move, or zero when not grounded.
    glm::vec3 groundNormal() const { return groundNormal_; }

    std::string SizeFault() const override;
    float DistanceTo(const glm::vec3& worldPoint) const override;
    bool AsRoundedSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const override;

  protected:
    CharacterBody* AsCharacterBody() override { return this; }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    void ShapePose(glm::vec3& position, glm::quat& rotation) const override;

  private:
    friend class PhysicsWorld;
    struct Hit {
        bool isHit = false;
        float fraction = 1.0f;
        glm::vec3 normal{0.0f};
        glm::vec3 point{0.0f};
        Collider* collider = nullptr;
    };
    struct Slide {
        glm::vec3 position{0.0f};
        int flags = 0;
        glm::vec3 groundNormal{0.0f};
        glm::vec3 groundPoint{0.0f};
        bool isBlocked = false;  // a wall stopped part of the motion
    };

    Hit Sweep(const glm::vec3& from, const glm::vec3& to) const;
    Slide SlideMove(const glm::vec3& from, const glm::vec3& motion, bool wallsAreVertical);
    Slide MoveDown(const glm::vec3& from, float drop, float snap);
    bool IsWalkable(const glm::vec3& normal) const;
    bool IsOnWalkableEdge(const Hit& hit);
    void RecoverFromPenetration(glm::vec3& position);
    void Note(Collider* hit);
    float SegmentHalf() const;

    int flags_ = None;
    glm::vec3 groundNormal_{0.0f};
    std::vector<Ref<Collider>> hitsSinceStep_;
};

}  // namespace hs
