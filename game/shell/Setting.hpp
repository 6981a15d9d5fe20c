#pragma once
// The settings menu's behaviour (the sub-menu "Settings"): sound effects and music on and off, their
// volumes in tenths, and one of three graphics qualities.
//
// Each time the menu shows, the sound and music bars take the player's saved effects and music levels and
// exactly one of the graphics toggles "Panel/Graphics/Toggle - Low", "- Medium" and "- High" (children of
// the menu) is on, the one of Variables::graphics_state. The buttons bind OnButtonPress with their ID:
//   "Sound+" / "Sound-"  the sound bar moves a tenth (the image keeps it within 0..1), then the effects
//                        level follows it and is saved (0 is silent, 1 full);
//   "Music+" / "Music-"  the same for the music bar and the music level;
//   "Sound" / "Music"    flips UserPrefs::isSound / isMusic and saves at once; that channel falls silent
//                        or sounds again at its level.
// Every press plays the click first. The graphics toggles bind SetGameGraphics("L" / "M" / "H"); the
// choice is applied by the first graphics settings component of the loaded scenes and lasts for the run
// (it is chosen again at the next launch).
//
// Scene data: soundBar, musicBar (filled images, may be empty), and optional soundOff / musicOff objects
// shown while that channel is off (the crossed-out icons).
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace hs {
class Image;
}

class Setting : public hs::Component {
  public:
    static constexpr float kBarStep = 0.1f;

    hs::Ref<hs::Image> soundBar;
    hs::Ref<hs::Image> musicBar;
    hs::Ref<hs::GameObject> soundOff;
    hs::Ref<hs::GameObject> musicOff;

    void OnEnable() override;

    void OnButtonPress(std::string ID);
    void SetGameGraphics(std::string s);

  private:
    void ShowGraphicsToggles();
    void ShowChannelIcons();
};
