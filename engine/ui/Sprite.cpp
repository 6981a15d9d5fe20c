#include "engine/ui/Sprite.hpp"

#include <filesystem>

#include "engine/render/Renderer.hpp"

namespace hs {

std::shared_ptr<Sprite> Sprite::FromTexture(std::string name, TextureId texture, glm::vec2 size) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = texture;
    s->size = size;
    s->isLoadTried_ = true;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& path) {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->name = std::filesystem::path(path).stem().string();
    return s;
}

bool Sprite::Resolve(Renderer& renderer) {
    if (hasTexture() || isLoadTried_ || path.empty()) return hasTexture();
    isLoadTried_ = true;  // a picture that failed once is not read again every frame
    auto id = renderer.LoadTexture(path);
    if (!id) return false;
    texture = *id;
    if (auto sz = renderer.TextureSize(texture)) {
        size = glm::vec2(*sz) * glm::vec2(uvRect.z - uvRect.x, uvRect.w - uvRect.y);
    }
    return true;
}

}  // namespace hs
