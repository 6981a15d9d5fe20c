#pragma once
// The back key (Escape, Android's back, the gamepad's B): one press closes what lies on top, and only that.
// It sits on the menu canvas beside the menu manager and reads each press once, in this order:
//   0. the notice that a link could not be opened (a LinkNotice on the same canvas) closes;
//   1. an open dialog (any sub-menu: settings, rate us, unlock, mode locked, the quit question) closes;
//   2. a popup that the popups' own back action knows (a pause resumes, one-use dialogs close);
//   3. in a level, the button a player would press: the HUD's pause, the guide's skip, the shop's way back;
//   4. the privacy question is answered "not now" (asked again at the next launch);
//   5. the level selection goes back to the main menu;
//   6. on the bare main menu it asks before quitting (the sub-menu "QuitConfirm"); it never quits itself.
// Every case plays the button click, as the button it stands for would.
#include "engine/core/Component.hpp"

class BackKey : public hs::Component {
  public:
    static constexpr const char* kQuitConfirm = "QuitConfirm";

    void Update() override;
    // Acts as one press of the back key; false when nothing was on top to act on.
    bool Back();
};
