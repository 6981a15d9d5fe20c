/*
 * Fills a promotion panel when it is enabled and opens the store page of the displayed game when
 * it is tapped. OnEnable takes the picture and texts from CPManager if its banner is loaded, or
 * else draws from the built-in list. Both routes leave the game's id in currentBundleID, which
 * OnCPClick reads later.
 */
#include "game/services/CrossPromotion.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Sprite.hpp"
#include "engine/ui/Text.hpp"
#include "game/services/CPManager.hpp"

namespace {

void Event(const std::string& id) {
    hs::Platform::Get().analytics().DesignEvent(id);
}

// The unsigned char parameter matters, since toupper is undefined for negative values other than
// EOF. The text is changed byte by byte, so multi-byte letters are not treated as whole
// characters.
std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void CrossPromotion::OnEnable() {
    // The manager may be absent; the panel then still counts as shown and uses the built-in list.
    const CPManager* manager = CPManager::Instance.Get();
    if (manager && manager->IsDisableCP()) return;
    Event("CP : Shown");
    if (isLargeCP) {
        Event("CP : LargeCPShown");
        if (manager && manager->IsLargeCPLoaded()) {
            Show(manager->GetLargeCP());
            GetGameData();
        } else {
            ChooseRandomPromotion();
        }
    }
    // This is not an else: with both flags set both blocks run, and the small choice, coming
    // second, overwrites the large one.
    if (isSmallCP) {
        Event("CP : SmallCPShown");
        if (manager && manager->IsSmallCPLoaded()) {
            Show(manager->GetSmallCP());
            GetGameData();
        } else {
            ChooseRandomPromotion();
        }
    }
}

// Without a manager the id, name and label keep their earlier values.
void CrossPromotion::GetGameData() {
    const CPManager* manager = CPManager::Instance.Get();
    if (!manager) return;
    currentBundleID = manager->GetBundleId();
    currentGameName = manager->GetGameName();
    if (nameText) nameText->text = Upper(currentGameName);
}

void CrossPromotion::ChooseRandomPromotion() {
    const std::string& self = hs::Platform::Get().settings().GetText(hs::Settings::kPackageId);
    // This check is what lets the loop below end, as that loop repeats until it draws another
    // game.
    const bool hasOther = std::any_of(crossPromotions.begin(), crossPromotions.end(),
                                      [&](const CP& cp) { return cp.bundleID != self; });
    if (!hasOther) {
        hs::Log::Warning(
            "CrossPromotion: the built-in list has no game but this one; the panel stays hidden");
        gameObject()->SetActive(false);
        return;
    }
    for (;;) {
        const CP& pick = crossPromotions[static_cast<size_t>(
            hs::Random::Range(0, static_cast<int>(crossPromotions.size())))];
        if (pick.bundleID == self) {
            hs::Log::Info("CP is same as this game Choosing Again:" + pick.bundleID);
            continue;
        }
        currentBundleID = pick.bundleID;
        currentGameName = pick.name;
        if (nameText) nameText->text = Upper(currentGameName);
        Show(pick.sprite);
        return;
    }
}

// The sprite is remembered even when no image is linked, so currentSprite can be set with nothing
// drawn.
void CrossPromotion::Show(std::shared_ptr<hs::Sprite> sprite) {
    currentSprite = std::move(sprite);
    if (hs::Image* image = cpImage.Get()) image->sprite = currentSprite;
}

void CrossPromotion::OnCPClick() {
    hs::Log::Info("currentBundleID:" + currentBundleID);
    // Hiding comes first and does not depend on whether a store page opens afterwards.
    if (HideCPOnClick) gameObject()->SetActive(false);
    Event("CP : CPClicked");
    if (isLargeCP) Event("CP : LargeCPClicked : " + currentBundleID);
    if (isSmallCP) Event("CP : SmallCPClicked : " + currentBundleID);
    // An empty id, which GetBundleId returns when no entry applies, stops here, after the click
    // events have been sent.
    if (!CPManager::IsBundleId(currentBundleID)) {
        hs::Log::Warning("CrossPromotion: no store page for \"" + currentBundleID + "\"");
        return;
    }
    hs::Platform& platform = hs::Platform::Get();
    platform.links().Open(platform.settings().GetText(hs::Settings::kStoreDetailsUrl) + currentBundleID);
}
