#pragma once
// A picture for interface images: a texture (or part of one) with its size in pixels and, for sliced
// images, the border in pixels that keeps its size when the image stretches. Sprites from content are
// loaded by path ("Sprite" asset loader); the texture itself is created on first use by the interface
// system's renderer, so scene data can be read before a renderer exists. A sprite without a texture draws
// as a plain rectangle of the image's colour.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Material.hpp"

namespace hs {

class Renderer;

class Sprite {
  public:
    std::string name;  // the file name without folder and extension; what the driver reports
    std::string path;  // file system path; empty for sprites made in code
    TextureId texture = kNoTexture;
    glm::vec2 size{0.0f};          // pixels
    glm::vec4 uvRect{0, 0, 1, 1};  // u0, v0, u1, v1; v0 at the top
    glm::vec4 border{0.0f};        // left, bottom, right, top, pixels

    // A sprite over a texture the caller made.
    static std::shared_ptr<Sprite> FromTexture(std::string name, TextureId texture, glm::vec2 size);
    // A sprite that loads `path` on first use.
    static std::shared_ptr<Sprite> FromFile(const std::string& path);

    // Creates the texture through `renderer` once; false when there is none to draw.
    bool Resolve(Renderer& renderer);
    bool hasTexture() const { return texture != kNoTexture; }

  private:
    bool isLoadTried_ = false;
};

}  // namespace hs
