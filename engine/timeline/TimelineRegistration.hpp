#pragma once
// Registers the PlayableDirector component, its records and enumerations, and the loader of timeline files
// ("timelines/x.json" in a field of type TimelineAsset). A director's bindings are checked against its
// timeline when the scene is read: every track has a bound object, every binding names a track, a marker
// track's object carries each component its markers call, an audio track's object an AudioSource. Safe to
// call more than once.
namespace hs {

void RegisterTimelineTypes();

}  // namespace hs
