#pragma once
// The full-screen fade of the menu "ScreenFade". Each time its object becomes active it covers the screen:
// transparent at once, 0.1 s later the cut scene's sound transition (if the scene has a cut-scene sound
// manager) and a 1 s fade to opaque, and 2 s after that the level's completion events (when a level is
// running: the fade is how a level with its own ending hands over). FadeOut uncovers it over 1 s and the
// object switches itself off 1 s later, ready for the next fade. Opacity follows scaled game time.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace hs {
class Image;
}

class ImageFader : public hs::Component {
  public:
    static constexpr float kClearSeconds = 0.01f;
    static constexpr float kSoundDelay = 0.1f;
    static constexpr float kCoverSeconds = 1.0f;
    static constexpr float kCoveredWait = 2.0f;  // from the start of the cover fade to the level's events
    static constexpr float kUncoverSeconds = 1.0f;

    static inline hs::Ref<ImageFader> instance;
    // Fires the running level's completion events; set by the level code (none outside a level).
    static inline std::function<void()> raiseLevelComplete;

    hs::Ref<hs::Image> img;

    void Awake() override;
    void OnEnable() override;

    hs::Routine FadeIn();
    void FadeOut();
    void InvokeDisableObject();

  private:
    // One fade at a time: a new one replaces the running one, from the opacity shown now.
    void StartFade(float to, float seconds);
};
