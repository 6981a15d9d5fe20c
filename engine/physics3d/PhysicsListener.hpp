#pragma once
// The hooks a component implements to hear about triggers and contacts of colliders on its own object.
// A component derives from Component and PhysicsListener and overrides what it needs; the world finds
// listeners on the two objects of an event.
//
// Rules:
// - Events are collected during the physics step and delivered after it, exits before enters, and within
//   each in the order the colliders entered the world (the one that entered first leads a pair). For a
//   trigger event the trigger's object hears first, then the other's; for a contact, the leading one first.
// - Only active and enabled components hear. `other` is valid for the call only; keep a Ref to it.
// - A hook may deactivate, destroy or move objects; what that changes is reported at the next step.
namespace hs {

class Collider;

class PhysicsListener {
  public:
    virtual ~PhysicsListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collider& /*other*/) {}
    virtual void OnCollisionExit(Collider& /*other*/) {}
};

}  // namespace hs
