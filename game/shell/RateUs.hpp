#pragma once
// The rate-us dialog's behaviour (the sub-menu "RateUS"). Each time it shows it picks one of its two child
// panels: "StarRatingAndFeedback" (five stars and an optional feedback text) or "SuggestedSuggestions" (a
// list of check boxes). What the player submits goes to analytics as error events of severity Info, the
// game's feedback channel, and the saved flags UserPrefs::isRatesUS / isUserSuggestion record that it was
// given (they only ever become true).
//
// Panel choice, with r a uniform draw from {0, 1}, s = isUserSuggestion and q = isRatesUS: the rating
// shows when (s and not q), or when (not q or s) and r is 1; otherwise the suggestions. With both flags at
// their defaults (true) each panel shows half of the time.
//
// Feedback: no star and no text sends nothing and saves nothing; otherwise "Rating Stars:" + stars (when
// a star was chosen), then "User Feedback:" + text (when there is one), then isRatesUS and a save.
// Suggestions: each ticked box sends its label text, in list order, and sets isUserSuggestion; the state
// is saved even when nothing was ticked.
//
// `stars` and `userFeedback` keep their values while the dialog object lives (between openings of a run);
// nothing of them is saved. The menu manager's sub-menu steps show and hide the dialog.
//
// Scene data: suggestionCheckBoxes, filledStars (in star order), feedbackText (the feedback input field).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/shell/SuggestionCheckBox.hpp"

namespace hs {
class InputField;
}

class RateUs : public hs::Component {
  public:
    static constexpr const char* kRatingPanel = "StarRatingAndFeedback";
    static constexpr const char* kSuggestionsPanel = "SuggestedSuggestions";

    std::vector<SuggestionCheckBox> suggestionCheckBoxes;
    std::vector<hs::Ref<hs::GameObject>> filledStars;
    std::string userFeedback;
    int32_t stars = 0;
    hs::Ref<hs::InputField> feedbackText;

    void OnEnable() override;

    void ShowPopup();
    void OnStarsButtonPress(int i);
    void OnFeedback();
    void SubmitFeedback();
    void SubmitUserSuggestion();
};
