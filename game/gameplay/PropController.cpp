/*
 * Runs one prop of a level's chain, from being offered to being picked up, placed or poured. A
 * prop is armed through prop.isActive; OnEnable then starts it once, and OnStart asks the level
 * for its successor and shows the preview or the real look. Action flies a copy of
 * moveableTemplate between prop and hand, while SetProperties settles the prop and then pours,
 * starts the successor or completes the level. The player's isGrabed flag decides between picking
 * up and putting down, and the level's grabbedObjReference tells which object is in the hand.
 */
#include "game/gameplay/PropController.hpp"

#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics3d/Collider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/gameplay/ClockTimer.hpp"
#include "game/gameplay/GameplayManager.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/Move.hpp"
#include "game/gameplay/ObjectTag.hpp"
#include "game/gameplay/PlayerCollisionController.hpp"
#include "game/gameplay/References.hpp"
#include "game/gameplay/UIController.hpp"
#include "game/shell/Constants.hpp"

namespace {

PlayerCollisionController* Senses() {
    References* hub = References::Instance.Get();
    return hub ? hub->playerController.Get() : nullptr;
}

// A copy of a flying template at `position`, no rotation, scaled to `worldScale`, in the current scene.
hs::GameObject* MakeCopy(const hs::Ref<hs::GameObject>& original, const glm::vec3& position,
                         const glm::vec3& worldScale) {
    const hs::GameObject* source = original.Get();
    if (!source) return nullptr;
    hs::GameObject* copy = hs::Instantiate(*source, nullptr);
    // The copy has no parent, so its local scale is also its world scale. It is activated last,
    // once its pose is set.
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(glm::quat(1, 0, 0, 0));
    copy->transform().SetLocalScale(worldScale);
    copy->SetActive(true);
    return copy;
}

}  // namespace

std::shared_ptr<hs::Material> PropController::PreviewMaterial() {
    References* hub = References::Instance.Get();
    GameplayManager* setup = hub ? hub->gameplayManager.Get() : nullptr;
    if (setup) {
        // Made on first use and then shared, so a colour set by one prop shows on every prop that
        // uses it. Without a GameplayManager the single static fallback below is shared in the
        // same way.
        if (!setup->previewMaterial) setup->previewMaterial = GameplayManager::MakePreviewMaterial();
        return setup->previewMaterial;
    }
    static std::shared_ptr<hs::Material> fallback = GameplayManager::MakePreviewMaterial();
    return fallback;
}

void PropController::Awake() {
    GetOrignalMaterialsOnStart();
}

void PropController::GetOrignalMaterialsOnStart() {
    // Without listed renderers every renderer of the prop shows the chain's look.
    if (prop.propShading.empty()) {
        for (hs::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<hs::MeshRenderer>(true))
            prop.propShading.push_back({hs::Ref<hs::MeshRenderer>(renderer), {}});
    }
    // Has to run before SetMaterial puts the preview on a renderer, or the preview could be stored
    // as the original. Listed materials are kept only when the automatic option is off.
    for (PropMaterials& entry : prop.propShading) {
        hs::MeshRenderer* renderer = entry.renderer.Get();
        if (renderer && (prop.getOriginalMaterialAutomatically || entry.materials.empty()))
            entry.materials = {renderer->DrawMaterial()};
    }
}

hs::Collider* PropController::FindCollider() {
    return GetComponent<hs::Collider>();
}

void PropController::SetColliderEnabled(bool enabled) {
    if (hs::Collider* collider = FindCollider()) collider->SetEnabled(enabled);
}

void PropController::OnEnable() {
    if (hs::GameObject* effect = prop.pouringEffect.Get()) effect->SetActive(false);
    if (prop.isActive && !isCalled) {
        // Both flags change before OnStart, because OnStart may activate this object and lead back
        // here. Such a second pass only disables the collider, which OnStart enables again further
        // down.
        prop.isActive = false;
        isCalled = true;
        OnStart();
        return;
    }
    SetColliderEnabled(false);
}

void PropController::OnStart() {
    if (hs::GameObject* indicator = indicatorEffect.Get()) indicator->SetActive(true);
    LevelManager* level = LevelManager::instance.Get();
    // Without a LevelManager, or when it returns null, there is no successor, and SetProperties
    // then treats this prop as the last of the chain.
    prop.NextObject = hs::Ref<PropController>(level ? level->GetNextProp() : nullptr);
    prop.isShowing = true;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    SetMaterial(!prop.isPreview);
    if (hs::Animator* animator = prop.animController.Get()) {
        if (prop.isJumping) animator->SetTrigger(Constants::jump);
        if (prop.isPouring) animator->SetTrigger(Constants::pour);
    }
    SetColliderEnabled(true);
    OnObjectStart.Invoke();
}

void PropController::SetMaterial(bool isRealMaterial) {
    // A null preview means the real look is wanted. A renderer with neither a model nor a stored
    // material then keeps what it has.
    std::shared_ptr<hs::Material> preview = isRealMaterial ? nullptr : PreviewMaterial();
    for (const PropMaterials& entry : prop.propShading) {
        hs::MeshRenderer* renderer = entry.renderer.Get();
        if (!renderer) continue;
        if (preview) {
            renderer->SetSharedMaterial(preview);
        } else if (renderer->model) {
            renderer->SetSharedMaterial(nullptr);  // a model shows its own materials again
        } else if (!entry.materials.empty()) {
            renderer->SetMaterial(entry.materials.front());
        }
    }
}

void PropController::Update() {
    if (prop.isPreview) AnimateMaterials();
}

void PropController::AnimateMaterials() {
    const float period = animateSpeed > 0 ? animateSpeed : 1.0f;
    const float time = hs::Time::time();
    // The colour runs from color2 to color1 and back, and animateSpeed is the seconds of one way,
    // so a larger value is slower. With animateSpeed 2, time 5 gives cycle 1 and p 0.5, time 6
    // gives cycle 2 and p 1 (color1), and time 7 gives cycle 3, folded back to (4 - 3) / 2 = 0.5.
    const float cycle = std::fmod(time, 2.0f * period);
    const float p = std::min(1.0f, (cycle <= period ? cycle : 2.0f * period - cycle) / period);
    lerpedColor = color2 + (color1 - color2) * p;
    if (auto preview = PreviewMaterial()) {
        // The level data's colours hold 255 a channel; the renderer takes 0..1 (alpha is already 0..1).
        glm::vec4 shown = lerpedColor;
        for (int i = 0; i < 3; ++i) shown[i] = std::min(1.0f, shown[i] / 255.0f);
        // The floor keeps the preview from fading out completely when a colour's alpha goes to 0.
        shown.a = std::max(shown.a, 0.25f);
        preview->SetColor("_Color", shown);
    }
}

void PropController::StartNext() {
    PropController* next = prop.NextObject.Get();
    if (!next) return;
    // Set before either path, since OnEnable starts nothing without it. A prop that is already
    // showing gets OnEnable called directly instead of through activation.
    next->prop.isActive = true;
    if (next->prop.isShowing) {
        next->OnEnable();
    } else {
        next->gameObject()->SetActive(true);
    }
}

void PropController::Action() {
    if (hs::GameObject* indicator = indicatorEffect.Get()) indicator->SetActive(false);
    PlayerCollisionController* senses = Senses();
    LevelManager* level = LevelManager::instance.Get();
    if (!prop.isGrabbable) {
        NonGrabbableAction();
    } else if (senses && senses->isGrabed) {
        // Putting down: the held object lends its position and scale, and the copy flies from
        // there to this prop. Both are read before the held object is hidden. With nothing held,
        // the copy starts at this prop with scale 1.
        hs::GameObject* held = level ? level->grabbedObjReference.Get() : nullptr;
        const glm::vec3 from = held ? held->transform().position() : transform().position();
        const glm::vec3 scale = held ? held->transform().lossyScale() : glm::vec3(1.0f);
        if (hs::GameObject* copy = MakeCopy(prop.moveableTemplate, from, scale)) {
            if (auto* move = copy->GetComponent<Move>())
                move->MovePropToPosition(&copy->transform(), &transform());
        }
        if (held) held->SetActive(false);
        if (level) level->grabbedObjReference = {};
    } else {
        gameObject()->SetActive(false);
        hs::GameObject* copy =
            MakeCopy(prop.moveableTemplate, transform().position(), transform().lossyScale());
        if (copy) {
            // Picking up passes this prop as the start and the copy as the second transform, the
            // reverse of the put-down call above.
            if (auto* move = copy->GetComponent<Move>())
                move->MovePropToPosition(&transform(), &copy->transform());
        }
        if (level) level->grabbedObjReference = hs::Ref<hs::GameObject>(copy);
        // The successor starts before UpdateTask, so an OnStart that runs from here calls
        // GetNextProp ahead of the task change; swapping the two would change what the level is
        // asked.
        StartNext();
        if (level) level->UpdateTask();
    }
    OnAction.Invoke();
}

void PropController::NonGrabbableAction() {
    // Other kinds that cannot be grabbed do nothing here, though Action still fires OnAction for
    // them.
    if (prop.type != Object_Type::PROP_BUTTON) return;
    UIController* hud = UIController::instance.Get();
    if (ClockTimer* clock = hud ? hud->clockTimer.Get() : nullptr) clock->Timer(this, prop.timer);
    gameObject()->SetActive(false);
}

void PropController::SetProperties() {
    PropController* next = prop.NextObject.Get();
    if (prop.type == Object_Type::PROP_BUTTON) {
        gameObject()->SetActive(false);
    } else if (gameObject()->activeSelf()) {
        if (next) next->prop.isActive = true;
        OnEnable();
    } else {
        if (next) next->prop.isActive = true;
        gameObject()->SetActive(true);
    }
    // Has to follow the branch above: OnEnable may run OnStart, which can apply the preview and
    // enables the collider, and both are undone here.
    SetMaterial(true);
    SetColliderEnabled(false);
    // A pouring prop neither starts its successor nor completes the level here. The pour is
    // triggered after kPourDelay, and the animation event that reaches OnAnimationEvent sends a
    // copy onward.
    if (prop.isPouring) {
        if (hs::Animator* animator = prop.animController.Get()) animator->SetTrigger(Constants::isComplete);
        Invoke(&PropController::InvokePourAnimation, kPourDelay);
    } else if (next) {
        StartNext();
    } else if (References* hub = References::Instance.Get()) {
        LevelManager* level = LevelManager::instance.Get();
        hub->LevelComplete(level ? level->levelCompleteDelay : 3.0f);
    }
    OnSetPropertiesEvent.Invoke();
}

void PropController::InvokePourAnimation() {
    if (hs::Animator* animator = prop.animController.Get()) {
        // Cleared first, since a trigger the animator has not used yet could still fire after the
        // pour begins.
        animator->ResetTrigger(Constants::isComplete);
        animator->SetTrigger(Constants::pour);
    }
    // Opens the gate in PropAnimationEvent; pour events that arrive earlier are ignored there.
    prop.lastTimePour = true;
}

void PropController::OnAnimationEvent() {
    gameObject()->SetActive(false);
    // Set before the flight starts, because Move reads a full hand as a put-down; with an empty
    // hand the copy would be taken for a pick-up.
    if (PlayerCollisionController* senses = Senses()) senses->isGrabed = true;
    PropController* next = prop.NextObject.Get();
    // A BRED copy starts at the successor's own pose, so it has no distance to cover; other kinds
    // start from this prop.
    const hs::Transform& at = prop.type == Object_Type::BRED && next ? next->transform() : transform();
    hs::GameObject* copy = MakeCopy(prop.moveableTemplate, at.position(), at.lossyScale());
    if (!copy) return;
    // MakeCopy leaves the copy unrotated, so the rotation is applied afterwards.
    copy->transform().SetRotation(at.rotation());
    if (auto* move = copy->GetComponent<Move>())
        move->MovePropToPosition(&copy->transform(), next ? &next->transform() : nullptr);
}

void PropController::PouringEffectFunction(bool value) {
    if (hs::GameObject* effect = prop.pouringEffect.Get()) effect->SetActive(value);
}

void PropController::OwanDoorTrigger() {
    if (hs::GameObject* oven = hs::Runtime::Get().FindWithTag("Ovan")) {
        // With the text tag OvanDoor each call toggles the door. The false argument matters only
        // to the room door branch of ObjectTag::Action.
        if (auto* door = oven->GetComponent<ObjectTag>()) door->Action(false);
    }
}

void PropController::OvanStatus(bool value) {
    if (hs::GameObject* oven = hs::Runtime::Get().FindWithTag("Ovan")) {
        // Passing true undoes the disabling that the OvanDoor branch of ObjectTag::Action does on
        // each use.
        if (auto* collider = oven->GetComponent<hs::Collider>()) collider->SetEnabled(value);
    }
}

void PropController::CloseFridge() {
    Invoke(&PropController::CloseFridgeInvoke, kCloseFridgeDelay);
}

void PropController::CloseFridgeInvoke() {
    for (hs::GameObject* fridge : hs::Runtime::Get().FindAllWithTag("fridge")) {
        if (auto* door = fridge->GetComponent<ObjectTag>()) door->CloseDoor();
        // Dropping the scene tag makes later searches for fridge pass this object by, so it is
        // closed from here once. The ObjectTag's own text, which CloseDoor may have just restored,
        // is separate and stays.
        fridge->SetTag("Untagged");
    }
}
