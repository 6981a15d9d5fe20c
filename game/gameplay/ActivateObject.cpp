/*
 * Schedules one delayed call at start and looks the hub and player up only when it fires, so
 * either may change meanwhile.
 */
#include "game/gameplay/ActivateObject.hpp"

#include "game/gameplay/PlayerCollisionController.hpp"
#include "game/gameplay/References.hpp"

void ActivateObject::Start() {
    Invoke(&ActivateObject::InvokeGrab, kGrabDelay);
}

void ActivateObject::InvokeGrab() {
    References* hub = References::Instance.Get();
    if (PlayerCollisionController* senses = hub ? hub->playerController.Get() : nullptr) senses->isGrabed = false;
}
