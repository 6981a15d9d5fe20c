/*
 * Reads Variables::graphics_state once, in Start, so the quality must already be chosen by then.
 */
#include "game/shell/DeviceBasedOptimization.hpp"

#include "engine/core/GameObject.hpp"
#include "game/shell/Variables.hpp"

void DeviceBasedOptimization::Start() {
    if (Variables::graphics_state != GameGraphics::LOW) return;
    if (disableOnLowEnd || disableOnMediumEnd) gameObject()->SetActive(false);
}
