/*
 * Handles one purchasable entry from filling its labels to paying for it. A press checks the
 * coins, marks the entry bought, reports to the shop and then takes the price; a video reward
 * follows the same path without the coin check or the payment. `isBought` guards both routes, so
 * an entry is counted and paid for at most once.
 */
#include "game/economy/ShopElement.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/CoinsCounter.hpp"
#include "game/economy/MovableTextEffect.hpp"
#include "game/economy/Shop.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/GameSounds.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

void ShopElement::Start() {
    if (hs::Button* b = button.Get()) b->onClick.AddListener([this] { OnItemButtonPress(); });
    const GameManager* game = GameManager::Instance.Get();
    // The hint needs all of these together: a game manager, a first launch, episode 1 and level
    // index 0.
    const bool isFirstVisit =
        game && game->firstTimeLaunch && game->IsEpisode1() && Variables::selectedLevel == 0;
    if (hs::GameObject* hint = tutorialIndeicator.Get()) hint->SetActive(isFirstVisit);
}

void ShopElement::SetShopElement(std::shared_ptr<hs::Sprite> picture, std::string name, int index,
                                 int price) {
    // `picture` and `name` are moved from, so neither may be used after its line. Note that
    // `itemText` shows the price and `itemName` the name.
    if (hs::Image* icon = itemIcon.Get()) icon->sprite = std::move(picture);
    if (hs::Text* label = itemText.Get()) label->text = std::to_string(price);
    if (hs::Text* label = itemName.Get()) label->text = std::move(name);
    itemIndex = index;
    itemPrice = price;
}

void ShopElement::MarkBought() {
    isBought = true;
    if (hs::Button* b = button.Get()) b->gameObject()->SetActive(false);
    if (hs::Text* label = itemText.Get()) label->gameObject()->SetActive(false);
}

void ShopElement::OnItemButtonPress() {
    if (isBought) return;
    GameSounds::Get().PlaySound(SoundState::BUTTONCLICKSOUND);
    if (hs::GameObject* hint = tutorialIndeicator.Get()) hint->SetActive(false);
    if (UserPrefs::totalCoins < itemPrice) {
        if (UIManager* menus = UIManager::instance.Get()) menus->SubMenu("noCoins");
        return;
    }
    // Marked before anything is counted or paid, so a repeated press stops at the check above.
    MarkBought();
    Shop* shop = Shop::instance.Get();
    if (shop) shop->UpdateBoughtItems();
    MovableTextEffect* flight = shop ? shop->moveableText.Get() : nullptr;
    CoinsCounter* counter = CoinsCounter::instance.Get();
    // One of three ways takes the price: a flight to the counter carrying the negative amount, the
    // counter alone, or the saved total directly. In the last case 25 coins and a price of 10
    // leave 15.
    if (flight && counter) {
        flight->OnObjectEnableAtoB(counter->transform().position(), GetComponent<hs::RectTransform>(),
                                   -itemPrice, true);
    } else if (counter) {
        counter->CoinsDeduction(itemPrice);
    } else {
        UserPrefs::totalCoins = std::max(0, UserPrefs::totalCoins - itemPrice);
        UserPrefs::Save();
    }
    if (shop) {
        // Shop::OnEnable switches the back button on again at the next opening.
        if (hs::GameObject* back = shop->backButton.Get()) back->SetActive(false);
    }
}

void ShopElement::OnVideoReward() {
    if (isBought) return;
    // No coins change here, since the video has paid for the entry; it still counts towards the
    // shop's required number.
    MarkBought();
    if (Shop* shop = Shop::instance.Get()) {
        shop->UpdateBoughtItems();
        if (hs::GameObject* back = shop->backButton.Get()) back->SetActive(false);
    }
}
