/*
 * Joins the current render system's list while enabled, if there is one, and works out the
 * rectangle's size.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/render/RenderSystem.hpp"

#include <cmath>

#include "engine/render/Texture.hpp"

namespace hs {

glm::vec2 SpriteRenderer::DrawSize() const {
    // Both sides must be positive: with size (2, 0) the 2 is ignored as well.
    if (size.x > 0.0f && size.y > 0.0f) return size;
    const std::optional<glm::ivec2> pixels = texture ? texture->Size() : std::nullopt;
    if (!pixels || pixelsPerUnit <= 0.0f) return glm::vec2(0.0f);
    // A 200 x 100 picture with uvRect (0, 0, 0.5, 1) at 100 pixels per unit gives 1 x 1.
    const glm::vec2 part(std::abs(uvRect.z - uvRect.x), std::abs(uvRect.w - uvRect.y));
    return glm::vec2(*pixels) * part / pixelsPerUnit;
}

void SpriteRenderer::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Register(this);
}

void SpriteRenderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Unregister(this);
}

}  // namespace hs
