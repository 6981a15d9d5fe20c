/*
 * Writes the unlock price into the label on enabling; a price changed while the dialog is open
 * appears at the next enabling.
 */
#include "game/shell/UnlockMenu.hpp"

#include <string>

#include "engine/ui/Text.hpp"
#include "game/shell/Variables.hpp"

void UnlockMenu::OnEnable() {
    if (priceText) priceText->text = std::to_string(Variables::currentRequiredCoins);
}
