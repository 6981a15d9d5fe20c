/*
 * Flies an object into the player's hand or from the hand to a place, choosing by the isGrabed
 * flag on the player's PlayerCollisionController. MovePropToPosition starts the coroutine Fly,
 * which blends the pose frame by frame and ends in OnDestinationReached, where the flag flips. Fly
 * reads the flag again during the flight, so it must not change until the object arrives.
 */
#include "game/gameplay/Move.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/PlayerCollisionController.hpp"
#include "game/gameplay/PropController.hpp"
#include "game/gameplay/References.hpp"
#include "game/shell/GameSounds.hpp"

namespace {

PlayerCollisionController* Senses() {
    References* hub = References::Instance.Get();
    return hub ? hub->playerController.Get() : nullptr;
}

bool IsHolding() {
    const PlayerCollisionController* senses = Senses();
    return senses && senses->isGrabed;
}

// The clamp makes flights end exactly on target: a step from t = 0.9 to 1.1 is blended as 1.
template <class V>
V Lerp(const V& a, const V& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void Move::Awake() {
    for (hs::Animator* found : gameObject()->GetComponentsInChildren<hs::Animator>(true)) {
        anim_ = hs::Ref<hs::Animator>(found);
        break;
    }
    if (hs::Animator* animator = anim_.Get()) {
        if (DisableAnimation) {
            animator->SetEnabled(false);
            return;
        }
        animator->speed = 2.0f;
    }
    if (DisableAnimation) return;
    time_ = kFlightTime;
    GameSounds::Get().PlaySound(SoundState::SWIPE);
}

void Move::MovePropToPosition(hs::Transform*, hs::Transform* next) {
    time_ = kFlightTime;
    if (hs::Animator* animator = anim_.Get()) animator->speed = 2.0f;
    // The target travels as a Ref because the coroutine outlives this call and the object may be
    // gone before it ends.
    StartCoroutine(Fly(hs::Ref<hs::GameObject>(next ? next->gameObject() : nullptr)));
}

hs::Routine Move::Fly(hs::Ref<hs::GameObject> nextObject) {
    // Looks the target up anew at each use; a raw pointer kept across a frame wait could dangle.
    auto place = [&nextObject]() -> hs::Transform* {
        hs::GameObject* o = nextObject.Get();
        return o ? &o->transform() : nullptr;
    };
    const bool isPutDown = IsHolding();
    hs::Transform& self = transform();
    glm::vec3 startPosition, startAngles;
    if (isPutDown) {
        if (hs::GameObject* o = nextObject.Get()) o->SetActive(false);
        startPosition = self.position();
        startAngles = self.eulerAngles();
    } else {
        if (PlayerCollisionController* senses = Senses(); senses && senses->objectCatcher)
            self.SetParent(&senses->objectCatcher->transform(), true);
        // Read after SetParent, because the flight blends towards incomingLocalPosition in the
        // catcher's space.
        startPosition = self.localPosition();
        startAngles = self.localEulerAngles();
    }
    const glm::vec3 startScale = self.lossyScale();

    // A pick-up turns first and then moves; a put-down moves first and turns last. Angles blend
    // number by number, so 350 degrees reaches 0 through 175, not by the short way.
    if (!isPutDown && isIncomming) {
        for (float t = 0; t < 1;) {
            t += hs::Time::deltaTime() / kTurnTime;
            self.SetLocalEulerAngles(Lerp(startAngles, glm::vec3(0.0f), t));
            co_await hs::NextFrame{};
        }
    }
    for (float t = 0; t < 1;) {
        t += hs::Time::deltaTime() / time_;
        if (IsHolding() && place()) {
            self.SetPosition(Lerp(startPosition, place()->position(), t));
            self.SetLocalScale(Lerp(startScale, place()->lossyScale(), t));
        } else {
            self.SetLocalPosition(Lerp(startPosition, incomingLocalPosition, t));
            self.SetLocalScale(Lerp(startScale, incomingScale, t));
        }
        co_await hs::NextFrame{};
    }
    if (IsHolding() && isOutgoing && place()) {
        for (float t = 0; t < 1;) {
            t += hs::Time::deltaTime() / kTurnTime;
            if (place()) self.SetEulerAngles(Lerp(startAngles, place()->eulerAngles(), t));
            co_await hs::NextFrame{};
        }
    }
    OnDestinationReached(place());
}

void Move::OnDestinationReached(hs::Transform* next) {
    GameSounds::Get().PlaySound(SoundState::WOMEN);
    PlayerCollisionController* senses = Senses();
    // The flag still holds its value from before the flight: true means the object was put down,
    // false that it was picked up.
    if (senses && senses->isGrabed) {
        if (LevelManager* level = LevelManager::instance.Get()) level->UpdateTask();
        if (next) {
            if (auto* prop = next->gameObject()->GetComponent<PropController>()) {
                prop->OnEnable();
                prop->SetProperties();
            }
        }
        // Cleared only after the task and the prop are updated, so both run while the hand still
        // counts as full.
        senses->isGrabed = false;
        gameObject()->SetActive(false);
        return;
    }
    if (senses) senses->isGrabed = true;
    if (next) next->gameObject()->SetActive(true);
}
