/*
 * Plays the knife game through its own buttons and reports its progress as JSON. Act is meant to
 * be called once per frame, as it adds up frame time: it presses play in Prepare and throws in
 * Playing once a knife is ready. Other states only reset the wait.
 */
#include "game/knife/KnifeBot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/knife/CoinManager.hpp"
#include "game/knife/DynamicKnifeController.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"
#include "game/knife/StateManager.hpp"

namespace {

constexpr const char* kPlayButton = "scene:KnifeCanvas/PlayArea/GameOverUI/PlayBtn";
constexpr const char* kTouchArea = "scene:KnifeCanvas/PlayArea/TouchArea";

}  // namespace

void KnifeBot::Press(hs::UiSystem* ui, const char* path) {
    hs::GameObject* o = hs::Runtime::Get().FindByPath(path);
    auto* button = o ? o->GetComponent<hs::Button>() : nullptr;
    if (!button || !o->activeInHierarchy()) return;
    // A reason returned here means the tap would be refused; then, or without a UI system, the
    // button's handler is called directly.
    if (ui && !ui->WhyNotPressable(*button)) {
        ui->Tap(*button);
        return;
    }
    button->OnClick();
}

void KnifeBot::Act(hs::UiSystem* ui) {
    GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get();
    if (!game) return;
    switch (game->gameState()) {
        case GameState::Prepare:
            Press(ui, kPlayButton);
            return;
        case GameState::Playing:
            break;
        default:
            waited_ = 0.0f;
            return;
    }
    DynamicKnifeController* knife = game->currentDynamicKnifeControl.Get();
    if (game->disableTouch || !knife || knife->isFlying() || knife->isStuck()) return;
    waited_ += hs::Time::deltaTime();
    // A throw that would bounce is held back until kPatience has passed, so a rim without a gap
    // cannot stall the bot for ever.
    if (DynamicKnifeController::IsBounceHit(knife->ChooseHit()) && waited_ < kPatience) return;
    waited_ = 0.0f;
    ++throws_;
    Press(ui, kTouchArea);
}

nlohmann::json KnifeDriverState() {
    GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get();
    // Without a controller the result is JSON null, not an empty object.
    if (!game) return nullptr;
    StateManager* states = StateManager::Instance.Get();
    CoinManager* coins = CoinManager::Instance.Get();
    return {{"gameState", std::string(GameStateName(game->gameState()))},
            {"currentState", states ? states->CurrentState : 0},
            {"highestState", states ? states->HighestState : 0},
            {"knifeCount", game->knifeCount},
            {"coins", coins ? coins->Coins() : 0}};
}
