#pragma once
// The behaviour of the result and pause popups: the menus "LevelComplete", "LevelFail" and "Pause" each
// carry one, and its `tag` says which it is. Every time a popup shows it first fires OnEnableEvent, then:
//   "LevelComplete"  the progression event Complete for the level just played, the completion sound, and
//                    the record of the finished level (SetCurrentLevel): the selected level moves on, the
//                    popup picks its variant, the last mom-mode level hands over to the cooking mode, and
//                    the next level of the episode is unlocked and saved when it was not open yet;
//   "LevelFail"      the progression event Fail and the fail sound;
//   "Pause"          an interstitial, the graphics toggles set to the quality in force, game time stopped
//                    (time scale 0) until "Resume", "Restart" or "Home" sets it back to 1;
//   anything else    nothing more.
// After the 12th cooking level the selected level is 12, for which no level exists: the game-end variant
// ("Popup 2/Game End Popup") offers no "Next". "Popup 2/Episode End Popup" is always hidden.
//
// Buttons bind OnButtonPress with an ID ("Next", "Restart", "Home", "Resume", "Close", "Policy"; others only
// click). "Close" destroys the popup's own object, so no popup the menu manager lists may offer it. The
// platform back key (BackButton) acts while a popup shows: it resumes a pause and closes the one-use
// dialogs found by their object tags.
//
// The banner is shown through the game's ads interface (Ads::Current).
//
// Scene data: OnEnableEvent, tag; the children named above.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/EventList.hpp"

class PopUpUI : public hs::Component {
  public:
    static constexpr const char* kGameEndPopup = "Popup 2/Game End Popup";
    static constexpr const char* kLevelEndPopup = "Popup 2/Level End Popup";
    static constexpr const char* kEpisodeEndPopup = "Popup 2/Episode End Popup";
    static constexpr const char* kLowToggle = "BG/Graphics/Toggle - Low";
    static constexpr const char* kMediumToggle = "BG/Graphics/Toggle - Medium";
    static constexpr const char* kHighToggle = "BG/Graphics/Toggle - High";

    hs::EventList OnEnableEvent;
    // "LevelComplete", "LevelFail", "Pause", or any other text for a popup without opening behaviour.
    std::string tag;

    void OnEnable() override;

    void OnEnableEventFunction();
    void OnButtonPress(std::string ID);
    void ShowLevelCompletePopup();
    void LoadNextLevel();
    void SetGameGraphics(std::string s);
    void SetGraphicsToggle();
    void ShowAd();
    void BackButton();
    void RateUs();
    void SetCurrentLevel();
    void SetLevelCompletePopup();

  private:
    void ShowChild(const char* path, bool value);
};
