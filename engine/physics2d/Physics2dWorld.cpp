/*
 * Runs the Box2D simulation in the physics phase, answers ray probes and reports overlaps and
 * contacts to receivers. A step pushes transforms changed by code into the bodies, simulates,
 * writes awake dynamic bodies back to their transforms, then finds trigger pairs and delivers the
 * events. Delivery comes last because receivers may change the world. Events are kept as collider
 * serials rather than pointers, and BySerial turns them back into colliders shortly before the
 * calls, so those that have left the list drop out.
 */
#include "engine/physics2d/Physics2dWorld.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics2d/Collider2D.hpp"
#include "engine/physics2d/Physics2dInternal.hpp"
#include "engine/physics2d/Physics2dReceiver.hpp"
#include "engine/physics2d/Rigidbody2D.hpp"

namespace hs {

namespace {

constexpr float kRadians = b2_pi / 180.0f;
// Solver passes per step. Changing either count changes the simulated motion, and with it
// StateHash.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// A slot of -1 means "not listed", so adding an item twice does nothing.
template <class T>
void AddDense(std::vector<T*>& list, T& item, int32_t& slot) {
    if (slot >= 0) return;
    slot = static_cast<int32_t>(list.size());
    list.push_back(&item);
}

// Removal keeps the order of the rest, which the step's event order relies on; lists are short.
template <class T, class SlotOf>
void RemoveDense(std::vector<T*>& list, int32_t& slot, SlotOf slotOf) {
    if (slot < 0) return;
    list.erase(list.begin() + slot);
    // Items behind the gap moved down by one, so their stored slots must follow: after slot 1 of
    // four is erased, the items from slots 2 and 3 are renumbered 1 and 2.
    for (size_t i = static_cast<size_t>(slot); i < list.size(); ++i) slotOf(*list[i]) = static_cast<int32_t>(i);
    slot = -1;
}

// Relies on Collider2D::Reattach having stored the collider in the fixture's user data; a fixture
// made any other way must not enter this world.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

void PlaceBody(b2Body* body, const Transform& t) {
    const glm::vec3 p = t.position();
    body->SetTransform(b2Vec2(p.x, p.y), ZAngleOf(t) * kRadians);
}

}  // namespace

// Box2D calls this in the middle of its step, when bodies and fixtures must not be created or
// destroyed, so contacts are only noted here and Deliver reports them later.
struct Physics2dWorld::ContactListener : b2ContactListener {
    std::vector<std::pair<uint64_t, uint64_t>> begun;  // collider serials, solid contacts only
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (a->IsSensor() || b->IsSensor()) return;  // trigger areas are tested by the world itself
        begun.emplace_back(ColliderOf(a)->serial(), ColliderOf(b)->serial());
    }
};

Physics2dWorld& Physics2dWorld::Get() {
    if (Physics2dWorld* found = Existing()) return *found;
    Runtime& runtime = Runtime::Get();
    Physics2dWorld& world = runtime.Adopt(std::make_unique<Physics2dWorld>());
    runtime.services().physics2d = &world;
    runtime.AddPhaseHook(FramePhase::Physics, [&world] { world.Step(Runtime::Get().time.fixedDeltaTime); });
    return world;
}

Physics2dWorld* Physics2dWorld::Existing() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->services().physics2d : nullptr;
}

Physics2dWorld::Physics2dWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))), listener_(std::make_unique<ContactListener>()) {
    world_->SetContactListener(listener_.get());
}

Physics2dWorld::~Physics2dWorld() {
    // The runtime destroys its scenes first and empties the slot itself; nothing else is touched here.
    world_->SetContactListener(nullptr);
}

void Physics2dWorld::SetGravity(glm::vec2 g) {
    gravity_ = g;
    world_->SetGravity(b2Vec2(g.x, g.y));
}

void Physics2dWorld::Add(Rigidbody2D& body) {
    AddDense(bodies_, body, body.listSlot_);
}
void Physics2dWorld::Remove(Rigidbody2D& body) {
    RemoveDense(bodies_, body.listSlot_, [](Rigidbody2D& b) -> int32_t& { return b.listSlot_; });
}
void Physics2dWorld::Add(Collider2D& collider) {
    AddDense(colliders_, collider, collider.listSlot_);
}
void Physics2dWorld::Remove(Collider2D& collider) {
    RemoveDense(colliders_, collider.listSlot_, [](Collider2D& c) -> int32_t& { return c.listSlot_; });
    const uint64_t s = collider.serial();
    // Dropping the pairs means that a disabled collider causes no exit event. Enabling it again
    // takes another serial, so an overlap that still exists is reported as a new enter.
    std::erase_if(overlaps_, [s](const TriggerPair& p) { return p.trigger == s || p.other == s; });
}

// Called before a step and before a ray probe, so both see positions that code has set since the
// last step.
void Physics2dWorld::SyncTransforms() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body();
        if (!body) continue;
        if (body->GetType() == b2_dynamicBody) {
            // Settings changed by code take effect at the next step.
            body->SetGravityScale(rb->gravityScale);
            body->SetLinearDamping(rb->drag);
            body->SetAngularDamping(rb->angularDrag);
        }
        if (rb->WasMovedByCode()) {
            PlaceBody(body, rb->transform());
            rb->MarkPlaced();
        }
    }
    for (Collider2D* c : colliders_) {
        // Only colliders with a static body of their own need this; the others move with their
        // Rigidbody2D. The change count saves placing bodies whose transform has not changed.
        if (!c->ownBody_ || c->transform().changeCount() == c->placedChange_) continue;
        PlaceBody(c->ownBody_, c->transform());
        c->placedChange_ = c->transform().changeCount();
    }
}

void Physics2dWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body();
        // Kinematic and static bodies are left out, so their transforms keep what code gave them.
        // Sleeping bodies have not moved.
        if (!body || body->GetType() != b2_dynamicBody || !body->IsAwake()) continue;
        Transform& t = rb->transform();
        const b2Vec2 p = body->GetPosition();
        const glm::vec3 old = t.position();
        // The simulation has no depth, so the object's z is kept.
        t.SetPosition(glm::vec3(p.x, p.y, old.z));
        const float turn = body->GetAngle() / kRadians - ZAngleOf(t);
        // Applies only the difference, about the world z axis, so tilt about other axes survives:
        // a body at 30 degrees and a transform at 20 give a turn of 10. Tiny differences are
        // skipped so that rounding does not keep touching the transform.
        if (std::abs(turn) > 1e-4f) t.SetRotation(glm::angleAxis(turn * kRadians, glm::vec3(0, 0, 1)) * t.rotation());
        // Without this the write above would count as a move by code at the next sync.
        rb->MarkPlaced();
    }
}

void Physics2dWorld::Step(float seconds) {
    // Guards against a step started from within the simulation. The flag is cleared before
    // Deliver, so receivers run outside it.
    if (isStepping_) return;
    isStepping_ = true;
    SyncTransforms();
    listener_->begun.clear();
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    WriteBack();
    std::vector<TriggerPair> now;
    FindTriggerPairs(now);
    isStepping_ = false;
    Deliver(now);
}

void Physics2dWorld::FindTriggerPairs(std::vector<TriggerPair>& out) {
    // Static trigger bodies moved by SetTransform have fresh proxies; the contact pass of Box2D needs a
    // dynamic body, so overlaps are tested here for every pairing.
    for (Collider2D* trigger : colliders_) {
        b2Fixture* tf = trigger->fixture();
        if (!trigger->isTrigger || !tf) continue;
        const b2Transform& txf = tf->GetBody()->GetTransform();
        for (int32 ci = 0; ci < tf->GetShape()->GetChildCount(); ++ci) {
            b2AABB box;
            // The bounding box only narrows the candidates; b2TestOverlap then decides on the real
            // shapes. A chain has one child per segment, so each child is queried separately.
            tf->GetShape()->ComputeAABB(&box, txf, ci);
            struct Query : b2QueryCallback {
                b2Fixture* self;
                int32 child;
                const b2Transform* xf;
                std::vector<TriggerPair>* out;
                uint64_t serial;
                bool ReportFixture(b2Fixture* f) override {
                    // Returning true keeps the query going. Shapes on the same body never trigger
                    // each other.
                    if (f == self || f->GetBody() == self->GetBody()) return true;
                    const b2Shape* other = f->GetShape();
                    for (int32 k = 0; k < other->GetChildCount(); ++k) {
                        if (b2TestOverlap(self->GetShape(), child, other, k, *xf, f->GetBody()->GetTransform())) {
                            out->push_back({serial, ColliderOf(f)->serial()});
                            break;
                        }
                    }
                    return true;
                }
            } query;
            query.self = tf;
            query.child = ci;
            query.xf = &txf;
            query.out = &out;
            query.serial = trigger->serial();
            world_->QueryAABB(&query, box);
        }
    }
    // Sorting brings duplicates together, which arise when several children of a chain meet the
    // same shape. Deliver's set differences need sorted input as well.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    // Two triggers overlapping are one pair, kept once with the earlier trigger first.
    std::erase_if(out, [&](const TriggerPair& p) {
        return p.other < p.trigger && std::binary_search(out.begin(), out.end(), TriggerPair{p.other, p.trigger});
    });
}

// Null means that the collider has left the list since the event was recorded.
Collider2D* Physics2dWorld::BySerial(uint64_t serial) const {
    for (Collider2D* c : colliders_)
        if (c->serial() == serial) return c;
    return nullptr;
}

namespace {

void Tell(Collider2D* self, Collider2D* other, void (Physics2dReceiver::*event)(Collider2D&)) {
    GameObject* owner = self->gameObject();
    if (!owner) return;
    // Receivers are taken by handle, so one destroyed by an earlier call in this loop is skipped.
    std::vector<Ref<Component>> receivers;
    // Collected before the first call, because a receiver may add or remove components of this
    // object.
    for (auto& c : owner->components())
        if (dynamic_cast<Physics2dReceiver*>(c.get())) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        Component* c = r.Get();
        // Checked just before each call, since an earlier receiver may have disabled this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        (dynamic_cast<Physics2dReceiver*>(c)->*event)(*other);
    }
}

}  // namespace

// Compares this step's pairs with the last step's: from {(1,4), (2,5)} to {(2,5), (3,6)}, pair
// (3,6) enters and (1,4) exits. Enters go out first, then exits, then solid contacts, and both
// sides of a pair are told.
void Physics2dWorld::Deliver(const std::vector<TriggerPair>& now) {
    std::vector<TriggerPair> entered, exited;
    std::set_difference(now.begin(), now.end(), overlaps_.begin(), overlaps_.end(), std::back_inserter(entered));
    std::set_difference(overlaps_.begin(), overlaps_.end(), now.begin(), now.end(), std::back_inserter(exited));
    // Stored before any receiver runs, so that a Remove caused by a receiver erases pairs from the
    // new set and is not overwritten afterwards.
    overlaps_ = now;
    auto send = [this](uint64_t a, uint64_t b, void (Physics2dReceiver::*event)(Collider2D&)) {
        Collider2D* ca = BySerial(a);
        Collider2D* cb = BySerial(b);
        if (!ca || !cb) return;  // disabled by an earlier event of this batch
        Tell(ca, cb, event);
        // Looked up again because the first side's receivers may have disabled or destroyed either
        // collider.
        ca = BySerial(a);
        cb = BySerial(b);
        if (ca && cb) Tell(cb, ca, event);
    };
    for (const TriggerPair& p : entered) send(p.trigger, p.other, &Physics2dReceiver::OnTriggerEnter2D);
    for (const TriggerPair& p : exited) send(p.trigger, p.other, &Physics2dReceiver::OnTriggerExit2D);
    const auto begun = listener_->begun;
    for (const auto& [a, b] : begun) send(a, b, &Physics2dReceiver::OnCollisionEnter2D);
}

RaycastHit2D Physics2dWorld::Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                                     const Collider2D* ignore) {
    RaycastHit2D hit;
    const float len = glm::length(direction);
    // A zero direction has no unit vector, so it returns the empty hit, as does a range of zero or
    // less.
    if (len <= 0.0f || distance <= 0.0f) return hit;
    SyncTransforms();
    const glm::vec2 dir = direction / len;
    struct Closest : b2RayCastCallback {
        const Collider2D* ignore;
        b2Fixture* fixture = nullptr;
        b2Vec2 point, normal;
        float fraction = 1.0f;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            // Returning -1 makes Box2D pass over this fixture and go on. Returning the fraction
            // below shortens the ray to this hit, so later reports can only be nearer and the last
            // one kept is the closest.
            if (f->IsSensor() || ColliderOf(f) == ignore) return -1.0f;
            fixture = f;
            point = p;
            normal = n;
            fraction = fr;
            return fr;
        }
    } closest;
    closest.ignore = ignore;
    const b2Vec2 a(origin.x, origin.y);
    const b2Vec2 b(origin.x + dir.x * distance, origin.y + dir.y * distance);
    world_->RayCast(&closest, a, b);
    if (!closest.fixture) return hit;
    hit.collider = ColliderOf(closest.fixture);
    hit.point = {closest.point.x, closest.point.y};
    hit.normal = {closest.normal.x, closest.normal.y};
    // The fraction runs from 0 at the origin to 1 at the end of the ray: 0.25 of a 10-unit ray is
    // 2.5.
    hit.distance = closest.fraction * distance;
    return hit;
}

// Mixes the exact float bits of each body's position, angle and linear velocity in list order. The
// smallest difference in a value, or another order of adding the bodies, is therefore meant to
// show, which suits comparing two runs of the same simulation.
uint64_t Physics2dWorld::StateHash() const {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](float v) {
        uint32_t bits;
        static_assert(sizeof(bits) == sizeof(v));
        __builtin_memcpy(&bits, &v, sizeof(v));
        h = (h ^ bits) * 1099511628211ull;
    };
    for (const Rigidbody2D* rb : bodies_) {
        const b2Body* body = rb->body();
        if (!body) continue;
        mix(body->GetPosition().x);
        mix(body->GetPosition().y);
        mix(body->GetAngle());
        mix(body->GetLinearVelocity().x);
        mix(body->GetLinearVelocity().y);
    }
    return h;
}

}  // namespace hs
