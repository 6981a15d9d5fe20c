#pragma once
// One named menu of the menu manager: the name other components ask for and the object shown and hidden.
// Names are compared exactly and the first entry of a name is the one used; an entry whose object is missing
// (a fault of the scene data) shows nothing when asked for.
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

struct AllMenus {
    std::string name;
    hs::Ref<hs::GameObject> menu;
};
