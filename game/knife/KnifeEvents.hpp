#pragma once
// The one static event through which the controller announces every change of GameState. Components that
// follow the state subscribe when they become active and unsubscribe when they become inactive; a change
// is delivered synchronously, in subscription order, before the state setter returns. A listener that a
// call destroys or deactivates gets no later call of that delivery.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/knife/KnifeTypes.hpp"

class KnifeStateListener {
  public:
    virtual ~KnifeStateListener() = default;
    virtual void OnGameStateChanged(GameState state) = 0;
};

class GameStateChangedEvent {
  public:
    void Subscribe(hs::Component& listener);
    void Unsubscribe(hs::Component& listener);
    void Invoke(GameState state);
    void Clear() { listeners_.clear(); }
    size_t count() const { return listeners_.size(); }

  private:
    std::vector<hs::Ref<hs::Component>> listeners_;
};
