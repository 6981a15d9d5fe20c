/*
 * Moves an upright capsule by sweeping it through the Bullet world and sliding along what it
 * meets. Move splits a motion into a rise, a walk with an optional step up, and a fall; these go
 * through SlideMove and MoveDown, which both rely on Sweep and, when a sweep starts in contact, on
 * RecoverFromPenetration. Positions stay trial values until Move writes the last one to the
 * object. Surfaces met on the way are gathered in hitsSinceStep_, including those of a step
 * attempt that is then dropped.
 */
#include "engine/physics3d/CharacterBody.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics3d/BoxCollider.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"
#include "engine/physics3d/ShapeMath.hpp"

namespace hs {

using physics::ToBt;
using physics::ToGlm;

namespace {

// The number of sweeps one slide may use; motion left after the last is dropped.
constexpr int kSlideIterations = 4;
constexpr float kTiny = 1e-6f;

// The closest blocking hit of a swept capsule, leaving out what the motion moves away from (a surface the
// body rests on or slides along).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const Collider& self, const PhysicsWorld& world)
        : ClosestConvexResultCallback(from, to), self(self), world(world), dir((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* other = static_cast<const Collider*>(object->getUserPointer());
        return other && world.Blocks(self, *other);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // Both vectors are unit length, so this passes over surfaces parallel to the motion or
        // facing along it. Returning the unchanged closest fraction lets the search go on as if
        // there had been no hit; otherwise the floor underfoot would stop each walk.
        if (normal.dot(dir) > -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const Collider& self;
    const PhysicsWorld& world;
    btVector3 dir;
};

// Penetrations of the body's capsule, as the push that takes it out.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const btCollisionObject* body, const Collider& self, const PhysicsWorld& world)
        : body(body), self(self), world(world) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* other = static_cast<const Collider*>(object->getUserPointer());
        return other && world.Blocks(self, *other);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet reports overlap as a negative distance.
        float depth = -cp.getDistance();
        if (depth <= 1e-4f) return 0;
        // The normal points from the second object towards the first.
        glm::vec3 n = ToGlm(cp.m_normalWorldOnB);
        // Bullet may hand over the pair in either order, and the push must take this body out, not
        // drive it further in.
        if (a->getCollisionObject() != body) n = -n;
        glm::vec3 step = n * depth;
        // Keeps the largest push per axis instead of a sum, as several contacts often describe the
        // same surface. Floor contacts of 0.02 and 0.05 up and a wall contact of 0.03 along x give
        // (0.03, 0.05, 0).
        for (int i = 0; i < 3; ++i) {
            if (std::abs(step[i]) > std::abs(push[i])) push[i] = step[i];
        }
        isPenetrating = true;
        return 0;
    }

    const btCollisionObject* body;
    const Collider& self;
    const PhysicsWorld& world;
    glm::vec3 push{0.0f};
    bool isPenetrating = false;
};

// How far the body's bottom ball (centre `centre`) can fall straight down before it meets the top of `box`,
// when that top is level and lies under the centre and the ball is not already in it: then the first touch
// is the top face's point under the centre, exactly. Empty otherwise, for Bullet's sweep to decide.
std::optional<float> FallOntoLevelTop(const BoxCollider& box, const glm::vec3& centre, float radius) {
    const glm::quat& rotation = box.placedRotation();
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    // Allows a tilt of about 0.08 degrees, enough for rounding in the rotation.
    if (up.y < 1.0f - 1e-6f) return std::nullopt;
    const glm::vec3 half = box.size * box.placedScale() * 0.5f;
    const glm::vec3 local = glm::inverse(rotation) * (centre - box.placedPosition());
    // Beyond the face's rim the ball would meet an edge first, at a lower height than the flat
    // formula gives.
    if (std::abs(local.x) > half.x || std::abs(local.z) > half.z) return std::nullopt;
    // With the centre 1.2 above the box's centre, a half height of 0.5 and a radius of 0.3, the
    // gap is 0.4.
    const float gap = local.y - half.y - radius;
    if (gap < 0.0f) return std::nullopt;
    return gap;
}

// The sweep of Bullet's convexSweepTest, walked here so that a straight fall onto a level box top (the
// floors and table tops a walker stands on every step) is answered exactly without a convex cast; every
// other candidate takes Bullet's test. The closest hit wins, on equal fractions the first found.
struct SweepWalk : btBroadphaseRayCallback {
    SweepWalk(SweepCallback& hits, const btConvexShape& shape, const btTransform& from, const btTransform& to,
              const glm::vec3& bottom, float radius)
        : hits(hits), shape(shape), from(from), to(to), bottom(bottom), radius(radius) {
        const btVector3 motion = to.getOrigin() - from.getOrigin();
        const btVector3 dir = motion.fuzzyZero() ? btVector3(0, 0, 0) : motion.normalized();
        for (int a = 0; a < 3; ++a) {
            // A huge number stands in for the inverse of zero, so the broadphase's slab tests do
            // not divide by zero.
            m_rayDirectionInverse[a] = dir[a] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[a];
            m_signs[a] = m_rayDirectionInverse[a] < 0.0f;
        }
        // The reach along the unit direction, past which the broadphase need not look.
        m_lambda_max = dir.dot(motion);
        length = motion.length();
        // Exact comparisons on purpose: the level-top answer holds only for a motion straight
        // down.
        isFalling = motion.x() == 0.0f && motion.z() == 0.0f && motion.y() < 0.0f;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be closer than a hit at the start, so false ends the walk early.
        if (hits.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!hits.needsCollision(object->getBroadphaseHandle())) return true;
        auto* other = static_cast<Collider*>(object->getUserPointer());
        if (auto* box = isFalling && other ? other->As<BoxCollider>() : nullptr) {
            if (std::optional<float> gap = FallOntoLevelTop(*box, bottom, radius)) {
                const float fraction = *gap / length;
                // A top out of reach, or behind a nearer hit, changes nothing, yet the box still
                // needs no cast because its distance is known.
                if (fraction <= 1.0f && fraction < hits.m_closestHitFraction) {
                    hits.m_closestHitFraction = fraction;
                    hits.m_hitCollisionObject = object;
                    hits.m_hitNormalWorld = ToBt(box->placedRotation() * glm::vec3(0.0f, 1.0f, 0.0f));
                    hits.m_hitPointWorld = ToBt(bottom - glm::vec3(0.0f, radius + *gap, 0.0f));
                }
                return true;
            }
        }
        btCollisionWorld::objectQuerySingle(&shape, from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), hits, 0.0f);
        return true;
    }

    SweepCallback& hits;
    const btConvexShape& shape;
    btTransform from, to;
    glm::vec3 bottom;
    float radius;
    float length = 0.0f;
    bool isFalling = false;
};

}  // namespace

std::string CharacterBody::SizeFault() const {
    if (!std::isfinite(radius) || radius < 0) return "character radius must not be negative";
    if (!std::isfinite(height) || height < 0) return "character height must not be negative";
    if (!std::isfinite(stepOffset) || stepOffset < 0) return "character step offset must not be negative";
    if (!std::isfinite(skinWidth) || skinWidth < 0) return "character skin width must not be negative";
    // Written as a negated range so that NaN is refused too.
    if (!(slopeLimit >= 0 && slopeLimit <= 90)) return "character slope limit must lie within 0..90 degrees";
    return {};
}

// Height runs from tip to tip: 1.8 with radius 0.3 leaves 0.6 on each side of the centre. Below
// twice the radius the capsule becomes a ball.
float CharacterBody::SegmentHalf() const {
    return std::max(0.0f, height * 0.5f - radius);
}

// The scale is ignored here and in the distance, sweep and triangle code, so scaling the object
// does not resize the character.
std::unique_ptr<btCollisionShape> CharacterBody::MakeShape(const glm::vec3&) const {
    return std::make_unique<btCapsuleShape>(radius, 2.0f * SegmentHalf());
}

// The capsule stays upright however the object turns, and the centre offset is added unrotated;
// Move relies on this when it subtracts the offset again.
void CharacterBody::ShapePose(glm::vec3& position, glm::quat& rotation) const {
    position = gameObject()->transform().position() + center;
    rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

float CharacterBody::DistanceTo(const glm::vec3& p) const {
    glm::vec3 half(0.0f, SegmentHalf(), 0.0f);
    return glm::length(p - physics::ClosestOnSegment(p, posePosition_ - half, posePosition_ + half)) - radius;
}

bool CharacterBody::AsRoundedSegment(glm::vec3& a, glm::vec3& b, float& worldRadius) const {
    glm::vec3 half(0.0f, SegmentHalf(), 0.0f);
    a = posePosition_ - half;
    b = posePosition_ + half;
    worldRadius = radius;
    return true;
}

void CharacterBody::AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const {
    glm::vec3 half(0.0f, SegmentHalf(), 0.0f);
    physics::AppendCapsule(posePosition_ - half, posePosition_ + half, radius, vertices, indices);
}

// The y of a unit normal is the cosine of the slope: a limit of 45 degrees asks for about 0.7071.
// The small allowance lets a slope exactly at the limit pass despite rounding.
bool CharacterBody::IsWalkable(const glm::vec3& normal) const {
    return normal.y >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

// Keeps one entry per collider, however many sweeps touch it.
void CharacterBody::Note(Collider* hit) {
    if (!hit) return;
    for (const Ref<Collider>& r : hitsSinceStep_) {
        if (r.Get() == hit) return;
    }
    hitsSinceStep_.emplace_back(hit);
}

// The returned fraction is a share of the way between the two positions, so callers multiply it by
// the length they asked for.
CharacterBody::Hit CharacterBody::Sweep(const glm::vec3& from, const glm::vec3& to) const {
    Hit hit;
    btTransform a(btQuaternion::getIdentity(), ToBt(from));
    btTransform b(btQuaternion::getIdentity(), ToBt(to));
    SweepCallback cb(a.getOrigin(), b.getOrigin(), *this, *world_);
    const auto& capsule = *static_cast<const btConvexShape*>(shape_);
    btVector3 boundsMin, boundsMax;  // the capsule's own bounds, which the walk widens each node by
    capsule.getAabb(btTransform::getIdentity(), boundsMin, boundsMax);
    SweepWalk walk(cb, capsule, a, b, from - glm::vec3(0.0f, SegmentHalf(), 0.0f), radius);
    world_->bullet().getBroadphase()->rayTest(a.getOrigin(), b.getOrigin(), walk, boundsMin, boundsMax);
    if (!cb.hasHit()) return hit;
    hit.isHit = true;
    hit.fraction = cb.m_closestHitFraction;
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.collider = static_cast<Collider*>(cb.m_hitCollisionObject->getUserPointer());
    return hit;
}

// Each round sweeps what is left of the motion, stops short of the surface, and turns the rest
// along it. With wallsAreVertical, surfaces too steep to walk on act as upright walls.
CharacterBody::Slide CharacterBody::SlideMove(const glm::vec3& from, const glm::vec3& motion,
                                              bool wallsAreVertical) {
    Slide s;
    s.position = from;
    glm::vec3 remaining = motion;
    glm::vec3 firstNormal(0.0f);
    bool hasFirst = false;
    for (int iter = 0; iter < kSlideIterations; ++iter) {
        float len = glm::length(remaining);
        if (len < kTiny) break;
        glm::vec3 dir = remaining / len;
        Hit h = Sweep(s.position, s.position + remaining);
        if (!h.isHit) {
            s.position += remaining;
            break;
        }
        // A first sweep that is blocked at once may have started inside something. The body is
        // pushed out, but the hit just found still steers this round.
        if (h.fraction <= kTiny && iter == 0) RecoverFromPenetration(s.position);
        // Stops a skin's width early so that the next sweep starts clear: a length of 1 hit at 0.5
        // with a skin of 0.02 travels 0.48.
        float travel = std::max(0.0f, h.fraction * len - skinWidth);
        s.position += dir * travel;
        Note(h.collider);

        glm::vec3 n = h.normal;
        if (IsWalkable(n)) {
            s.flags |= Below;
            s.groundNormal = n;
        } else if (n.y < -0.5f) {
            s.flags |= Above;
        } else {
            s.flags |= Sides;
        }
        if (wallsAreVertical && !IsWalkable(n)) {
            s.isBlocked = true;
            glm::vec3 flat(n.x, 0.0f, n.z);
            // Without the vertical part a steep slope cannot lift a walking body, nor an overhang
            // press it down. A nearly vertical normal has no usable flat direction and stays as it
            // is.
            if (glm::length(flat) > 1e-4f) n = glm::normalize(flat);
        }
        glm::vec3 rest = remaining - dir * travel;
        // Takes out the part that runs into the surface: (1, 0, 1) against the normal (-1, 0, 0)
        // leaves (0, 0, 1).
        rest -= n * glm::dot(rest, n);
        if (hasFirst && glm::dot(rest, firstNormal) < 0.0f) {
            // Caught between two surfaces: follow their crease.
            glm::vec3 crease = glm::cross(firstNormal, n);
            float c2 = glm::dot(crease, crease);
            // Projects the rest on the crease; the division by c2 makes up for the cross product
            // not being unit length. Nearly parallel normals have no crease, so the motion ends.
            rest = c2 > kTiny ? crease * (glm::dot(rest, crease) / c2) : glm::vec3(0.0f);
        }
        // Also ends the slide when nothing is left, and keeps a corner from sending the body back
        // the way it came.
        if (glm::dot(rest, motion) <= 0.0f) break;  // no more progress along what was asked
        firstNormal = n;
        hasFirst = true;
        remaining = rest;
    }
    return s;
}

// The drop is a fall that was asked for, while the snap is extra reach used only to find ground to
// stay on.
CharacterBody::Slide CharacterBody::MoveDown(const glm::vec3& from, float drop, float snap) {
    Slide s;
    s.position = from;
    float reach = drop + snap;
    if (reach <= kTiny) return s;
    // Walking on the ground the floor is within a few skins: a short sweep finds it at less cost than the
    // whole reach.
    float near = drop + 4.0f * skinWidth;
    Hit h;
    if (snap > 0.0f && near < reach) {
        h = Sweep(from, from - glm::vec3(0.0f, near, 0.0f));
        // Restates the hit as a share of the whole reach, which the code below assumes: 0.5 of a
        // 0.1 sweep within a reach of 0.4 becomes 0.125, still 0.05 down.
        if (h.isHit) h.fraction *= near / reach;
    }
    if (!h.isHit) h = Sweep(from, from - glm::vec3(0.0f, reach, 0.0f));
    if (!h.isHit) {
        // The snap is left out here, so a body that walks off a ledge is not pulled down by it.
        s.position.y -= drop;
        return s;
    }
    if (h.fraction <= kTiny) RecoverFromPenetration(s.position);
    float distance = h.fraction * reach;
    if (IsWalkable(h.normal) || IsOnWalkableEdge(h)) {
        // Leaves the skin between body and floor; a floor nearer than that does not lift the body.
        s.position.y -= std::max(0.0f, distance - skinWidth);
        s.flags |= Below;
        s.groundNormal = h.normal;
        s.groundPoint = h.point;
        Note(h.collider);
        return s;
    }
    // Too steep to stand on: slide down it by the fall alone.
    if (drop > kTiny) return SlideMove(from, glm::vec3(0.0f, -drop, 0.0f), false);
    // A snap alone does not draw the body down onto a steep surface.
    return s;
}

// The capsule's round bottom meets a step's edge with a slanted normal; what counts is the surface the edge
// belongs to, probed by a short ray just inside the edge.
bool CharacterBody::IsOnWalkableEdge(const Hit& h) {
    glm::vec3 flat(h.normal.x, 0.0f, h.normal.z);
    // A vertical normal has no sideways direction, so there is no edge to probe behind.
    if (glm::length(flat) < 1e-4f) return false;
    // The ray starts 1 cm in from the contact and 5 cm above it; its 10 cm length ends 5 cm below.
    glm::vec3 probe = h.point - glm::normalize(flat) * 0.01f + glm::vec3(0.0f, 0.05f, 0.0f);
    RayQuery q;
    q.maxDistance = 0.1f;
    q.layerMask = world_->LayerCollisionMask(layer());
    q.ignore = this;
    auto ground = world_->Raycast(probe, glm::vec3(0.0f, -1.0f, 0.0f), q);
    return ground && IsWalkable(ground->normal);
}

// Repeats because a push out of one surface can lead into another; it gives up after four rounds.
void CharacterBody::RecoverFromPenetration(glm::vec3& position) {
    for (int iter = 0; iter < 4; ++iter) {
        // contactTest reads the pose and bounds stored in the collision object, so both must
        // follow each trial position.
        object_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
        world_->bullet().updateSingleAabb(object_);
        PenetrationCallback cb(object_, *this, *world_);
        world_->bullet().contactTest(object_, cb);
        if (!cb.isPenetrating) break;
        glm::vec3 out = cb.push;
        float len = glm::length(out);
        // Adds a skin's width to the push, so the next sweep does not start touching the surface.
        if (len > kTiny) out += out / len * skinWidth;
        position += out;
    }
}

// The rise comes first, so that a jump clears obstacles before the walk is tried, and the fall
// last, so that the body settles where the walk ended.
int CharacterBody::Move(const glm::vec3& motion) {
    Transform& t = gameObject()->transform();
    // Without a world the object moves unhindered; a motion that is not finite is ignored in
    // either case.
    if (!world_ || !physics::IsFinite(motion)) {
        if (physics::IsFinite(motion)) t.SetPosition(t.position() + motion);
        return None;
    }
    // The trial positions start from posePosition_, so this has to run before it is read.
    world_->SyncTransforms();
    glm::vec3 pos = posePosition_;
    // The state before this move decides whether a step up is tried and whether the body snaps
    // down.
    bool wasGrounded = isGrounded();
    int flags = None;
    glm::vec3 ground(0.0f);

    if (motion.y > 0.0f) {
        Slide up = SlideMove(pos, glm::vec3(0.0f, motion.y, 0.0f), false);
        pos = up.position;
        flags |= up.flags;
    }

    glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    if (glm::length(horizontal) > kTiny) {
        Slide flat = SlideMove(pos, horizontal, true);
        Slide chosen = flat;
        if (flat.isBlocked && wasGrounded && stepOffset > 0.0f) {
            // Try the same walk from stepOffset higher, then back down onto what lies there.
            Slide up = SlideMove(pos, glm::vec3(0.0f, stepOffset, 0.0f), false);
            // A low ceiling can cut the lift short, so the way back down is measured from the
            // height really gained.
            float raised = up.position.y - pos.y;
            if (raised > skinWidth) {
                Slide over = SlideMove(up.position, horizontal, true);
                Slide down = MoveDown(over.position, 0.0f, raised + skinWidth);
                auto progress = [&](const glm::vec3& p) {
                    glm::vec3 d = p - pos;
                    // Not divided by the walk's length; both positions compared below share that
                    // factor.
                    return glm::dot(glm::vec3(d.x, 0.0f, d.z), horizontal);
                };
                float feet = pos.y - height * 0.5f;
                // The round bottom can come to rest on an edge higher than the allowed step. With
                // the feet at 0 and a step offset of 0.3, a contact at 0.25 passes and one at 0.4
                // does not.
                bool isLowEnough = down.groundPoint.y - feet <= stepOffset + 1e-3f;
                if ((down.flags & Below) && isLowEnough &&
                    progress(down.position) > progress(flat.position) + kTiny) {
                    // Taken only when it gets further than the plain slide, so a body pushing at a
                    // wall does not hop. The flags of the blocked slide are replaced by those of
                    // the raised walk and the landing.
                    chosen = down;
                    chosen.flags = (over.flags & ~Below) | Below;
                }
            }
        }
        pos = chosen.position;
        flags |= chosen.flags;
        if (chosen.flags & Below) ground = chosen.groundNormal;
    }

    float drop = motion.y < 0.0f ? -motion.y : 0.0f;
    // Snapping holds a walker to stairs and slopes going down. A rising body is left out, or a
    // jump would be pulled back to the floor.
    float snap = (wasGrounded && motion.y <= 0.0f) ? stepOffset : 0.0f;
    if (drop > 0.0f || snap > 0.0f) {
        Slide down = MoveDown(pos, drop, snap);
        pos = down.position;
        flags |= down.flags;
        // The landing is where the body ends up, so its normal replaces the one found while
        // walking.
        if (down.flags & Below) ground = down.groundNormal;
    }

    flags_ = flags;
    groundNormal_ = (flags & Below) ? ground : glm::vec3(0.0f);
    // The trial position is the capsule's centre; the object's own lies the offset away.
    t.SetPosition(pos - center);
    // Recovery may have left the collision object at a trial position, so it is placed again once
    // the object has its final one.
    world_->Place(*this);
    return flags;
}

}  // namespace hs
