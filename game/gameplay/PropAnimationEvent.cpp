/*
 * Passes animation events from a model up to the PropController above it, or out to this object's
 * scene events, with lastTimePour as the gate for everything except the pouring effect.
 */
#include "game/gameplay/PropAnimationEvent.hpp"

#include "engine/core/GameObject.hpp"
#include "game/gameplay/PropController.hpp"

void PropAnimationEvent::Start() {
    Prop();
}

PropController* PropAnimationEvent::Prop() {
    if (!propController_) {
        // The walk starts at this object itself and stops at the nearest prop. A failed search is
        // repeated on the next call, so a prop that becomes a parent later is still found.
        for (hs::Transform* t = &transform(); t; t = t->parent()) {
            if (auto* prop = t->gameObject()->GetComponent<PropController>()) {
                propController_ = hs::Ref<PropController>(prop);
                type = prop->prop.type;
                break;
            }
        }
    }
    return propController_.Get();
}

bool PropAnimationEvent::IsFinalPour() {
    PropController* prop = Prop();
    return prop && prop->prop.lastTimePour;
}

void PropAnimationEvent::OnPourAnimationEvent() {
    if (IsFinalPour()) Prop()->OnPourAnimation.Invoke();
}

void PropAnimationEvent::AnimationEvent() {
    if (IsFinalPour()) Prop()->OnAnimationEvent();
}

void PropAnimationEvent::PourEffectStart() {
    if (PropController* prop = Prop()) prop->PouringEffectFunction(true);
}

void PropAnimationEvent::PourEffectEnd() {
    if (PropController* prop = Prop()) prop->PouringEffectFunction(false);
}

void PropAnimationEvent::CallSceneEvent() {
    if (IsFinalPour()) sceneEvent.Invoke();
}

void PropAnimationEvent::CallSceneEvent2() {
    if (IsFinalPour()) sceneEvent2.Invoke();
}
