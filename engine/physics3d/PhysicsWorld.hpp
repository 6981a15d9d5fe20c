#pragma once
// The 3D physics world of a runtime, on Bullet's collision world (no dynamics). It keeps dense lists of the
// colliders in it, answers ray and overlap-sphere queries, and once per fixed step moves the colliders whose
// transforms changed, finds which triggers and contacts began or ended, and delivers those events after the
// step (see PhysicsListener.hpp for the order).
//
// Rules:
// - One per runtime, made on first use by Get() and owned by the runtime (its services table holds it); it
//   adds its step to the runtime's physics phase.
// - Layers: 32, numbered 0..31, named by the content's build table (SetLayerNames); masks are bit sets of
//   layer numbers. Layer pairs meet unless IgnoreLayerCollision said otherwise; queries filter by mask.
// - Per-pair ignore (IgnoreCollision) stops the pair blocking a character body and starting new events; a
//   pair already touching when ignored keeps being watched until it separates, so its exit still comes
//   once (a door that lets the player through hears when the player has left it).
// - Static colliders never meet each other, and triggers never meet triggers, so neither costs a step.
// - Queries see every transform as it is at the call: moved colliders are synced first.
// - Distances are in world units; a ray's direction need not be unit length (zero: no hit).
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/Services.hpp"

class btCollisionWorld;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btOverlapFilterCallback;

namespace hs {

class CharacterBody;
class Collider;
class GameObject;

constexpr int kLayerCount = 32;
constexpr int kIgnoreRaycastLayer = 2;
constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

struct RaycastHit {
    Collider* collider = nullptr;  // valid for the call; keep a Ref to hold it
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    GameObject* gameObject() const;
};

struct RayQuery {
    float maxDistance = std::numeric_limits<float>::infinity();
    uint32_t layerMask = kDefaultRaycastLayers;
    bool hitTriggers = false;
    const Collider* ignore = nullptr;  // typically the caster's own body
};

struct OverlapQuery {
    uint32_t layerMask = kAllLayers;
    bool hitTriggers = true;
    size_t maxResults = std::numeric_limits<size_t>::max();
};

class PhysicsWorld : public Service {
  public:
    // The current runtime's world, made (and adopted by the runtime) on first use.
    static PhysicsWorld& Get();
    // The current runtime's world if one was made, else null.
    static PhysicsWorld* Find();

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- queries ----
    // The first collider along the ray within maxDistance, or none. A ray starting inside a collider does
    // not hit that collider.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      const RayQuery& query = {});
    // Colliders whose shape lies within `radius` of `center` (touching counts), nearest first (ties in the
    // order they entered the world), at most query.maxResults. Returns how many were written.
    size_t OverlapSphere(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                         const OverlapQuery& query = {});

    // ---- filtering ----
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsIgnored(const Collider& a, const Collider& b) const;
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool LayersMeet(int layerA, int layerB) const;
    // The mask of the layers that meet `layer`.
    uint32_t LayerCollisionMask(int layer) const;

    // ---- layers ----
    void SetLayerNames(const std::vector<std::string>& names);
    const std::string& LayerName(int layer) const;
    int NameToLayer(std::string_view name) const;  // -1 when no layer has that name
    // The mask of the named layers; unknown names are left out and reported in `unknown` when given.
    uint32_t GetMask(const std::vector<std::string>& names,
                     std::vector<std::string>* unknown = nullptr) const;

    // ---- the step ----
    // Syncs moved colliders, finds trigger and contact changes and delivers them. The runtime calls it in
    // every fixed step; tests may call it directly.
    void Step();
    // Moves the shapes of colliders whose transforms changed since they were last synced.
    void SyncTransforms();
    uint64_t stepCount() const { return stepCount_; }

    // ---- geometry for the walk mesh ----
    // World-space triangles of the enabled non-trigger colliders on `layerMask` (curved shapes as coarse
    // polyhedra), appended to `vertices` and `indices` (three a triangle, counter-clockwise seen from
    // outside).
    // With staticOnly, colliders that may move (doors, props) are left out. Character bodies always are.
    void GatherTriangles(uint32_t layerMask, std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices,
                         bool staticOnly = true);

    size_t colliderCount() const { return colliders_.size(); }
    size_t movingColliderCount() const { return moving_.size(); }
    // Overlapping pairs Bullet's broadphase holds now (each costs a little per step).
    size_t pairCount() const;

    // Internal: colliders and the character body use these.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Place(Collider& collider);
    void Place(Collider& collider, const glm::vec3& position, const glm::quat& rotation);
    void ForgetIgnores(const Collider& collider);
    btCollisionWorld& bullet() { return *world_; }
    bool Blocks(const Collider& mover, const Collider& other) const;

  private:
    struct PairKey {
        uint32_t lo = 0, hi = 0;  // sequences, lo < hi
        friend bool operator==(PairKey a, PairKey b) { return a.lo == b.lo && a.hi == b.hi; }
        friend bool operator<(PairKey a, PairKey b) { return a.lo != b.lo ? a.lo < b.lo : a.hi < b.hi; }
    };
    struct Touch {
        PairKey key;
        bool isTrigger = false;
        Ref<Collider> a, b;  // a has sequence key.lo
    };
    struct Event {
        Touch touch;
        bool isEnter = false;
    };

    using IdPair = std::pair<uint64_t, uint64_t>;  // component ids, smaller first

    void CollectTouches(std::vector<Touch>& out);
    void AddTouch(Collider& a, Collider& b, std::vector<Touch>& out) const;
    bool WasTouching(PairKey key) const;
    void Deliver(std::vector<Event>& events);
    static PairKey KeyOf(const Collider& a, const Collider& b);
    static IdPair IdPairOf(const Collider& a, const Collider& b);

    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btCollisionWorld> world_;

    std::vector<Collider*> colliders_;
    std::vector<Collider*> moving_;
    std::vector<CharacterBody*> bodies_;
    std::vector<Touch> touching_;       // sorted by key: what touched after the last step
    std::vector<Touch> pendingExits_;   // touches of colliders that left the world since the last step
    std::vector<IdPair> ignoredPairs_;  // sorted
    uint32_t layerMatrix_[kLayerCount];
    std::vector<std::string> layerNames_;
    uint32_t nextSequence_ = 1;
    uint64_t stepCount_ = 0;

    friend class Collider;
    friend struct PhysicsFilter;
};

}  // namespace hs
