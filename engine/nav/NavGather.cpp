#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/nav/NavSystem.hpp"

namespace hs {

NavGeometry NavSystem::Gather(const Scene& scene) {
    NavGeometry geometry;
    (void)scene;
    return geometry;
}

}  // namespace hs
