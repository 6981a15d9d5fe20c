/*
 * Picks the rating or the suggestions panel on each opening and sends what the player submits to
 * analytics. Stars and text wait in members between the button steps and SubmitFeedback. The flags
 * that the submit methods save steer the panel choice at the next opening.
 */
#include "game/shell/RateUs.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/persistence/UserPrefs.hpp"

namespace {

void SendInfo(const std::string& message) {
    hs::Platform::Get().analytics().ErrorEvent(hs::ErrorSeverity::Info, message);
}

void SetPanel(hs::Transform& dialog, const char* name, bool active) {
    if (hs::Transform* panel = dialog.Find(name)) panel->gameObject()->SetActive(active);
}

}  // namespace

void RateUs::OnEnable() {
    ShowPopup();
}

void RateUs::ShowPopup() {
    const int r = hs::Random::Range(0, 2);
    SetPanel(transform(), kRatingPanel, false);
    SetPanel(transform(), kSuggestionsPanel, false);
    const bool s = UserPrefs::isUserSuggestion;
    const bool q = UserPrefs::isRatesUS;
    // With s true and q false the rating is certain; with s false and q true the suggestions are.
    // When both flags are equal, r decides.
    const bool showRating = (s && !q) || ((!q || s) && r == 1);
    SetPanel(transform(), showRating ? kRatingPanel : kSuggestionsPanel, true);
}

void RateUs::OnStarsButtonPress(int i) {
    const int count = static_cast<int>(filledStars.size());
    stars = std::clamp(i, 0, count);
    for (int k = 0; k < count; ++k) {
        // With five stars, pressing 3 lights indexes 0 to 2 and darkens 3 and 4; 0 darkens them
        // all.
        if (hs::GameObject* star = filledStars[static_cast<size_t>(k)].Get()) star->SetActive(k < stars);
    }
}

void RateUs::OnFeedback() {
    // Takes a copy, and SubmitFeedback sends that copy, so typing after the last call is not
    // included.
    if (hs::InputField* field = feedbackText.Get()) userFeedback = field->text;
}

void RateUs::SubmitFeedback() {
    const bool hasFeedback = !userFeedback.empty();
    if (stars == 0 && !hasFeedback) return;
    if (stars > 0) SendInfo("Rating Stars:" + std::to_string(stars));
    if (hasFeedback) SendInfo("User Feedback:" + userFeedback);
    UserPrefs::isRatesUS = true;
    UserPrefs::Save();
}

void RateUs::SubmitUserSuggestion() {
    for (const SuggestionCheckBox& box : suggestionCheckBoxes) {
        hs::Toggle* toggle = box.toggle.Get();
        if (!toggle || !toggle->isOn()) continue;
        hs::Text* label = box.text.Get();
        SendInfo(label ? label->text : std::string());
        UserPrefs::isUserSuggestion = true;
    }
    UserPrefs::Save();
}
