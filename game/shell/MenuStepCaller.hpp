#pragma once
// Lets a button of one menu call a step of another menu's behaviour (the locked-mode dialog asks the main
// menu for the unlocking video). Templates can only name objects inside themselves, so the other menu is
// found at run time by its name in the menu manager's groups (main, sub, then special menus). Run calls
// `component`.`step` without an argument on that menu's object; a missing menu or step is logged and
// nothing happens.
//
// Scene data: menuName, component, step.
#include <string>

#include "engine/core/Component.hpp"

class MenuStepCaller : public hs::Component {
  public:
    std::string menuName;
    std::string component;
    std::string step;

    void Run();
};
