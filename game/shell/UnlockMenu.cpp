#include "game/shell/UnlockMenu.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/LevelSelectionMenu.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

void ClickSound() {
    if (UIManager* menus = UIManager::instance.Get()) menus->ButtonClickSound();
}

// The level selection waiting for a level unlock, or null.
LevelSelectionMenu* LevelUnlockReceiver() {
    const GameManager* game = GameManager::Instance.Get();
    hs::GameObject* object = game ? game->GetRewardReferenceObject() : nullptr;
    return object ? object->GetComponent<LevelSelectionMenu>() : nullptr;
}

}  // namespace

void UnlockMenu::OnEnable() {
    if (priceText) priceText->text = std::to_string(Variables::currentRequiredCoins);
    if (notEnoughCoins) notEnoughCoins->SetActive(false);
}

void UnlockMenu::WatchVideo() {
    ClickSound();
    Ads::Current().ShowRewardedAd();
}

void UnlockMenu::CoinsUnlock() {
    ClickSound();
    const int32_t price = Variables::currentRequiredCoins;
    if (UserPrefs::totalCoins < price) {
        if (notEnoughCoins) notEnoughCoins->SetActive(true);
        return;
    }
    LevelSelectionMenu* levels =
        Variables::_rewardType == Object_Type::LEVELUNLOCK ? LevelUnlockReceiver() : nullptr;
    if (!levels) {
        hs::Log::Warning("UnlockMenu: nothing to unlock for coins (reward " +
                         EnumName(Variables::_rewardType) + "); no coins taken");
        return;
    }
    UserPrefs::totalCoins -= price;
    UserPrefs::Save();
    levels->LevelUnlockReward();
}
