#pragma once
// Picks the first menu each time the main-menu scene opens (on the scene's first frame):
// - when a finished episode asked to play the other mode, that mode's level selection, straight away;
// - else the privacy-policy menu once per run until the policy has been accepted (always on the first
//   visit of a first launch), and the main menu after that;
// and in every case the coin bar. It keeps no state: the run's flags live on the flow controller
// (menuToggle, currentEpisode) and the menu manager (playOtherMode).
#include "engine/core/Component.hpp"

class OnAppStart : public hs::Component {
  public:
    void Start() override;
    void LoadLevelSelection();
};
