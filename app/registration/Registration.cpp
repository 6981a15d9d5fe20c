#include "app/registration/Registration.hpp"

#include <cstdlib>

#include "engine/anim/AnimRegistration.hpp"
#include "engine/render/RenderRegistration.hpp"
#include "engine/timeline/TimelineRegistration.hpp"
#include "engine/ui/UiTypes.hpp"
#include "game/GameRegistration.hpp"

namespace hs {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterRenderTypes();
    RegisterAnimTypes();
    RegisterUiTypes();
    RegisterTimelineTypes();
    RegisterGameTypes();
}

std::vector<std::string> DefaultContentRoots() {
    std::vector<std::string> roots;
    if (const char* env = std::getenv("HEARTHSIDE_CONTENT"); env && *env) roots.emplace_back(env);
    roots.emplace_back(HS_SOURCE_CONTENT_DIR);
    roots.emplace_back(HS_GENERATED_CONTENT_DIR);
    return roots;
}

}  // namespace hs
