/*
 * Plays small JSON timelines through a PlayableDirector and checks what they do to markers,
 * activation, sound and animation. The Timeline fixture writes a timeline into a content folder,
 * loads a scene whose Director object plays it, and then advances the engine frame by frame.
 * Marker steps land in Cue, which appends to the global gFired list, while the other tracks are
 * judged by the state of the objects they are bound to. Faulty timelines are checked through the
 * faults that loading returns, and at the end through the output of a content check run on a
 * fixture folder.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>

#include "engine/anim/AnimRegistration.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioRegistration.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Core.hpp"
#include "engine/data/Data.hpp"
#include "engine/timeline/PlayableDirector.hpp"
#include "engine/timeline/TimelineAsset.hpp"
#include "engine/timeline/TimelineRegistration.hpp"
#include "tests/support/ContentCheckRun.hpp"
#include "tests/support/ContentFolder.hpp"

namespace hs::testing {
namespace {

// What the markers called, with the director's time when they did.
struct Fired {
    std::string what;
    double at;
};
// Global because the scene loader creates the Cue components, so a test has no instance to read
// from. SetUp empties it before each test.
std::vector<Fired> gFired;

// Target of the marker steps. Each step records its name or its argument, so the order of entries
// in gFired is the order of the calls.
class Cue : public Component {
  public:
    void Hit() { Note("hit"); }
    void Say(std::string s) { Note(s); }
    // Notes first and stops second, because Stop rewinds the director and the time recorded would
    // otherwise be the rewound one. The Cue has to sit on the same object as the director.
    void Halt() {
        Note("halt");
        GetComponent<PlayableDirector>()->Stop();
    }

  private:
    void Note(std::string what) {
        // Searches the whole scene rather than this object, so the recorded time is meaningful
        // while there is one director. Without a director the entry gets -1, a time no marker can
        // have.
        auto* director = Runtime::Get().FindObjectOfType<PlayableDirector>(true);
        gFired.push_back({std::move(what), director ? director->time() : -1});
    }
};

class Timeline : public ::testing::Test {
  protected:
    void SetUp() override {
        gFired.clear();
        RegisterAudioTypes();
        RegisterAnimTypes();
        RegisterTimelineTypes();
        // Markers look steps up by name and by whether an argument is given: Hit and Halt are
        // called without "arg", Say with one string.
        Registry::Get()
            .Add<Cue>("Cue")
            .Step("Hit", &Cue::Hit)
            .Step("Say", &Cue::Say)
            .Step("Halt", &Cue::Halt);
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // content folder.
        ASSERT_TRUE(content.Open("timeline"));
        // Idle comes first and is the state the tests expect an Animator to begin in. Wave's clip
        // lasts 2 seconds, a length the animation test relies on for its normalized time.
        content.Write("anim/Mother.json", R"({"states": [{"name": "Idle"}, {"name": "Wave", "clip": "Wave"}],
            "clips": [{"name": "Wave", "duration": 2,
                       "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [2, [2, 0, 0]]]}]}]})");
    }

    // A scene with a director on "Director" (which also carries a Cue and binds the track "Cues" to
    // itself), plus `others` as further root objects and `bindings` as further bindings.
    std::vector<DataFault> Load(const std::string& timeline, const std::string& directorExtras = "",
                                const std::string& bindings = "", const std::string& others = "") {
        // A file of its own each time: the library keeps the assets it loaded.
        std::string file = "timelines/T" + std::to_string(++files) + ".json";
        // The file has to exist before the scene is loaded, since the scene refers to it by this
        // path.
        content.Write(file, timeline);
        // Drops what earlier loads left in the library, which matters to a test that loads several
        // broken timelines in a row.
        content.library.ClearFaults();
        // The extra pieces are spliced in as raw JSON, so each non-empty one must begin with its
        // own comma. The Animator on the Director is there for the fault case whose animation
        // track, bound to this object, names a state the controller lacks.
        std::string scene = R"([{"name": "Director", "components": [{"type": "Cue"},
            {"type": "Animator", "controller": "anim/Mother.json"},
            {"type": "PlayableDirector", "playableAsset": ")" +
                            file + "\"" + directorExtras +
                            R"(, "bindings": [{"track": "Cues", "target": {"ref": "Director"}})" + bindings +
                            "]}]}" + others + "]";
        return content.LoadScene(scene);
    }

    // Looks the component up anew on each call, so no pointer is kept from one scene load to the
    // next. Null if there is no Director object or it has no PlayableDirector.
    PlayableDirector* director() {
        GameObject* o = Runtime::Get().FindByPath("Director");
        return o ? o->GetComponent<PlayableDirector>() : nullptr;
    }
    GameObject* Find(const char* path) { return Runtime::Get().FindByPath(path); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Runtime::Get().RunFrame();
    }
    // Frames until the director's time reaches `t`.
    void RunTo(double t) {
        // The 1e-9 slack accepts a time that summing frame steps left a hair below the target. If
        // the director stops and rewinds before a frame ends at the target, the time never gets
        // there and the guard ends the loop after 10000 frames.
        for (int guard = 0; guard < 10000 && director()->time() < t - 1e-9; ++guard)
            Runtime::Get().RunFrame();
    }

    ContentFolder content;
    int files = 0;
};

// The markers are listed out of time order on purpose, and two pairs share a time: 1.0 across the
// two tracks, 3.0 within one. No "duration" is given, so the timeline ends with its last marker,
// at 3.0.
const char* kCues = R"({"tracks": [
    {"name": "Cues", "type": "marker", "markers": [
        {"time": 1.0, "component": "Cue", "step": "Say", "arg": "one"},
        {"time": 0.0, "component": "Cue", "step": "Say", "arg": "zero"},
        {"time": 2.0, "component": "Cue", "step": "Say", "arg": "two", "retroactive": true},
        {"time": 3.0, "component": "Cue", "step": "Say", "arg": "three"},
        {"time": 3.0, "component": "Cue", "step": "Hit"}]},
    {"name": "More", "type": "marker", "markers": [
        {"time": 1.0, "component": "Cue", "step": "Say", "arg": "one, second track"}]}]})";
// Needed wherever kCues is loaded, because a track without a bound object is a fault.
const char* kMoreBinding = R"(, {"track": "More", "target": {"ref": "Director"}})";

// Runs 300 frames, or 5 seconds, well past the end at 3.0, so a marker firing twice would show up
// as an extra entry. Ties resolve by track order and then by listed order.
TEST_F(Timeline, MarkersFireOnceInTheFrameThatReachesThem) {
    ASSERT_EQ(Load(kCues, "", kMoreBinding).size(), 0u);
    Frames(5 * 60);
    std::vector<std::string> order;
    for (const Fired& f : gFired) order.push_back(f.what);
    EXPECT_EQ(order, (std::vector<std::string>{"zero", "one", "one, second track", "two", "three", "hit"}));
    // Each fired in the first frame whose time reached it (frames are 1/60 s).
    const double due[] = {0, 1, 1, 2, 3, 3};
    for (size_t i = 0; i < gFired.size(); ++i) {
        EXPECT_GE(gFired[i].at, due[i] - 1e-6) << gFired[i].what;
        EXPECT_LT(gFired[i].at, due[i] + 1.0 / 60 + 1e-6) << gFired[i].what;
    }
    // At the end (wrap mode None) the director stopped and rewound.
    EXPECT_EQ(director()->state(), PlayState::Stopped);
    EXPECT_EQ(director()->time(), 0);
}

TEST_F(Timeline, ASkipPassesOverMarkersUnlessTheyAreRetroactive) {
    ASSERT_EQ(Load(kCues, R"(, "extrapolationMode": "Hold")", kMoreBinding).size(), 0u);
    RunTo(0.5);
    // Forgets "zero", which fired as playback began, so the counts below cover just the skips.
    gFired.clear();
    director()->SkipTo(3.0f);  // over "one" (both tracks) and the retroactive "two"; onto "three"
    // Checked before another frame runs: a retroactive marker fires inside SkipTo itself.
    ASSERT_EQ(gFired.size(), 1u);
    EXPECT_EQ(gFired[0].what, "two");
    Frames(1);  // markers at exactly the skip point fire with the next frame
    ASSERT_EQ(gFired.size(), 3u);
    EXPECT_EQ(gFired[1].what, "three");
    EXPECT_EQ(gFired[2].what, "hit");
    // Skipping back fires nothing; the markers after the new time fire again when reached.
    director()->SkipTo(0.9f);
    EXPECT_EQ(gFired.size(), 3u);
    RunTo(1.05);
    // Both markers at 1.0 fire again, one from each track, which takes the count from 3 to 5.
    ASSERT_EQ(gFired.size(), 5u);
    EXPECT_EQ(gFired[3].what, "one");
    // At the end with Hold the director stays there, playing.
    director()->SkipTo(99);
    Frames(2);
    EXPECT_EQ(director()->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(director()->time(), 3.0);
}

// Halt is listed before Hit at the same time, so Hit can only be missing because stopping the
// director ends the marker calls of that frame.
TEST_F(Timeline, PauseStopAndAStepThatStopsTheDirector) {
    const char* timeline = R"({"tracks": [{"name": "Cues", "type": "marker", "markers": [
        {"time": 0.5, "component": "Cue", "step": "Halt"},
        {"time": 0.5, "component": "Cue", "step": "Hit"}]}]})";
    // With playOnAwake off, the three frames below must leave the director stopped until Play is
    // called.
    ASSERT_EQ(Load(timeline, R"(, "playOnAwake": false, "initialTime": 0.25)").size(), 0u);
    Frames(3);
    EXPECT_EQ(director()->state(), PlayState::Stopped);
    director()->Play();
    EXPECT_DOUBLE_EQ(director()->time(), 0.25);
    // Six frames are 0.1 seconds, which brings the time to about 0.35, still short of the markers
    // at 0.5.
    Frames(6);
    director()->Pause();
    double paused = director()->time();
    Frames(30);
    EXPECT_DOUBLE_EQ(director()->time(), paused);
    EXPECT_TRUE(gFired.empty());
    director()->Play();  // resumes where it paused
    RunTo(0.5);
    // RunTo may return with the time a hair under 0.5, so one more frame makes sure the markers
    // are reached.
    Frames(1);
    // Halt stopped the director: the Hit at the same time never came.
    ASSERT_EQ(gFired.size(), 1u);
    EXPECT_EQ(gFired[0].what, "halt");
    EXPECT_EQ(director()->state(), PlayState::Stopped);
    // Stopping goes back to initialTime, not to zero.
    EXPECT_DOUBLE_EQ(director()->time(), 0.25);
    // Taking the timeline away mid-play lets the running one finish; the next Play has nothing to play.
    director()->Play();
    director()->playableAsset = nullptr;
    // One second is ample for the run from 0.25 to 0.5, where Halt adds the second entry and stops
    // the director again.
    Frames(60);
    EXPECT_EQ(gFired.size(), 2u);
    EXPECT_EQ(director()->state(), PlayState::Stopped);
    director()->Play();
    EXPECT_EQ(director()->state(), PlayState::Stopped);
}

TEST_F(Timeline, ActivationTracksSwitchTheirObjectsOnlyWhenTheirClipsBeginAndEnd) {
    // The empty Cues track has to be there because Load always binds that name, and a binding to a
    // track the timeline lacks is a fault. Door, Lamp and Sign differ in postPlayback, which
    // decides their state once the director stops.
    const char* timeline = R"({"duration": 3, "tracks": [
        {"name": "Cues", "type": "marker"},
        {"name": "Door", "type": "activation", "clips": [{"start": 0.5, "end": 1.0}, {"start": 2.0, "end": 2.5}]},
        {"name": "Lamp", "type": "activation", "postPlayback": "Revert", "clips": [{"start": 0, "end": 1.0}]},
        {"name": "Sign", "type": "activation", "postPlayback": "Active", "clips": [{"start": 1.0, "end": 2.0}]}]})";
    const char* bindings = R"(, {"track": "Door", "target": {"ref": "Door"}},
        {"track": "Lamp", "target": {"ref": "Lamp"}}, {"track": "Sign", "target": {"ref": "Sign"}})";
    // Lamp begins inactive, so that reverting it after playback differs from leaving it active.
    const char* others = R"(, {"name": "Door"}, {"name": "Lamp", "active": false}, {"name": "Sign"})";
    ASSERT_EQ(Load(timeline, "", bindings, others).size(), 0u);
    GameObject* door = Find("Door");
    GameObject* lamp = Find("Lamp");
    GameObject* sign = Find("Sign");
    Frames(1);  // the director starts: each object takes its state at time 0
    EXPECT_FALSE(door->activeSelf());
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_FALSE(sign->activeSelf());
    RunTo(0.6);
    EXPECT_TRUE(door->activeSelf());
    // Between changes the track leaves the object to other code.
    door->SetActive(false);
    // The time is now about 0.65, inside Door's first clip, which ends at 1.0. The track would
    // have to switch the object on again here if it applied its state in each frame.
    Frames(3);
    EXPECT_FALSE(door->activeSelf());
    RunTo(1.1);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_TRUE(sign->activeSelf());
    // The new states are expected without a frame in between: 2.2 lies inside Door's second clip,
    // 2.0 to 2.5, and after Sign's clip, which ended at 2.0.
    director()->SkipTo(2.2f);
    EXPECT_TRUE(door->activeSelf());
    EXPECT_FALSE(sign->activeSelf());
    // Door's last clip ends at 2.5, on the way, which is what leaves it inactive.
    RunTo(3.0);
    // Stopped at the end: Lamp reverts to inactive as it was, Sign ends active, Door as the end left it.
    EXPECT_EQ(director()->state(), PlayState::Stopped);
    EXPECT_FALSE(door->activeSelf());
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_TRUE(sign->activeSelf());
}

TEST_F(Timeline, AudioTracksPlayTheirClipsFromTheStartOnly) {
    // The simulated backend takes its time from the runtime clock, so sounds progress with the
    // frames the test runs and not with real time.
    AudioSystem audio(std::make_unique<SimulatedAudioBackend>([] { return Runtime::Get().clock().Now(); }));
    SetCurrentAudioSystem(&audio);
    AddAudioFrameHook(Runtime::Get());
    // The first clip gives no end, while the second is cut at 3.0. The volume of 0.5 is expected
    // on the AudioSource itself once the clip starts.
    const char* timeline = R"({"duration": 4, "tracks": [{"name": "Cues", "type": "marker"},
        {"name": "Radio", "type": "audio", "clips": [{"start": 0.5, "clip": "sounds/swipe.wav", "volume": 0.5},
                                                      {"start": 2.0, "end": 3.0, "clip": "sounds/door_open.wav"}]}]})";
    ASSERT_EQ(Load(timeline, "", R"(, {"track": "Radio", "target": {"ref": "Radio"}})",
                   R"(, {"name": "Radio", "components": [{"type": "AudioSource", "playOnAwake": false}]})")
                  .size(),
              0u);
    auto* radio = Find("Radio")->GetComponent<AudioSource>();
    RunTo(0.4);
    EXPECT_FALSE(radio->isPlaying());
    RunTo(0.55);
    ASSERT_TRUE(radio->isPlaying());
    EXPECT_EQ(radio->clip->ContentPath(), "sounds/swipe.wav");
    EXPECT_FLOAT_EQ(radio->volume, 0.5f);
    // Pausing the director silences the source at once, and Resume brings it back, with no frame
    // run in between.
    director()->Pause();
    EXPECT_FALSE(radio->isPlaying());
    director()->Resume();
    EXPECT_TRUE(radio->isPlaying());
    director()->SkipTo(2.5f);  // into the middle of the second clip: it stays silent
    Frames(2);
    EXPECT_FALSE(radio->isPlaying());
    // Goes back to just before the second clip, so that normal playback crosses its start at 2.0
    // and the sound plays this time.
    director()->SkipTo(1.9f);
    RunTo(2.05);
    EXPECT_TRUE(radio->isPlaying());
    EXPECT_EQ(radio->clip->ContentPath(), "sounds/door_open.wav");
    RunTo(3.05);  // the clip's end cuts it
    EXPECT_FALSE(radio->isPlaying());
    // The current audio system is a plain pointer to the local object above, so it has to be
    // cleared before that object goes out of scope.
    SetCurrentAudioSystem(nullptr);
}

TEST_F(Timeline, AnimationTracksPlayAStateWhenPlaybackEntersTheirClip) {
    const char* timeline = R"({"duration": 4, "tracks": [{"name": "Cues", "type": "marker"},
        {"name": "Mother", "type": "animation", "clips": [{"start": 1, "end": 3, "state": "Wave"}]}]})";
    ASSERT_EQ(
        Load(
            timeline, "", R"(, {"track": "Mother", "target": {"ref": "Mother"}})",
            R"(, {"name": "Mother", "components": [{"type": "Animator", "controller": "anim/Mother.json"}]})")
            .size(),
        0u);
    auto* mother = Find("Mother")->GetComponent<Animator>();
    RunTo(0.9);
    EXPECT_TRUE(mother->IsInState("Idle"));
    RunTo(1.0);
    EXPECT_TRUE(mother->IsInState("Wave"));
    // The state was entered within the last few frames: 0.05 seconds is three of them.
    EXPECT_LT(mother->stateTime(), 0.05f);
    // Entering the clip part-way starts the state as far in as the timeline is.
    director()->SkipTo(0.5f);
    // Forces Idle, so that finding Wave afterwards proves that the skip into the clip started it.
    mother->Play("Idle");
    director()->SkipTo(2.0f);
    EXPECT_TRUE(mother->IsInState("Wave"));
    // The skip lands 1 second into a clip that starts at 1, and Wave lasts 2 seconds, so the state
    // is halfway through: 1 / 2 = 0.5.
    EXPECT_NEAR(mother->normalizedTime(), 0.5f, 0.01f);
}

// Loads one broken timeline or binding per case and looks for the expected words in the first
// fault returned.
TEST_F(Timeline, BadTimelinesAndBindingsAreLocatedFaults) {
    struct Case {
        const char* what;
        std::string timeline;
        std::string bindings;
        const char* fault;
    };
    // Wraps a comma-separated list of markers in a single track named Cues, the one Load binds by
    // itself. An empty string gives a valid timeline, which suits the case where just the binding
    // is wrong.
    auto cues = [](const std::string& marker) {
        return R"({"tracks": [{"name": "Cues", "type": "marker", "markers": [)" + marker + "]}]}";
    };
    // The first case names timelines/T1.json, the number Load gives the first file of a test, so
    // it must stay first. Track entries are counted from zero: the negative time sits in the
    // second marker and is reported as marker 1.
    const Case cases[] = {
        {"an unknown step", cues(R"({"time": 1, "component": "Cue", "step": "Hop"})"), "",
         "timelines/T1.json: track 'Cues', marker 0: component Cue has no step Hop taking no argument"},
        {"a step given the wrong arguments",
         cues(R"({"time": 1, "component": "Cue", "step": "Hit", "arg": 2})"), "",
         "component Cue has no step Hit taking one argument"},
        {"an unknown component", cues(R"({"time": 1, "component": "Nope", "step": "Hit"})"), "",
         "unknown component type 'Nope'"},
        {"a negative time",
         cues(
             R"({"time": 1, "component": "Cue", "step": "Hit"}, {"time": -0.5, "component": "Cue", "step": "Hit"})"),
         "", "track 'Cues', marker 1: \"time\" must not be negative, found -0.5"},
        {"a clip ending before it starts",
         R"({"tracks": [{"name": "Cues", "type": "activation", "clips": [{"start": 2, "end": 1}]}]})", "",
         "track 'Cues', clip 0: a clip must end after it starts"},
        {"an unknown track type", R"({"tracks": [{"name": "Cues", "type": "dance"}]})", "",
         "\"type\" is one of activation, marker, audio, animation"},
        {"a state the animator's controller lacks",
         R"({"tracks": [{"name": "Cues", "type": "animation", "clips": [{"start": 0, "end": 1, "state": "Dance"}]}]})",
         "",
         "track 'Cues' plays state 'Dance', which the controller anim/Mother.json of 'Director' does not "
         "have"},
        {"a duration shorter than its markers",
         R"({"duration": 0.5, "tracks": [{"name": "Cues", "type": "marker",
            "markers": [{"time": 1, "component": "Cue", "step": "Hit"}]}]})",
         "", "\"duration\" 0.5 ends before the last clip or marker"},
        {"two tracks of one name",
         R"({"tracks": [{"name": "Cues", "type": "marker"}, {"name": "Cues", "type": "marker"}]})", "",
         "track 'Cues': two tracks share this name"},
        {"a missing sound",
         R"({"tracks": [{"name": "Cues", "type": "audio", "clips": [{"start": 0, "clip": "sounds/nope.wav"}]}]})",
         "", "sound 'sounds/nope.wav' could not be read"},
        {"a track nobody binds",
         R"({"tracks": [{"name": "Cues", "type": "marker"}, {"name": "Lamp", "type": "activation"}]})", "",
         "Director: component PlayableDirector: track 'Lamp' has no bound object"},
        {"a binding to no track", cues(""), R"(, {"track": "Lamp", "target": {"ref": "Director"}})",
         "a binding names track 'Lamp', which the timeline does not have"},
        {"a marker's object without its component",
         R"({"tracks": [{"name": "Cues", "type": "marker", "markers": [{"time": 0, "component": "PlayableDirector", "step": "Stop"}]},
                        {"name": "Other", "type": "marker", "markers": [{"time": 1, "component": "AudioSource", "step": "Play"}]}]})",
         R"(, {"track": "Other", "target": {"ref": "Director"}})",
         "object 'Director', bound to track 'Other', has no AudioSource for the marker at 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DataFault> faults = Load(c.timeline, "", c.bindings);
        ASSERT_FALSE(faults.empty());
        // A substring is enough, as the fault text may carry more location around the part a case
        // cares about.
        EXPECT_NE(faults[0].Text().find(c.fault), std::string::npos) << faults[0].Text();
        // Even a mistake inside the timeline is filed under the scene that refers to it; the
        // timeline's own path appears in the text instead.
        EXPECT_EQ(faults[0].file, "scenes/Main.json");
    }
}

// Checks the same kind of message through a content check run over a broken fixture folder. The
// run must report failure in its exit code and name the file, the track, the marker's index from
// zero and the step that does not fit its argument.
TEST(TimelineContentCheck, NamesTheTimelineFileTrackAndMarkerOfAFault) {
    int exitCode = 0;
    std::string out = RunContentCheck(HS_SOURCE_DIR "/tests/fixtures/timeline-broken", exitCode);
    EXPECT_NE(exitCode, 0);
    EXPECT_NE(
        out.find("timelines/Broken.json: track 'Cues', marker 1: component TimelineTriggers has no step "
                 "NextSteps taking one argument"),
        std::string::npos)
        << out;
}

}  // namespace
}  // namespace hs::testing
