/*
 * Gives an object a Box2D body from OnEnable to OnDisable and passes impulses, velocities and
 * poses between the two. The settings are read into the body when it is made; without a body the
 * impulse calls do nothing and the getters answer zero, false or the transform's pose. Angles are
 * radians on Box2D's side and degrees on this side. MarkPlaced and WasMovedByCode share a recorded
 * pose that tells a move by code from the body's own motion.
 */
#include "engine/physics2d/Rigidbody2D.hpp"

#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Physics2dWorld.hpp"
#include "engine/physics2d/Physics2dInternal.hpp"

namespace hs {

namespace {

constexpr float kDegrees = 57.29577951308232f;

// Any value outside the enum falls through to static.
b2BodyType ToBox2d(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

}  // namespace

// The angle is that of the rotated x axis as projected on the xy plane, so it lies within
// -180..180: a turn of 270 degrees reads as -90.
float ZAngleOf(const Transform& t) {
    const glm::vec3 right = t.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(right.y, right.x) * kDegrees;
}

// Copies the settings only. The body, recorded pose and list slot keep their defaults, so two
// components never own the same body; the copy makes its own in OnEnable.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      bodyType(other.bodyType),
      mass(other.mass),
      gravityScale(other.gravityScale),
      drag(other.drag),
      angularDrag(other.angularDrag),
      freezeRotation(other.freezeRotation) {}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() {
    Physics2dWorld& world = Physics2dWorld::Get();
    const Transform& t = transform();
    const glm::vec3 p = t.position();
    b2BodyDef def;
    def.type = ToBox2d(bodyType);
    def.position.Set(p.x, p.y);
    def.angle = ZAngleOf(t) / kDegrees;
    def.gravityScale = gravityScale;
    def.linearDamping = drag;
    def.angularDamping = angularDrag;
    def.fixedRotation = freezeRotation;
    def.userData.pointer = 0;
    body_ = world.world().CreateBody(&def);
    world.Add(*this);
    MarkPlaced();
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>())
        if (c->isActiveAndEnabled()) c->Reattach();
    // Comes after the colliders are attached, because the inertia is scaled from what their shapes
    // give.
    UpdateMass();
}

void Rigidbody2D::OnDisable() {
    if (!body_) return;
    b2Body* old = body_;
    std::vector<Collider2D*> attached;
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>())
        if (c->attachedRigidbody() == this) attached.push_back(c);
    // DestroyBody frees the fixtures still on the body, so the colliders let go while it is alive.
    for (Collider2D* c : attached) c->Detach();
    body_ = nullptr;
    // Existing rather than Get, so that leaving during teardown does not make a new world.
    if (Physics2dWorld* world = Physics2dWorld::Existing()) {
        world->Remove(*this);
        world->world().DestroyBody(old);
    }
    // Colliders that stay on the object go on as static shapes of their own.
    if (!gameObject()->IsDestroyed() && gameObject()->activeInHierarchy())
        for (Collider2D* c : attached)
            if (c->isActiveAndEnabled()) c->Reattach();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    if (!body_) return;
    if (body_->GetType() == ToBox2d(type)) return;
    // Brings a pose set by code since the last step into the body before its type changes.
    Physics2dWorld::Get().SyncTransforms();
    body_->SetType(ToBox2d(type));
    if (type != RigidbodyType2D::Static) body_->SetAwake(true);
    // Box2D's SetType recomputes the mass from the shapes, so the wanted mass has to be put back.
    UpdateMass();
}

// Like the other impulse calls, this has no effect on static and kinematic bodies, which Box2D
// skips.
void Rigidbody2D::AddImpulse(glm::vec2 impulse) {
    if (body_) body_->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

void Rigidbody2D::AddImpulseAtPosition(glm::vec2 impulse, glm::vec2 worldPoint) {
    if (body_) body_->ApplyLinearImpulse(b2Vec2(impulse.x, impulse.y), b2Vec2(worldPoint.x, worldPoint.y), true);
}

void Rigidbody2D::AddTorqueImpulse(float impulse) {
    if (body_) body_->ApplyAngularImpulse(impulse, true);
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!body_) return glm::vec2(0.0f);
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

// Box2D ignores this on a static body, and wakes a sleeping one only for a velocity other than
// zero.
void Rigidbody2D::SetVelocity(glm::vec2 v) {
    if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kDegrees : 0.0f;
}

glm::vec2 Rigidbody2D::position() const {
    if (!body_) return glm::vec2(transform().position());
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kDegrees : ZAngleOf(transform());
}

bool Rigidbody2D::isAwake() const {
    return body_ && body_->IsAwake();
}

void Rigidbody2D::UpdateMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Drops an earlier override, so that the data read next comes from the present shapes.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    const float wanted = mass > 0.0f ? mass : 1.0f;
    const float computed = data.mass;
    if (computed > 0.0f) {
        // The inertia about the centre scales with the mass; GetMassData reports it about the body origin.
        const float centreInertia = data.I - computed * b2Dot(data.center, data.center);
        data.I = centreInertia * (wanted / computed) + wanted * b2Dot(data.center, data.center);
    } else {
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = wanted;
    // Box2D treats zero inertia as unable to turn, so a body that may rotate gets a small one:
    // 0.01 for 1 kg.
    if (data.I <= 0.0f && !freezeRotation) data.I = wanted * 0.01f;
    body_->SetMassData(&data);
}

// Reads the transform, not the body, so rounding between the two poses does not later count as a
// move.
void Rigidbody2D::MarkPlaced() {
    const Transform& t = transform();
    placedPosition_ = glm::vec2(t.position());
    placedAngle_ = ZAngleOf(t);
    placedChange_ = t.changeCount();
}

// The change count is the cheap first test; after it only x, y and the z angle count, so a move in
// depth alone answers false.
bool Rigidbody2D::WasMovedByCode() const {
    const Transform& t = transform();
    if (t.changeCount() == placedChange_) return false;
    const glm::vec2 p(t.position());
    // The remainder takes the short way round: from 179.9 to -179.9 is -359.8, which becomes 0.2
    // degrees.
    const float da = std::remainder(ZAngleOf(t) - placedAngle_, 360.0f);
    return glm::any(glm::greaterThan(glm::abs(p - placedPosition_), glm::vec2(1e-5f))) || std::abs(da) > 1e-3f;
}

}  // namespace hs
