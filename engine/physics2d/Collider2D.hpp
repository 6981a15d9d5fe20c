#pragma once
// A shape of the 2D world. Its geometry is in its object's local units (scaled by the object's world x/y
// scale when the shape is made) around `offset`. A trigger area takes no part in contacts and is never
// seen by ray probes; it reports overlaps to the receivers (Physics2dReceiver) on both objects.
//
// Rules:
// - The shape exists while the component is active and enabled: disabling it removes it from the world at
//   once (a disabled collider neither collides nor triggers nor is probed).
// - It joins the Rigidbody2D of its own object; without one it has a static body of its own that follows
//   the object.
// - Changing the geometry fields takes effect the next time the collider is enabled.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"

class b2Body;
class b2Fixture;
class b2Shape;

namespace hs {

class Rigidbody2D;

class Collider2D : public Component {
  public:
    bool isTrigger = false;
    glm::vec2 offset{0.0f};
    float density = 1.0f;
    float friction = 0.4f;
    float bounciness = 0.0f;

    Collider2D() = default;
    Collider2D(const Collider2D& other);
    Collider2D& operator=(const Collider2D&) = delete;
    ~Collider2D() override;

    void OnEnable() override;
    void OnDisable() override;

    // The body it belongs to now: its object's Rigidbody2D, or null when it has a static body of its own.
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    b2Fixture* fixture() const { return fixture_; }
    b2Body* body() const;
    // Its order of enabling in the world: events are sorted by it.
    uint64_t serial() const { return serial_; }

    // Re-makes the shape on the object's current body (a Rigidbody2D came or went).
    void Reattach();
    void Detach();

  protected:
    // The shape (in body space, already scaled), or null when the geometry makes none.
    virtual std::unique_ptr<b2Shape> MakeShape(glm::vec2 scale) const = 0;

  private:
    friend class Physics2dWorld;
    Rigidbody2D* attached_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body when there is no Rigidbody2D
    b2Fixture* fixture_ = nullptr;
    uint64_t serial_ = 0;
    uint64_t placedChange_ = 0;  // own static body: the transform's changeCount when last placed
    int32_t listSlot_ = -1;
};

}  // namespace hs
