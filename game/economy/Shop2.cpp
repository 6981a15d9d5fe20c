/*
 * Runs a row of items in which one index ties everything together: the row in `menuProps`, the
 * entry in the unlock list and the material shown on the character. A click moves `selectedItem`
 * and decides whether the select or the get-it button shows. Getting an item only opens the unlock
 * sub-menu; Reward later unlocks whatever is selected at that moment. Selecting is a separate
 * press, which closes the menu and, for dresses, stores the choice and passes it to the level.
 */
#include "game/economy/Shop2.hpp"

#include <algorithm>
#include <string>

#include "engine/core/EventList.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/ui/Button.hpp"
#include "game/effects/MaterialManager.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

// Unset references are skipped in both overloads, so a row may lack a lock, a check mark or a
// button.
void SetShown(const hs::Ref<hs::Button>& button, bool value) {
    if (hs::Button* b = button.Get()) b->gameObject()->SetActive(value);
}

void SetShown(const hs::Ref<hs::GameObject>& object, bool value) {
    if (hs::GameObject* o = object.Get()) o->SetActive(value);
}

// The level's walking mother, if the running level has one.
hs::GameObject* FindMomTrigger() {
    hs::GameObject* found = nullptr;
    hs::Runtime::Get().ForEachObject(
        [&](hs::GameObject& o) {
            // Once an object is found the remaining visits return at once, so the first active
            // match wins.
            if (found || o.IsDestroyed() || !o.activeInHierarchy()) return;
            for (auto& c : o.components()) {
                if (c->Type().name == "MomTrigger") found = &o;
            }
        },
        false);
    return found;
}

}  // namespace

void Shop2::Start() {
    for (size_t i = 0; i < menuProps.size(); ++i) {
        // Each listener holds its own copy of `i`, so the third button still reports 2 after the
        // loop has ended.
        if (hs::Button* b = menuProps[i].button.Get())
            b->onClick.AddListener([this, i] { OnItemButtonClick(static_cast<int>(i)); });
    }
    if (hs::Button* b = selectButton.Get()) b->onClick.AddListener([this] { OnSelectButtonClick(); });
    if (hs::Button* b = getItButton.Get()) b->onClick.AddListener([this] { OnGetItButtonClick(); });
}

void Shop2::OnEnable() {
    selectedItem = 0;
    SetProperties();
    UpdateMenu();
    ShowSelect(true);
}

// An item counts only if it has both a row and an unlock entry: 6 rows with 4 saved entries give
// 4. UpdateMenu still draws rows 4 and 5, as locked, but clicks on them are ignored.
int Shop2::ItemCount() const {
    const size_t listed = shopeType == Object_Type::WOMEN_DRESS ? UserPrefs::womenDress.size() : ownUnlock_.size();
    return static_cast<int>(std::min(menuProps.size(), listed));
}

// Checks the index against the unlock list itself, so an index beyond its end reads as locked
// rather than reading past the end.
bool Shop2::IsUnlocked(int index) const {
    if (index < 0) return false;
    if (shopeType == Object_Type::WOMEN_DRESS)
        return index < static_cast<int>(UserPrefs::womenDress.size()) && UserPrefs::womenDress[index];
    return index < static_cast<int>(ownUnlock_.size()) && ownUnlock_[index];
}

// Changes the list in memory only; the caller has to save, as Reward does.
void Shop2::SetUnlocked(int index) {
    if (index < 0 || index >= ItemCount()) return;
    if (shopeType == Object_Type::WOMEN_DRESS) {
        UserPrefs::womenDress[index] = true;
    } else {
        ownUnlock_[index] = true;
    }
}

void Shop2::SetProperties() {
    if (shopeType != Object_Type::WOMEN_DRESS) {
        // Resizing keeps the existing entries, so unlocks survive closing and reopening the menu,
        // and added rows start locked.
        ownUnlock_.resize(menuProps.size(), false);
        return;
    }
    const GameManager* game = GameManager::Instance.Get();
    // Fetched on every opening and emptied when there is no game manager, so a character from an
    // earlier opening is not kept.
    materialManager_ = game ? game->womenCharacter : hs::Ref<MaterialManager>();
    if (MaterialManager* mother = materialManager_.Get()) mother->SetIdle();
}

void Shop2::UpdateMenu() {
    for (int i = 0; i < static_cast<int>(menuProps.size()); ++i) {
        SetShown(menuProps[i].lockObject, !IsUnlocked(i));
        SetShown(menuProps[i].checkMark, false);
    }
    // The loop above has cleared every mark, so at most one row ends up checked.
    if (selectedItem >= 0 && selectedItem < static_cast<int>(menuProps.size()))
        SetShown(menuProps[selectedItem].checkMark, true);
}

void Shop2::ShowSelect(bool isUnlocked) {
    SetShown(selectButton, isUnlocked);
    SetShown(getItButton, !isUnlocked);
}

void Shop2::OnItemButtonClick(int index) {
    if (index < 0 || index >= ItemCount()) return;
    // Must be set before UpdateMenu, which places the check mark from it.
    selectedItem = index;
    ShowSelect(IsUnlocked(index));
    UpdateMenu();
    if (MaterialManager* mother = materialManager_.Get()) mother->SetMaterial(index);
}

void Shop2::OnSelectButtonClick() {
    // A locked dress is worn only after it is unlocked; the select button is hidden for it, but a press
    // that reaches here anyway must not save it.
    if (!IsUnlocked(selectedItem)) return;
    UIManager* menus = UIManager::instance.Get();
    if (menus) menus->CloseMenu("Shop2");
    // Opening the shop in a level switched the HUD off; the player gets it back with the level going on.
    const GameManager* game = GameManager::Instance.Get();
    // Comes after CloseMenu and before the dress check below, so the HUD returns for other kinds
    // of item as well.
    if (menus && game && game->isGameplay) menus->SwitchMenu("HUD");
    if (shopeType != Object_Type::WOMEN_DRESS) return;
    UserPrefs::womenCloth = selectedItem;
    UserPrefs::Save();
    if (hs::GameObject* mother = FindMomTrigger()) {
        // The steps run in the listed order, and a failed one is only logged, so UpdateTexture is
        // still tried when ResumeMovement fails.
        for (const auto& [step, args] : {std::pair<const char*, std::vector<hs::Value>>{"ResumeMovement", {}},
                                         {"UpdateTexture", {hs::Value(selectedItem)}}}) {
            const hs::StepResult result = hs::CallStep(*mother, "MomTrigger", step, args);
            if (!result.ok) hs::Log::Warning("Shop2: the walking mother cannot take " + std::string(step));
        }
    }
}

// The kind, the price and the object to reward are all stored before the sub-menu opens, so that
// they are in place for the unlock that follows.
void Shop2::OnGetItButtonClick() {
    Variables::_rewardType = shopeType;
    Variables::currentRequiredCoins = dressPrice;
    if (GameManager* game = GameManager::Instance.Get()) game->SetRewardReferenceObject(gameObject());
    if (UIManager* menus = UIManager::instance.Get()) menus->SubMenu("Unlock");
}

void Shop2::Reward() {
    SetUnlocked(selectedItem);
    ShowSelect(true);
    UpdateMenu();
    if (UIManager* menus = UIManager::instance.Get()) menus->CloseSubMenu();
    UserPrefs::Save();
}
