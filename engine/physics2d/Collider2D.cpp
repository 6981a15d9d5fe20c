/*
 * Ties a collider to a Box2D body and fixture while it is enabled. OnEnable lists it in the world
 * and calls Reattach, which clears any earlier attachment and puts a fixture on the object's
 * Rigidbody2D body or, failing that, on a static body of its own; OnDisable undoes both.
 */
#include "engine/physics2d/Collider2D.hpp"

#include <box2d/box2d.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics2d/Physics2dWorld.hpp"
#include "engine/physics2d/Physics2dInternal.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"

namespace hs {

// Copies the settings only: body, fixture, serial and list slot keep their defaults, so the copy
// joins the world through its own OnEnable.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger(other.isTrigger),
      offset(other.offset),
      density(other.density),
      friction(other.friction),
      bounciness(other.bounciness) {}

Collider2D::~Collider2D() = default;

b2Body* Collider2D::body() const {
    if (attached_) return attached_->body();
    return ownBody_;
}

void Collider2D::OnEnable() {
    Physics2dWorld& world = Physics2dWorld::Get();
    serial_ = world.NextSerial();
    world.Add(*this);
    Reattach();
}

void Collider2D::OnDisable() {
    Detach();
    if (Physics2dWorld* world = Physics2dWorld::Existing()) world->Remove(*this);
}

void Collider2D::Reattach() {
    Detach();
    Physics2dWorld* world = Physics2dWorld::Existing();
    if (!world || !gameObject()) return;
    Rigidbody2D* rb = gameObject()->GetComponent<Rigidbody2D>();
    b2Body* target = nullptr;
    if (rb && rb->body()) {
        attached_ = rb;
        target = rb->body();
    } else {
        const Transform& t = transform();
        const glm::vec3 p = t.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = ZAngleOf(t) * (b2_pi / 180.0f);
        ownBody_ = world->world().CreateBody(&def);
        target = ownBody_;
    }
    const glm::vec3 s = transform().lossyScale();
    std::unique_ptr<b2Shape> shape = MakeShape(glm::vec2(s.x, s.y));
    // Without a shape there is no fixture; a static body made above stays until Detach.
    if (!shape) return;
    b2FixtureDef def;
    // CreateFixture clones the shape, so the local one may be freed on return.
    def.shape = shape.get();
    def.isSensor = isTrigger;
    def.density = density;
    def.friction = friction;
    def.restitution = bounciness;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = target->CreateFixture(&def);
    if (attached_) attached_->UpdateMass();
}

void Collider2D::Detach() {
    Physics2dWorld* world = Physics2dWorld::Existing();
    // Without a world the pointers are only cleared, since Box2D frees bodies and fixtures with
    // their world.
    if (fixture_ && world) {
        b2Body* b = fixture_->GetBody();
        b->DestroyFixture(fixture_);
        if (attached_) attached_->UpdateMass();
    }
    fixture_ = nullptr;
    if (ownBody_ && world) world->world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    attached_ = nullptr;
}

}  // namespace hs
