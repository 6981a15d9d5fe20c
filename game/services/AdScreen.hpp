#pragma once
// What a player sees of the simulated ads, drawn over everything on a canvas of its own in the boot scene:
//
// - banner: a labelled strip ("Ad · Simulated ad") at the top centre while a banner shows; the coin panel
//   and the HUD move below it (their banner positions), so it never covers a control;
// - interstitial and app-open ad: full screen, labelled, with a close button after a countdown of
//   kCloseAfter seconds (the app-open ad may be closed at once);
// - rewarded video: full screen, labelled, saying what it pays before it runs, counting down kVideoLength
//   seconds; then Close collects the reward. "Close early" ends it at any time and pays nothing; the
//   screen then says so for kNoticeSeconds.
//
// Every countdown runs on real time: game time is stopped while a full-screen ad shows. The screen only
// reads the ad services and ends the ad on screen; the ads manager pays rewards. It reads the services
// after the frame's updates, so a notice handled this frame is already reflected.
//
// Scene data: banner, panel, title, message, countdown, closeButton, closeEarlyButton, notice, noticeText
// (each may be empty: that part is not drawn).
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/platform/AdServices.hpp"
#include "game/shell/GameEnums.hpp"

namespace hs {
class Text;
}

class AdScreen : public hs::Component {
  public:
    static constexpr float kCloseAfter = 3.0f;     // s of real time before an interstitial can be closed
    static constexpr float kVideoLength = 5.0f;    // s of real time a simulated rewarded video runs
    static constexpr float kNoticeSeconds = 2.5f;  // s the "no reward" line stays
    static constexpr float kTimeSlack = 0.001f;    // s: frame sums may fall just short of a whole second

    hs::Ref<hs::GameObject> banner;
    hs::Ref<hs::GameObject> panel;
    hs::Ref<hs::Text> title;
    hs::Ref<hs::Text> message;
    hs::Ref<hs::Text> countdown;
    hs::Ref<hs::GameObject> closeButton;
    hs::Ref<hs::GameObject> closeEarlyButton;
    hs::Ref<hs::GameObject> notice;
    hs::Ref<hs::Text> noticeText;

    // Lives in the boot scene and survives every scene load, like the ads manager.
    void Awake() override;
    void LateUpdate() override;

    // Bound to the close button: collects a watched video, or closes an interstitial whose countdown is over.
    void Close();
    // Bound to "Close early": ends a rewarded video before its end; nothing is paid.
    void CloseEarly();

    // What a rewarded video of that kind pays, as the player reads it.
    static const char* RewardText(Object_Type kind);

  private:
    void Present(const hs::AdShowing& showing);
    void Refresh();
    void SetShown(const hs::Ref<hs::GameObject>& object, bool shown);

    std::optional<hs::AdShowing> current_;
    float elapsed_ = 0.0f;
    float noticeLeft_ = 0.0f;
    bool wasClosedHere_ = false;
};
