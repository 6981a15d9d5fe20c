#pragma once
// A self-contained sound component kept beside SoundManager; no other component calls it. Each
// enumeration maps to its own clip field through a lookup table built at start-up. Music and environment
// loops have their own sources (a NONE clip stops them); player, non-player-character, foley and game
// sounds play once on the effects source.
//
// It is a SingletonForScripts whose start-up does not register it: the first Instance() lookup does.
#include <map>
#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Ref.hpp"
#include "game/shell/GameEnums.hpp"
#include "game/shell/SingletonForScripts.hpp"

class SoundManagerNew : public SingletonForScripts<SoundManagerNew> {
  public:
    enum class BGM : int32_t { NONE = 0, MAIN_MENU = 1, GAME_PLAY = 2 };
    enum class PlayerSound : int32_t {
        NONE = 0,
        PLAYER_RUN = 1,
        PLAYER_JUMP = 2,
        PLAYER_ATTACK = 3,
        PLAYER_DEATH = 4,
        PLAYER_HIT = 5,
        PLAYER_EAT = 6,
    };
    enum class NPCSound : int32_t { NONE = 0 };
    enum class EnvironmentSound : int32_t { NONE = 0, NIGHT_MODE = 1, RAIN_MODE = 2 };
    enum class FollySound : int32_t { NONE = 0 };
    enum class GameSound : int32_t {
        NONE = 0,
        LEVEL_SUCCESS = 1,
        LEVEL_FAIL = 2,
        BUTTON_CLICK = 3,
        COLLECTIBLE = 4,
        UPGRADE = 5,
    };
    using Clip = std::shared_ptr<const hs::AudioClip>;

    hs::Ref<hs::AudioSource> effectsSource;
    hs::Ref<hs::AudioSource> musicSource;
    hs::Ref<hs::AudioSource> environmentSource;

    Clip mainMenuMusic;
    Clip gameplayMusic;
    Clip NightMode;
    Clip RainMode;
    Clip playerRun;
    Clip playerJump;
    Clip playerAttack;
    Clip playerDeath;
    Clip playerHit;
    Clip playerEat;
    Clip levelSuccess;
    Clip levelFail;
    Clip buttonClick;
    Clip collectible;
    Clip upgrade;
    bool isDualAudio = false;

    // Survives scene loads and builds the tables; deliberately does not register (see above).
    void Awake() override;

    void PlayBGM(BGM music);
    void PlayEnvironmentSound(EnvironmentSound sound);
    void PlayPlayerSound(PlayerSound sound);
    void PlayNPCSound(NPCSound sound);
    void PlayFollySound(FollySound sound);
    void PlayGameSound(GameSound sound);
    // MENUSOUND → MAIN_MENU, GAMEPLAYSOUND → GAME_PLAY; other values change nothing.
    void SetStateBasedBGM(SoundState state);

    // The effects group is the effects and environment sources.
    void MuteSoundEffects();
    void UnMuteSoundEffects();
    void MuteMusic();
    void UnMuteMusic();

  private:
    void BuildTables();
    static void PlayLooped(hs::AudioSource* source, const Clip& clip);
    void PlayOnce(const Clip& clip);
    void SetEffectsMute(bool mute);

    std::map<BGM, Clip> bgmClips;
    std::map<PlayerSound, Clip> playerClips;
    std::map<NPCSound, Clip> npcClips;
    std::map<EnvironmentSound, Clip> environmentClips;
    std::map<FollySound, Clip> follyClips;
    std::map<GameSound, Clip> gameClips;
};
