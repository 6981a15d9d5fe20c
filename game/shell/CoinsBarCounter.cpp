/*
 * Polls the coin total once a frame and rewrites the text only when it differs from the number
 * last shown.
 */
#include "game/shell/CoinsBarCounter.hpp"

#include <string>

#include "engine/ui/Text.hpp"
#include "game/persistence/UserPrefs.hpp"

void CoinsBarCounter::OnEnable() {
    Show();
}

void CoinsBarCounter::Update() {
    if (shown_ != UserPrefs::totalCoins) Show();
}

void CoinsBarCounter::Show() {
    if (!coinsText) return;
    shown_ = UserPrefs::totalCoins;
    coinsText->text = std::to_string(shown_);
}
