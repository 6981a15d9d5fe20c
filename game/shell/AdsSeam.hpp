#pragma once
// The start-up screens' and main menu's door to the ads service, which is not part of the game yet. The
// screens call these hooks where they hide the banner or ask for a rewarded video; the ads caller sets
// them once when it registers. An unset hook makes the request a no-op (no banner to hide, no video to
// watch, so no reward ever arrives).
#include <functional>

class AdsSeam {
  public:
    // Hides the banner advertisement.
    static inline std::function<void()> hideBanner;
    // Asks for a rewarded video; the reward goes to the flow controller's reward reference object.
    static inline std::function<void()> showRewardedAd;

    static void HideBanner() {
        if (hideBanner) hideBanner();
    }
    static void ShowRewardedAd() {
        if (showRewardedAd) showRewardedAd();
    }
};
