#pragma once
// The two advertisement services of the platform: the mediation service and the direct network, each behind
// the AdNetwork interface. On the desktop both are simulated (SimulatedAdNetwork); their fill, load time and
// the device model come from the settings and can be changed by the driver's `ads` command.
//
// Rules:
// - The game reaches the networks only through direct() and mediation(); simulation controls are for the
//   driver, tests and the game's ad screen (which draws what Showing() names).
// - Time passes for the networks only through Tick (real seconds; the game ticks them once a frame).
// - deviceModel() starts as the deviceModel setting; SetDeviceModel replaces it and bumps
//   deviceModelVersion(), so the game can re-check its device rule when the driver changes it.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/SimulatedAdNetwork.hpp"

namespace hs {

class Settings;

enum class AdService { Direct, Mediation };
const char* AdServiceName(AdService service);  // "direct", "mediation"

struct AdShowing {
    AdFormat format = AdFormat::Banner;
    AdService service = AdService::Direct;
};

class AdServices {
  public:
    static constexpr const char* kDirectName = "SimulatedDirect";
    static constexpr const char* kMediationName = "SimulatedMediation";

    AdServices();
    // Fill, load time and device model from the settings (adsFill, adsLoadSeconds, deviceModel).
    void Configure(const Settings& settings);

    AdNetwork& direct() { return direct_; }
    AdNetwork& mediation() { return mediation_; }
    SimulatedAdNetwork& simulated(AdService service) {
        return service == AdService::Direct ? direct_ : mediation_;
    }

    const std::string& deviceModel() const { return deviceModel_; }
    void SetDeviceModel(std::string model);
    uint64_t deviceModelVersion() const { return deviceModelVersion_; }

    void Tick(float realSeconds);
    // The full-screen ad on screen, else a shown banner, else nothing.
    std::optional<AdShowing> Showing() const;
    std::optional<AdShowing> FullScreenShowing() const;
    // Ends the full-screen ad on screen; false when there is none.
    bool Finish(bool watchedToEnd);

  private:
    SimulatedAdNetwork direct_{kDirectName};
    SimulatedAdNetwork mediation_{kMediationName};
    std::string deviceModel_;
    uint64_t deviceModelVersion_ = 0;
};

}  // namespace hs
