#pragma once
// The coin bar's number: shows UserPrefs::totalCoins on `coinsText` while the bar is up, refreshed when
// the coins change. It stands in for the animated coin counter of the economy, which will take its place.
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Text;
}

class CoinsBarCounter : public hs::Component {
  public:
    hs::Ref<hs::Text> coinsText;

    void OnEnable() override;
    void Update() override;

  private:
    void Show();
    int32_t shown_ = -1;
};
