/*
 * Defines the shared globals; the initial values and those in Reset must stay equal, or a reset
 * would differ from a fresh launch.
 */
#include "game/shell/Variables.hpp"

Object_Type Variables::_rewardType = Object_Type::NONE;
GameGraphics Variables::graphics_state = GameGraphics::LOW;
int32_t Variables::currentRequiredCoins = 0;
int32_t Variables::selectedLevel = 0;

void Variables::Reset() {
    _rewardType = Object_Type::NONE;
    graphics_state = GameGraphics::LOW;
    currentRequiredCoins = 0;
    selectedLevel = 0;
}
