/*
 * Turns the current episode and level into a list of priced entries, waits until enough of them
 * are bought, then hands over to the HUD. Opening the menu resets the count and spawns the
 * entries; each entry reports its own purchase back through `instance`, whether paid with coins or
 * by video, so both routes meet in UpdateBoughtItems. The level's data is looked up afresh on each
 * call, so the selected episode and level must not change while the shop is open.
 */
#include "game/economy/Shop.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/ShopElement.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/Ads.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

void Shop::Awake() {
    instance = hs::Ref<Shop>(this);
}

// Null when either index is out of range: with two episodes listed, episode 2 gives null. Without
// a game manager episode 0 is used. The pointer leads into `allUtensils`, so it must not be kept
// across a change to that list.
const Shop::ItemsPerLevel* Shop::Entry() const {
    const GameManager* game = GameManager::Instance.Get();
    const int episode = game ? game->currentEpisode : 0;
    const int level = GetLevelIndex();
    if (episode < 0 || episode >= static_cast<int>(allUtensils.size())) return nullptr;
    const auto& levels = allUtensils[episode].utensils;
    return level >= 0 && level < static_cast<int>(levels.size()) ? &levels[level] : nullptr;
}

int Shop::GetLevelIndex() const {
    return Variables::selectedLevel;
}

int Shop::GetTotalItemsToBuy() const {
    const ItemsPerLevel* entry = Entry();
    return entry ? entry->mustBuyItems : 0;
}

void Shop::OnEnable() {
    if (hs::GameObject* back = backButton.Get()) back->SetActive(true);
    if (hs::GameObject* container = parent.Get()) {
        for (int i = 0; i < container->transform().childCount(); ++i)
            container->transform().GetChild(i)->gameObject()->SetActive(false);
    }
    itemsBought = 0;
    // A level without an entry also counts as 0 here, so missing data opens the HUD instead of an
    // empty shop.
    if (GetTotalItemsToBuy() <= 0) {
        if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("HUD");
        return;
    }
    SpwanShopElements(GetLevelIndex());
}

void Shop::SpwanShopElements(int) {
    const ItemsPerLevel* entry = Entry();
    const hs::GameObject* original = shopElement.Get();
    hs::GameObject* container = parent.Get();
    if (!entry || !original || !container) return;
    allElements.clear();
    for (size_t i = 0; i < entry->items.size(); ++i) {
        if (hs::Text* title = titleText.Get()) title->text = entry->titleText;
        hs::GameObject* made = hs::Instantiate(*original, &container->transform());
        // The copy is switched on explicitly because the template may be inactive; OnEnable hides
        // it too if it sits under `parent`.
        made->SetActive(true);
        made->transform().SetLocalScale(glm::vec3(1.0f));
        made->transform().SetLocalPosition(glm::vec3(0.0f));
        if (auto* element = made->GetComponent<ShopElement>()) {
            const ShopItems& item = entry->items[i];
            element->SetShopElement(item.itemLogo, item.itemName, static_cast<int>(i), item.itemPrice);
            allElements.push_back(hs::Ref<ShopElement>(element));
        }
    }
    SpinButtonStatus();
}

// Shows the wheel only when the coins cannot pay for the whole list: three entries at 10 make 30,
// so 25 coins show it and 30 hide it.
void Shop::SpinButtonStatus() {
    int total = 0;
    for (const auto& element : allElements) {
        if (const ShopElement* e = element.Get()) total += e->itemPrice;
    }
    if (hs::GameObject* spin = spinWheel.Get()) spin->SetActive(UserPrefs::totalCoins < total);
}

void Shop::UpdateBoughtItems() {
    ++itemsBought;
    // Equality starts the delay once even if buying goes on: with 2 required and 3 entries
    // rewarded together, the count passes 1, 2, 3 and only 2 matches.
    if (itemsBought == GetTotalItemsToBuy()) Invoke(&Shop::InvokeHUD, kHudDelay);
}

void Shop::InvokeHUD() {
    for (const auto& element : allElements) {
        if (ShopElement* e = element.Get()) hs::Destroy(e->gameObject());
    }
    allElements.clear();
    if (UIManager* menus = UIManager::instance.Get()) menus->SwitchMenu("HUD");
}

void Shop::UnlockByCoins() {
    if (UserPrefs::totalCoins < kUnlockThreshold) {
        if (UIManager* menus = UIManager::instance.Get()) menus->SubMenu("noCoins");
        return;
    }
    if (hs::GameObject* back = backButton.Get()) back->SetActive(false);
}

void Shop::OnWatchVideoAd() {
    Variables::_rewardType = Object_Type::UTENSILS;
    if (GameManager* game = GameManager::Instance.Get()) game->SetRewardReferenceObject(gameObject());
    Ads::Current().ShowRewardedAd();
}

void Shop::Reward() {
    if (hs::GameObject* back = backButton.Get()) back->SetActive(false);
    // Entries already bought ignore the call, so none is counted twice. The list stays intact
    // during the loop because InvokeHUD, which clears it, runs only after the delay.
    for (const auto& element : allElements) {
        if (ShopElement* e = element.Get()) e->OnVideoReward();
    }
}

void Shop::BackButton() {
    Ads::Current().ShowInterstitialAd();
    if (GameManager* game = GameManager::Instance.Get()) game->LoadMainMenu();
}
