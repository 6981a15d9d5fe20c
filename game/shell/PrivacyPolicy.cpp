#include "game/shell/PrivacyPolicy.hpp"

#include "game/shell/AdsSeam.hpp"

void PrivacyPolicy::OnEnable() {
    AdsSeam::HideBanner();
}
