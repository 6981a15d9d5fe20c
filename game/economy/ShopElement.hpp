#pragma once
// One entry of the utensils shop: picture, name, price and buy button. Buying with coins takes the price
// through the coin counter (saved at once) when the player can afford it, else opens the "noCoins" sub-menu.
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace hs

class ShopElement : public hs::Component {
  public:
    hs::Ref<hs::Image> itemIcon;
    hs::Ref<hs::Text> itemText;
    hs::Ref<hs::Text> itemName;
    hs::Ref<hs::Button> button;
    hs::Ref<hs::GameObject> tutorialIndeicator;
    int itemIndex = 0;
    int itemPrice = 0;
    bool isBought = false;

    void Start() override;
    void SetShopElement(std::shared_ptr<hs::Sprite> picture, std::string name, int index, int price);
    void OnItemButtonPress();
    void OnVideoReward();

  private:
    void MarkBought();
};
