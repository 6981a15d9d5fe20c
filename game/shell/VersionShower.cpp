/*
 * Finds the text on its own object at start and writes the version into it once.
 */
#include "game/shell/VersionShower.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Text.hpp"

void VersionShower::Start() {
    // Replaces whatever the data bound to t, even with an empty handle.
    t = hs::Ref<hs::Text>(GetComponent<hs::Text>());
    if (t) t->text = std::string("[ Version ") + hs::Application::Version() + " ]";
}
