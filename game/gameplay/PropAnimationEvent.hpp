#pragma once
// On the animated model inside a prop: relays the model's animation events to the prop. The pour's events
// act only during the final pour (the prop's lastTimePour), so an idle or settling clip that carries the
// same events does nothing. The prop is found on the model's parents when the relay starts.
#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"
#include "engine/core/Ref.hpp"
#include "game/shell/GameEnums.hpp"

class PropController;

class PropAnimationEvent : public hs::Component {
  public:
    Object_Type type = Object_Type::NONE;  // a copy of the prop's kind, for the designer
    hs::EventList sceneEvent;
    hs::EventList sceneEvent2;

    void Start() override;

    void OnPourAnimationEvent();
    void AnimationEvent();
    void PourEffectStart();
    void PourEffectEnd();
    void CallSceneEvent();
    void CallSceneEvent2();

  private:
    PropController* Prop();
    bool IsFinalPour();

    hs::Ref<PropController> propController_;
};
