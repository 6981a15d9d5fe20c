/*
 * Builds sprites from textures or picture files and answers size and id queries through the
 * texture, with fallbacks when there is none.
 */
#include "engine/ui/Sprite.hpp"

#include <filesystem>

#include "engine/render/Texture.hpp"

namespace hs {

std::shared_ptr<Sprite> Sprite::FromTexture(std::string name, std::shared_ptr<Texture> texture) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(texture);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& filePath) {
    // The stem drops folder and extension: "ui/star.png" gives "star".
    return FromTexture(std::filesystem::path(filePath).stem().string(), Texture::FromFile(filePath));
}

TextureId Sprite::Id() const {
    return texture ? texture->Id() : kNoTexture;
}

glm::vec2 Sprite::Size() const {
    auto size = texture ? texture->Size() : std::nullopt;
    if (!size) return glm::vec2(0.0f);
    // On a 256x128 texture, uvRect (0.5, 0, 1, 1) gives 128x128.
    return glm::vec2(*size) * glm::vec2(uvRect.z - uvRect.x, uvRect.w - uvRect.y);
}

}  // namespace hs
