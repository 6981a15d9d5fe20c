#pragma once
// The base of everything a Ref can name: game objects and components. An object gets its id when the
// runtime registers it and loses it when the runtime destroys it; ids are never reused (generations).
#include <string>
#include <type_traits>

#include "engine/core/Ref.hpp"

namespace hs {

class Object {
  public:
    Object() = default;
    Object(const Object&) : id_() {}  // a copy is a new object with an id of its own
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }

  private:
    friend class Runtime;
    ObjectId id_;
};

template <class T>
Ref<T>::Ref(const T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}

template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace hs
