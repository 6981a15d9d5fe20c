/*
 * Switches a list of objects to a set state after a delay, optionally turning them off first.
 */
#include "game/story/EnableObject.hpp"

void EnableObject::OnEnable() {
    if (disableOnStart) EnableStatus(false);
    Invoke(&EnableObject::InvokeFunction, time);
}

void EnableObject::OnDisable() {
    // Drops the pending switch, so enabling again starts the full delay anew.
    CancelInvoke();
}

void EnableObject::EnableStatus(bool status) {
    for (const hs::Ref<hs::GameObject>& object : gameobjects) {
        if (hs::GameObject* o = object.Get()) o->SetActive(status);
    }
}

void EnableObject::InvokeFunction() {
    EnableStatus(value);
}
