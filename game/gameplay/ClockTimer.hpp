#pragma once
// The HUD's task clock, shown while a timed household action runs (a button prop such as the washing
// machine's). Timer(prop, seconds) advances the task list, shows the clock and runs its fill bar over the
// prop's seconds with the ticking sound; then "done", a short pause, the prop is finished and the task list
// moves on again. The clock freezes, silent, whenever the time scale is not exactly 1 (the pause popup, a
// full-screen ad) and goes on from the same fill afterwards. A clock of 0 seconds never shows. The component
// sits on an object that stays active with the HUD; `clock` is the picture it shows and hides. The HUD
// closing (the level left or restarted) ends a running clock: its routine stops, and the clock hides
// and falls silent, so the next level's HUD does not open on a stale clock.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace hs {
class GameObject;
class Image;
class Text;
}  // namespace hs

class PropController;

class ClockTimer : public hs::Component {
  public:
    static constexpr float kDonePause = 0.5f;  // s between "done" and the prop being finished

    hs::Ref<hs::GameObject> clock;
    hs::Ref<hs::Image> timerFillbar;
    hs::Ref<hs::Text> secondsText;  // the seconds left, when the clock has a label

    void Timer(PropController* prop, float timer);
    void OnDisable() override;

    bool isRunning() const { return isRunning_; }
    float progress() const { return progress_; }

  private:
    hs::Routine Run(hs::Ref<PropController> prop, float timer);
    void ShowProgress(float timer);

    float progress_ = 0.0f;
    bool isRunning_ = false;
};
