#pragma once
// A flying amount: a label showing the coins won or spent flies from where they were earned to its target,
// and up to six cash icons (copies of `cashTemplate` under `parent`) follow it one by one, 0.1 s apart. All
// positions are window pixels (origin top left), as RectTransform::ScreenPosition gives them; the label's and
// the icons' flights read their target's position every frame, so they follow a moving target.
//
//   OnObjectEnable(start, coins)   towards `finalTransform`; the coin counter's UpdateCoins(coins) runs one
//                                  frame later, as the flight begins
//   OnObjectEnableAtoB(start, finalObj, coins, UpdateCoins)
//                                  towards `finalObj`; only with UpdateCoins the counter's UpdateCoins(coins)
//                                  runs, once, in the first frame past 0.3 of the flight
//
// The label flies 1.0 s along `movementCurve`, then its object goes inactive. A coin change the flight owes
// is never lost: when a new flight takes over this label, or the label goes inactive before the 0.3 mark,
// the change owed is made at once.
//
// Scene data: text, finalTransform (empty: the coin counter's icon), parent (may be empty: the icons go under
// this object's parent), movementCurve, cashTemplate (a template or an object carrying a CoinMove; may be
// empty: no icons).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "game/economy/FlightCurve.hpp"

namespace hs {
class RectTransform;
class Text;
}  // namespace hs

class MovableTextEffect : public hs::Component {
  public:
    static constexpr float kFlightTime = 1.0f;  // s of game time
    static constexpr float kCountMark = 0.3f;   // flight fraction after which an A-to-B flight pays
    static constexpr int kMaxIcons = 6;
    static constexpr float kIconInterval = 0.1f;  // s of game time between two icons

    hs::Ref<hs::Text> text;
    hs::Ref<hs::RectTransform> finalTransform;
    hs::Ref<hs::GameObject> parent;
    FlightCurve movementCurve;
    hs::Ref<hs::GameObject> cashTemplate;

    void OnEnable() override;
    void OnDisable() override;

    void OnObjectEnable(glm::vec3 startPosition, int coins);
    void OnObjectEnableAtoB(glm::vec3 startPosition, hs::RectTransform* finalObj, int coins,
                            bool UpdateCoins);

    // How many icons a change of `coins` sends: |coins|, at most six.
    static int IconCount(int coins);

  private:
    hs::Routine Move(glm::vec3 startPosition);
    hs::Routine MoveAtoB(glm::vec3 startPosition, hs::Ref<hs::RectTransform> finalObj);
    hs::Routine ShowCashIconsEffect(glm::vec3 startPosition, int coins, hs::Ref<hs::RectTransform> target);
    hs::Routine Fly(glm::vec2 start, hs::Ref<hs::RectTransform> target, bool paysAtMark);
    void Begin(int coins);
    void PayOwed();

    // A coin change an A-to-B flight still has to make (0: none).
    int32_t owed_ = 0;
    bool isOwing_ = false;
};
