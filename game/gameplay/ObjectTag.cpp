/*
 * Operates the openable objects of a level. Action picks a branch by the object's own text tag,
 * sends an animation trigger or plays a tween, and for most kinds lets the level check for a task
 * at this position. Doors and fridges then close through a delayed CloseDoor, while the oven and
 * car doors toggle with each Action. CloseDoor puts back the text that Start saved in
 * tagReference_, so Start has to run before the first close.
 */
#include "game/gameplay/ObjectTag.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/TransformTween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/physics3d/CharacterBody.hpp"
#include "engine/physics3d/Collider.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/References.hpp"
#include "game/shell/Constants.hpp"
#include "game/shell/GameSounds.hpp"

void ObjectTag::Start() {
    // Saved before the tutorial check can empty the tag, so the reference keeps the real text.
    tagReference_ = tag;
    if (IsTutorialLevel() && !tutorialObject) tag.clear();
}

void ObjectTag::Update() {
    if (!passage_.isPassing()) return;
    // Only the first animator counts as the hinge; without one the leaf is reported the same way
    // as a closed one.
    const hs::Animator* hinge = anim.empty() ? nullptr : anim.front().Get();
    passage_.Update(GetComponent<hs::Collider>(), hinge && !hinge->IsInState("Closed"));
}

bool ObjectTag::IsTutorialLevel() const {
    const References* hub = References::Instance.Get();
    return hub && hub->isTutorialLevel;
}

void ObjectTag::Trigger(int32_t id) {
    for (auto& a : anim) {
        if (hs::Animator* animator = a.Get()) animator->SetTrigger(id);
    }
}

void ObjectTag::Action(bool isPlayerOutside) {
    CancelInvoke();
    auto checkTask = [this] {
        if (LevelManager* level = LevelManager::instance.Get())
            level->CheckTaskTrigger(transform().position());
    };
    if (tag == "door") {
        if (isOpen_) return;
        GameSounds::Get().PlaySound(SoundState::DOOR_OPEN);
        Trigger(isPlayerOutside ? Constants::inside : Constants::outside);
        checkTask();
        tag.clear();
        if (!IsTutorialLevel()) Invoke(&ObjectTag::CloseDoor, kDoorCloseDelay);
        isOpen_ = true;
        LetPlayerThrough();
    } else if (tag == "fridge") {
        if (isOpen_) return;
        Trigger(Constants::open);
        if (hs::GameObject* highlight = hs::Runtime::Get().FindByName("FridgeHighligter"))
            highlight->SetActive(false);
        checkTask();
        tag.clear();
        if (!IsTutorialLevel()) Invoke(&ObjectTag::CloseDoor, kFridgeCloseDelay);
        isOpen_ = true;
    } else if (tag == "cupboard") {
        // Outside the tutorial level the cupboard keeps its tag while open, so isOpen_ is what
        // refuses a second use.
        if (isOpen_) return;
        GameSounds::Get().PlaySound(SoundState::CABNIET_DOOR);
        Trigger(Constants::outside);
        checkTask();
        isOpen_ = true;
        if (IsTutorialLevel()) {
            for (auto& a : anim) {
                if (hs::Animator* animator = a.Get()) {
                    if (auto* other = animator->gameObject()->GetComponent<ObjectTag>()) other->tag.clear();
                }
            }
        }
    } else if (tag == "OvanDoor") {
        // Each use turns the collider off, so the sight ray cannot hit the door again until
        // something enables it, as PropController::OvanStatus(true) does for the object with the
        // scene tag Ovan.
        if (auto* collider = GetComponent<hs::Collider>()) collider->SetEnabled(false);
        isOpen_ = !isOpen_;
        Trigger(isOpen_ ? Constants::open : Constants::closed);
        checkTask();
    } else if (tag == "carDoor") {
        // The flag is read before it flips: false plays forward and becomes true, so the next use
        // plays in reverse.
        if (auto* tween = GetComponent<hs::TransformTween>())
            isOpen_ ? tween->PlayReverse() : tween->PlayForward();
        isOpen_ = !isOpen_;
    }
    // A tag without a branch above also arrives here, so such an object works through OnAction
    // alone.
    OnAction.Invoke();
}

void ObjectTag::CloseDoor() {
    if (IsTutorialLevel()) return;
    tag = tagReference_;
    Trigger(Constants::closed);
    isOpen_ = false;
    passage_.Shut();
}

void ObjectTag::LetPlayerThrough() {
    const References* hub = References::Instance.Get();
    hs::GameObject* player = hub ? hub->player.Get() : nullptr;
    auto* body = player ? player->GetComponent<hs::CharacterBody>() : nullptr;
    auto* leaf = GetComponent<hs::Collider>();
    if (body && leaf) passage_.Let(*leaf, *body);
}

void ObjectTag::DoorOpen() {
    Trigger(Constants::inside);
}

void ObjectTag::AnimHandler(int trigger) {
    Trigger(trigger);
}

void ObjectTag::TweenSetValue() {
    for (hs::TransformTween* tween : gameObject()->GetComponents<hs::TransformTween>()) {
        // The return below stops at the first rotation tween; a second one would keep its values.
        if (tween->property != hs::TweenProperty::Rotation) continue;
        tween->from = glm::vec3(0.0f, 270.0f, 0.0f);
        tween->to = glm::vec3(0.0f, 360.0f, 0.0f);
        return;
    }
}

void ObjectTag::CloseOvan() {
    Invoke(&ObjectTag::CloseOvanInvoke, kOvenCloseDelay);
}

void ObjectTag::CloseOvanInvoke() {
    Trigger(Constants::closed);
}
