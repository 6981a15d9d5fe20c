/*
 * Runs the in-level display and turns its buttons into game actions. The sight test reports a
 * target through EnableActionStatus, and a click reads that target back from the player's senses
 * and passes it to a door or prop. Coins go from the cash button through the flying icons to the
 * saved total and then the counting label. Delayed calls and coroutines carry the timed parts, so
 * OnEnable has to restore whatever OnDisable cuts short.
 */
#include "game/gameplay/UIController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FixedJoystick.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CoinMove.hpp"
#include "game/gameplay/ClockTimer.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/ObjectTag.hpp"
#include "game/gameplay/PlayerCollisionController.hpp"
#include "game/gameplay/PropController.hpp"
#include "game/gameplay/References.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/GameSounds.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"
#include "game/story/TutorialManager.hpp"

namespace {

void SetShown(const hs::Ref<hs::GameObject>& object, bool shown) {
    if (hs::GameObject* o = object.Get()) o->SetActive(shown);
}

// Null when there is no hub or the hub holds no player controller, as on car levels; callers check
// for it.
PlayerCollisionController* Senses() {
    References* hub = References::Instance.Get();
    return hub ? hub->playerController.Get() : nullptr;
}

TutorialManager* Tutorial() {
    return TutorialManager::instance.Get();
}

}  // namespace

void UIController::Awake() {
    instance = hs::Ref<UIController>(this);
}

void UIController::OnEnable() {
    number_ = UserPrefs::totalCoins;
    if (hs::Text* label = cashText.Get()) label->text = std::to_string(number_);
    bool isBannerShown = false;
    if (Ads::Current().IsBannerAvailable()) {
        Ads::Current().ShowBanner();
        isBannerShown = true;
    }
    SetBannerEffectItems(isBannerShown);
    if (hs::GameObject* controls = fpsUI.Get()) {
        for (hs::FixedJoystick* stick : controls->GetComponentsInChildren<hs::FixedJoystick>(true))
            stick->OnPointerUp();
    }
    if (UIManager* menus = UIManager::instance.Get()) menus->CloseSpecialMenu();
    // A clock that is still running stays visible when the HUD is reopened.
    if (ClockTimer* clock = clockTimer.Get(); clock && !clock->isRunning() && clock->clock)
        clock->clock->SetActive(false);
    References* hub = References::Instance.Get();
    const bool isCar = hub && hub->isCarDriveLevel;
    ShowCarUI(isCar);
    ShowFirstPersonUI(!isCar);
    const LevelManager* level = LevelManager::instance.Get();
    // The HUD wakes with its first opening, after the level has started: it shows the task in force.
    if (level) ShowInstructionPopup(level->CurrentInstruction());
    Invoke(&UIController::EnableSkipButton, level ? level->skipLevelButtonTimer : 0.0f);
    // OnDisable cancels the pending unlock call, so without this reset a HUD closed during the
    // lockout would reopen with the action button still blocked.
    isActionButtonPressed_ = false;
}

void UIController::OnDisable() {
    // Drops both the skip button's delay and the action button's unlock.
    CancelInvoke();
    SetShown(skipButton, false);
    Ads::Current().HideBanner();
    if (UIManager* menus = UIManager::instance.Get()) menus->SpecialMenus("CoinsBar");
}

void UIController::SetAim(const std::shared_ptr<hs::Sprite>& sprite, float size) {
    hs::Image* image = aimImage.Get();
    if (!image) return;
    // A null sprite keeps the current picture, but the size below is still applied.
    if (sprite) image->sprite = sprite;
    if (auto* rect = image->gameObject()->GetComponent<hs::RectTransform>()) rect->sizeDelta = {size, size};
}

void UIController::EnableActionStatus(bool value, std::string s) {
    // During the lockout an offer only hides the button; the crosshair stays as it was.
    if (isActionButtonPressed_ && value) {
        SetShown(actionButton, false);
        return;
    }
    hs::Image* button = actionButtonImage.Get();
    const PlayerCollisionController* senses = Senses();
    const bool isHolding = senses && senses->isGrabed;
    if (s == "door") {
        if (button && doorSprite) button->sprite = doorSprite;
        SetAim(doorAim, kTargetAimSize);
    } else if (s == "prop") {
        // The same prop target shows the drop sprite with full hands and the pick-up sprite with
        // empty ones; a missing sprite leaves the current one in place.
        if (button)
            button->sprite = isHolding ? (dropSprite ? dropSprite : button->sprite)
                                       : (pickupSprite ? pickupSprite : button->sprite);
        SetAim(isHolding ? dropAim : pickupAim, kTargetAimSize);
    }
    // Comes after the target cases so that losing the target wins over the door or prop crosshair
    // set above.
    if (!value) SetAim(aim, kIdleAimSize);
    SetShown(actionButton, value);
    // The tutorial step waits until the HUD is really on screen, not just told about a target.
    if (value && gameObject()->activeInHierarchy()) {
        if (TutorialManager* tutorial = Tutorial())
            tutorial->InitializeTutorial(TutorialTypes::ACTION_BUTTON);
    }
}

void UIController::OnActionButtonClick() {
    if (TutorialManager* tutorial = Tutorial()) tutorial->TutorialCompleted(TutorialTypes::ACTION_BUTTON);
    PlayerCollisionController* senses = Senses();
    hs::GameObject* target = senses ? senses->currentActionObject.Get() : nullptr;
    // Without a target the click is dropped before the lockout starts, so the button stays
    // available.
    if (!target) return;
    const bool isOutside = senses->GetPlayerOutsideStatus();
    isActionButtonPressed_ = true;
    Invoke(&UIController::ReEnableActionButtonDetection, kActionLockout);
    // The ObjectTag component is tested first, so an object that has it takes the door road even
    // if it is also tagged "props".
    if (auto* door = target->GetComponent<ObjectTag>()) {
        door->Action(isOutside);
    } else if (target->CompareTag("props")) {
        if (auto* prop = target->GetComponent<PropController>()) prop->Action();
    }
}

void UIController::CashButtonStatus(glm::vec3 startPosition, bool value) {
    tempStartPosition_ = startPosition;
    SetShown(cashButton, value);
}

void UIController::OnCashButtonClick() {
    PlayerCollisionController* senses = Senses();
    hs::GameObject* pickup = senses ? senses->currentActionObject.Get() : nullptr;
    if (!pickup) return;
    pickup->SetActive(false);
    // The stored point is taken as a world position and projected to the screen, where the icons
    // start their flight.
    if (hs::Camera* camera = hs::Camera::main())
        tempStartPosition_ = camera->WorldToScreenPoint(tempStartPosition_);
    PickUpCoins(tempStartPosition_);
}

void UIController::PickUpCoins(glm::vec3 startPosition) {
    StartCoroutine(ShowCashIconsEffect(startPosition));
}

hs::Routine UIController::ShowCashIconsEffect(glm::vec3 start) {
    for (int i = 0; i < kCashIcons; ++i) {
        if (const hs::GameObject* original = cashTemplate.Get()) {
            hs::GameObject* icon = hs::Instantiate(*original, &transform());
            icon->SetActive(true);
            icon->transform().SetLocalScale(glm::vec3(1.0f));
            if (auto* flight = icon->GetComponent<CoinMove>()) flight->SetCoinsMove(start, cashIcon.Get());
        }
        // The gap also follows the last icon, so five icons at 0.1 s add the coins after about 0.5
        // s. A missing template skips the icons but not the reward.
        co_await hs::WaitForSeconds{kCashIconGap};
    }
    UpdateCashText(kCashCoins);
}

void UIController::UpdateCashText(int coins) {
    const int from = UserPrefs::totalCoins;
    number_ = from;
    // The total is saved before the label starts counting, so the stored coins do not depend on
    // the animation finishing. The old value is kept in `from` because the count starts there.
    UserPrefs::totalCoins += coins;
    UserPrefs::Save();
    StartCoroutine(CountUp(from, UserPrefs::totalCoins));
}

hs::Routine UIController::CountUp(int from, int to) {
    for (float t = 0; t < kCountUpTime;) {
        t += hs::Time::deltaTime();
        // Capped at 1 so the last step lands exactly on `to`. Counting from 20 to 25, half the
        // time gives 0.75 eased, and 3.75 rounds to 4, so the label reads 24.
        const float p = std::min(1.0f, t / kCountUpTime);
        const float eased = 1.0f - (1.0f - p) * (1.0f - p);  // ease-out quadratic
        tweenOnUpdateCallBack(from + static_cast<int>(std::lround(eased * static_cast<float>(to - from))));
        co_await hs::NextFrame{};
    }
}

void UIController::tweenOnUpdateCallBack(int newValue) {
    number_ = newValue;
    if (hs::Text* label = cashText.Get()) label->text = std::to_string(newValue);
}

void UIController::ShowInstructionPopup(std::string instruction) {
    // An empty instruction hides the background too, so no bare box stays on screen.
    if (hs::Image* bg = gameInstructionBg.Get()) bg->SetEnabled(!instruction.empty());
    if (hs::Text* label = gameInstructionText.Get()) label->text = std::move(instruction);
}

void UIController::ShowTypeWriteInstruction(std::string text, float delay) {
    // Ends any typing still in progress, so two texts cannot mix their letters in the one label.
    StopAllCoroutines();
    StartCoroutine(PlayText(std::move(text), delay));
}

hs::Routine UIController::PlayText(std::string text, float delay) {
    hs::Text* label = gameInstructionText.Get();
    if (label) label->text.clear();
    // Empty text clears the label and leaves the background as it is.
    if (!text.empty()) {
        if (hs::Image* bg = gameInstructionBg.Get()) bg->SetEnabled(true);
    }
    for (char c : text) {
        // The label is looked up again for each letter because it may have gone away during the
        // wait.
        if ((label = gameInstructionText.Get())) label->text.push_back(c);
        GameSounds::Get().PlaySound(SoundState::KEY_PRESS);
        co_await hs::WaitForSeconds{delay};
    }
    GameSounds::Get().StopGameplayEffectAudio();
}

void UIController::Pause() {
    Ads::Current().HideBanner();
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("Pause", false);
}

void UIController::EnableSkipButton() {
    SetShown(skipButton, true);
}

void UIController::OnSkipLevelClick() {
    // The reward type is set before the ad is shown, so it is already in place when the ad runs.
    Variables::_rewardType = Object_Type::SKIP_LEVEL;
    Ads::Current().ShowRewardedAd();
}

void UIController::SkipLevelReward() {
    // Goes through the hub's normal completion, so a skip is ignored once the outcome has been
    // decided.
    if (References* hub = References::Instance.Get()) hub->LevelComplete(kSkipLevelDelay);
}

void UIController::ShowFirstPersonUI(bool value) {
    SetShown(fpsUI, value);
}

void UIController::ShowCarUI(bool value) {
    SetShown(carUI, value);
}

void UIController::PauseButtonStatus(bool value) {
    SetShown(PauseButton, value);
}

void UIController::SetBannerEffectItems(bool banner) {
    for (const BannerEffectedItems& item : bannerEffectedItems) {
        // Both positions are absolute, so repeated calls never add up to a drift.
        if (hs::RectTransform* rect = item.rectTransform.Get())
            rect->anchoredPosition = banner ? item.positionWithBanner : item.positionWithoutBanner;
    }
}
