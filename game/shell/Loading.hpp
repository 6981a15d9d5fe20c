#pragma once
// The loading menu's behaviour. Each time the menu shows, the bar empties and the hint is set for the
// current episode: the mom mode shows a two-line hint on its background, other episodes show none. While
// the menu shows, the bar follows the flow controller's pending level load (GameManager::operation); a
// load that was already there when the menu opened belongs to an earlier screen and is not shown.
//
// Scene data: fillbar (a filled image), hint (a text whose parent carries the hint's background image).
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class AsyncOperation;
class Image;
class Text;
}  // namespace hs

class Loading : public hs::Component {
  public:
    static constexpr const char* kMomModeHint =
        "[HINT] \n [IF YOU ARE LOW ON CASH YOU CAN FIND HIDDEN CASH IN HOUSE]";

    hs::Ref<hs::Image> fillbar;
    hs::Ref<hs::Text> hint;

    void OnEnable() override;
    void Update() override;

  private:
    // The load pending when the menu opened; compared by address only, never read.
    const hs::AsyncOperation* earlierOperation_ = nullptr;
};
