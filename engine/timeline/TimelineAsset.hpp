#pragma once
// A timeline: named tracks of timed content that a PlayableDirector plays against the objects a scene binds
// to each track. Times are seconds from the timeline's start.
//
//   { "duration": 6.0,                                    // optional: the end of the last clip or marker
//     "tracks": [
//       { "name": "Reveal", "type": "activation", "postPlayback": "LeaveAsIs",
//         "clips": [ {"start": 0.5, "end": 6.0} ] },      // the bound object is active in [start, end)
//       { "name": "Cues", "type": "marker",
//         "markers": [ {"time": 5.0, "component": "TimelineTriggers", "step": "NextStep", "arg": 1,
//                       "retroactive": false} ] },        // a registered step of the bound object
//       { "name": "Music", "type": "audio",
//         "clips": [ {"start": 0, "clip": "sounds/music_child.wav", "volume": 1.0} ] },
//       { "name": "Mother", "type": "animation",
//         "clips": [ {"start": 1.0, "end": 3.0, "state": "Wave"} ] } ] }  // a state of the bound Animator
//
// Rules (a file that breaks one is refused whole, with the track and item that broke it):
// - Times are finite and not negative; a clip ends after it starts; the duration covers every clip and
//   marker. Track names are unique and not empty: scenes bind objects to them by name.
// - A marker names a registered component type and one of its steps taking the argument given (at most
//   one plain value). Markers fire in time order; at one time, in track then marker order.
// - An audio clip is a sound under the content folders; it lasts its sound's length unless "end" is given.
// - An animation clip names a state of the bound object's Animator (checked against its controller when
//   the scene is read).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Value.hpp"

namespace hs {

class AudioClip;

enum class TrackKind { Activation, Marker, Audio, Animation };

// What an activation track leaves its object as when the director stops.
enum class PostPlayback {
    LeaveAsIs,  // as the last evaluated time left it
    Active,
    Inactive,
    Revert,  // as it was when the director started playing
};

struct TimelineSpan {
    double start = 0;
    double end = 0;
};

struct TimelineMarker {
    double time = 0;
    std::string component;
    std::string step;
    Value argument;  // monostate: none
    // Fires even when a skip jumps over it (a cue that must not be lost, such as the scene change at the
    // end); otherwise a skip passes over it silently.
    bool retroactive = false;
};

struct TimelineSound {
    TimelineSpan span;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
};

struct TimelineAnimation {
    TimelineSpan span;
    std::string state;
};

struct TimelineTrack {
    std::string name;
    TrackKind kind = TrackKind::Activation;
    PostPlayback postPlayback = PostPlayback::LeaveAsIs;
    std::vector<TimelineSpan> clips;            // activation
    std::vector<TimelineMarker> markers;        // marker, by time
    std::vector<TimelineSound> sounds;          // audio
    std::vector<TimelineAnimation> animations;  // animation
};

struct TimelineLoad;

class TimelineAsset {
  public:
    double duration = 0;
    std::vector<TimelineTrack> tracks;

    const TimelineTrack* FindTrack(std::string_view name) const;

    // Reads a timeline file; `name` is how messages name it ("timelines/Story.json"). Sounds are looked up
    // by content path next to the file and in the audio module's content folders.
    static TimelineLoad Load(const std::string& filePath, const std::string& name);
    static TimelineLoad Parse(const std::string& text, const std::string& filePath, const std::string& name);
};

struct TimelineLoad {
    std::shared_ptr<const TimelineAsset> timeline;  // empty on failure
    std::string error;                              // "name: track 'Cues', marker 1: ..." on failure
};

const char* TrackKindName(TrackKind kind);
const char* PostPlaybackName(PostPlayback mode);

}  // namespace hs
