#pragma once
// The behaviour of the sub-menu "Unlock": the offer to open a locked item, for a rewarded video or for
// Variables::currentRequiredCoins coins. Whoever opens it has set the pending reward (Variables::_rewardType)
// and registered its object as the flow controller's reward reference object; the dialog shows the price
// each time it opens.
//
//   WatchVideo   asks for a rewarded video; the ads subsystem pays the pending reward to the reference
//                object when the video was watched (Ads::Current).
//   CoinsUnlock  with enough coins takes the price from UserPrefs::totalCoins, saves, and grants the
//                pending reward: LEVELUNLOCK opens the next level (LevelSelectionMenu::LevelUnlockReward,
//                which closes the dialog). Too few coins only show the "not enough coins" line. A kind this
//                dialog cannot grant takes no coins and grants nothing (logged).
// Closing goes through the menu manager's CloseSubMenu.
//
// Scene data: priceText (may be empty), notEnoughCoins (an object shown after a refused payment; may be
// empty).
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Text;
}

class UnlockMenu : public hs::Component {
  public:
    hs::Ref<hs::Text> priceText;
    hs::Ref<hs::GameObject> notEnoughCoins;

    void OnEnable() override;

    void WatchVideo();
    void CoinsUnlock();
};
