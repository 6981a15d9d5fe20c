#pragma once
// A stand-in for the game's sound that records the effects asked for instead of playing them, and hands
// everything else (music, volumes) to the sound manager there was before. While it lives it is the game's
// sound (GameSounds::Get); it gives the previous provider back when it goes.
#include <vector>

#include "game/shell/GameSounds.hpp"

class RecordingSounds final : public GameSounds {
  public:
    explicit RecordingSounds(std::vector<SoundState>& into) : into_(into), previous_(provider) {
        provider = [this]() -> GameSounds* { return this; };
    }
    ~RecordingSounds() override { provider = previous_; }
    RecordingSounds(const RecordingSounds&) = delete;
    RecordingSounds& operator=(const RecordingSounds&) = delete;

    void PlaySound(SoundState state) override { into_.push_back(state); }
    void SetMusic(MusicStates state) override { Previous().SetMusic(state); }
    void SoundTrackTransition(std::string name, std::shared_ptr<const hs::AudioClip> clip) override {
        Previous().SoundTrackTransition(std::move(name), std::move(clip));
    }
    float GetMixerSound() override { return Previous().GetMixerSound(); }
    void SetMixerSound(float value) override { Previous().SetMixerSound(value); }
    float MusicLevel() const override { return const_cast<RecordingSounds*>(this)->Previous().MusicLevel(); }
    float EffectsLevel() const override {
        return const_cast<RecordingSounds*>(this)->Previous().EffectsLevel();
    }
    void SetMusicLevel(float level) override { Previous().SetMusicLevel(level); }
    void SetEffectsLevel(float level) override { Previous().SetEffectsLevel(level); }
    void StopGameplayEffectAudio() override { Previous().StopGameplayEffectAudio(); }
    void MuteSound() override { Previous().MuteSound(); }
    void UnMuteSound() override { Previous().UnMuteSound(); }
    void MuteMusic() override { Previous().MuteMusic(); }
    void UnMuteMusic() override { Previous().UnMuteMusic(); }

  private:
    GameSounds& Previous() {
        auto current = std::move(provider);
        provider = previous_;
        GameSounds& found = Get();
        provider = std::move(current);
        return found;
    }

    std::vector<SoundState>& into_;
    std::function<GameSounds*()> previous_;
};
