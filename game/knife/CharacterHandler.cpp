/*
 * Fills the grid with a copy of each knife set in CharacterManager's list and gives every copy
 * that has a CharacterInfo its list index and a link back here. From then on SetSelectedKnife is
 * the one path that redraws the large panel: Start, a click on an entry and a purchase all end
 * there. It stores the entry in selectedCharInfo, which UnlockBtn and SelectBtn later act on, so
 * neither does anything before an entry has been shown. Paying is left to CharacterInfo::Unlock,
 * and the choice reaches the next scene through the index CharacterManager saves.
 */
#include "game/knife/CharacterHandler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/knife/CharacterInfo.hpp"
#include "game/knife/CharacterManager.hpp"
#include "game/knife/CoinManager.hpp"
#include "game/knife/SoundManagerKnifeUp.hpp"

void CharacterHandler::Start() {
    CharacterManager* characters = CharacterManager::Instance.Get();
    if (!characters) return;
    for (size_t i = 0; i < characters->characters.size(); ++i) {
        const auto& original = characters->characters[i];
        // An empty slot is skipped but still uses up its index: with slot 1 empty the entries
        // carry 0 and 2, which keeps them in step with CharacterManager's list.
        if (!original) continue;
        hs::GameObject* entry = hs::Instantiate(*original, contentGrid ? &contentGrid->transform() : nullptr);
        if (auto* info = entry->GetComponent<CharacterInfo>()) {
            info->characterSequenceNumber = static_cast<int32_t>(i);
            info->charHandler = this;
        }
    }
    SetNormalColor();
    // The entry shown large is the knife in play, from the grid just made (so buying it updates the grid).
    const int32_t selected = characters->SelectedIndex();
    CharacterInfo* shown = nullptr;
    for (CharacterInfo* info : hs::Runtime::Get().FindObjectsOfType<CharacterInfo>())
        if (info->characterSequenceNumber == selected && info->gameObject()->parent()) shown = info;
    if (shown) SetSelectedKnife(characters->KnifeSprite(selected), shown);
    RefreshBalance();
    if (unlockedParticle) unlockedParticle->SetActive(false);
}

void CharacterHandler::RefreshBalance() {
    if (!totalCoinTxt) return;
    CoinManager* coins = CoinManager::Instance.Get();
    totalCoinTxt->text = std::to_string(coins ? coins->Coins() : 0);
}

void CharacterHandler::SetSelectedKnife(std::shared_ptr<hs::Sprite> sp, CharacterInfo* charInfor) {
    if (!charInfor) return;
    selectedCharInfo = charInfor;
    if (selectedKnife) selectedKnife->sprite = std::move(sp);
    if (selectedNameTxt) selectedNameTxt->text = charInfor->characterName;
    if (characterPriceUI) characterPriceUI->SetActive(true);
    if (characterPriceTxt)
        characterPriceTxt->text = charInfor->isFree ? std::string("FREE") : std::to_string(charInfor->characterPrice);
    const bool unlocked = charInfor->IsUnlocked();
    if (selectedKnife) selectedKnife->color = unlocked ? unlockedColor : lockedColor;
    CoinManager* coins = CoinManager::Instance.Get();
    // A locked knife that costs more than the balance, say 100 against 80 coins, gets neither
    // button.
    const bool affordable = coins && coins->Coins() >= charInfor->characterPrice;
    if (unlockBtn) unlockBtn->SetActive(!unlocked && affordable);
    if (selectBtn) selectBtn->SetActive(unlocked);
}

void CharacterHandler::UnlockBtn() {
    CharacterInfo* info = selectedCharInfo.Get();
    // Unlock also returns true for a knife already owned, without charging again.
    if (!info || !info->Unlock()) return;
    SoundManagerKnifeUp::Play(&SoundManagerKnifeUp::unlock);
    if (unlockedParticle) {
        unlockedParticle->SetActive(true);
        float lifetime = 1.0f;
        if (auto* particles = unlockedParticle->GetComponent<hs::ParticleSystem>()) {
            particles->Play();
            lifetime = particles->startLifetime;
        }
        // The wait follows the particles' own startLifetime, or one second when the object has no
        // ParticleSystem.
        StartCoroutine(HideParticleAfter(lifetime));
    }
    // The panel's own picture is passed back in, so only the tint, price and buttons change now
    // that the knife is owned.
    SetSelectedKnife(selectedKnife ? selectedKnife->sprite : nullptr, info);
    info->UpdateKnifeImg();
    RefreshBalance();
}

hs::Routine CharacterHandler::HideParticleAfter(float seconds) {
    co_await hs::WaitForSeconds{seconds};
    if (unlockedParticle) unlockedParticle->SetActive(false);
}

void CharacterHandler::SelectBtn() {
    CharacterInfo* info = selectedCharInfo.Get();
    if (!info || !info->IsUnlocked()) return;
    SoundManagerKnifeUp::Play(&SoundManagerKnifeUp::button);
    // The index must be saved before BackBtn loads the next scene.
    if (CharacterManager* characters = CharacterManager::Instance.Get())
        characters->SetSelectedIndex(info->characterSequenceNumber);
    BackBtn();
}

void CharacterHandler::BackBtn() {
    SoundManagerKnifeUp::Play(&SoundManagerKnifeUp::button);
    hs::Runtime::Get().sceneManager.LoadScene("Gameplay");
}

void CharacterHandler::SetNormalColor() {
    // Resets every entry instead of tracking the last one tinted, so a caller that wants a tint
    // must apply it afterwards, as HandleOnClick does.
    for (CharacterInfo* info : hs::Runtime::Get().FindObjectsOfType<CharacterInfo>()) info->SetNormalColor();
}
