#include "game/shell/Loading.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/shell/GameManager.hpp"

namespace {

hs::Image* HintBackground(hs::Text& hint) {
    hs::GameObject* parent = hint.gameObject()->parent();
    return parent ? parent->GetComponent<hs::Image>() : nullptr;
}

}  // namespace

void Loading::OnEnable() {
    if (fillbar) {
        // Scene data cannot set an image's type (its "type" key names the component), so a bar that is
        // not filled yet becomes a fill from the left.
        if (fillbar->type != hs::Image::Type::Filled) {
            fillbar->type = hs::Image::Type::Filled;
            fillbar->fillMethod = hs::Image::FillMethod::Horizontal;
            fillbar->fillOrigin = 0;
        }
        fillbar->SetFillAmount(0.0f);
    }
    GameManager* game = GameManager::Instance.Get();
    earlierOperation_ = game ? game->operation.get() : nullptr;
    if (!hint) return;
    const bool isMomMode = game && game->IsEpisode1();
    hint->text = isMomMode ? kMomModeHint : "";
    if (hs::Image* background = HintBackground(*hint)) background->SetEnabled(isMomMode);
}

void Loading::Update() {
    GameManager* game = GameManager::Instance.Get();
    if (!fillbar || !game || !game->operation || game->operation.get() == earlierOperation_) return;
    // The bar never runs backwards, even when the engine restarts its count.
    fillbar->SetFillAmount(std::max(fillbar->fillAmount(), game->operation->progress()));
}
