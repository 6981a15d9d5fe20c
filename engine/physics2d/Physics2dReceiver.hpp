#pragma once
// What a component implements to hear about 2D physics events on its object. Events are collected while
// the world steps and handed out after the step, in a stable order (see Physics2dWorld.hpp), so a receiver
// may move, disable or destroy bodies freely. `other` is the collider of the other object; it is live for
// the duration of the call.
namespace hs {

class Collider2D;

class Physics2dReceiver {
  public:
    virtual ~Physics2dReceiver() = default;
    // A collider of this object and a trigger area began (or ended) to overlap; one of the two is a trigger.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    // Two solid colliders began to touch (at least one body dynamic).
    virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
};

}  // namespace hs
