#pragma once
// A body of the 2D world on its object: static (never moves by itself), kinematic (moved by code only) or
// dynamic (moved by forces, gravity and contacts). Colliders on the same object are its shapes; a collider
// without a body on its object gets a static body of its own.
//
// Rules:
// - The body exists while the component is active and enabled; it starts at the object's world position
//   and z rotation. Switching the type keeps position and velocity; a body made static stops.
// - `mass` (kg, > 0) replaces the mass Box2D computes from the shapes; the rotational inertia is scaled with
//   it. A body without shapes has that mass as a point.
// - Forces here are impulses (N·s) and impulse torques (N·m·s), applied at once; they wake the body.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

class b2Body;

namespace hs {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Collider2D;

class Rigidbody2D : public Component {
  public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float drag = 0.0f;         // linear damping, 1/s
    float angularDrag = 0.05f;  // angular damping, 1/s
    bool freezeRotation = false;

    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    Rigidbody2D& operator=(const Rigidbody2D&) = delete;
    ~Rigidbody2D() override;

    void OnEnable() override;
    void OnDisable() override;

    void SetBodyType(RigidbodyType2D type);
    // Impulse at the body's centre of mass, or at a world point (which also turns the body).
    void AddImpulse(glm::vec2 impulse);
    void AddImpulseAtPosition(glm::vec2 impulse, glm::vec2 worldPoint);
    void AddTorqueImpulse(float impulse);
    glm::vec2 velocity() const;
    void SetVelocity(glm::vec2 v);
    float angularVelocity() const;  // degrees per second
    glm::vec2 position() const;     // of the body in the world (the object's after a step)
    float rotation() const;         // degrees
    bool isAwake() const;

    // Used by the world and the colliders.
    b2Body* body() const { return body_; }
    void UpdateMass();
    void MarkPlaced();  // records the object's pose as the body's, so a later move by code is seen
    bool WasMovedByCode() const;  // the object's world placement changed since MarkPlaced

  private:
    b2Body* body_ = nullptr;
    glm::vec2 placedPosition_{0.0f};
    float placedAngle_ = 0.0f;
    uint64_t placedChange_ = 0;  // the transform's changeCount when placed
    friend class Physics2dWorld;
    int32_t listSlot_ = -1;
};

}  // namespace hs
