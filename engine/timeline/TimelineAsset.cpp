/*
 * Turns the JSON text of a timeline into a TimelineAsset, or into one message that says what is
 * wrong and where. Load reads the file and hands the text to Parse, which checks the outer record
 * and lets a Reader fill one track after another. Reader's methods return false at the first
 * fault, and that false travels up through the nested calls to Parse, which returns a null asset
 * with the message. Component steps and sound files are looked up during the parse, so component
 * types must be registered before a timeline that names them is loaded.
 */
#include "engine/timeline/TimelineAsset.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioRegistration.hpp"
#include "engine/data/Registry.hpp"

namespace hs {
namespace {

using Json = nlohmann::json;

// Collects the first fault with where it happened; every reader returns false once there is one.
struct Reader {
    std::string name;
    std::string filePath;
    std::string where;
    std::string error;

    // Returns false so that callers can write "return Fail(...)". A finished message reads like
    // "Story: track 'Reveal', clip 1: a clip must end after it starts"; the first message is kept
    // and later ones are dropped.
    bool Fail(const std::string& message) {
        if (error.empty()) error = name + ": " + (where.empty() ? "" : where + ": ") + message;
        return false;
    }

    // Turns a misspelt key into an error instead of a silently ignored setting. The value must be
    // an object, since it.key() is not defined for other JSON kinds; callers check that first.
    bool Keys(const Json& j, std::initializer_list<const char*> allowed) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; }))
                return Fail("unknown key '" + it.key() + "'");
        }
        return true;
    }

    bool Time(const Json& j, const char* key, double& out, bool required = true) {
        // An optional key that is absent leaves out untouched, so the caller's own starting value
        // serves as the default.
        if (!j.contains(key)) return required ? Fail(std::string("needs a time \"") + key + "\"") : true;
        if (!j[key].is_number()) return Fail(std::string("\"") + key + "\" must be a number of seconds");
        out = j[key].get<double>();
        if (!std::isfinite(out) || out < 0)
            return Fail(std::string("\"") + key + "\" must not be negative, found " + j[key].dump());
        return true;
    }

    bool Span(const Json& j, TimelineSpan& span, bool endRequired = true) {
        if (!Time(j, "start", span.start) || !Time(j, "end", span.end, endRequired)) return false;
        // Equal times are refused too, because a span that excludes its end would then contain no
        // moment at all. Without an "end" the check is left out, and Audio works the end out from
        // the sound.
        if (j.contains("end") && span.end <= span.start) return Fail("a clip must end after it starts");
        return true;
    }

    bool Activation(const Json& t, TimelineTrack& track) {
        if (!Keys(t, {"name", "type", "clips", "postPlayback"})) return false;
        if (t.contains("postPlayback")) {
            static const char* kNames[] = {"LeaveAsIs", "Active", "Inactive", "Revert"};
            auto it = std::find_if(std::begin(kNames), std::end(kNames), [&](const char* n) {
                return t["postPlayback"].is_string() && t["postPlayback"].get<std::string>() == n;
            });
            if (it == std::end(kNames))
                return Fail("\"postPlayback\" is one of LeaveAsIs, Active, Inactive, Revert");
            // The position in kNames becomes the enum value, so "Inactive" at index 2 must be the
            // enumerator with value 2. A new mode has to go into the enum, this list and the one
            // in PostPlaybackName at the same place.
            track.postPlayback = static_cast<PostPlayback>(it - std::begin(kNames));
        }
        return Items(t, "clips", "clip", [&](const Json& c) {
            TimelineSpan span;
            if (!Keys(c, {"start", "end"}) || !Span(c, span)) return false;
            track.clips.push_back(span);
            return true;
        });
    }

    bool Marker(const Json& m, TimelineMarker& marker) {
        if (!Keys(m, {"time", "component", "step", "arg", "retroactive"}) || !Time(m, "time", marker.time))
            return false;
        if (!m.contains("component") || !m["component"].is_string() || !m.contains("step") ||
            !m["step"].is_string())
            return Fail("a marker names a \"component\" and a \"step\"");
        marker.component = m["component"].get<std::string>();
        marker.step = m["step"].get<std::string>();
        if (m.contains("retroactive")) {
            if (!m["retroactive"].is_boolean()) return Fail("\"retroactive\" is true or false");
            marker.retroactive = m["retroactive"].get<bool>();
        }
        // An "arg" of null counts as no argument, the same as leaving the key out.
        bool hasArg = m.contains("arg") && !m["arg"].is_null();
        if (hasArg) {
            const Json& a = m["arg"];
            if (a.is_boolean())
                marker.argument = a.get<bool>();
            else if (a.is_number_integer())
                marker.argument = static_cast<int>(a.get<long long>());
            else if (a.is_number())
                marker.argument = a.get<float>();
            else if (a.is_string())
                marker.argument = a.get<std::string>();
            else
                return Fail("a marker takes at most one plain argument (true/false, a number or a text)");
        }
        // Looking the step up now makes a wrong name or argument count fail the load, rather than
        // turn up as a warning when playback reaches the marker. The argument's type is not
        // checked here.
        const ComponentType* type = Registry::Get().Find(marker.component);
        if (!type) return Fail("marker names unknown component type '" + marker.component + "'");
        const StepInfo* step = type->info->FindStep(marker.step, hasArg ? 1 : 0);
        if (!step || step->arity != (hasArg ? 1 : 0))
            return Fail("component " + marker.component + " has no step " + marker.step +
                        (hasArg ? " taking one argument" : " taking no argument"));
        return true;
    }

    bool Audio(const Json& t, TimelineTrack& track) {
        if (!Keys(t, {"name", "type", "clips"})) return false;
        return Items(t, "clips", "clip", [&](const Json& c) {
            TimelineSound sound;
            if (!Keys(c, {"start", "end", "clip", "volume"}) || !Span(c, sound.span, false)) return false;
            if (!c.contains("clip") || !c["clip"].is_string()) return Fail("an audio clip names a \"clip\"");
            std::string path = c["clip"].get<std::string>();
            std::string file = ResolveAudioContent(path, filePath);
            // The order counts: an empty path means nothing was resolved, and LoadWav is then not
            // tried. The assignment inside the condition leaves sound.clip set for the length
            // below.
            if (file.empty() || !(sound.clip = AudioClip::LoadWav(file, path)))
                return Fail("sound '" + path + "' could not be read");
            // A sound of 2.5 s starting at 4 gets the end 6.5. This has to follow the load, since
            // the length is not known before.
            if (!c.contains("end")) sound.span.end = sound.span.start + sound.clip->Length();
            if (c.contains("volume")) {
                // is_number comes first because nlohmann's get throws a type error on a text,
                // which would get past the false-return path.
                if (!c["volume"].is_number() || c["volume"].get<double>() < 0 ||
                    c["volume"].get<double>() > 1)
                    return Fail("\"volume\" is a number from 0 to 1");
                sound.volume = c["volume"].get<float>();
            }
            track.sounds.push_back(std::move(sound));
            return true;
        });
    }

    // Each record of the list `key`, named "<label> <index>" in messages.
    template <class Fn>
    bool Items(const Json& t, const char* key, const char* label, Fn read) {
        // A missing list is not an error; the track simply has no items.
        if (!t.contains(key)) return true;
        if (!t[key].is_array()) return Fail(std::string("\"") + key + "\" must be a list");
        // Each index is added to the outer place, so "track 'Music'" becomes "track 'Music', clip
        // 0". The early returns leave where unrestored, which does no harm because the message has
        // already been built from it.
        std::string saved = where;
        for (size_t i = 0; i < t[key].size(); ++i) {
            where = saved + ", " + label + " " + std::to_string(i);
            if (!t[key][i].is_object()) return Fail("expected a record");
            if (!read(t[key][i])) return false;
        }
        where = saved;
        return true;
    }

    bool Track(const Json& t, TimelineTrack& track) {
        if (!t.is_object() || !t.contains("name") || !t["name"].is_string() ||
            t["name"].get<std::string>().empty())
            return Fail("a track is a record with a \"name\"");
        track.name = t["name"].get<std::string>();
        where = "track '" + track.name + "'";
        // A missing or non-text type becomes an empty string, matches none of the kinds and ends
        // at the last Fail with the list of valid ones.
        std::string type = t.contains("type") && t["type"].is_string() ? t["type"].get<std::string>() : "";
        if (type == "activation") {
            track.kind = TrackKind::Activation;
            return Activation(t, track);
        }
        if (type == "marker") {
            track.kind = TrackKind::Marker;
            if (!Keys(t, {"name", "type", "markers"})) return false;
            if (!Items(t, "markers", "marker", [&](const Json& m) {
                    TimelineMarker marker;
                    if (!Marker(m, marker)) return false;
                    track.markers.push_back(std::move(marker));
                    return true;
                }))
                return false;
            // Stable, so markers at the same time keep the order they have in the JSON.
            // PlayableDirector breaks ties by marker index and so fires them in that order.
            std::stable_sort(
                track.markers.begin(), track.markers.end(),
                [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
            return true;
        }
        if (type == "audio") {
            track.kind = TrackKind::Audio;
            return Audio(t, track);
        }
        if (type == "animation") {
            track.kind = TrackKind::Animation;
            if (!Keys(t, {"name", "type", "clips"})) return false;
            return Items(t, "clips", "clip", [&](const Json& c) {
                TimelineAnimation clip;
                if (!Keys(c, {"start", "end", "state"}) || !Span(c, clip.span)) return false;
                if (!c.contains("state") || !c["state"].is_string() || c["state"].get<std::string>().empty())
                    return Fail("an animation clip names the \"state\" it plays");
                clip.state = c["state"].get<std::string>();
                track.animations.push_back(std::move(clip));
                return true;
            });
        }
        return Fail("\"type\" is one of activation, marker, audio, animation");
    }
};

// Each track kind fills its own list and leaves the others empty, so going through all four needs
// no switch on the kind. A track without items gives 0.
double LastTime(const TimelineTrack& t) {
    double last = 0;
    for (const auto& c : t.clips) last = std::max(last, c.end);
    for (const auto& m : t.markers) last = std::max(last, m.time);
    for (const auto& s : t.sounds) last = std::max(last, s.span.end);
    for (const auto& a : t.animations) last = std::max(last, a.span.end);
    return last;
}

}  // namespace

// The pointer leads into the tracks vector, so it is good only while the asset lives and its
// tracks are not changed. Parse refuses duplicate names, so at most one track of a parsed timeline
// matches.
const TimelineTrack* TimelineAsset::FindTrack(std::string_view trackName) const {
    for (const auto& t : tracks) {
        if (t.name == trackName) return &t;
    }
    return nullptr;
}

TimelineLoad TimelineAsset::Load(const std::string& filePath, const std::string& name) {
    std::ifstream in(filePath);
    if (!in) return {nullptr, name + ": the file cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), filePath, name);
}

TimelineLoad TimelineAsset::Parse(const std::string& text, const std::string& filePath,
                                  const std::string& name) {
    Json doc;
    try {
        // The last two arguments make nlohmann throw on bad syntax, which the catch below turns
        // into a message, and accept comments in the JSON.
        doc = Json::parse(text, nullptr, true, true);
    } catch (const Json::parse_error& e) {
        return {nullptr, name + ": malformed JSON: " + e.what()};
    }
    Reader r{name, filePath, "", ""};
    auto timeline = std::make_shared<TimelineAsset>();
    if (!doc.is_object() || !doc.contains("tracks") || !doc["tracks"].is_array()) {
        r.Fail("a timeline is a record with a list \"tracks\"");
        return {nullptr, r.error};
    }
    // Time refuses negative values, so -1 can stand for a timeline that declares no duration.
    double declared = -1;
    if (!r.Keys(doc, {"tracks", "duration"}) || !r.Time(doc, "duration", declared, false))
        return {nullptr, r.error};
    std::set<std::string> names;
    double last = 0;
    for (const Json& t : doc["tracks"]) {
        TimelineTrack track;
        r.where.clear();
        if (!r.Track(t, track)) return {nullptr, r.error};
        // where still names the track here, because Track set it and Items put it back, so the
        // message says which name is repeated.
        if (!names.insert(track.name).second) {
            r.Fail("two tracks share this name");
            return {nullptr, r.error};
        }
        last = std::max(last, LastTime(track));
        timeline->tracks.push_back(std::move(track));
    }
    r.where.clear();
    // A duration equal to the last moment is accepted and a longer one leaves a quiet tail. With a
    // last clip ending at 6.5, a declared 6 fails, since playback would never get to the clip's
    // end.
    if (declared >= 0 && declared < last) {
        r.Fail("\"duration\" " + doc["duration"].dump() + " ends before the last clip or marker at " +
               std::to_string(last));
        return {nullptr, r.error};
    }
    // Without a declared duration the timeline ends with its last clip or marker; an empty track
    // list gives 0.
    timeline->duration = declared >= 0 ? declared : last;
    return {timeline, {}};
}

const char* TrackKindName(TrackKind kind) {
    switch (kind) {
        case TrackKind::Activation:
            return "activation";
        case TrackKind::Marker:
            return "marker";
        case TrackKind::Audio:
            return "audio";
        case TrackKind::Animation:
            return "animation";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new kind is left out.
    return "?";
}

const char* PostPlaybackName(PostPlayback mode) {
    static const char* kNames[] = {"LeaveAsIs", "Active", "Inactive", "Revert"};
    // The index is not checked, so mode must be one of the four enumerators, in the order of
    // kNames.
    return kNames[static_cast<int>(mode)];
}

}  // namespace hs
