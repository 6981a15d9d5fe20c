#include "app/registration/Registration.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/anim/AnimRegistration.hpp"
#include "engine/physics3d/PhysicsRegistration.hpp"
#include "engine/physics3d/WalkerRegistration.hpp"
#include "engine/physics2d/Physics2dRegistration.hpp"
#include "engine/render/RenderRegistration.hpp"
#include "engine/timeline/TimelineRegistration.hpp"
#include "engine/ui/UiTypes.hpp"
#include "game/GameRegistration.hpp"

namespace hs {

namespace {

constexpr const char* kInstalledContent = "share/hearthside/content";

}  // namespace

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterRenderTypes();
    RegisterAnimTypes();
    RegisterPhysicsTypes();
    RegisterWalkerTypes();
    RegisterUiTypes();
    RegisterTimelineTypes();
    RegisterPhysics2dTypes();
    RegisterGameTypes();
}

std::vector<std::string> DefaultContentRoots() {
    std::vector<std::string> roots;
    if (const char* env = std::getenv("HEARTHSIDE_CONTENT"); env && *env) roots.emplace_back(env);
    // An installed game keeps its content beside the program (bin/../share/hearthside/content), wherever
    // it was installed or moved to; a build run from its tree reads the sources and the build's output.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = program.parent_path().parent_path() / kInstalledContent;
        if (std::filesystem::is_directory(installed / "scenes", error)) {
            roots.push_back(installed.string());
            return roots;
        }
    }
    roots.emplace_back(HS_SOURCE_CONTENT_DIR);
    roots.emplace_back(HS_GENERATED_CONTENT_DIR);
    return roots;
}

}  // namespace hs
