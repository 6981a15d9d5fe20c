/*
 * Turns the saved choice into a usable list index and finds the picture for it. SetSelectedIndex
 * stores what it is given unchecked; the checks sit in SelectedIndex, so they also cover a list
 * that has shrunk since the save.
 */
#include "game/knife/CharacterManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Image.hpp"
#include "game/knife/CharacterInfo.hpp"

void CharacterManager::Awake() {
    if (Instance && Instance.Get() != this) {
        hs::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void CharacterManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the manager in use.
    if (Instance.Get() == this) Instance.Reset();
}

int32_t CharacterManager::SelectedIndex() const {
    const int32_t saved = hs::Platform::Get().preferences().GetInt(Selected_Character_Key, 0);
    // With five knives, 5 and -1 both read as 0. An empty list gives 0 as well, so the result is
    // not proof that an entry exists; KnifeSprite checks the range itself.
    if (saved < 0 || saved >= static_cast<int32_t>(characters.size())) return 0;
    // A knife chosen once but not owned (a damaged or edited store) is not handed out.
    if (const auto& entry = characters[static_cast<size_t>(saved)])
        if (auto* info = entry->GetComponent<CharacterInfo>(); info && !info->IsUnlocked()) return 0;
    return saved;
}

void CharacterManager::SetSelectedIndex(int32_t index) {
    auto& store = hs::Platform::Get().preferences();
    store.SetInt(Selected_Character_Key, index);
    store.Save();
}

std::shared_ptr<hs::Sprite> CharacterManager::KnifeSprite(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(characters.size()) || !characters[static_cast<size_t>(index)])
        return nullptr;
    const hs::GameObject& entry = *characters[static_cast<size_t>(index)];
    if (entry.children().empty()) return nullptr;
    auto* image = entry.children().front()->GetComponent<hs::Image>();
    return image ? image->sprite : nullptr;
}
