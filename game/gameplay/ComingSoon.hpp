#pragma once
// In a level scene whose levels are not built yet: instead of leaving the player under "Loading", it closes
// the loading screen and opens the sub-menu "ComingSoon", which says so. However the dialog closes (its
// button, the back key), the main menu loads next. Nothing is saved or unlocked.
#include "engine/core/Component.hpp"

class ComingSoon : public hs::Component {
  public:
    static constexpr const char* kMenu = "ComingSoon";

    void Start() override;
    void Update() override;

  private:
    bool isShown_ = false;
    bool isLeaving_ = false;
};
