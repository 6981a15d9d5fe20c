#pragma once
// The door into the knife game: a main-menu button runs Open, which clears the main game's menus off the
// screen and loads the play scene by name (the main game's code never names it; its scene data does).
#include <string>

#include "engine/core/Component.hpp"

class KnifeGameEntry : public hs::Component {
  public:
    std::string sceneName = "Gameplay";
    void Open();
};
