/*
 * Builds one-collider objects and records the physics hooks they receive. A test places colliders
 * with the builders, attaches recorders to those it wants to hear from, advances the world or
 * whole frames, and then takes the journal. Recorders share one journal, so lines left by an
 * earlier test stay in it until it is cleared or taken.
 */
#pragma once
// Small builders for physics tests: objects with one collider placed in the current scene, and a listener
// that writes the trigger and contact hooks it hears into a journal.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/physics3d/Physics3d.hpp"

namespace hs::testing {

// The component is added with its default values, so isStatic is set afterwards and Refresh
// applies it. Colliders are static unless the caller passes false, which a test that moves them
// should do.
template <class C>
C* Make(const std::string& name, const glm::vec3& position, bool isStatic = true) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    C* c = o->AddComponent<C>();
    c->isStatic = isStatic;
    c->Refresh();
    return c;
}

inline BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                        bool isStatic = true) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    b->isStatic = isStatic;
    b->Refresh();
    return b;
}

// Box has already refreshed the collider as a solid one, so the new flag needs a second Refresh.
inline BoxCollider* Trigger(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
    BoxCollider* b = Box(name, position, size);
    b->isTrigger = true;
    b->Refresh();
    return b;
}

// The static inside an inline function gives every test file in the program the same journal.
inline std::vector<std::string>& PhysicsJournal() {
    static std::vector<std::string> journal;
    return journal;
}

class PhysicsRecorder : public Component, public PhysicsListener {
  public:
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(Collider& other) override { Note("CollisionEnter", other); }
    void OnCollisionExit(Collider& other) override { Note("CollisionExit", other); }

  private:
    // Writes the listener first and its partner in brackets, as in "Volume.TriggerEnter(Mover)".
    void Note(const char* hook, Collider& other) {
        PhysicsJournal().push_back(gameObject()->name + "." + hook + "(" + other.gameObject()->name + ")");
    }
};

inline PhysicsRecorder* Listen(Collider* c) {
    return c->gameObject()->AddComponent<PhysicsRecorder>();
}

// A frame need not contain a fixed step, so tests that need exactly one physics step call the
// world's Step instead.
inline void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) Runtime::Get().RunFrame();
}

// Swapping empties the shared journal, so the next call returns just what was noted since.
inline std::vector<std::string> TakeJournal() {
    std::vector<std::string> out;
    out.swap(PhysicsJournal());
    return out;
}

}  // namespace hs::testing
