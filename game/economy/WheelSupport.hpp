#pragma once
// What the two reward games share: the tutorial-level question, the sounds, the button switch, where an
// interface object sits on screen, and which sector a pointer touches.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.hpp"

namespace hs {
class Button;
class GameObject;
class RectTransform;
}  // namespace hs

class RewardValue;

namespace wheel_support {

// True on a tutorial level during gameplay: a level hub (References) exists, the flow controller says a
// level runs, and the hub's IsTutorialLevel step answers true.
bool IsTutorialGameplay();
// Whether a level hub (References) exists and reports a tutorial level, gameplay or not.
bool IsTutorialLevel();
void ClickSound();
void SetClickable(const hs::Ref<hs::Button>& button, bool clickable);
// The screen position (window pixels) of an object's rectangle centre; (0, 0) when it has none.
glm::vec3 ScreenPoint(const hs::GameObject* object);
// The target of a prize's flight: `cashIcon`, else the coin counter's icon (may be null).
hs::RectTransform* FlightTarget(const hs::Ref<hs::RectTransform>& cashIcon);
// The sectors under `root`, in hierarchy order.
std::vector<hs::Ref<RewardValue>> SectorsUnder(hs::GameObject* root);
// The sector whose rectangle holds the pointer's centre, or null.
const RewardValue* SectorUnder(const hs::RectTransform& pointer,
                               const std::vector<hs::Ref<RewardValue>>& sectors);

}  // namespace wheel_support
