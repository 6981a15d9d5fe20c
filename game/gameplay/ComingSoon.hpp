#pragma once
// In a level scene whose levels are not built yet: instead of leaving the player under "Loading", it closes
// the loading screen and opens the sub-menu "ComingSoon", which says so. However the dialog closes (its
// button, the back key), the main menu loads next. Nothing is saved or unlocked.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class GameObject;
}

class ComingSoon : public hs::Component {
  public:
    static constexpr const char* kMenu = "ComingSoon";

    void Start() override;
    void Update() override;

  private:
    hs::Ref<hs::GameObject> dialog_;  // found when it opens
    bool isLeaving_ = false;
};
