/*
 * Sets and reads the simulated ads, and ends the one on screen, on behalf of driver commands. Both
 * handlers have the same shape: read the fields, refuse a bad request, and only then touch the ad
 * services reached through Platform. One table of field names decides which names are accepted,
 * which values are read and which service and format each one changes.
 */
#include "engine/driver/AdCommands.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/driver/Driver.hpp"
#include "engine/platform/Platform.hpp"

namespace hs {
namespace {

struct HeldField {
    const char* name;
    AdService service;
    AdFormat format;
};

// Ads loops over this table both to build its list of known names and to read the values, so one
// row is enough to add a field. Updates follow the row order, not the order of the fields in the
// request.
constexpr HeldField kHeldFields[] = {
    {"directInterstitial", AdService::Direct, AdFormat::Interstitial},
    {"directRewarded", AdService::Direct, AdFormat::Rewarded},
    {"directBanner", AdService::Direct, AdFormat::Banner},
    {"mediationInterstitial", AdService::Mediation, AdFormat::Interstitial},
    {"mediationRewarded", AdService::Mediation, AdFormat::Rewarded},
    {"mediationBanner", AdService::Mediation, AdFormat::Banner},
};

nlohmann::json ShowingJson(const AdServices& ads) {
    const std::optional<AdShowing> showing = ads.Showing();
    if (!showing) return nullptr;
    return {{"kind", AdFormatName(showing->format)}, {"service", AdServiceName(showing->service)}};
}

DriverReply Ads(DriverRequest& request) {
    static const std::vector<std::string> known = [] {
        std::vector<std::string> names = {"cmd", "appOpenShowing", "deviceModel"};
        for (const HeldField& f : kHeldFields) names.emplace_back(f.name);
        return names;
    }();
    // Without this loop a misspelt "directBaner" would match no row and the command would answer
    // like a plain read.
    for (auto it = request.json().begin(); it != request.json().end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            return DriverReply::Fail("ads has no field \"" + it.key() + "\"");
    }
    // Values wait here until the whole request has passed, so a wrong type in "deviceModel" also
    // leaves "directInterstitial" unapplied.
    std::vector<std::pair<const HeldField*, bool>> held;
    for (const HeldField& f : kHeldFields) {
        if (!request.Has(f.name)) continue;
        if (std::optional<bool> value = request.Bool(f.name)) held.emplace_back(&f, *value);
    }
    std::optional<bool> appOpen;
    if (request.Has("appOpenShowing")) appOpen = request.Bool("appOpenShowing");
    std::optional<std::string> model;
    if (request.Has("deviceModel")) model = request.Text("deviceModel");
    if (request.failed()) return request.Fail();

    AdServices& ads = Platform::Get().ads();
    for (const auto& [field, value] : held) ads.simulated(field->service).SetHeld(field->format, value);
    if (appOpen) ads.simulated(AdService::Direct).SetAppOpenShowing(*appOpen);
    if (model) ads.SetDeviceModel(*model);
    return DriverReply::Ok({{"showing", ShowingJson(ads)}});
}

DriverReply Ad(DriverRequest& request) {
    std::optional<std::string> action = request.Text("action");
    if (request.failed()) return request.Fail();
    if (*action != "reward" && *action != "close")
        return DriverReply::Fail("ad \"action\" must be \"reward\" or \"close\", not \"" + *action + "\"");
    AdServices& ads = Platform::Get().ads();
    // Finish is reached only while a full-screen ad is showing; a banner alone does not count.
    if (!ads.FullScreenShowing()) return DriverReply::Fail("ad: no full-screen ad is on screen to end");
    ads.Finish(*action == "reward");
    return DriverReply::Ok();
}

}  // namespace

void AddAdCommands(Driver& driver) {
    driver.AddCommand("ads", Ads);
    driver.AddCommand("ad", Ad);
}

}  // namespace hs
