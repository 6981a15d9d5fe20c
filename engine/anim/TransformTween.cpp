/*
 * Plays one tween of its object's transform, set up from the component's fields. Ensure makes the
 * tween on the first play and hands back the same one until it is gone; PlayForward, Play and
 * Restart go through it, while Pause, PlayReverse and Kill leave a missing tween missing. The
 * fields are read only at that creation, so changing them has no effect on an existing tween;
 * SetValues therefore kills it.
 */
#include "engine/anim/TransformTween.hpp"

#include "engine/anim/AnimSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace hs {

// The names stand in the order of the TweenProperty values.
const std::vector<std::string>& TweenPropertyNames() {
    static const std::vector<std::string> names = {"position", "rotation", "scale", "anchoredPosition"};
    return names;
}

void TransformTween::Start() {
    if (playOnStart) PlayForward();
}

Tween& TransformTween::Ensure() {
    if (Tween* t = tween_.Get()) return *t;
    AnimSystem& system = AnimSystem::Get();
    Transform& target = transform();
    Tween* t = nullptr;
    switch (property) {
        case TweenProperty::Position:
            t = &system.MoveFromTo(target, from, to, duration, isLocal);
            break;
        case TweenProperty::Rotation:
            t = &system.RotateFromTo(target, from, to, duration, isLocal);
            break;
        case TweenProperty::Scale:
            t = &system.ScaleFromTo(target, from, to, duration);
            break;
        // Adds the RectTransform if the object has none, and uses only x and y of the ends.
        case TweenProperty::AnchoredPosition: {
            RectTransform* rect = GetComponent<RectTransform>();
            if (!rect) rect = gameObject()->AddComponent<RectTransform>();
            t = &system.AnchorMoveFromTo(*rect, glm::vec2(from), glm::vec2(to), duration);
            break;
        }
    }
    // Without auto-kill a finished tween stays available, so it can be played back or restarted.
    t->SetEase(ease)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetUnscaled(useUnscaledTime)
        .SetAutoKill(false);
    t->SetLink(*this, true);
    // Making the tween must not start it; the calling method decides whether and in which
    // direction it runs.
    t->Pause();
    tween_.handle.id = t->id();
    return *t;
}

void TransformTween::PlayForward() {
    Ensure().PlayForward();
}

void TransformTween::PlayReverse() {
    // Never played: it is at its start already.
    if (Tween* t = tween_.Get()) t->PlayBackwards();
}

void TransformTween::Play() {
    Ensure().Play();
}

void TransformTween::Pause() {
    if (Tween* t = tween_.Get()) t->Pause();
}

void TransformTween::Restart() {
    Ensure().Restart();
}

void TransformTween::Kill() {
    if (Tween* t = tween_.Get()) t->Kill();
    // With the handle empty, the next Ensure builds a tween from the current fields.
    tween_.handle = {};
}

void TransformTween::SetValues(const glm::vec3& newFrom, const glm::vec3& newTo) {
    from = newFrom;
    to = newTo;
    // Must be read before Kill, which ends the playing. A tween that was running starts again
    // forward from the new `from`, even if it was going backwards; a paused or finished one waits
    // for the next play.
    bool wasPlaying = isPlaying();
    Kill();
    if (wasPlaying) PlayForward();
}

bool TransformTween::isPlaying() const {
    Tween* t = tween_.Get();
    return t && t->isPlaying();
}

}  // namespace hs
