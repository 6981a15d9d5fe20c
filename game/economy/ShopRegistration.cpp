#include "game/economy/ShopRegistration.hpp"

#include "engine/data/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/MovableTextEffect.hpp"
#include "game/economy/Shop.hpp"
#include "game/economy/ShopElement.hpp"
#include "game/shell/GameStatics.hpp"

namespace {

void ResetShopStatics() {
    Shop::instance.Reset();
}

}  // namespace

void RegisterShopTypes() {
    hs::Registry& registry = hs::Registry::Get();
    using SI = Shop::ShopItems;
    registry.AddRecord<SI>("ShopItems")
        .Field("itemName", &SI::itemName)
        .Field("itemLogo", &SI::itemLogo)
        .Field("itemPrice", &SI::itemPrice);
    using IL = Shop::ItemsPerLevel;
    registry.AddRecord<IL>("ItemsPerLevel")
        .Field("levelNo", &IL::levelNo)
        .Field("titleText", &IL::titleText)
        .Field("mustBuyItems", &IL::mustBuyItems)
        .Field("items", &IL::items);
    using UM = Shop::UtensilsPerMode;
    registry.AddRecord<UM>("UtensilsPerMode").Field("name", &UM::name).Field("utensils", &UM::utensils);
    using S = Shop;
    registry.Add<S>("Shop")
        .Field("allUtensils", &S::allUtensils)
        .Field("parent", &S::parent)
        .Field("shopElement", &S::shopElement)
        .Field("titleText", &S::titleText)
        .Field("moveableText", &S::moveableText)
        .Field("spinWheel", &S::spinWheel)
        .Field("backButton", &S::backButton)
        .Step("UnlockByCoins", &S::UnlockByCoins)
        .Step("OnWatchVideoAd", &S::OnWatchVideoAd)
        .Step("Reward", &S::Reward)
        .Step("BackButton", &S::BackButton)
        .Step("InvokeHUD", &S::InvokeHUD);
    using E = ShopElement;
    registry.Add<E>("ShopElement")
        .Field("itemIcon", &E::itemIcon)
        .Field("itemText", &E::itemText)
        .Field("itemName", &E::itemName)
        .Field("button", &E::button)
        .Field("tutorialIndeicator", &E::tutorialIndeicator)
        .Step("OnItemButtonPress", &E::OnItemButtonPress);
    AddGameStaticsReset(&ResetShopStatics);
}
