#pragma once
// Weak handles. An object or component keeps another only through a Ref<T>: a slot index and a generation
// into the runtime's object table. Once the target is destroyed (at the end of the frame it was destroyed in)
// the slot's generation moves on and every Ref to it reads empty, as the game expects of a destroyed object.
#include <cstdint>
#include <functional>

namespace hs {

class Object;

struct ObjectId {
    uint32_t slot = 0;  // 0 is never a live slot, so a default id is empty
    uint32_t generation = 0;

    bool IsEmpty() const { return slot == 0; }
    friend bool operator==(ObjectId a, ObjectId b) {
        return a.slot == b.slot && a.generation == b.generation;
    }
};

// Resolves an id to its live object, or null. Defined by the runtime.
Object* ResolveObject(ObjectId id);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target);  // defined in Object.hpp, which knows how to read an object's id
    explicit Ref(ObjectId id) : id_(id) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(other.Id()) {}

    T* Get() const { return id_.IsEmpty() ? nullptr : static_cast<T*>(ResolveObject(id_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    // Two handles are equal when they name the same live target; two empty or dead handles are equal too.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    ObjectId id_;
};

}  // namespace hs
