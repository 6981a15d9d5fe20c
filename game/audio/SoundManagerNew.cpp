/*
 * Turns a sound enumeration value into a clip and hands it to one of three audio sources. A play
 * call looks the value up in its table, then PlayLooped runs the result on the music or
 * environment source, or PlayOnce fires it on the effects source. Awake fills the tables, so a
 * play call made earlier finds no clip. Muting only sets flags on the sources and leaves the
 * choice of clip alone.
 */
#include "game/audio/SoundManagerNew.hpp"

#include "engine/core/GameObject.hpp"

namespace {

// A key with no entry gives null, the same as NONE, so an enumerator left out of BuildTables stops
// a looped source or plays nothing as an effect.
template <class E>
SoundManagerNew::Clip Find(const std::map<E, SoundManagerNew::Clip>& table, E key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : it->second;
}

}  // namespace

void SoundManagerNew::Awake() {
    hs::DontDestroyOnLoad(gameObject());
    // The tables must exist before PlayBGM looks its clip up; in the other order the lookup gives
    // null and PlayLooped stops the music source.
    BuildTables();
    PlayBGM(isDualAudio ? BGM::MAIN_MENU : BGM::GAME_PLAY);
}

// The tables hold copies of the clip pointers, so a clip field assigned after this call is not
// heard until the tables are built again.
void SoundManagerNew::BuildTables() {
    bgmClips = {{BGM::NONE, nullptr}, {BGM::MAIN_MENU, mainMenuMusic}, {BGM::GAME_PLAY, gameplayMusic}};
    playerClips = {{PlayerSound::NONE, nullptr},
                   {PlayerSound::PLAYER_RUN, playerRun},
                   {PlayerSound::PLAYER_JUMP, playerJump},
                   {PlayerSound::PLAYER_ATTACK, playerAttack},
                   {PlayerSound::PLAYER_DEATH, playerDeath},
                   {PlayerSound::PLAYER_HIT, playerHit},
                   {PlayerSound::PLAYER_EAT, playerEat}};
    npcClips = {{NPCSound::NONE, nullptr}};
    environmentClips = {{EnvironmentSound::NONE, nullptr},
                        {EnvironmentSound::NIGHT_MODE, NightMode},
                        {EnvironmentSound::RAIN_MODE, RainMode}};
    follyClips = {{FollySound::NONE, nullptr}};
    gameClips = {{GameSound::NONE, nullptr},
                 {GameSound::LEVEL_SUCCESS, levelSuccess},
                 {GameSound::LEVEL_FAIL, levelFail},
                 {GameSound::BUTTON_CLICK, buttonClick},
                 {GameSound::COLLECTIBLE, collectible},
                 {GameSound::UPGRADE, upgrade}};
}

void SoundManagerNew::PlayLooped(hs::AudioSource* source, const Clip& clip) {
    if (!source) return;
    if (!clip) {
        source->Stop();
        return;
    }
    source->clip = clip;
    source->loop = true;
    source->Play();
}

// A null clip is ignored here, so a NONE effect leaves sounding effects alone, whereas a NONE loop
// stops its source.
void SoundManagerNew::PlayOnce(const Clip& clip) {
    if (hs::AudioSource* source = effectsSource.Get(); source && clip) source->PlayOneShot(clip);
}

void SoundManagerNew::PlayBGM(BGM music) {
    PlayLooped(musicSource.Get(), Find(bgmClips, music));
}

void SoundManagerNew::PlayEnvironmentSound(EnvironmentSound sound) {
    PlayLooped(environmentSource.Get(), Find(environmentClips, sound));
}

void SoundManagerNew::PlayPlayerSound(PlayerSound sound) {
    PlayOnce(Find(playerClips, sound));
}

void SoundManagerNew::PlayNPCSound(NPCSound sound) {
    PlayOnce(Find(npcClips, sound));
}

void SoundManagerNew::PlayFollySound(FollySound sound) {
    PlayOnce(Find(follyClips, sound));
}

void SoundManagerNew::PlayGameSound(GameSound sound) {
    PlayOnce(Find(gameClips, sound));
}

void SoundManagerNew::SetStateBasedBGM(SoundState state) {
    if (state == SoundState::MENUSOUND) PlayBGM(BGM::MAIN_MENU);
    if (state == SoundState::GAMEPLAYSOUND) PlayBGM(BGM::GAME_PLAY);
}

void SoundManagerNew::SetEffectsMute(bool mute) {
    if (hs::AudioSource* source = effectsSource.Get()) source->mute = mute;
    if (hs::AudioSource* source = environmentSource.Get()) source->mute = mute;
}

void SoundManagerNew::MuteSoundEffects() {
    SetEffectsMute(true);
}

void SoundManagerNew::UnMuteSoundEffects() {
    SetEffectsMute(false);
}

void SoundManagerNew::MuteMusic() {
    if (hs::AudioSource* source = musicSource.Get()) source->mute = true;
}

void SoundManagerNew::UnMuteMusic() {
    if (hs::AudioSource* source = musicSource.Get()) source->mute = false;
}
