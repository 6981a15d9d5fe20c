/*
 * Keeps one knife's ownership in the preference store and its look in the grid. A click passes the
 * entry to CharacterHandler, whose unlock button calls back into Unlock and then UpdateKnifeImg.
 * IsUnlocked reads the store afresh on each call, so there is no cached flag to keep in step.
 */
#include "game/knife/CharacterInfo.hpp"

#include <cctype>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Image.hpp"
#include "game/knife/CharacterHandler.hpp"
#include "game/knife/CharacterManager.hpp"
#include "game/knife/CoinManager.hpp"

std::string CharacterInfo::KeyOf(const std::string& name) {
    std::string key = name;
    // The cast matters because toupper is undefined for negative values other than EOF, which a
    // signed char can hold.
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

void CharacterInfo::Awake() {
    characterName = KeyOf(characterName);
}

void CharacterInfo::Start() {
    if (!charHandler) charHandler = hs::Runtime::Get().FindObjectOfType<CharacterHandler>();
    if (!knifeImg && !gameObject()->children().empty())
        knifeImg = gameObject()->children().front()->GetComponent<hs::Image>();
    if (!buttonImg) buttonImg = GetComponent<hs::Image>();
    // The plain colour has to be taken before the selection tint below, or SetNormalColor would
    // restore the tint.
    if (buttonImg) originalColor = buttonImg->color;
    UpdateKnifeImg();
    CharacterManager* characters = CharacterManager::Instance.Get();
    if (characters && charHandler && buttonImg && characterSequenceNumber == characters->SelectedIndex())
        buttonImg->color = charHandler->selectedKnifeColor;
}

bool CharacterInfo::IsUnlocked() const {
    return isFree || hs::Platform::Get().preferences().GetInt(KeyOf(characterName), 0) == 1;
}

bool CharacterInfo::Unlock() {
    if (IsUnlocked()) return true;
    CoinManager* coins = CoinManager::Instance.Get();
    if (!coins || coins->Coins() < characterPrice) return false;
    auto& store = hs::Platform::Get().preferences();
    // Ownership is flushed before the coins are taken, so a stop between the two leaves the knife
    // owned and unpaid, not paid for and lost.
    store.SetInt(KeyOf(characterName), 1);
    store.Save();
    coins->RemoveCoins(characterPrice);
    return true;
}

void CharacterInfo::HandleOnClick() {
    CharacterHandler* handler = charHandler.Get();
    if (!handler) return;
    handler->SetSelectedKnife(knifeImg ? knifeImg->sprite : nullptr, this);
    handler->SetNormalColor();
    if (buttonImg) buttonImg->color = handler->selectedKnifeColor;
}

void CharacterInfo::UpdateKnifeImg() {
    if (knifeImg) knifeImg->color = IsUnlocked() ? hs::Color::White() : hs::Color::Black();
}

void CharacterInfo::SetNormalColor() {
    if (buttonImg) buttonImg->color = originalColor;
}
