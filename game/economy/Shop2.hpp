#pragma once
// The looks shop, the menu "Shop2": the mother's dresses in a row. Locked ones show a lock and are unlocked
// through the sub-menu "Unlock" (a rewarded video, or `dressPrice` coins); any one can be tried on, and an
// unlocked one can be selected, which saves it as her dress and lets the level's walking mother go on.
//
// Rules:
// - For WOMEN_DRESS the unlock list is the saved UserPrefs::womenDress itself, so unlocking is saved. For
//   another kind the menu keeps a list of its own for its life and saves nothing.
// - Trying a dress on (OnItemButtonClick) dresses the character, locked or not; leaving without selecting
//   saves nothing. An index outside the menu's items is ignored.
// - The character is the flow controller's `womenCharacter` (the mother's MaterialManager), put into her
//   idle pose when the menu opens; without her the menu still works and only the preview is missing.
// - Selecting closes the menu and, inside a level, brings the HUD back (opening the shop there switched it
//   off). For WOMEN_DRESS it then saves womenCloth and calls the level's MomTrigger, if there is
//   one: ResumeMovement, then UpdateTexture(selectedItem). The economy cannot name that type, so it is
//   found and called by its registered name.
//
// Scene data: shopeType, menuProps (button, checkMark, lockObject; one per item, in dress order),
// getItButton, selectButton, dressPrice (coins the "Unlock" sub-menu asks; the level selection's price is
// not ours to reuse).
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/shell/GameEnums.hpp"

namespace hs {
class Button;
class GameObject;
}  // namespace hs

class MaterialManager;

class Shop2 : public hs::Component {
  public:
    struct MenuProps {
        hs::Ref<hs::Button> button;
        hs::Ref<hs::GameObject> checkMark;
        hs::Ref<hs::GameObject> lockObject;
    };

    Object_Type shopeType = Object_Type::WOMEN_DRESS;
    std::vector<MenuProps> menuProps;
    hs::Ref<hs::Button> getItButton;
    hs::Ref<hs::Button> selectButton;
    int32_t dressPrice = 200;
    int32_t selectedItem = 0;

    void Start() override;
    void OnEnable() override;

    void SetProperties();
    void UpdateMenu();
    void OnItemButtonClick(int index);
    void OnSelectButtonClick();
    void OnGetItButtonClick();
    void Reward();

    bool IsUnlocked(int index) const;

  private:
    int ItemCount() const;
    void ShowSelect(bool isUnlocked);
    void SetUnlocked(int index);

    hs::Ref<MaterialManager> materialManager_;
    std::vector<bool> ownUnlock_;  // for kinds without a saved list
};
