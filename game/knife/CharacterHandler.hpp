#pragma once
// The knife selection screen ("Character" scene): builds the grid from CharacterManager's knives, shows
// the chosen one large with its price, buys a locked knife when the balance covers its price (the unlock
// button shows only then, and the purchase checks again), and chooses an owned knife, which returns to
// the play scene "Gameplay".
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

#include <memory>

namespace hs {
class Image;
class Sprite;
class Text;
}  // namespace hs

class CharacterInfo;

class CharacterHandler : public hs::Component {
  public:
    hs::Color lockedColor = hs::Color::Black();
    hs::Color unlockedColor = hs::Color::White();
    hs::Color selectedKnifeColor = hs::Color::White();
    hs::Ref<hs::Image> selectedKnife;
    hs::Ref<hs::GameObject> unlockedParticle, contentGrid, characterPriceUI, selectBtn, unlockBtn;
    hs::Ref<hs::Text> totalCoinTxt, characterPriceTxt, selectedNameTxt;
    hs::Ref<CharacterInfo> selectedCharInfo;

    void Start() override;

    void SetSelectedKnife(std::shared_ptr<hs::Sprite> sp, CharacterInfo* charInfor);
    void UnlockBtn();
    void SelectBtn();
    void BackBtn();
    void SetNormalColor();

  private:
    hs::Routine HideParticleAfter(float seconds);
    void RefreshBalance();
};
