#pragma once
// Singleton<T>: the lookup of the art package's components. T::Instance() registers the first active T in
// the loaded scenes; with more than one it logs an error and keeps the first. With none it makes a visible
// object named "<T> (Singleton)", marks it to survive scene loads and logs what it made. Once any T has
// been destroyed the application is taken to be quitting: Instance() then warns and returns null rather
// than make a new instance while everything is being torn down.
//
// The lookup holds a lock, as the original did; all game code runs on the main thread, so it never waits.
#include <mutex>
#include <string>

#include "engine/core/Log.hpp"
#include "game/shell/SingeltonBase.hpp"

template <class T>
class Singleton : public hs::Component {
  public:
    static T* Instance() {
        if (applicationIsQuitting()) {
            hs::Log::Warning("[Singleton] Instance '" + singleton_detail::TypeName<T>() +
                             "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> hold(Lock());
        hs::Ref<T>& registered = _instance();
        if (registered) return registered.Get();

        const std::vector<T*> found = singleton_detail::FindActive<T>();
        registered = hs::Ref<T>(found.empty() ? nullptr : found.front());
        if (found.size() > 1) {
            hs::Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopenning the scene might fix it.");
            return registered.Get();
        }
        if (!registered) {
            hs::GameObject* object = hs::GameObject::Create(singleton_detail::TypeName<T>() + " (Singleton)");
            registered = hs::Ref<T>(object->AddComponent<T>());
            hs::DontDestroyOnLoad(object);
            hs::Log::Info("[Singleton] An instance of " + singleton_detail::TypeName<T>() +
                          " is needed in the scene, so '" + object->name +
                          "' was created with DontDestroyOnLoad.");
        } else {
            hs::Log::Info("[Singleton] Using instance already created: " + registered->gameObject()->name);
        }
        return registered.Get();
    }

    void OnDestroy() override { applicationIsQuitting() = true; }

  protected:
    static hs::Ref<T>& _instance() { return singleton_detail::Registration<T, Singleton>::Get(); }

    static bool& applicationIsQuitting() {
        static bool quitting = false;
        static bool listed = [] {
            AddSingletonReset([] { quitting = false; });
            return true;
        }();
        (void)listed;
        return quitting;
    }

  private:
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
};
