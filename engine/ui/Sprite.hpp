#pragma once
// A picture for interface images: a texture (or the part of it in uvRect) and, for sliced images, the
// border in pixels that keeps its size when the image stretches. Sprites from content load by path (the
// "Sprite" asset loader); the texture uploads to the current render system on first use, so scene data
// can be read before a renderer exists. A sprite without a texture (or headless without a render system)
// draws as a plain rectangle of the image's colour.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Material.hpp"

namespace hs {

class Texture;

class Sprite {
  public:
    std::string name;                  // file name without folder and extension; what the driver reports
    std::shared_ptr<Texture> texture;  // may be empty
    glm::vec4 uvRect{0, 0, 1, 1};      // u0, v0, u1, v1; v0 at the top
    glm::vec4 border{0.0f};            // left, bottom, right, top, pixels

    static std::shared_ptr<Sprite> FromTexture(std::string name, std::shared_ptr<Texture> texture);
    // A sprite over the picture file at `filePath` (a file system path).
    static std::shared_ptr<Sprite> FromFile(const std::string& filePath);

    // The renderer's texture, uploading first when needed; kNoTexture when there is none to draw.
    TextureId Id() const;
    // Pixels of the part shown; 0 until the texture could be uploaded.
    glm::vec2 Size() const;
};

}  // namespace hs
