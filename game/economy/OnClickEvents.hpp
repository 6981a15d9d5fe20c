#pragma once
// The click routing of the shop and unlock menus: a button carries one OnClickEvents whose `buttonName`
// names what it does. CustomClickUp is bound to the button's click (the pointer released over it); it plays
// the click sound, then routes:
//
//   "CoinsWatchVideo"  reward kind COINS, a rewarded video (the dispatch pays 100 coins)
//   "WatchVideo"       a rewarded video for the kind and receiver already set by whoever opened the menu
//   "CoinsUnlock"      price = Variables::currentRequiredCoins; too few coins open the sub-menu "noCoins";
//                      otherwise the price goes through CoinsCounter.CoinsDeduction, OnCoinsUnlock grants
//                      the pending kind, and the sub-menu closes
//   any other name     nothing beyond the sound ("shopToGameplay", "TapToStart", "shop", "tap" among them)
//
// OnCoinsUnlock grants by Variables::_rewardType: LEVELUNLOCK the scene's level selection
// (LevelUnlockReward), REWARD_WHEEL the scene's reward wheel (Reward: doubles the prize), WOMEN_DRESS the
// scene's looks shop (Shop2.Reward). Coins are taken only when there is such a receiver to grant to: a kind
// without one, or a receiver missing from the scene, leaves the total as it was (logged), so a press can
// never take coins for nothing. The wheel's doubling is granted with the kind REWARD_WHEEL in force, as its
// Reward expects.
//
// Scene data: buttonName (exact, case-sensitive).
#include <string>

#include "engine/core/Component.hpp"

class OnClickEvents : public hs::Component {
  public:
    std::string buttonName;

    void CustomClickUp();
    // Grants the pending kind; false when nothing in the scene can receive it.
    bool OnCoinsUnlock();

  private:
    void CoinsUnlock();
};
