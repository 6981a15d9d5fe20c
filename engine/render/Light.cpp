/*
 * Enabling lists the light with the current render system and disabling removes it; without a
 * system, nothing happens.
 */
#include "engine/render/Light.hpp"

#include "engine/render/RenderSystem.hpp"

namespace hs {

void Light::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Register(this);
}

void Light::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Unregister(this);
}

}  // namespace hs
