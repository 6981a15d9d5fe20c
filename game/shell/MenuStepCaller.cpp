/*
 * Finds another menu by name through the menu manager and calls a named step on its object; a
 * failure at either stage ends in a warning.
 */
#include "game/shell/MenuStepCaller.hpp"

#include <vector>

#include "engine/core/EventList.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "game/shell/UIManager.hpp"

namespace {

// The first entry with the name decides, even when its object is gone: the search then returns
// null and does not try later groups.
hs::GameObject* FindMenu(const UIManager& menus, const std::string& name) {
    for (const std::vector<AllMenus>* group : {&menus.allMenus, &menus.subMenus, &menus.specialMenus}) {
        for (const AllMenus& entry : *group) {
            if (entry.name == name) return entry.menu.Get();
        }
    }
    return nullptr;
}

}  // namespace

void MenuStepCaller::Run() {
    UIManager* menus = UIManager::instance.Get();
    hs::GameObject* menu = menus ? FindMenu(*menus, menuName) : nullptr;
    if (!menu) {
        hs::Log::Warning("MenuStepCaller: no menu '" + menuName + "'; " + component + "." + step +
                         " not called");
        return;
    }
    hs::StepResult r = hs::CallStep(*menu, component, step, {});
    if (!r.ok) hs::Log::Warning("MenuStepCaller: " + r.error);
}
