/*
 * Binds the shop classes to the text names by which scene data fills their fields and by which
 * their steps are called. The names are plain strings, so renaming a C++ member does not change
 * them, and changing a string breaks the data or calls that use it. State that is built at run
 * time, such as the bought count and the spawned entries, is left out. The shop's static reference
 * gets a reset function here as well.
 */
#include "game/economy/ShopRegistration.hpp"

#include "engine/data/Registry.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/economy/MovableTextEffect.hpp"
#include "game/economy/Shop.hpp"
#include "game/economy/Shop2.hpp"
#include "game/economy/ShopElement.hpp"
#include "game/effects/MaterialManager.hpp"
#include "game/shell/GameStatics.hpp"

namespace {

// `instance` is static and so outlives any single shop object; the reset empties it.
void ResetShopStatics() {
    Shop::instance.Reset();
}

void RegisterLooksShop(hs::Registry& registry) {
    using MP = Shop2::MenuProps;
    // Registered ahead of Shop2, whose `menuProps` field is a list of these records.
    registry.AddRecord<MP>("MenuProps")
        .Field("button", &MP::button)
        .Field("checkMark", &MP::checkMark)
        .Field("lockObject", &MP::lockObject);
    using S2 = Shop2;
    // `selectedItem` is not a field because OnEnable sets it to 0 each time. The odd spelling
    // "shopeType" is part of the data format.
    registry.Add<S2>("Shop2")
        .Field("shopeType", &S2::shopeType)
        .Field("menuProps", &S2::menuProps)
        .Field("getItButton", &S2::getItButton)
        .Field("selectButton", &S2::selectButton)
        .Field("dressPrice", &S2::dressPrice)
        .Step("OnItemButtonClick", &S2::OnItemButtonClick)
        .Step("OnSelectButtonClick", &S2::OnSelectButtonClick)
        .Step("OnGetItButtonClick", &S2::OnGetItButtonClick)
        .Step("Reward", &S2::Reward);
}

}  // namespace

void RegisterShopTypes() {
    hs::Registry& registry = hs::Registry::Get();
    RegisterLooksShop(registry);
    using SI = Shop::ShopItems;
    // The records go from the inside out: items, then levels holding items, then episodes holding
    // levels, and last the shop holding episodes. Keep a new nested record ahead of the type that
    // contains it.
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
    // Index and price are absent because SetShopElement fills them when the shop spawns the entry.
    registry.Add<E>("ShopElement")
        .Field("itemIcon", &E::itemIcon)
        .Field("itemText", &E::itemText)
        .Field("itemName", &E::itemName)
        .Field("button", &E::button)
        .Field("tutorialIndeicator", &E::tutorialIndeicator)
        .Step("OnItemButtonPress", &E::OnItemButtonPress);
    // Hands over the function itself, not its result; nothing is reset at this point.
    AddGameStaticsReset(&ResetShopStatics);
}
