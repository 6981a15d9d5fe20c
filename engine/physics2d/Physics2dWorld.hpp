#pragma once
// The 2D physics world: one per runtime, made on first use, owned by the runtime and found in its services
// table (`physics2d`), so Runtime::Reset gives a fresh one. World units are metres; angles about the screen normal (z) in degrees, counter-clockwise.
//
// Rules:
// - It keeps dense lists of its bodies and colliders; components add themselves when enabled and leave
//   when disabled, so a step costs what is live, never a walk of the scene.
// - Each fixed step (the frame's physics phase): static and kinematic bodies take their objects' world
//   placement, a dynamic body moved by code since the last step is carried there; Box2D steps; dynamic
//   bodies write their placement back to their objects (as world position and z rotation).
// - Trigger areas overlap any collider whatever the body types (two static bodies included), tested after
//   the step; solid contacts come from Box2D and need a dynamic body. Box2D callbacks only collect.
// - After the step the collected events go out: trigger enters and exits first, ordered by the trigger's
//   and then the other collider's order of enabling; then collision enters, in Box2D's order, which
//   depends only on the inputs. A collider disabled by an earlier event in the same batch gets no more.
// - Ray probes see solid colliders only (never trigger areas) and start from the bodies' current object
//   placement, so a probe in Update sees what moved since the last step.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Services.hpp"

class b2Body;
class b2World;

namespace hs {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null: nothing was hit
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float distance = 0.0f;  // world units from the origin
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2dWorld : public Service {
  public:
    // The current runtime's world, made (and attached to that runtime's physics phase) on first use.
    static Physics2dWorld& Get();
    // The current runtime's world if one was made, else null (components leaving during teardown).
    static Physics2dWorld* Existing();

    Physics2dWorld();
    ~Physics2dWorld() override;
    Physics2dWorld(const Physics2dWorld&) = delete;
    Physics2dWorld& operator=(const Physics2dWorld&) = delete;

    glm::vec2 gravity() const { return gravity_; }
    void SetGravity(glm::vec2 g);

    // One step of `seconds`, with the event delivery that follows it (the physics phase calls it).
    void Step(float seconds);
    // The closest solid collider along the ray within `distance`; `ignore` is never reported.
    RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance,
                         const Collider2D* ignore = nullptr);
    // Static and kinematic bodies (and code-moved dynamic ones) take their objects' placement now.
    void SyncTransforms();

    // True inside Box2D's step, when no event is handed out.
    bool isStepping() const { return isStepping_; }
    size_t bodyCount() const { return bodies_.size(); }
    size_t colliderCount() const { return colliders_.size(); }
    // A number that changes whenever the simulation state changes, for determinism checks.
    uint64_t StateHash() const;

    // Used by the components.
    b2World& world() { return *world_; }
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    uint64_t NextSerial() { return ++serial_; }

  private:
    struct ContactListener;
    struct TriggerPair {
        uint64_t trigger, other;  // serials
        friend bool operator<(const TriggerPair& a, const TriggerPair& b) {
            return a.trigger != b.trigger ? a.trigger < b.trigger : a.other < b.other;
        }
        friend bool operator==(const TriggerPair& a, const TriggerPair& b) {
            return a.trigger == b.trigger && a.other == b.other;
        }
    };
    void FindTriggerPairs(std::vector<TriggerPair>& out);
    void Deliver(const std::vector<TriggerPair>& now);
    Collider2D* BySerial(uint64_t serial) const;
    void WriteBack();

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactListener> listener_;
    glm::vec2 gravity_{0.0f, -9.81f};
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<TriggerPair> overlaps_;  // sorted; the trigger pairs overlapping after the last step
    uint64_t serial_ = 0;
    bool isStepping_ = false;
};

}  // namespace hs
