#pragma once
// The screens of the knife game's play scene: the title/end panel, the in-play panel (stage label or boss
// banner, coin balance, knife icons), the revive panel with its countdown ring and the full-screen cover
// that fades out when play starts and in before the scene reloads for the next stage. It follows the game
// state and holds the handlers of the scene's buttons. The settings row and the services row swap by
// showing one and hiding the other.
#include <cstdint>
#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/knife/KnifeEvents.hpp"

namespace hs {
class Image;
class Text;
}  // namespace hs

class UIManagerKnifeUp : public hs::Component, public KnifeStateListener {
  public:
    static inline hs::Ref<UIManagerKnifeUp> Instance;
    static constexpr float kFadeSeconds = 0.5f;

    hs::Ref<hs::GameObject> gameplayUI, stateUI, coinUI, bossFightUI, knifeCountUI, reviveUI, gameOverUI;
    hs::Ref<hs::Text> stateTxt, coinsTxt, bossNameTxt, gameNameTxt, highestStateTxt, dailyRewardText,
        messageTxt;
    // The title and end panel's own copy of the coin balance, rewritten every frame as coinsTxt is (may be
    // empty).
    hs::Ref<hs::Text> panelCoinsTxt;
    hs::Ref<hs::Image> gameplayPanel, reviveCoverImg;
    hs::Ref<hs::GameObject> shareImage, freeCoinsBtn, dailyRewardBtn, playBtn, restartBtn, shareBtn;
    hs::Ref<hs::GameObject> soundOnBtn, soundOffBtn, musicOnBtn, musicOffBtn;
    hs::Ref<hs::GameObject> servicesBtns, settingBtns, message;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnGameStateChanged(GameState state) override;

    void UpdateKnifesImg(int32_t knifeCount, hs::Color disableColor, hs::Color enableColor);
    void SetBossName(std::string name);
    void NextLevel();
    void DisableGameOverUI();
    void ShowMessage(const std::string& text);

    void PlayButtonSound();
    void PlayBtn();
    void RestartBtn(float delay);
    void CharacterBtn();
    void NativeShareBtn();
    void FacebookShareBtn();
    void RateAppBtn();
    void SettingBtn();
    void BackBtn();
    void ToggleSound();
    void ToggleMusic();
    void DailyRewardBtn();
    void FreeCoinsBtn();
    void ReviveBtn();
    void SkipBtn();
    void ShowAd();
    void Pause();

    float reviveFill() const;

  private:
    hs::Routine FadeOut();
    hs::Routine FadeInAndReload();
    hs::Routine ReviveCountdown();
    hs::Routine ShowEndPanel();
    void ShowGameOverUI() { SetShown(gameOverUI, true); }
    void HideMessage() { SetShown(message, false); }
    static void SetShown(const hs::Ref<hs::GameObject>& o, bool shown);
};
