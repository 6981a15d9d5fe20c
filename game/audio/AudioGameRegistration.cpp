/*
 * Makes the game's audio components usable from scene data and links menu clicks to the sound
 * manager. RegisterAudioGameTypes is the single entry: it registers the engine's audio types, the
 * sound database with its loader, and then the components, two of them through helpers because
 * their lists are long. Its last act sets GameSounds::provider to a function that looks up the
 * SoundManager instance when it is called, so no manager has to exist while types are being
 * registered.
 */
#include "game/audio/AudioGameRegistration.hpp"

#include "engine/audio/AudioRegistration.hpp"
#include "engine/data/Registry.hpp"
#include "game/audio/CutSceneSoundManager.hpp"
#include "game/audio/SoundDatabase.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/audio/SoundManagerNew.hpp"
#include "game/shell/GameSounds.hpp"

namespace {

// Fields are what a scene fills in, steps are what its events can call. SoundTrackTransition is
// not among the steps; CutSceneSoundManager calls it from code.
void RegisterSoundManager(hs::Registry& registry) {
    using S = SoundManager;
    // _soundDatabase is an asset, read by the loader that SoundDatabase::Register adds.
    // playWomenSoundToggle is the gate for voice lines: if data leaves it false, PlaySound skips
    // WOMEN until AllowWomenToggleSound runs.
    registry.Add<S>("SoundManager")
        .Field("_soundDatabase", &S::_soundDatabase)
        .Field("gamePlayEffectsSource", &S::gamePlayEffectsSource)
        .Field("BackgroundSoundSource", &S::BackgroundSoundSource)
        .Field("audioMixer", &S::audioMixer)
        .Field("playWomenSoundToggle", &S::playWomenSoundToggle)
        .Step("PlaySound", &S::PlaySound)
        .Step("ButtonClickSound", &S::ButtonClickSound)
        .Step("AllowWomenToggleSound", &S::AllowWomenToggleSound)
        .Step("StopGameplayEffectAudio", &S::StopGameplayEffectAudio)
        .Step("SetMusic", &S::SetMusic)
        .Step("SFXTransition", &S::SFXTransition)
        .Step("OriginalTransition", &S::OriginalTransition)
        .Step("SetMixerSound", &S::SetMixerSound)
        .Step("GetMixerSound", &S::GetMixerSound)
        .Step("GetSnapshots", &S::GetSnapshots)
        .Step("MuteSound", &S::MuteSound)
        .Step("UnMuteSound", &S::UnMuteSound)
        .Step("MuteMusic", &S::MuteMusic)
        .Step("UnMuteMusic", &S::UnMuteMusic);
}

// The enumerations come along with the component so that step arguments can be written as names in
// data.
void RegisterSoundManagerNew(hs::Registry& registry) {
    using N = SoundManagerNew;
    // As with the other lists, position ties a name to its enumerator. All six lists here begin
    // with "NONE", and those of NPCSound and FollySound hold nothing else.
    registry.AddEnum<N::BGM>({"NONE", "MAIN_MENU", "GAME_PLAY"});
    registry.AddEnum<N::PlayerSound>(
        {"NONE", "PLAYER_RUN", "PLAYER_JUMP", "PLAYER_ATTACK", "PLAYER_DEATH", "PLAYER_HIT", "PLAYER_EAT"});
    registry.AddEnum<N::NPCSound>({"NONE"});
    registry.AddEnum<N::EnvironmentSound>({"NONE", "NIGHT_MODE", "RAIN_MODE"});
    registry.AddEnum<N::FollySound>({"NONE"});
    registry.AddEnum<N::GameSound>(
        {"NONE", "LEVEL_SUCCESS", "LEVEL_FAIL", "BUTTON_CLICK", "COLLECTIBLE", "UPGRADE"});
    registry.Add<N>("SoundManagerNew")
        .Field("effectsSource", &N::effectsSource)
        .Field("musicSource", &N::musicSource)
        .Field("environmentSource", &N::environmentSource)
        .Field("mainMenuMusic", &N::mainMenuMusic)
        .Field("gameplayMusic", &N::gameplayMusic)
        .Field("NightMode", &N::NightMode)
        .Field("RainMode", &N::RainMode)
        .Field("playerRun", &N::playerRun)
        .Field("playerJump", &N::playerJump)
        .Field("playerAttack", &N::playerAttack)
        .Field("playerDeath", &N::playerDeath)
        .Field("playerHit", &N::playerHit)
        .Field("playerEat", &N::playerEat)
        .Field("levelSuccess", &N::levelSuccess)
        .Field("levelFail", &N::levelFail)
        .Field("buttonClick", &N::buttonClick)
        .Field("collectible", &N::collectible)
        .Field("upgrade", &N::upgrade)
        .Field("isDualAudio", &N::isDualAudio)
        .Step("PlayBGM", &N::PlayBGM)
        .Step("PlayEnvironmentSound", &N::PlayEnvironmentSound)
        .Step("PlayPlayerSound", &N::PlayPlayerSound)
        .Step("PlayNPCSound", &N::PlayNPCSound)
        .Step("PlayFollySound", &N::PlayFollySound)
        .Step("PlayGameSound", &N::PlayGameSound)
        .Step("SetStateBasedBGM", &N::SetStateBasedBGM)
        .Step("MuteSoundEffects", &N::MuteSoundEffects)
        .Step("UnMuteSoundEffects", &N::UnMuteSoundEffects)
        .Step("MuteMusic", &N::MuteMusic)
        .Step("UnMuteMusic", &N::UnMuteMusic);
}

}  // namespace

// Called once from RegisterGameTypes, and needed before any scene with these components is read.
void RegisterAudioGameTypes() {
    // The sound manager's sources and assets are the engine's audio types.
    hs::RegisterAudioTypes();
    hs::Registry& registry = hs::Registry::Get();
    SoundDatabase::Register();
    RegisterSoundManager(registry);
    // Short enough to register in place. The step gives data, such as a fader's event, a way to
    // start the music when playSound is off.
    registry.Add<CutSceneSoundManager>("CutSceneSoundManager")
        .Field("clip", &CutSceneSoundManager::clip)
        .Field("playSound", &CutSceneSoundManager::playSound)
        .Step("SoundTransitionFunction", &CutSceneSoundManager::SoundTransitionFunction);
    RegisterSoundManagerNew(registry);

    // Every menu button's click goes through the sound manager, so it honours the sound setting.
    GameSounds::provider = []() -> GameSounds* { return SoundManager::Instance(); };
}
