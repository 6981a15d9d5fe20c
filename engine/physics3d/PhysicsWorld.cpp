/*
 * Keeps Bullet collision objects in step with the colliders, answers ray and sphere queries, and
 * reports which pairs began or stopped touching. Add gives a collider its shape and object, Place
 * moves them, Remove frees them. Step syncs moved transforms, lets Bullet find pairs, gathers
 * touches, compares them with the previous step's sorted list and then delivers exits and enters.
 * Queries sync transforms themselves, so they see moves made since the last step. Sequence numbers
 * given at Add order the touches and events, while object ids key the ignored pairs.
 */
#include "engine/physics3d/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include <btBulletCollisionCommon.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics3d/CharacterBody.hpp"
#include "engine/physics3d/Collider.hpp"
#include "engine/physics3d/PhysicsListener.hpp"
#include "engine/physics3d/ShapeMath.hpp"

namespace hs {

using physics::ToBt;
using physics::ToGlm;

namespace {

// Contact points this close count as touching: Bullet keeps points a little apart as well as overlapping.
constexpr float kTouchSlop = 1e-3f;
// Rays are finite in Bullet; this is far beyond any level.
constexpr float kLongestRay = 1e4f;

const std::vector<std::string> kDefaultLayerNames = {"Default", "TransparentFX", "Ignore Raycast",
                                                     "",        "Water",         "UI"};

Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}
Collider* ColliderOf(const btBroadphaseProxy* proxy) {
    return ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

uint64_t IdKey(ObjectId id) {
    // Slot in the upper 32 bits, generation in the lower: slot 2, generation 3 gives 0x200000003.
    // Two ids that share a slot but differ in generation get different keys.
    return (static_cast<uint64_t>(id.slot) << 32) | id.generation;
}

// Whether the collider's transform moved since the shape was last placed.
bool HasMoved(const Collider& c) {
    return c.gameObject()->transform().changeCount() != c.syncedChange();
}

// Whether two colliders touch, decided from distances when one is a rounded segment (a sphere, a capsule, a
// character body) and the other convex: the least distance of the other along the segment, less the radius.
// Empty for other pairs, which Bullet's contact points decide. Bullet finds a capsule inside a box by an
// expanding-polytope search each step, which costs a level with trigger volumes most of its physics.
const Collider* DistanceOther(const Collider& a, const Collider& b, glm::vec3& from, glm::vec3& to, float& radius) {
    // The segment and radius written out belong to the collider that is not returned. When both
    // qualify, a supplies the segment and b the distances.
    if (b.IsConvex() && a.AsRoundedSegment(from, to, radius)) return &b;
    if (a.IsConvex() && b.AsRoundedSegment(from, to, radius)) return &a;
    return nullptr;
}

bool IsDecidedByDistance(const Collider& a, const Collider& b) {
    glm::vec3 from, to;
    float radius;
    return DistanceOther(a, b, from, to, radius) != nullptr;
}

std::optional<bool> TouchesByDistance(const Collider& a, const Collider& b) {
    glm::vec3 from, to;
    float radius = 0.0f;
    const Collider* other = DistanceOther(a, b, from, to, radius);
    if (!other) return std::nullopt;
    auto distance = [other](const glm::vec3& p) { return other->DistanceTo(p); };
    // The slop widens the reach: a radius of 0.5 counts as touching up to 0.501 from the segment.
    return physics::ReachesOnSegment(distance, from, to, radius + kTouchSlop);
}

// The dispatcher narrows only the pairs in which something moved since the last step; a resting pair keeps
// its contact points from when it was last computed. Pairs decided from distances get no contact points.
class WorldDispatcher : public btCollisionDispatcher {
  public:
    WorldDispatcher(btCollisionConfiguration* config, const uint64_t* step)
        : btCollisionDispatcher(config), step_(step) {
        setNearCallback(&WorldDispatcher::Near);
    }

  private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                     const btDispatcherInfo& info) {
        auto& self = static_cast<WorldDispatcher&>(dispatcher);
        Collider* a = ColliderOf(pair.m_pProxy0);
        Collider* b = ColliderOf(pair.m_pProxy1);
        // Returning early leaves the pair's existing contact points in place for CollectTouches to
        // read. A pair without an algorithm has no such points yet, so it goes on even when both
        // have rested.
        if (pair.m_algorithm && a && b && self.HasRested(*a) && self.HasRested(*b)) return;
        if (!pair.m_algorithm && a && b && IsDecidedByDistance(*a, *b)) return;
        defaultNearCallback(pair, dispatcher, info);
    }
    bool HasRested(const Collider& c) const;

    // Points at the world's stepCount_, so the dispatcher sees the new number as soon as Step
    // raises it.
    const uint64_t* step_;
};

}  // namespace

// Pairs Bullet's broadphase may keep: never two static colliders, never two triggers, only meeting layers.
struct PhysicsFilter : btOverlapFilterCallback {
    explicit PhysicsFilter(const PhysicsWorld& w) : world(w) {}
    // A false answer keeps a new pair out but does not drop one that Bullet already holds;
    // AddTouch therefore tests the layers once more.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Collider* a = ColliderOf(p0);
        Collider* b = ColliderOf(p1);
        if (!a || !b) return true;
        if (a->isStatic && b->isStatic) return false;
        if (a->isTrigger && b->isTrigger) return false;
        return world.LayersMeet(a->layer(), b->layer());
    }
    const PhysicsWorld& world;
};

namespace {

bool WorldDispatcher::HasRested(const Collider& c) const {
    // Add and Place store stepCount_ + 1. A Place between steps 4 and 5 stores 5; one made by the
    // sync inside step 5 stores 6, so that collider's pairs are computed in steps 5 and 6 and it
    // has rested from step 7.
    return c.movedStep() < *step_;
}

}  // namespace

GameObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
    Runtime& runtime = Runtime::Get();
    Services& services = runtime.services();
    // Created on first use and found through the services after that. The runtime takes ownership,
    // and the reference captured by the phase hook relies on it keeping the world.
    if (services.physics) return *services.physics;
    PhysicsWorld& world = runtime.Adopt(std::make_unique<PhysicsWorld>());
    services.physics = &world;
    runtime.AddPhaseHook(FramePhase::Physics, [&world] { world.Step(); });
    return world;
}

PhysicsWorld* PhysicsWorld::Find() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->services().physics : nullptr;
}

PhysicsWorld::PhysicsWorld() {
    // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, about 4 MB touched at
    // start; a level has a few hundred colliders, and a full pool falls back to the heap.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    // Dispatcher and filter refer to this world by address, so it must stay where it was built.
    // The collision world comes last because it is made from the other parts.
    dispatcher_ = std::make_unique<WorldDispatcher>(config_.get(), &stepCount_);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<PhysicsFilter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    world_ = std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(), config_.get());
    // Only what moved is re-boxed, by Place; Bullet must not walk every object each step.
    world_->setForceUpdateAllAabbs(false);
    for (uint32_t& row : layerMatrix_) row = kAllLayers;
    layerNames_ = kDefaultLayerNames;
    layerNames_.resize(kLayerCount);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders may outlive the world (a runtime torn down in any order): they forget it.
    while (!colliders_.empty()) Remove(*colliders_.back());
}

// ---- membership ------------------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    if (c.world_) return;
    c.world_ = this;
    // A collider that is removed and added again gets a new number, so it then counts as later
    // than those that stayed, and its touches are reported as new.
    c.sequence_ = nextSequence_++;
    c.slot_ = static_cast<int32_t>(colliders_.size());
    colliders_.push_back(&c);
    if (!c.isStatic) {
        c.movingSlot_ = static_cast<int32_t>(moving_.size());
        moving_.push_back(&c);
    }
    if (auto* body = c.AsCharacterBody()) bodies_.push_back(body);

    glm::vec3 scale = c.WorldScale();
    c.shape_ = c.MakeShape(scale).release();
    c.shapeScale_ = scale;
    c.object_ = new btCollisionObject();
    c.object_->setCollisionShape(c.shape_);
    c.object_->setUserPointer(&c);
    int flags = c.isStatic ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object_->setCollisionFlags(flags);
    c.object_->setActivationState(DISABLE_DEACTIVATION);
    c.ShapePose(c.posePosition_, c.poseRotation_);
    // The transform must be set before addCollisionObject, which computes the object's first box
    // from it.
    c.object_->setWorldTransform(ToBt(c.posePosition_, c.poseRotation_));
    c.syncedChange_ = c.gameObject()->transform().changeCount();
    int group = c.isStatic ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
    world_->addCollisionObject(c.object_, group, btBroadphaseProxy::AllFilter);
    c.movedStep_ = stepCount_ + 1;
}

void PhysicsWorld::Remove(Collider& c) {
    if (c.world_ != this) return;
    // What it touched ends now; the survivors hear at the next step.
    auto gone = std::remove_if(touching_.begin(), touching_.end(), [&](const Touch& t) {
        if (t.key.lo != c.sequence_ && t.key.hi != c.sequence_) return false;
        // Kept under the old key, since the sequence number is not given out again. The entries
        // that stay in touching_ keep their order, which WasTouching's binary search needs.
        pendingExits_.push_back(t);
        return true;
    });
    touching_.erase(gone, touching_.end());

    // Bullet must let go of the object, and drop its pairs, before the object and its shape are
    // deleted.
    world_->removeCollisionObject(c.object_);
    delete c.object_;
    delete c.shape_;
    c.object_ = nullptr;
    c.shape_ = nullptr;

    // Removes without a search by moving the last entry into the gap: taking B from A, B, C, D
    // leaves A, D, C. The slot is set to -1 at the very end, so that it also holds when the item
    // is itself the last entry. A negative slot means the item is not in that list.
    auto unlist = [](std::vector<Collider*>& list, int32_t Collider::*slot, Collider& item) {
        int32_t at = item.*slot;
        if (at < 0) return;
        Collider* last = list.back();
        list[static_cast<size_t>(at)] = last;
        last->*slot = at;
        list.pop_back();
        item.*slot = -1;
    };
    unlist(colliders_, &Collider::slot_, c);
    unlist(moving_, &Collider::movingSlot_, c);
    if (auto* body = c.AsCharacterBody()) bodies_.erase(std::find(bodies_.begin(), bodies_.end(), body));
    c.world_ = nullptr;
}

void PhysicsWorld::Place(Collider& c) {
    glm::vec3 position;
    glm::quat rotation;
    c.ShapePose(position, rotation);
    Place(c, position, rotation);
}

void PhysicsWorld::Place(Collider& c, const glm::vec3& position, const glm::quat& rotation) {
    if (c.world_ != this) return;
    glm::vec3 scale = c.WorldScale();
    // The shape is rebuilt just for a new scale; the new one is attached before the old is
    // deleted, so the object does not point at freed memory.
    if (scale != c.shapeScale_) {
        btCollisionShape* old = c.shape_;
        c.shape_ = c.MakeShape(scale).release();
        c.shapeScale_ = scale;
        c.object_->setCollisionShape(c.shape_);
        delete old;
    }
    c.posePosition_ = position;
    c.poseRotation_ = rotation;
    c.object_->setWorldTransform(ToBt(position, rotation));
    // Bullet does not refresh boxes by itself here, so without this the broadphase would go on
    // using the old place.
    world_->updateSingleAabb(c.object_);
    // Records that this change was taken in; otherwise HasMoved would have the collider placed
    // again at the next sync.
    c.syncedChange_ = c.gameObject()->transform().changeCount();
    c.movedStep_ = stepCount_ + 1;
}

void PhysicsWorld::SyncTransforms() {
    // Colliders added as static are not in this list, so a change to their transform goes
    // unnoticed here until Place is called for them or they are added anew.
    for (Collider* c : moving_) {
        if (HasMoved(*c)) Place(*c);
    }
}

size_t PhysicsWorld::pairCount() const {
    return static_cast<size_t>(broadphase_->getOverlappingPairCache()->getNumOverlappingPairs());
}

// ---- filtering -------------------------------------------------------------------------------------------

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    // The list is kept sorted and free of duplicates, since IsIgnored searches it by halves.
    // Ignoring a pair does not take it out of the broadphase; AddTouch and Blocks consult the list
    // instead.
    IdPair key = IdPairOf(a, b);
    auto it = std::lower_bound(ignoredPairs_.begin(), ignoredPairs_.end(), key);
    bool present = it != ignoredPairs_.end() && *it == key;
    if (ignore && !present) ignoredPairs_.insert(it, key);
    if (!ignore && present) ignoredPairs_.erase(it);
}

bool PhysicsWorld::IsIgnored(const Collider& a, const Collider& b) const {
    if (ignoredPairs_.empty()) return false;
    return std::binary_search(ignoredPairs_.begin(), ignoredPairs_.end(), IdPairOf(a, b));
}

void PhysicsWorld::ForgetIgnores(const Collider& c) {
    uint64_t id = IdKey(c.Id());
    std::erase_if(ignoredPairs_, [id](const IdPair& p) { return p.first == id || p.second == id; });
}

PhysicsWorld::IdPair PhysicsWorld::IdPairOf(const Collider& a, const Collider& b) {
    uint64_t x = IdKey(a.Id()), y = IdKey(b.Id());
    return x < y ? IdPair{x, y} : IdPair{y, x};
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return;
    if (ignore) {
        // Both rows change so that the matrix stays symmetric: for layers 4 and 5, row 4 loses bit
        // 5 and row 5 loses bit 4.
        layerMatrix_[layerA] &= ~(1u << layerB);
        layerMatrix_[layerB] &= ~(1u << layerA);
    } else {
        layerMatrix_[layerA] |= 1u << layerB;
        layerMatrix_[layerB] |= 1u << layerA;
    }
}

bool PhysicsWorld::LayersMeet(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
    return (layerMatrix_[layerA] >> layerB) & 1u;
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
    return (layer >= 0 && layer < kLayerCount) ? layerMatrix_[layer] : 0u;
}

bool PhysicsWorld::Blocks(const Collider& mover, const Collider& other) const {
    // The other's trigger flag decides, since a trigger does not stop a mover; the mover's own
    // flag is not looked at.
    return &mover != &other && !other.isTrigger && LayersMeet(mover.layer(), other.layer()) &&
           !IsIgnored(mover, other);
}

// ---- layers ----------------------------------------------------------------------------------------------

void PhysicsWorld::SetLayerNames(const std::vector<std::string>& names) {
    layerNames_ = names;
    // A longer list is cut and a shorter one padded with empty names, so a valid layer number can
    // index it.
    layerNames_.resize(kLayerCount);
}

const std::string& PhysicsWorld::LayerName(int layer) const {
    static const std::string kNone;
    return (layer >= 0 && layer < kLayerCount) ? layerNames_[static_cast<size_t>(layer)] : kNone;
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // Padded layers carry an empty name, so an empty request must not match one of them. Of
    // duplicate names the lowest layer wins.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (layerNames_[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

uint32_t PhysicsWorld::GetMask(const std::vector<std::string>& names,
                               std::vector<std::string>* unknown) const {
    // With the default names, "Default" and "Water" give bits 0 and 4, so 17. Unknown names add no
    // bit and are reported in order when the caller passes a list.
    uint32_t mask = 0;
    for (const std::string& n : names) {
        int l = NameToLayer(n);
        if (l >= 0) {
            mask |= 1u << l;
        } else if (unknown) {
            unknown->push_back(n);
        }
    }
    return mask;
}

// ---- queries ---------------------------------------------------------------------------------------------

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, const RayQuery& q, const glm::vec3& o)
        : ClosestRayResultCallback(from, to), query(q), origin(o) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Collider* c = ColliderOf(proxy);
        if (!c || c == query.ignore) return false;
        if (c->isTrigger && !query.hitTriggers) return false;
        return (query.layerMask >> c->layer()) & 1u;
    }
    // Returning the unchanged fraction lets Bullet go on with the same limit, as if this shape had
    // not been hit.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // A ray that starts inside a shape does not see that shape.
        if (Collider* c = ColliderOf(result.m_collisionObject); c && c->DistanceTo(origin) < -Collider::kRayInside)
            return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const RayQuery& query;
    glm::vec3 origin;
};

// Walks the broadphase along the ray: boxes and spheres answer it exactly and cheaply themselves; other
// shapes (meshes, capsules) take Bullet's test. A convex cast per box the ray's bounds pass cost the level's
// sight ray most of its time. The closest hit wins; on equal distances the first found, as in Bullet.
struct RayWalk : btBroadphaseRayCallback {
    RayWalk(RayCallback& hits, const btVector3& from, const btVector3& to, const glm::vec3& origin,
            const glm::vec3& direction, float length)
        : hits(hits), from(btQuaternion::getIdentity(), from), to(btQuaternion::getIdentity(), to),
          origin(origin), direction(direction), length(length) {
        // The parameters from and to hide the transforms of the same name, so these are plain
        // points. Bullet's box test along the ray needs the three fields set below: from (0, 0, 0)
        // to (0, 0, -10), the z inverse is -1, its sign 1 and the limit 10. A zero component gets
        // a large number instead of a division by zero.
        const btVector3 dir = (to - from).normalized();
        for (int a = 0; a < 3; ++a) {
            m_rayDirectionInverse[a] = dir[a] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[a];
            m_signs[a] = m_rayDirectionInverse[a] < 0.0f;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (hits.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!hits.needsCollision(object->getBroadphaseHandle())) return true;
        Collider* c = ColliderOf(object);
        std::optional<Collider::RayEntry> entry;
        if (c && c->CastRay(origin, direction, length, entry)) {
            // A true result from CastRay means the shape answered for itself, and an empty entry
            // is then a miss. Fractions make both kinds of test comparable: a hit at 5 on a ray of
            // length 20 is 0.25, the scale Bullet uses.
            const float fraction = entry ? entry->distance / length : 1.0f;
            if (entry && fraction < hits.m_closestHitFraction) {
                hits.m_closestHitFraction = fraction;
                hits.m_collisionObject = object;
                hits.m_hitNormalWorld = ToBt(entry->normal);
                hits.m_hitPointWorld = ToBt(origin + direction * entry->distance);
            }
            return true;
        }
        btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(), object->getWorldTransform(),
                                        hits);
        return true;
    }

    RayCallback& hits;
    btTransform from, to;
    glm::vec3 origin, direction;
    float length;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                const RayQuery& query) {
    float len2 = glm::dot(direction, direction);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(len2 > 0.0f) || !physics::IsFinite(origin) || !physics::IsFinite(direction)) return std::nullopt;
    if (!(query.maxDistance > 0.0f)) return std::nullopt;
    SyncTransforms();
    glm::vec3 dir = direction / std::sqrt(len2);
    float length = std::min(query.maxDistance, kLongestRay);
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(from, to, query, origin);
    RayWalk walk(cb, from, to, origin, dir, length);
    broadphase_->rayTest(from, to, walk);
    if (!cb.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.collider = ColliderOf(cb.m_collisionObject);
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * length;
    return hit;
}

size_t PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                   const OverlapQuery& query) {
    if (!(radius >= 0.0f) || !physics::IsFinite(center) || query.maxResults == 0) return 0;
    SyncTransforms();
    struct Gather : btBroadphaseAabbCallback {
        std::vector<Collider*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            if (Collider* c = ColliderOf(proxy)) found.push_back(c);
            return true;
        }
    } gather;
    glm::vec3 r(radius);
    broadphase_->aabbTest(ToBt(center - r), ToBt(center + r), gather);

    struct Found {
        float distance;
        uint32_t sequence;
        Collider* collider;
    };
    std::vector<Found> hits;
    // Grows with the radius, as float error does: 1e-5 up to radius 1, 1e-4 at radius 10.
    float tolerance = 1e-5f * std::max(1.0f, radius);
    for (Collider* c : gather.found) {
        if (c->isTrigger && !query.hitTriggers) continue;
        if (!((query.layerMask >> c->layer()) & 1u)) continue;
        float d = c->DistanceTo(center);
        if (d <= radius + tolerance) hits.push_back({d, c->sequence_, c});
    }
    std::sort(hits.begin(), hits.end(), [](const Found& a, const Found& b) {
        // Equal distances fall back to the sequence number, so the order does not depend on how
        // the broadphase was walked.
        return a.distance != b.distance ? a.distance < b.distance : a.sequence < b.sequence;
    });
    // Cut after sorting, so the nearest ones are kept. Results are appended; what out held before
    // stays.
    size_t n = std::min(hits.size(), query.maxResults);
    for (size_t i = 0; i < n; ++i) out.push_back(hits[i].collider);
    return n;
}

// ---- the step --------------------------------------------------------------------------------------------

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider& a, const Collider& b) {
    return a.sequence_ < b.sequence_ ? PairKey{a.sequence_, b.sequence_} : PairKey{b.sequence_, a.sequence_};
}

bool PhysicsWorld::WasTouching(PairKey key) const {
    // This is still the previous step's list while CollectTouches runs, because Step replaces it
    // afterwards.
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const Touch& t, PairKey k) { return t.key < k; });
    return it != touching_.end() && it->key == key;
}

void PhysicsWorld::AddTouch(Collider& a, Collider& b, std::vector<Touch>& out) const {
    if (!LayersMeet(a.layer(), b.layer())) return;
    PairKey key = KeyOf(a, b);
    // An ignored pair starts nothing, but one that was touching is watched until it separates.
    if (!ignoredPairs_.empty() && IsIgnored(a, b) && !WasTouching(key)) return;
    Touch t;
    t.key = key;
    t.isTrigger = a.isTrigger || b.isTrigger;
    bool aLeads = a.sequence_ < b.sequence_;
    // The collider that entered first goes in a. These are Refs, not pointers, so that Deliver can
    // tell when one has been destroyed.
    t.a = Ref<Collider>(aLeads ? &a : &b);
    t.b = Ref<Collider>(aLeads ? &b : &a);
    out.push_back(t);
}

void PhysicsWorld::CollectTouches(std::vector<Touch>& out) {
    btBroadphasePairArray& pairs = broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
    btManifoldArray manifolds;
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        Collider* a = ColliderOf(pair.m_pProxy0);
        Collider* b = ColliderOf(pair.m_pProxy1);
        if (!a || !b) continue;
        if (std::optional<bool> touches = TouchesByDistance(*a, *b)) {
            if (*touches) AddTouch(*a, *b, out);
            continue;
        }
        if (!pair.m_algorithm) continue;
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        bool touching = false;
        for (int m = 0; m < manifolds.size() && !touching; ++m) {
            for (int p = 0; p < manifolds[m]->getNumContacts(); ++p) {
                // The distance is negative for an overlap, so this accepts overlaps and gaps up to
                // 0.001. One such point is enough.
                if (manifolds[m]->getContactPoint(p).getDistance() <= kTouchSlop) {
                    touching = true;
                    break;
                }
            }
        }
        if (touching) AddTouch(*a, *b, out);
    }
    // A character body stops short of what it runs into, so what its moves hit counts as touching.
    for (CharacterBody* body : bodies_) {
        for (const Ref<Collider>& hit : body->hitsSinceStep_) {
            if (Collider* other = hit.Get(); other && other->world_ == this) AddTouch(*body, *other, out);
        }
        body->hitsSinceStep_.clear();
    }
    // Step's merge and WasTouching need key order. Duplicates arise when a body's hit is also
    // found as a pair, or was recorded more than once.
    std::sort(out.begin(), out.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
    out.erase(
        std::unique(out.begin(), out.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
        out.end());
}

void PhysicsWorld::Step() {
    // Raised first, so that marks made since the last step equal the current number and the pairs
    // concerned are computed.
    ++stepCount_;
    SyncTransforms();
    broadphase_->calculateOverlappingPairs(dispatcher_.get());
    dispatcher_->dispatchAllCollisionPairs(broadphase_->getOverlappingPairCache(), world_->getDispatchInfo(),
                                           dispatcher_.get());
    std::vector<Touch> now;
    CollectTouches(now);

    std::vector<Event> exits, enters;
    for (Touch& t : pendingExits_) exits.push_back({t, false});
    // Emptied before the hooks run, so an exit caused by a removal inside a hook is kept for the
    // next step.
    pendingExits_.clear();
    size_t i = 0, j = 0;
    // Merges two sorted lists. With {1,2}, {1,5} before and {1,5}, {3,4} now, {1,2} exits, {3,4}
    // enters, and {1,5} is in both and passes silently.
    while (i < touching_.size() || j < now.size()) {
        if (j == now.size() || (i < touching_.size() && touching_[i].key < now[j].key)) {
            exits.push_back({touching_[i++], false});
        } else if (i == touching_.size() || now[j].key < touching_[i].key) {
            enters.push_back({now[j++], true});
        } else {
            ++i;
            ++j;
        }
    }
    // Replaced before Deliver, because hooks may remove colliders, which edits this list; the
    // events are copies and are not affected.
    touching_ = std::move(now);
    if (exits.empty() && enters.empty()) return;
    auto byKey = [](const Event& x, const Event& y) { return x.touch.key < y.touch.key; };
    // The pending exits were put in ahead of those from the merge, so the exits are sorted
    // together before the enters are appended.
    std::stable_sort(exits.begin(), exits.end(), byKey);
    exits.insert(exits.end(), enters.begin(), enters.end());
    Deliver(exits);
}

namespace {

void Notify(Collider& self, Collider& other, bool isTrigger, bool isEnter) {
    GameObject* go = self.gameObject();
    if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return;
    // By index: a hook may add components to its object.
    for (size_t k = 0; k < go->components().size(); ++k) {
        Component* comp = go->components()[k].get();
        if (!comp->isActiveAndEnabled()) continue;
        // A cast across the component's bases, from Component to PhysicsListener; it gives null
        // for a component that does not listen.
        auto* listener = dynamic_cast<PhysicsListener*>(comp);
        if (!listener) continue;
        if (isTrigger) {
            isEnter ? listener->OnTriggerEnter(other) : listener->OnTriggerExit(other);
        } else {
            isEnter ? listener->OnCollisionEnter(other) : listener->OnCollisionExit(other);
        }
        // A hook may have switched the object off; its remaining components then hear nothing.
        if (!go->activeInHierarchy()) return;
    }
}

}  // namespace

void PhysicsWorld::Deliver(std::vector<Event>& events) {
    for (const Event& e : events) {
        // A collider that was removed but still exists resolves here, so its partner hears the
        // exit; Notify silences its own object if that is inactive.
        Collider* a = e.touch.a.Get();
        Collider* b = e.touch.b.Get();
        if (!a || !b) continue;  // a destroyed collider's partner hears nothing
        if (e.touch.isTrigger && !a->isTrigger) std::swap(a, b);  // the trigger's object hears first
        Notify(*a, *b, e.touch.isTrigger, e.isEnter);
        Notify(*b, *a, e.touch.isTrigger, e.isEnter);
    }
}

// ---- geometry --------------------------------------------------------------------------------------------

void PhysicsWorld::GatherTriangles(uint32_t layerMask, std::vector<glm::vec3>& vertices,
                                   std::vector<uint32_t>& indices, bool staticOnly) {
    SyncTransforms();
    // Remove shuffles colliders_, so a copy is sorted by sequence number to make the output follow
    // the order of entry.
    std::vector<Collider*> sorted(colliders_);
    std::sort(sorted.begin(), sorted.end(),
              [](Collider* x, Collider* y) { return x->sequence_ < y->sequence_; });
    for (Collider* c : sorted) {
        if (c->isTrigger || c->AsCharacterBody()) continue;
        if (staticOnly && !c->isStatic) continue;
        if (!((layerMask >> c->layer()) & 1u)) continue;
        c->AppendTriangles(vertices, indices);
    }
}

}  // namespace hs
