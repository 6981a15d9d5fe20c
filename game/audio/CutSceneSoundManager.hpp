#pragma once
// A cut-scene scene's music starter: one frame after it is asked (or after its first frame, with
// playSound), it hands its clip to the sound manager with the "BGPlay" snapshot. The one-frame wait lets
// the scene finish loading, so the new music starts with the scene rather than inside the load.
#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

class CutSceneSoundManager : public hs::Component {
  public:
    std::shared_ptr<const hs::AudioClip> clip;
    bool playSound = false;

    void Start() override;
    // Called by the screen fader when it fades in; does nothing without a clip.
    void SoundTransitionFunction();

  private:
    hs::Routine Transition();
};
