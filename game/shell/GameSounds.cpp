#include "game/shell/GameSounds.hpp"

namespace {

class SilentSounds final : public GameSounds {
  public:
    void PlaySound(SoundState) override {}
    void SetMusic(MusicStates) override {}
    void SoundTrackTransition(std::string, std::shared_ptr<const hs::AudioClip>) override {}
    float GetMixerSound() override { return 1.0f; }
    void SetMixerSound(float) override {}
    float MusicLevel() const override { return 1.0f; }
    float EffectsLevel() const override { return 1.0f; }
    void SetMusicLevel(float) override {}
    void SetEffectsLevel(float) override {}
    void StopGameplayEffectAudio() override {}
    void MuteSound() override {}
    void UnMuteSound() override {}
    void MuteMusic() override {}
    void UnMuteMusic() override {}
};

}  // namespace

GameSounds& GameSounds::Get() {
    static SilentSounds silent;
    // Asked anew on each call, so a manager that appears or goes later is noticed; a caller that
    // keeps the returned reference would miss that.
    GameSounds* found = provider ? provider() : nullptr;
    return found ? *found : silent;
}
