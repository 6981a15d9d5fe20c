#pragma once
// The utensils shop, the menu "Shop": it opens before a level, after the guide, and lists the utensils this
// level of this episode needs, each with a coin price. Once the player has bought `mustBuyItems` of them
// (with coins, or all at once for one rewarded video) the HUD opens kHudDelay seconds later; a level that
// needs none goes straight to the HUD. `instance` is the shop of the boot scene's canvas.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class GameObject;
class Sprite;
class Text;
}  // namespace hs

class MovableTextEffect;
class ShopElement;

class Shop : public hs::Component {
  public:
    static constexpr float kHudDelay = 2.0f;
    static constexpr int kUnlockThreshold = 600;

    struct ShopItems {
        std::string itemName;
        std::shared_ptr<hs::Sprite> itemLogo;
        int itemPrice = 10;
    };
    struct ItemsPerLevel {
        std::string levelNo = "Level No # ";
        std::string titleText = "Buy Utensils";
        int mustBuyItems = 0;
        std::vector<ShopItems> items;
    };
    struct UtensilsPerMode {
        std::string name;
        std::vector<ItemsPerLevel> utensils;
    };

    static inline hs::Ref<Shop> instance;

    std::vector<UtensilsPerMode> allUtensils;
    hs::Ref<hs::GameObject> parent;
    hs::Ref<hs::GameObject> shopElement;
    hs::Ref<hs::Text> titleText;
    hs::Ref<MovableTextEffect> moveableText;
    hs::Ref<hs::GameObject> spinWheel;
    hs::Ref<hs::GameObject> backButton;
    int itemsBought = 0;
    std::vector<hs::Ref<ShopElement>> allElements;

    void Awake() override;
    void OnEnable() override;

    void SpwanShopElements(int levelIndex);
    void SpinButtonStatus();
    void UpdateBoughtItems();
    void InvokeHUD();
    void UnlockByCoins();
    void OnWatchVideoAd();
    void Reward();
    void BackButton();
    int GetLevelIndex() const;
    int GetTotalItemsToBuy() const;

  private:
    const ItemsPerLevel* Entry() const;
};
