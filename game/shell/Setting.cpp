/*
 * Keeps the settings menu in step with the saved sound state and the current graphics quality.
 * OnEnable copies that state into bars, toggles and icons; OnButtonPress and SetGameGraphics carry
 * the player's changes back. Volumes go by way of the bar image, while the on/off flags live in
 * UserPrefs and are saved before the sound player is told.
 */
#include "game/shell/Setting.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameSounds.hpp"
#include "game/shell/GraphicsSettings.hpp"
#include "game/shell/Variables.hpp"

namespace {

void MoveBar(hs::Image* bar, float step) {
    if (bar) bar->SetFillAmount(bar->fillAmount() + step);
}

}  // namespace

void Setting::OnEnable() {
    // The bars are filled images whatever the data says: an image's own "type" cannot be named in scene
    // data, where "type" names the component.
    for (hs::Image* bar : {soundBar.Get(), musicBar.Get()}) {
        if (bar) bar->type = hs::Image::Type::Filled;
    }
    GameSounds* sounds = &GameSounds::Get();
    if (hs::Image* bar = soundBar.Get()) bar->SetFillAmount(sounds->EffectsLevel());
    if (hs::Image* bar = musicBar.Get()) bar->SetFillAmount(sounds->MusicLevel());
    ShowGraphicsToggles();
    ShowChannelIcons();
}

void Setting::ShowGraphicsToggles() {
    const int level = static_cast<int>(Variables::graphics_state);
    // The level doubles as an index into kToggles, so a value outside 0..2 would read past the
    // array.
    if (level < 0 || level > 2) return;
    static constexpr const char* kToggles[] = {
        "Panel/Graphics/Toggle - Low", "Panel/Graphics/Toggle - Medium", "Panel/Graphics/Toggle - High"};
    auto toggleAt = [this](int i) -> hs::Toggle* {
        hs::Transform* t = transform().Find(kToggles[i]);
        return t ? t->gameObject()->GetComponent<hs::Toggle>() : nullptr;
    };
    // Quietly: showing the menu reflects the quality, it does not choose it again. The chosen one goes on
    // first, so a toggle group never has to keep a wrong one on.
    if (hs::Toggle* chosen = toggleAt(level)) chosen->SetIsOn(true, false);
    for (int i = 0; i < 3; ++i) {
        hs::Toggle* toggle = toggleAt(i);
        if (toggle && i != level) toggle->SetIsOn(false, false);
    }
}

void Setting::ShowChannelIcons() {
    // The icons mark a silent channel, hence the inverted flags; either object may be unset.
    if (soundOff) soundOff->SetActive(!UserPrefs::isSound);
    if (musicOff) musicOff->SetActive(!UserPrefs::isMusic);
}

void Setting::OnButtonPress(std::string ID) {
    GameSounds* sounds = &GameSounds::Get();
    // Requested before the ID is handled, so the click is played under the sound setting in force
    // before this press.
    sounds->PlaySound(SoundState::BUTTONCLICKSOUND);
    if (ID == "Sound+" || ID == "Sound-") {
        MoveBar(soundBar.Get(), ID == "Sound+" ? kBarStep : -kBarStep);
        // Read back from the bar instead of computed, so the level gets the limited value: 0.95
        // plus a tenth is stored as 1. Without a bar the level stays as it was.
        if (hs::Image* bar = soundBar.Get()) sounds->SetEffectsLevel(bar->fillAmount());
    } else if (ID == "Music+" || ID == "Music-") {
        MoveBar(musicBar.Get(), ID == "Music+" ? kBarStep : -kBarStep);
        if (hs::Image* bar = musicBar.Get()) sounds->SetMusicLevel(bar->fillAmount());
    } else if (ID == "Sound") {
        UserPrefs::isSound = !UserPrefs::isSound;
        UserPrefs::Save();
        // The flag has already been flipped, so this tests the new state.
        if (UserPrefs::isSound) {
            sounds->UnMuteSound();
        } else {
            sounds->MuteSound();
        }
        ShowChannelIcons();
    } else if (ID == "Music") {
        UserPrefs::isMusic = !UserPrefs::isMusic;
        UserPrefs::Save();
        if (UserPrefs::isMusic) {
            sounds->UnMuteMusic();
        } else {
            sounds->MuteMusic();
        }
        ShowChannelIcons();
    }
}

// An unknown text keeps the current quality, yet the graphics component is still called.
void Setting::SetGameGraphics(std::string s) {
    if (s == "L") {
        Variables::graphics_state = GameGraphics::LOW;
    } else if (s == "M") {
        Variables::graphics_state = GameGraphics::MEDIUM;
    } else if (s == "H") {
        Variables::graphics_state = GameGraphics::HIGH;
    }
    if (GraphicsSettings* graphics = hs::Runtime::Get().FindObjectOfType<GraphicsSettings>())
        graphics->SetGameGraphicsLevel();
}
