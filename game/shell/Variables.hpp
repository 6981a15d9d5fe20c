#pragma once
// Process-wide run-time globals of the running game. They are not saved: every launch starts from the
// defaults below, and nothing in the game resets them afterwards (selectedLevel and _rewardType keep their
// last values across scene loads). Only the test harness calls Reset, through ResetGameStatics.
#include <cstdint>

#include "game/shell/GameEnums.hpp"

class Variables {
  public:
    // The reward the next successful rewarded video pays; NONE when no reward is pending.
    static Object_Type _rewardType;
    // The graphics quality in force; recomputed at every start, never restored from a previous run.
    static GameGraphics graphics_state;
    // Coins the pending unlock costs.
    static int32_t currentRequiredCoins;
    // Zero-based index of the chosen level within the current episode.
    static int32_t selectedLevel;

    // Back to the launch defaults (tests only).
    static void Reset();
};
