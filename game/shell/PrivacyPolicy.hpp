#pragma once
// The privacy-policy menu's behaviour: the banner goes while the policy is on screen. The menu's buttons
// answer through the menu manager (PolicyAccepted, PolicyDeclined, PrivacyPolicy).
#include "engine/core/Component.hpp"

class PrivacyPolicy : public hs::Component {
  public:
    void OnEnable() override;
};
