/*
 * Routes a button press by its name to a rewarded video or to an unlock paid with coins. A coin
 * unlock checks the price, looks for a receiver of the pending kind, and only then takes the coins
 * and runs the grant. Kind and price are shared through Variables, so whoever opens the menu has
 * to set them before the press.
 */
#include "game/economy/OnClickEvents.hpp"

#include <cstdint>
#include <functional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/economy/CoinsCounter.hpp"
#include "game/economy/RewardWheel.hpp"
#include "game/economy/Shop2.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/GameEnums.hpp"
#include "game/shell/LevelSelectionMenu.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

UIManager* Menus() {
    return UIManager::instance.Get();
}

// What grants the pending kind, found before any coins are taken; empty when nothing can.
std::function<void()> GrantFor(Object_Type kind) {
    // A case that finds its receiver returns a closure holding a handle to it. This splits finding
    // from granting, so CoinsUnlock can test for a receiver first and grant after the deduction.
    hs::Runtime& runtime = hs::Runtime::Get();
    switch (kind) {
        case Object_Type::LEVELUNLOCK:
            if (LevelSelectionMenu* levels = runtime.FindObjectOfType<LevelSelectionMenu>())
                return [ref = hs::Ref<LevelSelectionMenu>(levels)] {
                    if (LevelSelectionMenu* l = ref.Get()) l->LevelUnlockReward();
                };
            return {};
        case Object_Type::REWARD_WHEEL:
            if (RewardWheel* wheel = runtime.FindObjectOfType<RewardWheel>())
                return [ref = hs::Ref<RewardWheel>(wheel)] {
                    if (RewardWheel* w = ref.Get()) w->Reward();
                };
            return {};
        case Object_Type::WOMEN_DRESS:
            if (Shop2* looks = runtime.FindObjectOfType<Shop2>())
                return [ref = hs::Ref<Shop2>(looks)] {
                    if (Shop2* s = ref.Get()) s->Reward();
                };
            return {};
        // Kinds such as COINS, SPIN_AGAIN and MINI_REWARD end here and cannot be unlocked with
        // coins.
        default:
            return {};
    }
}

}  // namespace

void OnClickEvents::CustomClickUp() {
    SoundManager::Instance()->PlaySound(SoundState::BUTTONCLICKSOUND);
    if (buttonName == "CoinsWatchVideo") {
        Variables::_rewardType = Object_Type::COINS;
        Ads::Current().ShowRewardedAd();
    } else if (buttonName == "WatchVideo") {
        Ads::Current().ShowRewardedAd();
    } else if (buttonName == "CoinsUnlock") {
        CoinsUnlock();
    }
}

void OnClickEvents::CoinsUnlock() {
    // Read once, so the check and the deduction use the same amount. A total equal to the price is
    // enough.
    const int32_t price = Variables::currentRequiredCoins;
    if (UserPrefs::totalCoins < price) {
        if (UIManager* menus = Menus()) menus->SubMenu("noCoins");
        return;
    }
    const std::function<void()> grant = GrantFor(Variables::_rewardType);
    if (!grant) {
        hs::Log::Warning("OnClickEvents: nothing here can take a coin unlock of " +
                         EnumName(Variables::_rewardType) + "; no coins taken");
        return;
    }
    if (CoinsCounter* counter = CoinsCounter::instance.Get()) {
        counter->CoinsDeduction(price);
    } else {
        // The check above keeps this from going below zero: 120 coins at a price of 100 leave 20.
        UserPrefs::totalCoins -= price;
        UserPrefs::Save();
    }
    grant();
    if (UIManager* menus = Menus()) menus->CloseSubMenu();
}

// Grants without touching the coin total. CoinsUnlock does its own lookup instead of calling this,
// because the price has to be taken between finding the receiver and granting.
bool OnClickEvents::OnCoinsUnlock() {
    const std::function<void()> grant = GrantFor(Variables::_rewardType);
    if (grant) grant();
    return static_cast<bool>(grant);
}
