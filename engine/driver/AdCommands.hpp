#pragma once
// The driver's `ads` and `ad` commands over the platform's simulated ad services:
//
//   {"cmd": "ads", "directRewarded": true, "deviceModel": "HUAWEI P30"}
//       sets what the services hold: each of directInterstitial, directRewarded, directBanner,
//       mediationInterstitial, mediationRewarded, mediationBanner loads that ad now (true) or drops it and
//       stops its fill (false); appOpenShowing puts an app-open ad on screen (true) or closes it (false);
//       deviceModel replaces the device model. With no fields it only reads. Reply: "showing", null or
//       {"kind": "banner" | "interstitial" | "rewarded" | "appOpen", "service": "direct" | "mediation"}.
//   {"cmd": "ad", "action": "reward" | "close"}
//       ends the full-screen ad on screen: watched to the end, or closed early (a rewarded video then pays
//       nothing). An error when no full-screen ad is on screen.
//
// Every field is checked before anything changes.
namespace hs {

class Driver;

void AddAdCommands(Driver& driver);

}  // namespace hs
