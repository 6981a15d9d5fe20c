/*
 * Makes timelines and their director usable from scene data by entering the enumerations, the
 * binding record, the component with its fields and steps, and the file loader in the shared
 * registry. The loader turns a file into a timeline or an error text; CheckBindings then compares
 * a director's bindings with the tracks of the loaded timeline. Mismatches become faults on the
 * read context rather than ending the check, so one pass can list several.
 */
#include "engine/timeline/TimelineRegistration.hpp"

#include <filesystem>
#include <set>
#include <sstream>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/data/Registry.hpp"
#include "engine/timeline/PlayableDirector.hpp"
#include "engine/timeline/TimelineAsset.hpp"

namespace hs {
namespace {

// Messages name a timeline by its folder and file ("timelines/Story.json"), as scene data names it.
std::string DisplayName(const std::string& file) {
    std::filesystem::path p(file);
    // Keeps only the last folder and the file name, so "data/timelines/Story.json" gives
    // "timelines/Story.json"; generic_string writes forward slashes on every platform.
    return (p.parent_path().filename() / p.filename()).generic_string();
}

// Checks in both directions: first that each binding names a track and no track is named twice,
// then that each track has an object carrying the components it needs.
void CheckBindings(const PlayableDirector& d, ReadContext& ctx) {
    if (!d.playableAsset) return;  // none given, or the loader already reported why
    std::set<std::string> bound;
    for (const TimelineBinding& b : d.bindings) {
        if (!d.playableAsset->FindTrack(b.track))
            ctx.Fault("a binding names track '" + b.track + "', which the timeline does not have");
        else if (!bound.insert(b.track).second)
            ctx.Fault("track '" + b.track + "' is bound twice");
    }
    for (const TimelineTrack& track : d.playableAsset->tracks) {
        GameObject* target = d.GetBinding(track.name);
        if (!target) {
            ctx.Fault("track '" + track.name + "' has no bound object");
            continue;
        }
        for (const TimelineMarker& m : track.markers) {
            if (!target->GetComponentByTypeName(m.component)) {
                // A stream prints 5.0 as "5", where std::to_string would give "5.000000".
                std::ostringstream at;
                at << m.time;
                ctx.Fault("object '" + target->Path() + "', bound to track '" + track.name + "', has no " +
                          m.component + " for the marker at " + at.str() + " s");
                // One fault per track is enough here; several markers often call the same
                // component.
                break;
            }
        }
        if (track.kind == TrackKind::Animation) {
            const Animator* animator = target->GetComponent<Animator>();
            if (!animator) {
                ctx.Fault("object '" + target->Path() + "', bound to animation track '" + track.name +
                          "', has no Animator");
                // Without an Animator there is no controller to look the states up in.
                continue;
            }
            for (const TimelineAnimation& clip : track.animations) {
                // An Animator without a controller is passed over, since there are no states to
                // compare; a negative index means the state was not found.
                if (animator->controller && animator->controller->FindState(clip.state) < 0) {
                    ctx.Fault("track '" + track.name + "' plays state '" + clip.state +
                              "', which the controller " + animator->controller->name + " of '" +
                              target->Path() + "' does not have");
                    break;
                }
            }
        }
        if (track.kind == TrackKind::Audio && !target->GetComponent<AudioSource>())
            ctx.Fault("object '" + target->Path() + "', bound to audio track '" + track.name +
                      "', has no AudioSource");
    }
}

}  // namespace

void RegisterTimelineTypes() {
    Registry& registry = Registry::Get();
    registry.AddEnum<DirectorWrapMode>({"Hold", "None"});
    registry.AddEnum<DirectorUpdateMode>({"GameTime", "UnscaledGameTime"});
    registry.AddRecord<TimelineBinding>("TimelineBinding")
        .Field("track", &TimelineBinding::track)
        .Field("target", &TimelineBinding::target);
    using D = PlayableDirector;
    registry.Add<D>("PlayableDirector")
        .Field("playableAsset", &D::playableAsset)
        .Field("bindings", &D::bindings)
        .Field("playOnAwake", &D::playOnAwake)
        .Field("extrapolationMode", &D::extrapolationMode)
        .Field("timeUpdateMode", &D::timeUpdateMode)
        .Field("initialTime", &D::initialTime)
        .Step("Play", &D::Play)
        .Step("Pause", &D::Pause)
        .Step("Resume", &D::Resume)
        .Step("Stop", &D::Stop)
        .Step("SkipTo", &D::SkipTo)
        .Validate(CheckBindings);
    // A failed load hands its message back through error and returns null, which is the case
    // CheckBindings leaves early on.
    AssetLoader loader = [](const std::string& file, std::string& error) -> std::shared_ptr<void> {
        TimelineLoad load = TimelineAsset::Load(file, DisplayName(file));
        if (!load.timeline) {
            error = load.error;
            return nullptr;
        }
        // A shared_ptr<void> cannot be made from a pointer to const, so the const is cast away
        // here; the fields put it back by their type.
        return std::const_pointer_cast<TimelineAsset>(load.timeline);
    };
    // Fields hold the asset as shared_ptr<const TimelineAsset>; enter both spellings of its name.
    registry.AddAssetLoader(std::string(CompilerTypeName<TimelineAsset>()), loader);
    registry.AddAssetLoader(std::string(CompilerTypeName<const TimelineAsset>()), loader);
}

}  // namespace hs
