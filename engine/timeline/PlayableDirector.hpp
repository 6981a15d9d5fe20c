#pragma once
// Plays a timeline asset against the objects its scene binds to the timeline's tracks by name.
//
//   { "type": "PlayableDirector", "playableAsset": "timelines/Story.json", "playOnAwake": true,
//     "bindings": [ {"track": "Reveal", "target": {"ref": "Timeline/Reveal"}}, ... ] }
//
// Time advances in the director's Update by the frame's scaled delta (GameTime, the default: it stops at
// time scale 0) or unscaled delta. Each frame, in this order: activation tracks set their object active
// inside a clip ([start, end)) and inactive outside, but only when that changes, so other code may still
// switch the object between changes; audio tracks start their clip on the bound AudioSource when playback
// reaches the clip's start and stop it when it leaves the clip; animation tracks play their clip's state
// on the bound Animator when playback enters the clip (part-way in after a skip), which then goes on by
// its own clock and transitions; then the markers passed since the last frame fire, the first frame's
// range including its start time.
//
// Rules:
// - playOnAwake plays from initialTime at the director's Start (the frame after the scene loads, before
//   any Update), so every object of the scene is awake when the first marker fires.
// - Play while stopped starts at time() (initialTime unless SkipTo moved it); while paused it resumes.
//   Pause freezes time and pauses the sounds; Stop leaves each activation track's object as its
//   postPlayback says, stops the sounds and rewinds to initialTime.
// - At the end: wrap mode None stops (as Stop does); Hold stays at the last moment, still playing.
// - SkipTo(t) moves the play head to t (clamped to the timeline). Markers a forward skip jumps over do not
//   fire, unless they are retroactive, which fire at the skip in time order; a marker at exactly t fires
//   with the next frame. A backward skip fires nothing, and markers after t fire again when reached. An
//   audio clip skipped into stays silent until the next clip starts.
// - A marker's step that stops, replays or skips this director ends that frame's firing.
// - A new playableAsset takes effect at the next Play from stopped.
// - Deactivating the director pauses its sounds and time (no Update runs); reactivating resumes them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {

class AudioSource;
class GameObject;
class TimelineAsset;
struct TimelineTrack;

enum class DirectorWrapMode { Hold, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime };
enum class PlayState { Stopped, Playing, Paused };

struct TimelineBinding {
    std::string track;
    Ref<GameObject> target;
};

class PlayableDirector : public Component {
  public:
    std::shared_ptr<const TimelineAsset> playableAsset;  // may be empty: the director does nothing
    std::vector<TimelineBinding> bindings;
    bool playOnAwake = true;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    float initialTime = 0;  // s

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Pause();
    void Resume();
    void Stop();
    void SkipTo(float seconds);

    double time() const { return time_; }
    double duration() const;
    PlayState state() const { return state_; }
    GameObject* GetBinding(std::string_view track) const;

  private:
    struct TrackState {
        int lastActive = -1;  // activation: the state last set, -1 none yet
        bool startActive = false;
        int sound = -1;      // audio: the clip playing now, -1 none
        int animation = -1;  // animation: the clip played last, -1 none
    };

    void Evaluate(double from, bool first);
    void FireMarkers(double from, double to, bool includeFrom, bool retroactiveOnly);
    void StopSounds();
    AudioSource* SourceOf(const TimelineTrack& track) const;

    // The timeline being played: playableAsset as it was at Play, so changing the field mid-play takes
    // effect at the next Play instead of pulling the tracks from under the running one.
    std::shared_ptr<const TimelineAsset> playing_;
    PlayState state_ = PlayState::Stopped;
    double time_ = -1;  // -1: not placed yet (initialTime)
    bool includeFrom_ = true;
    uint64_t epoch_ = 0;
    std::vector<TrackState> tracks_;
};

}  // namespace hs
