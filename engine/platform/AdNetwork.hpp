#pragma once
// One advertisement service as the game's code sees it, in the shape the phone ad networks share: formats
// are loaded, then shown when ready; what happens on screen comes back later as notices (loaded, failed to
// load, shown, closed, reward earned). A real network calls back on its own threads; an implementation must
// queue its notices and hand them out only through TakeNotices, which the game calls on the main thread, so
// a reward never changes game state off the main thread.
//
// Rules every implementation keeps:
// - Show of a format that is not ready shows nothing and returns false (the network may start a load).
// - A full-screen ad (interstitial, rewarded, app-open) ends with exactly one Closed notice; a rewarded
//   video watched to the end adds one RewardEarned notice before it; one closed early adds none.
// - A banner stays loaded while shown and hidden; Destroy drops it (a new Load is needed).
#include <string>
#include <string_view>
#include <vector>

namespace hs {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
// "banner", "interstitial", "rewarded", "appOpen": the names the driver and analytics texts use.
const char* AdFormatName(AdFormat format);

struct AdNotice {
    enum class Kind { Loaded, LoadFailed, Shown, Closed, RewardEarned };
    Kind kind = Kind::Loaded;
    AdFormat format = AdFormat::Banner;
    int errorCode = 0;        // LoadFailed only
    std::string description;  // LoadFailed only
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    // The network's name as analytics ad events report it.
    virtual std::string_view NetworkName() const = 0;
    virtual void Initialize(std::string_view appKey) = 0;
    virtual bool IsInitialized() const = 0;
    // The application was paused (true) or resumed.
    virtual void SetPaused(bool paused) = 0;

    virtual void Load(AdFormat format) = 0;
    virtual bool IsReady(AdFormat format) const = 0;
    virtual bool Show(AdFormat format) = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual bool IsBannerShowing() const = 0;
    // App-open ads (networks that have them): one is held, and whether the player has closed it.
    virtual bool IsAppOpenAvailable() const = 0;
    virtual bool IsAppOpenClosed() const = 0;

    virtual std::vector<AdNotice> TakeNotices() = 0;
};

}  // namespace hs
