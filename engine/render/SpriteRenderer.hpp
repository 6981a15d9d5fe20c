#pragma once
// Draws a picture as a rectangle in its object's x-y plane, with the object's world matrix. Without a
// texture it is a plain rectangle of its colour. Sprites draw after the meshes, by sorting order (higher
// later), equal orders far to near.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace hs {

class Texture;

class SpriteRenderer : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
    std::shared_ptr<Texture> texture;  // may be empty
    Color color = Color::White();      // multiplied with the picture
    // World units before the object's scale; a zero width or height takes the picture's pixel size (of its
    // uvRect part) divided by pixelsPerUnit.
    glm::vec2 size = glm::vec2(1.0f);
    float pixelsPerUnit = 100.0f;
    glm::vec2 pivot = glm::vec2(0.5f);            // 0..1 within the rectangle, (0, 0) bottom-left
    glm::vec4 uvRect = {0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 of the picture; v0 is the bottom
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    // The size drawn now (see `size`).
    glm::vec2 DrawSize() const;
};

}  // namespace hs
