#pragma once
// The in-level head-up display, the menu "HUD": the crosshair and the action button the sight test sets
// every frame, the cash button, the instruction line, the coin total, pause and skip-level buttons, the
// first-person and car controls, and the items that move aside while a banner shows. `instance` is the
// HUD of the boot scene's canvas.
//
// Rules:
// - Opening the HUD (OnEnable) shows the saved coins, asks for a banner, releases the joystick, hides the
//   special menus and the task clock, picks first-person or car controls, and shows the skip button
//   `skipLevelButtonTimer` seconds later; closing it cancels those delays and hides the skip button.
// - After an accepted click the action button is not offered again for kActionLockout seconds.
// - A cash pick-up is worth kCashCoins, added and saved when its last flying icon has left.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace hs {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace hs

class ClockTimer;
class PropController;

class UIController : public hs::Component {
  public:
    static constexpr float kActionLockout = 0.5f;  // s
    static constexpr int kCashCoins = 5;
    static constexpr int kCashIcons = 5;
    static constexpr float kCashIconGap = 0.1f;      // s between icons
    static constexpr float kCountUpTime = 1.0f;      // s
    static constexpr float kSkipLevelDelay = 0.3f;   // s from the paid skip to the popup
    static constexpr float kTargetAimSize = 100.0f;  // canvas units
    static constexpr float kIdleAimSize = 25.0f;

    struct BannerEffectedItems {
        hs::Ref<hs::RectTransform> rectTransform;
        glm::vec2 positionWithBanner{0.0f};
        glm::vec2 positionWithoutBanner{0.0f};
    };

    static inline hs::Ref<UIController> instance;

    hs::Ref<hs::GameObject> actionButton;
    hs::Ref<hs::GameObject> cashButton;
    hs::Ref<hs::Text> gameInstructionText;
    hs::Ref<hs::Text> cashText;
    hs::Ref<hs::Image> gameInstructionBg;
    hs::Ref<hs::Image> aimImage;
    hs::Ref<hs::GameObject> carUI;
    hs::Ref<hs::GameObject> fpsUI;
    hs::Ref<hs::GameObject> PauseButton;
    hs::Ref<hs::GameObject> skipButton;
    hs::Ref<ClockTimer> clockTimer;
    hs::Ref<hs::Image> actionButtonImage;
    std::shared_ptr<hs::Sprite> doorSprite, pickupSprite, dropSprite, placeSprite;
    std::shared_ptr<hs::Sprite> aim, doorAim, pickupAim, dropAim;
    hs::Ref<hs::GameObject> cashTemplate;
    hs::Ref<hs::RectTransform> cashIcon;
    std::vector<BannerEffectedItems> bannerEffectedItems;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void EnableActionStatus(bool value, std::string s);
    void OnActionButtonClick();
    void ReEnableActionButtonDetection() { isActionButtonPressed_ = false; }
    void ActionButtonDetectionStatus(bool value) { isActionButtonPressed_ = value; }
    void CashButtonStatus(glm::vec3 startPosition, bool value);
    void OnCashButtonClick();
    void PickUpCoins(glm::vec3 startPosition);
    void UpdateCashText(int coins);
    void tweenOnUpdateCallBack(int newValue);
    void ShowInstructionPopup(std::string instruction);
    void ShowTypeWriteInstruction(std::string text, float delay);
    void Pause();
    void EnableSkipButton();
    void OnSkipLevelClick();
    void SkipLevelReward();
    void ShowFirstPersonUI(bool value);
    void ShowCarUI(bool value);
    void PauseButtonStatus(bool value);
    void SetBannerEffectItems(bool banner);
    // A button prop's clock: the task advances at once, again when the clock has run out, and then the
    // prop is finished.

    bool isActionButtonPressed() const { return isActionButtonPressed_; }
    int shownCoins() const { return number_; }

  private:
    hs::Routine ShowCashIconsEffect(glm::vec3 start);
    hs::Routine CountUp(int from, int to);
    hs::Routine PlayText(std::string text, float delay);
    void SetAim(const std::shared_ptr<hs::Sprite>& sprite, float size);

    bool isActionButtonPressed_ = false;
    glm::vec3 tempStartPosition_{0.0f};
    int number_ = 0;
};
