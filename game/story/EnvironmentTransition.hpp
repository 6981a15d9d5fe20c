#pragma once
// The environment progress picture: a dotted track between the picture of the environment the player is
// in and the next one, filled up to where the player has come, with a marker at that point. On its first
// run it shows the first entries of its lists: marker at yellowDotPositions[0], track fill
// greenDotsPosition[0], pictures environmentSprites[0] (current) and [1] (next). Lists shorter than that
// leave the part they would set as the scene data left it (logged once).
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Image;
class RectTransform;
class Sprite;
}  // namespace hs

class EnvironmentTransition : public hs::Component {
  public:
    std::vector<glm::vec2> yellowDotPositions;
    std::vector<float> greenDotsPosition;
    std::vector<std::shared_ptr<hs::Sprite>> environmentSprites;
    hs::Ref<hs::Image> currentEnvImage;
    hs::Ref<hs::Image> nextEnvImage;
    hs::Ref<hs::Image> greenDots;
    hs::Ref<hs::RectTransform> yellowDot;

    void Start() override;
};
