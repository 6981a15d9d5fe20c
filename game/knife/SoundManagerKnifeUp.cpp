/*
 * Plays effects and music through one shared audio source and keeps the mute and music switches in
 * the preference store, which is read afresh at each query. An effect goes through PlaySound,
 * which takes an overlap place in its Sound, and Release gives that place back later. Music
 * instead moves musicState between Playing, Paused and Stopped, and the guards on that state
 * decide which pause and resume calls take effect. The static Play reaches the manager through
 * Instance.
 */
#include "game/knife/SoundManagerKnifeUp.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/Platform.hpp"

namespace {

hs::PreferenceStore& Store() {
    return hs::Platform::Get().preferences();
}

}  // namespace

void SoundManagerKnifeUp::Awake() {
    // A later manager destroys its own object and leaves Instance alone. OnDestroy compares before
    // clearing, so that removal does not unset the first manager.
    if (Instance && Instance.Get() != this) {
        hs::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void SoundManagerKnifeUp::Start() {
    SetMute(IsMuted());
}

void SoundManagerKnifeUp::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

hs::AudioSource* SoundManagerKnifeUp::Source() {
    if (!audioSource) audioSource = GetComponent<hs::AudioSource>();
    return audioSource.Get();
}

bool SoundManagerKnifeUp::IsMuted() const {
    return Store().GetInt(kMuteKey, UN_MUTED) == MUTED;
}

bool SoundManagerKnifeUp::IsMusicOff() const {
    return Store().GetInt(kMusicKey, MUSIC_ON) == MUSIC_OFF;
}

void SoundManagerKnifeUp::SetMute(bool isMuted) {
    // Effects and music share this source, so the flag silences both. Nothing is saved here;
    // ToggleMute does that.
    if (hs::AudioSource* s = Source()) s->mute = isMuted;
}

bool SoundManagerKnifeUp::PlaySound(Sound& sound, bool autoScaleVolume, float maxVolumeScale) {
    if (sound.simultaneousPlayCount >= kMostOverlappingPlays) return false;
    ++sound.simultaneousPlayCount;
    // The count already includes this play: with a maximum of 1, the first play gets 1.0, the
    // second 0.5 and the fourth 0.25.
    const float volume = autoScaleVolume ? maxVolumeScale / static_cast<float>(sound.simultaneousPlayCount)
                                         : maxVolumeScale;
    lastVolume_ = volume;
    if (hs::AudioSource* s = Source(); s && sound.clip) s->PlayOneShot(sound.clip, volume);
    const float length = sound.clip ? static_cast<float>(sound.clip->Length()) : 0.0f;
    // The place is freed after 70 percent of the clip, so a 2 second clip counts for 1.4 seconds
    // and its tail can overlap a further play.
    StartCoroutine(Release(&sound, 0.7f * length));
    return true;
}

hs::Routine SoundManagerKnifeUp::Release(Sound* sound, float seconds) {
    // The slots are members of this component, so the routine (which dies with it) never outlives them.
    if (seconds > 0.0f) co_await hs::WaitForSeconds{seconds};
    if (sound->simultaneousPlayCount > 0) --sound->simultaneousPlayCount;
}

void SoundManagerKnifeUp::PlayMusic(Sound& music, bool loop) {
    if (IsMusicOff()) return;
    hs::AudioSource* s = Source();
    if (!s) return;
    s->clip = music.clip;
    s->loop = loop;
    s->Play();
    musicState = PlayingState::Playing;
}

void SoundManagerKnifeUp::PauseMusic() {
    // Stopped music stays Stopped here, so a later ResumeMusic, which needs Paused, does not bring
    // it back.
    if (musicState != PlayingState::Playing) return;
    if (hs::AudioSource* s = Source()) s->Pause();
    musicState = PlayingState::Paused;
}

void SoundManagerKnifeUp::ResumeMusic() {
    if (musicState != PlayingState::Paused) return;
    if (hs::AudioSource* s = Source()) s->UnPause();
    musicState = PlayingState::Playing;
}

void SoundManagerKnifeUp::StopMusic() {
    if (hs::AudioSource* s = Source()) s->Stop();
    musicState = PlayingState::Stopped;
}

void SoundManagerKnifeUp::ToggleMute() {
    const bool muted = IsMuted();
    Store().SetInt(kMuteKey, muted ? UN_MUTED : MUTED);
    Store().Save();
    SetMute(!muted);
}

void SoundManagerKnifeUp::ToggleMusic() {
    if (IsMusicOff()) {
        Store().SetInt(kMusicKey, MUSIC_ON);
        Store().Save();
        if (musicState == PlayingState::Paused) ResumeMusic();
    } else {
        Store().SetInt(kMusicKey, MUSIC_OFF);
        Store().Save();
        if (musicState == PlayingState::Playing) PauseMusic();
    }
}

void SoundManagerKnifeUp::Play(Sound SoundManagerKnifeUp::*slot) {
    if (SoundManagerKnifeUp* m = Instance.Get(); m && m->isActiveAndEnabled()) m->PlaySound(m->*slot, true, 1.0f);
}
