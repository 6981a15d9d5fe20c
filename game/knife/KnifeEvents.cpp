/*
 * Keeps handles to subscribed components and calls those that are alive, enabled and still
 * subscribed, working from a copy of the list so that a callback may subscribe or unsubscribe.
 */
#include "game/knife/KnifeEvents.hpp"

#include <algorithm>

void GameStateChangedEvent::Subscribe(hs::Component& listener) {
    // Duplicates are not filtered: a component added twice is called twice per change and needs
    // two Unsubscribe calls.
    listeners_.emplace_back(&listener);
}

void GameStateChangedEvent::Unsubscribe(hs::Component& listener) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const hs::Ref<hs::Component>& r) { return r.Get() == &listener; });
    if (it != listeners_.end()) listeners_.erase(it);
}

void GameStateChangedEvent::Invoke(GameState state) {
    // Handles, not pointers: a listener destroyed since it subscribed reads empty and is dropped.
    std::erase_if(listeners_, [](const hs::Ref<hs::Component>& r) { return !r; });
    const auto snapshot = listeners_;
    for (const auto& r : snapshot) {
        hs::Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (std::find(listeners_.begin(), listeners_.end(), r) == listeners_.end()) continue;  // left meanwhile
        if (auto* l = dynamic_cast<KnifeStateListener*>(c)) l->OnGameStateChanged(state);
    }
}
