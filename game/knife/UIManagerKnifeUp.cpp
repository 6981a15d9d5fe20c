/*
 * Shows the panels, labels and buttons of the knife game and passes button presses on to the
 * managers. Game state events choose the panel: Playing shows the gameplay panel at once, while
 * Revive and GameOver start coroutines that wait half a second first. Update polls the sound, coin
 * and reward managers every frame, so code that changes their values need not refresh the labels.
 * Managers are looked up through their Instance at each use and may be absent, in which case the
 * action is skipped or a default is shown.
 */
#include "game/knife/UIManagerKnifeUp.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/knife/CoinManager.hpp"
#include "game/knife/DailyRewardManager.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"
#include "game/knife/ShareManager.hpp"
#include "game/knife/SoundManagerKnifeUp.hpp"
#include "game/knife/StateManager.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/UIManager.hpp"

namespace {

GameManagerKnifeUp* Game() {
    return GameManagerKnifeUp::Instance.Get();
}

// Blends all four channels, alpha included. It does not clamp t, so callers limit it to 1
// themselves.
hs::Color Lerp(hs::Color a, hs::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values
    // other than EOF. The conversion works byte by byte.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

void UIManagerKnifeUp::SetShown(const hs::Ref<hs::GameObject>& o, bool shown) {
    // An unset reference is ignored, so a scene may leave out panels and buttons.
    if (o) o->SetActive(shown);
}

void UIManagerKnifeUp::Awake() {
    // Here the newer instance wins and the older object is destroyed. OnDestroy compares before
    // clearing, so the old one's end does not unset the new Instance.
    if (UIManagerKnifeUp* old = Instance.Get(); old && old != this) hs::Destroy(old->gameObject());
    Instance = this;
    // The callback looks up Instance when it is called instead of capturing this, so it stays
    // usable after this object is replaced or destroyed.
    ShareManager::showMessage = [](const std::string& text) {
        if (UIManagerKnifeUp* ui = Instance.Get()) ui->ShowMessage(text);
    };
}

void UIManagerKnifeUp::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void UIManagerKnifeUp::OnEnable() {
    GameManagerKnifeUp::GameStateChanged.Subscribe(*this);
}

void UIManagerKnifeUp::OnDisable() {
    GameManagerKnifeUp::GameStateChanged.Unsubscribe(*this);
}

void UIManagerKnifeUp::Start() {
    SetShown(message, false);
    // A restarted run goes straight to the gameplay panel and skips the opening screen set up
    // below.
    if (GameManagerKnifeUp::IsRestart) {
        SetShown(gameOverUI, false);
        SetShown(reviveUI, false);
        SetShown(gameplayUI, true);
        return;
    }
    SetShown(gameplayUI, false);
    SetShown(reviveUI, false);
    // The game over panel doubles as the opening screen: the buttons and score that belong to the
    // end of a run are hidden and the play button is shown. ShowEndPanel later reverses much of
    // this.
    SetShown(gameOverUI, true);
    for (auto* o : {&shareImage, &freeCoinsBtn, &dailyRewardBtn, &restartBtn, &shareBtn}) SetShown(*o, false);
    if (highestStateTxt) highestStateTxt->gameObject()->SetActive(false);
    SetShown(playBtn, true);
}

void UIManagerKnifeUp::Update() {
    if (SoundManagerKnifeUp* sound = SoundManagerKnifeUp::Instance.Get()) {
        const bool musicOff = sound->IsMusicOff();
        // The two buttons of a pair get opposite values, so just one of them shows, matching the
        // saved switch.
        SetShown(musicOffBtn, musicOff);
        SetShown(musicOnBtn, !musicOff);
        const bool muted = sound->IsMuted();
        SetShown(soundOffBtn, muted);
        SetShown(soundOnBtn, !muted);
    }
    if (CoinManager* coins = CoinManager::Instance.Get()) {
        for (hs::Text* label : {coinsTxt.Get(), panelCoinsTxt.Get()})
            if (label) label->text = std::to_string(coins->Coins());
    }
    if (dailyRewardText)
        if (DailyRewardManager* daily = DailyRewardManager::Instance.Get()) {
            // The cast drops fractions of a second, so the label already announces the reward
            // during the last partial second.
            const auto left = std::chrono::duration_cast<std::chrono::seconds>(daily->TimeUntilNextReward()).count();
            if (left <= 0) {
                dailyRewardText->text = "Daily reward!";
            } else {
                char buffer[32];
                // For example, 3725 seconds gives 01:02:05. Hours are not wrapped at 24, so 100
                // hours reads 100:00:00.
                std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                              static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60));
                dailyRewardText->text = buffer;
            }
        }
}

void UIManagerKnifeUp::OnGameStateChanged(GameState state) {
    GameManagerKnifeUp* game = Game();
    switch (state) {
        case GameState::Playing: {
            SetShown(gameOverUI, false);
            SetShown(reviveUI, false);
            SetShown(gameplayUI, true);
            // A boss stage swaps the stage and coin displays for the boss display. Without a game
            // manager the stage counts as normal.
            const bool boss = game && game->IsBossState;
            SetShown(stateUI, !boss);
            SetShown(coinUI, !boss);
            SetShown(bossFightUI, boss);
            if (!boss && stateTxt)
                stateTxt->text = "State: " + std::to_string(StateManager::Instance ? StateManager::Instance->CurrentState : 0);
            StartCoroutine(FadeOut());
            break;
        }
        case GameState::Revive:
            StartCoroutine(ReviveCountdown());
            break;
        case GameState::GameOver:
            StartCoroutine(ShowEndPanel());
            break;
        case GameState::FinishState:
            if (game) game->ShowNext();
            break;
        case GameState::Prepare:
            break;
    }
}

hs::Routine UIManagerKnifeUp::FadeOut() {
    if (!gameplayPanel) co_return;
    gameplayPanel->gameObject()->SetActive(true);
    const hs::Color from = gameplayPanel->color;
    hs::Color to = from;
    to.a = 0.0f;
    float t = 0.0f;
    while (true) {
        co_await hs::NextFrame{};
        // The panel may be destroyed while the coroutine waits, so it is tested again after each
        // frame.
        if (!gameplayPanel) co_return;
        // Tested before the step, so the fully transparent colour stays for one frame before the
        // panel is deactivated.
        if (t >= kFadeSeconds) break;
        t += hs::Time::deltaTime();
        gameplayPanel->color = Lerp(from, to, std::min(t / kFadeSeconds, 1.0f));
    }
    gameplayPanel->gameObject()->SetActive(false);
}

hs::Routine UIManagerKnifeUp::FadeInAndReload() {
    co_await hs::WaitForSeconds{1.5f};
    if (gameplayPanel) {
        gameplayPanel->gameObject()->SetActive(true);
        const hs::Color from = gameplayPanel->color;
        hs::Color to = from;
        to.a = 1.0f;
        float t = 0.0f;
        while (true) {
            co_await hs::NextFrame{};
            // A panel that disappears ends the fade but not the routine, so the scene is still
            // reloaded below.
            if (!gameplayPanel || t >= kFadeSeconds) break;
            t += hs::Time::deltaTime();
            gameplayPanel->color = Lerp(from, to, std::min(t / kFadeSeconds, 1.0f));
        }
    }
    if (GameManagerKnifeUp* game = Game())
        game->LoadScene(hs::Runtime::Get().sceneManager.GetActiveScene()->name, 0.0f);
}

hs::Routine UIManagerKnifeUp::ReviveCountdown() {
    co_await hs::WaitForSeconds{0.5f};
    SetShown(reviveUI, true);
    const float wait = Game() ? Game()->reviveWaitTime : 4.0f;
    float t = 0.0f;
    while (true) {
        // Tested before the division by wait further down: a wait of zero or less ends the run
        // here, so t / wait is reached only with a positive wait.
        if (t >= wait) {
            SetShown(reviveUI, false);
            if (GameManagerKnifeUp* game = Game()) game->GameOver();
            co_return;
        }
        if (!reviveUI || !reviveUI->activeSelf()) co_return;  // a button hid the panel
        t += hs::Time::deltaTime();
        // The cover empties as time runs out: with a wait of 4 seconds, 1 second leaves it at
        // 0.75.
        if (reviveCoverImg) reviveCoverImg->SetFillAmount(1.0f - std::min(t / wait, 1.0f));
        co_await hs::NextFrame{};
    }
}

float UIManagerKnifeUp::reviveFill() const {
    return reviveCoverImg ? reviveCoverImg->fillAmount() : 0.0f;
}

hs::Routine UIManagerKnifeUp::ShowEndPanel() {
    co_await hs::WaitForSeconds{0.5f};
    SetShown(gameplayUI, false);
    SetShown(gameOverUI, true);
    if (gameNameTxt) gameNameTxt->gameObject()->SetActive(false);
    if (highestStateTxt) {
        highestStateTxt->gameObject()->SetActive(true);
        highestStateTxt->text =
            "HIGHEST STATE: " + std::to_string(StateManager::Instance ? StateManager::Instance->HighestState : 0);
    }
    SetShown(playBtn, false);
    SetShown(restartBtn, true);
    SetShown(shareBtn, true);
    // The reward is offered only while it is due; the button pays once per period.
    DailyRewardManager* daily = DailyRewardManager::Instance.Get();
    SetShown(dailyRewardBtn, daily && daily->CanRewardNow());
}

void UIManagerKnifeUp::UpdateKnifesImg(int32_t knifeCount, hs::Color disableColor, hs::Color enableColor) {
    if (!knifeCountUI) return;
    const auto& icons = knifeCountUI->children();
    const int32_t n = static_cast<int32_t>(icons.size());
    for (int32_t i = 0; i < n; ++i) {
        auto* image = icons[static_cast<size_t>(i)]->GetComponentInChildren<hs::Image>(true);
        // Icons are greyed from the front of the child list: with 7 icons and a knifeCount of 5,
        // indexes 0 and 1 get disableColor and 2 to 6 get enableColor. A count of 7 or more greys
        // none.
        if (image) image->color = i < n - knifeCount ? disableColor : enableColor;
    }
}

void UIManagerKnifeUp::SetBossName(std::string name) {
    if (bossNameTxt) bossNameTxt->text = Upper(std::move(name));
}

void UIManagerKnifeUp::NextLevel() {
    StartCoroutine(FadeInAndReload());
}

void UIManagerKnifeUp::DisableGameOverUI() {
    SetShown(gameOverUI, false);
    // The panel is hidden only for a while; ShowGameOverUI is due 3 seconds later.
    Invoke(&UIManagerKnifeUp::ShowGameOverUI, 3.0f);
}

void UIManagerKnifeUp::ShowMessage(const std::string& text) {
    if (messageTxt) messageTxt->text = text;
    SetShown(message, true);
    // Drops the hide still pending from an earlier message. Without this, a message shown 3
    // seconds after another would vanish after 2 seconds instead of 5.
    CancelInvoke();
    Invoke(&UIManagerKnifeUp::HideMessage, 5.0f);
}

void UIManagerKnifeUp::PlayButtonSound() {
    SoundManagerKnifeUp::Play(&SoundManagerKnifeUp::button);
}

void UIManagerKnifeUp::PlayBtn() {
    // Only Prepare accepts the press, so pressing again during a run does not start it anew.
    if (GameManagerKnifeUp* game = Game(); game && game->gameState() == GameState::Prepare) game->PlayingGame();
}

void UIManagerKnifeUp::RestartBtn(float delay) {
    if (GameManagerKnifeUp* game = Game()) game->LoadScene(hs::Runtime::Get().sceneManager.GetActiveScene()->name, delay);
}

void UIManagerKnifeUp::CharacterBtn() {
    if (GameManagerKnifeUp* game = Game()) game->LoadScene("Character", 0.5f);
}

void UIManagerKnifeUp::NativeShareBtn() {
    if (ShareManager* share = ShareManager::Instance.Get()) share->NativeShare();
}

void UIManagerKnifeUp::FacebookShareBtn() {
    if (ShareManager* share = ShareManager::Instance.Get()) share->FacebookShare();
}

void UIManagerKnifeUp::RateAppBtn() {
    // Uses AppUrl, which is a separate member from appUrl. An empty value opens nothing.
    if (ShareManager* share = ShareManager::Instance.Get(); share && !share->AppUrl.empty())
        hs::Platform::Get().links().Open(share->AppUrl);
}

void UIManagerKnifeUp::SettingBtn() {
    SetShown(servicesBtns, false);
    SetShown(settingBtns, true);
}

void UIManagerKnifeUp::BackBtn() {
    SetShown(settingBtns, false);
    SetShown(servicesBtns, true);
}

void UIManagerKnifeUp::ToggleSound() {
    if (SoundManagerKnifeUp* sound = SoundManagerKnifeUp::Instance.Get()) sound->ToggleMute();
}

void UIManagerKnifeUp::ToggleMusic() {
    if (SoundManagerKnifeUp* sound = SoundManagerKnifeUp::Instance.Get()) sound->ToggleMusic();
}

void UIManagerKnifeUp::DailyRewardBtn() {
    DailyRewardManager* daily = DailyRewardManager::Instance.Get();
    GameManagerKnifeUp* game = Game();
    if (!daily || !game || !daily->CanRewardNow()) return;  // pays once per period, not per press
    // The reward time is reset before the coins are created, so a repeated press is judged against
    // the new time.
    daily->ResetNextRewardTime();
    SetShown(dailyRewardBtn, false);
    game->CreateCoinsForReward(daily->GetRandomReward(), 0.5f);
}

void UIManagerKnifeUp::FreeCoinsBtn() {
    SetShown(freeCoinsBtn, false);
}

void UIManagerKnifeUp::ReviveBtn() {
    // The panel is hidden first, which makes ReviveCountdown stop at its next check. The state
    // test ignores a press that comes after the run has left Revive.
    SetShown(reviveUI, false);
    // Reviving carries on with one knife more instead of leaving the run stuck in Revive.
    if (GameManagerKnifeUp* game = Game(); game && game->gameState() == GameState::Revive) game->SetContinueGame();
}

void UIManagerKnifeUp::SkipBtn() {
    // Hiding the panel ends the countdown, so it does not call GameOver a second time after the
    // call below.
    SetShown(reviveUI, false);
    if (GameManagerKnifeUp* game = Game()) game->GameOver();
}

void UIManagerKnifeUp::ShowAd() {
    Ads::Current().ShowInterstitialAd();
}

void UIManagerKnifeUp::Pause() {
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("Pause");
}
