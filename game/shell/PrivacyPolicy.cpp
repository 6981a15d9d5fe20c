/*
 * Hides the banner each time the policy menu is enabled.
 */
#include "game/shell/PrivacyPolicy.hpp"

#include "game/shell/Ads.hpp"

void PrivacyPolicy::OnEnable() {
    Ads::Current().HideBanner();
}
