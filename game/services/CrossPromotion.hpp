#pragma once
// One promotion panel, large or small: each time it becomes active it shows the downloaded banner of the game
// CPManager chose, or else a random entry of its built-in list that is not this game (the packageId setting).
// A tap opens the promoted game's page in the store (the storeDetailsUrl setting + the bundle id) and may
// hide the panel. Every showing and tap sends its "CP : " design event.
//
// A built-in list with no entry but this game leaves the panel hidden (logged), rather than choosing for
// ever. A bundle id that is not one (CPManager::IsBundleId) never reaches a store address.
//
// Scene data: crossPromotions (records: name, sprite, bundleID), cpImage, nameText, isLargeCP, isSmallCP,
// HideCPOnClick (default true).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Image;
class Sprite;
class Text;
}  // namespace hs

class CrossPromotion : public hs::Component {
  public:
    struct CP {
        std::string name;
        std::shared_ptr<hs::Sprite> sprite;
        std::string bundleID;
    };

    std::vector<CP> crossPromotions;
    hs::Ref<hs::Image> cpImage;
    hs::Ref<hs::Text> nameText;
    std::string currentBundleID;
    std::string currentGameName;
    std::shared_ptr<hs::Sprite> currentSprite;
    bool isLargeCP = false;
    bool isSmallCP = false;
    bool HideCPOnClick = true;

    void OnEnable() override;
    void GetGameData();
    void ChooseRandomPromotion();
    void OnCPClick();

  private:
    void Show(std::shared_ptr<hs::Sprite> sprite);
};
