/*
 * Start gathers the animator, puts on the saved dress and then publishes this component, so
 * whoever finds it through the flow controller meets it already dressed. The pose methods use the
 * animator taken there and do nothing before Start or without one.
 */
#include "game/effects/MaterialManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"

void MaterialManager::Start() {
    animController_ = hs::Ref<hs::Animator>(GetComponent<hs::Animator>());
    SetMaterial(UserPrefs::womenCloth);
    if (GameManager* game = GameManager::Instance.Get()) game->womenCharacter = hs::Ref<MaterialManager>(this);
}

void MaterialManager::SetMaterial(int index) {
    // The range test must come before the entry is read. With three dresses, -1 and 3 are both
    // refused.
    if (index < 0 || index >= static_cast<int>(allMaterials.size()) || !allMaterials[index]) return;
    for (const ObjectShading& shading : objectShadings) {
        if (hs::MeshRenderer* r = shading.renderer.Get()) r->SetSharedMaterial(allMaterials[index]);
    }
}

void MaterialManager::SetIdle() {
    if (hs::Animator* a = animController_.Get()) a->SetTrigger(Idle);
}

void MaterialManager::SetVictory() {
    if (hs::Animator* a = animController_.Get()) a->SetTrigger(Victory);
}
