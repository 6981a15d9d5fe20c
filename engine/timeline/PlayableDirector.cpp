/*
 * Moves a play head along a timeline and applies what lies under it to the bound objects. Play
 * fixes the asset in playing_ and sizes tracks_ to match, so both are walked with the same index.
 * Update then advances time_, lets Evaluate bring activation, sound and animation in line with it,
 * and has FireMarkers call the steps passed on the way. Those steps may call back into the
 * director, so Stop, SkipTo and a Play from stopped raise epoch_, and a caller that sees it
 * changed gives up the rest of its work.
 */
#include "engine/timeline/PlayableDirector.hpp"

#include <algorithm>
#include <tuple>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/Registry.hpp"
#include "engine/timeline/TimelineAsset.hpp"

namespace hs {

// playing_ stays set after Stop, so this answers for the last timeline played until the next Play.
// SkipTo while stopped therefore reads the length from playableAsset itself.
double PlayableDirector::duration() const {
    const TimelineAsset* asset = playing_ ? playing_.get() : playableAsset.get();
    return asset ? asset->duration : 0;
}

GameObject* PlayableDirector::GetBinding(std::string_view track) const {
    // With two bindings for one track name, the first in the list wins, even if its target is
    // empty.
    for (const TimelineBinding& b : bindings) {
        if (b.track == track) return b.target.Get();
    }
    return nullptr;
}

AudioSource* PlayableDirector::SourceOf(const TimelineTrack& track) const {
    GameObject* target = GetBinding(track.name);
    return target ? target->GetComponent<AudioSource>() : nullptr;
}

void PlayableDirector::Start() {
    if (playOnAwake) Play();
}

// state_ stays Playing while the director is disabled, so it tells which sounds to wake here. A
// director that was paused by Pause stays silent when it is enabled again.
void PlayableDirector::OnEnable() {
    if (state_ != PlayState::Playing) return;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].sound < 0) continue;
        if (AudioSource* source = SourceOf(playing_->tracks[i])) source->UnPause();
    }
}

void PlayableDirector::OnDisable() {
    if (state_ != PlayState::Playing) return;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].sound < 0) continue;
        if (AudioSource* source = SourceOf(playing_->tracks[i])) source->Pause();
    }
}

void PlayableDirector::Play() {
    if (!playableAsset) {
        Log::Warning("PlayableDirector on '" + gameObject()->Path() + "' has no timeline to play.");
        return;
    }
    if (state_ == PlayState::Playing) return;
    if (state_ == PlayState::Paused) return Resume();
    ++epoch_;
    // Has to come before the clamp below, because duration() prefers playing_ and would otherwise
    // measure the previous timeline.
    playing_ = playableAsset;
    if (time_ < 0) time_ = initialTime;
    time_ = std::clamp(time_, 0.0, duration());
    tracks_.assign(playing_->tracks.size(), TrackState{});
    for (size_t i = 0; i < tracks_.size(); ++i) {
        // Read before the first Evaluate switches anything, since PostPlayback::Revert restores
        // this value in Stop.
        if (GameObject* target = GetBinding(playing_->tracks[i].name))
            tracks_[i].startActive = target->activeSelf();
    }
    state_ = PlayState::Playing;
    includeFrom_ = true;
    Evaluate(time_, true);
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].sound < 0) continue;
        if (AudioSource* source = SourceOf(playing_->tracks[i])) source->Pause();
    }
}

void PlayableDirector::Resume() {
    if (state_ != PlayState::Paused) return;
    state_ = PlayState::Playing;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].sound < 0) continue;
        if (AudioSource* source = SourceOf(playing_->tracks[i])) source->UnPause();
    }
}

void PlayableDirector::Stop() {
    if (state_ == PlayState::Stopped) return;
    // Raised even though the state changes too: a marker's step may stop and replay at once, which
    // leaves state_ at Playing, and only the epoch then shows the interruption.
    ++epoch_;
    StopSounds();
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const TimelineTrack& track = playing_->tracks[i];
        GameObject* target = GetBinding(track.name);
        if (track.kind != TrackKind::Activation || !target) continue;
        switch (track.postPlayback) {
            case PostPlayback::LeaveAsIs:
                break;
            case PostPlayback::Active:
                target->SetActive(true);
                break;
            case PostPlayback::Inactive:
                target->SetActive(false);
                break;
            case PostPlayback::Revert:
                target->SetActive(tracks_[i].startActive);
                break;
        }
    }
    state_ = PlayState::Stopped;
    time_ = initialTime;
}

void PlayableDirector::SkipTo(float seconds) {
    if (state_ == PlayState::Stopped) {
        if (playableAsset) time_ = std::clamp(static_cast<double>(seconds), 0.0, playableAsset->duration);
        return;
    }
    double to = std::clamp(static_cast<double>(seconds), 0.0, duration());
    ++epoch_;
    uint64_t epoch = epoch_;
    double from = time_;
    // Runs before time_ moves, so a step that asks for time() still gets the old place. Skipping
    // from 2 to 10 with retroactive markers at 4 and 10 fires the one at 4 here; the one at 10
    // waits for the next frame.
    if (to > from) FireMarkers(from, to, includeFrom_, true);
    if (epoch != epoch_) return;  // a retroactive marker's step took over
    time_ = to;
    includeFrom_ = true;  // markers at exactly `to` fire with the next frame
    // Needed even when the skip stays within one audio clip: Evaluate would see the same clip
    // index and let the sound run on, out of step with the new time.
    StopSounds();
    Evaluate(time_, true);
}

void PlayableDirector::Update() {
    if (state_ != PlayState::Playing) return;
    float dt = timeUpdateMode == DirectorUpdateMode::GameTime ? Time::deltaTime() : Time::unscaledDeltaTime();
    double from = time_;
    double to = std::min(from + static_cast<double>(dt), duration());
    // Set before Evaluate, which takes the present moment from time_; from tells it only where the
    // frame began.
    time_ = to;
    Evaluate(from, false);
    uint64_t epoch = epoch_;
    FireMarkers(from, to, includeFrom_, false);
    includeFrom_ = false;
    // Pause does not raise epoch_, so the frame's remaining markers still fire after a step
    // pauses, and the state check then keeps the end of the timeline from stopping a paused
    // director.
    if (epoch != epoch_ || state_ != PlayState::Playing) return;
    // With Hold, later frames have from and to both at the duration. The marker range excludes
    // from, so it is empty and the last markers do not repeat.
    if (time_ >= duration() && extrapolationMode == DirectorWrapMode::None) Stop();
}

void PlayableDirector::Evaluate(double from, bool first) {
    const double t = time_;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const TimelineTrack& track = playing_->tracks[i];
        GameObject* target = GetBinding(track.name);
        if (!target) continue;
        TrackState& s = tracks_[i];
        if (track.kind == TrackKind::Activation) {
            // The end is excluded, so clips of [2, 5) and [5, 8) keep the object active through 5
            // without a switch.
            bool inside = std::any_of(track.clips.begin(), track.clips.end(),
                                      [&](const TimelineSpan& c) { return c.start <= t && t < c.end; });
            // lastActive starts at -1, which equals neither 0 nor 1, so the first Evaluate with a
            // bound target sets the object whatever its state.
            if (s.lastActive != static_cast<int>(inside)) {
                s.lastActive = inside;
                target->SetActive(inside);
            }
        } else if (track.kind == TrackKind::Animation) {
            int now = -1;
            for (size_t k = 0; k < track.animations.size(); ++k) {
                const TimelineSpan& span = track.animations[k].span;
                // Where clips overlap, the later one in the list wins. The audio branch does the
                // same.
                if (span.start <= t && t < span.end) now = static_cast<int>(k);
            }
            if (now == s.animation) continue;
            s.animation = now;
            Animator* animator = target->GetComponent<Animator>();
            if (now < 0 || !animator) continue;
            const TimelineAnimation& clip = track.animations[static_cast<size_t>(now)];
            // Entered part-way (a skip, or a frame that stepped past the start): the state starts as far in.
            float into = 0;
            if (animator->controller) {
                const AnimationClip* played =
                    animator->controller->ClipOf(animator->controller->FindState(clip.state));
                // The offset is a fraction of the clip's length, not seconds: a span from 2,
                // entered at 3.5, with a clip 3 s long gives 0.5. Without a known length the state
                // starts at 0.
                if (played && played->duration > 0)
                    into = static_cast<float>((t - clip.span.start) / played->duration);
            }
            animator->Play(clip.state, into);
        } else if (track.kind == TrackKind::Audio) {
            int now = -1;
            for (size_t k = 0; k < track.sounds.size(); ++k) {
                const TimelineSpan& span = track.sounds[k].span;
                if (span.start <= t && t < span.end) now = static_cast<int>(k);
            }
            if (now == s.sound) continue;
            AudioSource* source = target->GetComponent<AudioSource>();
            if (source && s.sound >= 0) source->Stop();
            s.sound = -1;
            if (now < 0 || !source) continue;
            const TimelineSound& sound = track.sounds[static_cast<size_t>(now)];
            // Sounds cannot start part-way: a clip plays only when playback reaches its start.
            bool reachedStart = first ? sound.span.start == t : from < sound.span.start;
            if (!reachedStart) continue;
            source->clip = sound.clip;
            source->volume = sound.volume;
            source->loop = false;
            source->Play();
            s.sound = now;
        }
    }
}

void PlayableDirector::StopSounds() {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        if (tracks_[i].sound < 0) continue;
        if (AudioSource* source = SourceOf(playing_->tracks[i])) source->Stop();
        tracks_[i].sound = -1;
    }
}

void PlayableDirector::FireMarkers(double from, double to, bool includeFrom, bool retroactiveOnly) {
    struct Due {
        double time;
        size_t track;
        size_t marker;
    };
    std::vector<Due> due;
    for (size_t i = 0; i < playing_->tracks.size(); ++i) {
        const auto& markers = playing_->tracks[i].markers;
        for (size_t k = 0; k < markers.size(); ++k) {
            double m = markers[k].time;
            bool inRange = retroactiveOnly ? (includeFrom ? m >= from : m > from) && m < to
                                           : (includeFrom ? m >= from : m > from) && m <= to;
            if (inRange && (!retroactiveOnly || markers[k].retroactive)) due.push_back({m, i, k});
        }
    }
    // Puts markers of different tracks into one time order. At equal times the earlier track goes
    // first, then the earlier marker within a track, so the order is the same on each run.
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return std::tie(a.time, a.track, a.marker) < std::tie(b.time, b.track, b.marker);
    });
    // Keep the asset alive: a step may stop this director and play another timeline.
    std::shared_ptr<const TimelineAsset> asset = playing_;
    const uint64_t epoch = epoch_;
    for (const Due& d : due) {
        const TimelineTrack& track = asset->tracks[d.track];
        const TimelineMarker& marker = track.markers[d.marker];
        GameObject* target = GetBinding(track.name);
        if (!target) {
            Log::Warning("Timeline marker " + marker.component + "." + marker.step + " on track '" +
                         track.name + "' has no bound object; skipped.");
            continue;
        }
        std::vector<Value> args;
        if (!std::holds_alternative<std::monostate>(marker.argument)) args.push_back(marker.argument);
        StepResult r = CallStep(*target, marker.component, marker.step, args);
        if (!r.ok)
            Log::Warning("Timeline marker " + marker.component + "." + marker.step + " skipped: " + r.error +
                         ".");
        // The remaining markers belong to a run that has ended or moved. A step that merely failed
        // does not end the loop.
        if (epoch != epoch_) return;
    }
}

}  // namespace hs
