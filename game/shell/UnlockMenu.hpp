#pragma once
// The behaviour of the sub-menu "Unlock": the offer to open a locked item, for a rewarded video or for
// Variables::currentRequiredCoins coins. Whoever opens it has set the pending reward (Variables::_rewardType)
// and registered its object as the flow controller's reward reference object; the dialog shows the price
// each time it opens. Its two buttons go through the economy's click routing (OnClickEvents "WatchVideo"
// and "CoinsUnlock"), which pays through the coin counter; this component only shows the price.
//
// Scene data: priceText (may be empty).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Text;
}

class UnlockMenu : public hs::Component {
  public:
    hs::Ref<hs::Text> priceText;

    void OnEnable() override;
};
