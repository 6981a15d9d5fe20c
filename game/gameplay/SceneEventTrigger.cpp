/*
 * Fires the bound steps once; the flag is set before invoking, so a step that calls back in does
 * nothing.
 */
#include "game/gameplay/SceneEventTrigger.hpp"

void SceneEventTrigger::InvokeEvent() {
    if (hasFired_) return;
    hasFired_ = true;
    sceneEvent.Invoke();
}
