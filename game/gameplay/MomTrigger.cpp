/*
 * Walks the mother along her path and reacts to the volumes she enters and leaves. Update starts
 * the path once, the first door exit pauses it, and ResumeMovement, called from outside, plays it
 * again. Reaching the end volume starts two delayed calls in a row, which finish in the
 * LevelComplete menu.
 */
#include "game/gameplay/MomTrigger.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/PathTween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics3d/Collider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/gameplay/ObjectTag.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/UIManager.hpp"

namespace {

void ShowPopup(hs::Ref<hs::GameObject>& popup, bool value) {
    if (hs::GameObject* o = popup.Get()) o->SetActive(value);
}

}  // namespace

void MomTrigger::Start() {
    if (!anim) anim = hs::Ref<hs::Animator>(GetComponent<hs::Animator>());
}

void MomTrigger::Update() {
    // Without this latch, Update would play the path again on later frames and undo the pause made
    // by StopMovement.
    if (hasSetOff_) return;
    UIManager* menus = UIManager::instance.Get();
    // A missing UIManager counts as the menu not showing, so she waits; an empty name skips the
    // question.
    if (!startMenu.empty() && !(menus && menus->GetActiveMenu(startMenu))) return;
    hasSetOff_ = true;
    if (auto* path = GetComponent<hs::PathTween>()) path->Play();
}

void MomTrigger::OnTriggerEnter(hs::Collider& other) {
    hs::GameObject* volume = other.gameObject();
    if (auto* door = volume->GetComponent<ObjectTag>()) {
        door->DoorOpen();
        ShowPopup(textPopup, false);
    }
    if (volume->tag() == "completeTrigger" && !isEnding_) {
        // Set at once rather than after the delay, so an entry during the 2 s wait cannot queue a
        // second ending.
        isEnding_ = true;
        if (hs::Animator* a = anim.Get()) a->SetTrigger(Idle);
        Invoke(&MomTrigger::LevelCompletePopup, kPopupDelay);
    }
}

void MomTrigger::OnTriggerExit(hs::Collider& other) {
    auto* door = other.gameObject()->GetComponent<ObjectTag>();
    if (!door) return;
    // The flag covers the whole walk, not one door: at a second door she still closes it and hides
    // `clothes`, but does not stop.
    if (!isExit_) {
        isExit_ = true;
        if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("Shop2");
        StopMovement();
    }
    door->CloseDoor();
    if (hs::GameObject* o = clothes.Get()) o->SetActive(false);
}

void MomTrigger::LevelCompletePopup() {
    Ads::Current().ShowInterstitialAd();
    Invoke(&MomTrigger::ShowLevelComplete, kCompleteDelay);
}

void MomTrigger::ShowLevelComplete() {
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("LevelComplete");
}

void MomTrigger::StopMovement() {
    isStopped_ = true;
    if (auto* path = GetComponent<hs::PathTween>()) path->Pause();
    ShowPopup(textPopup, true);
}

void MomTrigger::ResumeMovement() {
    isStopped_ = false;
    if (auto* path = GetComponent<hs::PathTween>()) path->Play();
    // The shop posed her idle; she walks on in step.
    if (hs::Animator* a = anim.Get()) a->SetTrigger(Walk);
}

void MomTrigger::UpdateTexture(int index) {
    // The shop passes only indices of its own list; a list that does not match is a content fault, and her
    // dress then stays as it is rather than reading past the end.
    if (index < 0 || index >= static_cast<int>(mat.size()) || !mat[index]) {
        hs::Log::Warning("MomTrigger: no dress " + std::to_string(index) + " among " +
                         std::to_string(mat.size()));
        return;
    }
    // Every renderer gets the same material; empty references are skipped.
    for (const auto& ref : renderer) {
        if (hs::MeshRenderer* r = ref.Get()) r->SetSharedMaterial(mat[index]);
    }
}
