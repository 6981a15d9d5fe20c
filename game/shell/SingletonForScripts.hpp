#pragma once
// SingletonForScripts<T>: like SingeltonBase<T>, T::Instance() registers the first active T in the loaded
// scenes or makes one on an object of its own (see SingeltonBase.hpp for where such objects live). The
// difference is at start-up: a later T stays alive and is simply not registered, and nothing here marks the
// object to survive scene loads; a T that needs that does it in its own Awake. A T whose Awake override
// does not call this one is registered by the first Instance() lookup instead.
#include "game/shell/SingeltonBase.hpp"

template <class T>
class SingletonForScripts : public hs::Component {
  public:
    static T* Instance() { return singleton_detail::FindOrCreate(_instance()); }

    void Awake() override {
        hs::Ref<T>& registered = _instance();
        if (!registered) registered = hs::Ref<T>(static_cast<T*>(this));
    }

  protected:
    static hs::Ref<T>& _instance() { return singleton_detail::Registration<T, SingletonForScripts>::Get(); }
};
