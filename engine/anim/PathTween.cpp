/*
 * Moves an object along a polyline at a pace set by arc length. Play, PlayForward and Restart go
 * through Ensure, which builds the path once and creates a paused tween; each step of that tween
 * calls Place, which asks PointAt for the position. Pause, PlayReverse and Kill act only on a
 * tween that exists. Kill drops the tween but not the built path, so a later play runs over the
 * same points.
 */
#include "engine/anim/PathTween.hpp"

#include <algorithm>

#include "engine/anim/AnimSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace hs {
namespace {

// Four drawn points make 3 curve segments and so 1 + 3 * 16 = 49 polyline points.
constexpr int kCurveSteps = 16;  // polyline segments per curve segment

// Gives p1 at t = 0 and p2 at t = 1, so the curve passes through the drawn points; p0 and p3 only
// shape the bend.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace

const std::vector<std::string>& PathTypeNames() {
    static const std::vector<std::string> names = {"linear", "catmullRom"};
    return names;
}

void PathTween::Start() {
    if (autoPlay) Play();
}

// A set parent wins over `points` even when it has no children.
size_t PathTween::DrawnPointCount() const {
    if (GameObject* parent = pointsParent.Get()) return parent->children().size();
    return points.size();
}

bool PathTween::Build() {
    // A failed build is remembered as well: the polyline stays empty and points added later are
    // not picked up.
    if (isBuilt_) return !polyline_.empty();
    isBuilt_ = true;
    std::vector<glm::vec3> drawn;
    if (startAtCurrentPosition) drawn.push_back(transform().position());
    if (GameObject* parent = pointsParent.Get()) {
        for (const auto& child : parent->children()) drawn.push_back(child->transform().position());
    } else {
        drawn.insert(drawn.end(), points.begin(), points.end());
    }
    // With the start position included one drawn point is enough; without it two are needed.
    if (DrawnPointCount() == 0 || drawn.size() < 2) {
        if (!hasWarned_)
            Log::Warning("PathTween on '" + gameObject()->Path() + "' has no points; it does not move");
        hasWarned_ = true;
        return false;
    }
    polyline_.clear();
    // Through two points the curve would be a straight line anyway.
    if (pathType == PathType::Linear || drawn.size() == 2) {
        polyline_ = drawn;
    } else {
        polyline_.push_back(drawn.front());
        for (size_t i = 0; i + 1 < drawn.size(); ++i) {
            // The first and last segments lack a neighbour on one side, so the end point itself
            // stands in for it.
            const glm::vec3& p0 = drawn[i == 0 ? 0 : i - 1];
            const glm::vec3& p3 = drawn[std::min(i + 2, drawn.size() - 1)];
            // Starts at 1 because the segment's first point was already added, by the previous
            // segment or before the loop.
            for (int s = 1; s <= kCurveSteps; ++s)
                polyline_.push_back(
                    CatmullRom(p0, drawn[i], drawn[i + 1], p3, static_cast<float>(s) / kCurveSteps));
        }
    }
    cumulative_.assign(1, 0.0f);
    for (size_t i = 1; i < polyline_.size(); ++i)
        cumulative_.push_back(cumulative_.back() + glm::distance(polyline_[i - 1], polyline_[i]));
    return true;
}

// Maps a fraction of the length to a point. With lengths {0, 3, 7} and fraction 0.5, `at` is 3.5;
// the first greater entry is 7, so i = 2 and f = 0.5 / 4 = 0.125 of the last piece.
glm::vec3 PathTween::PointAt(float fraction) const {
    if (polyline_.empty()) return transform().position();
    float total = length();
    if (total <= 0) return polyline_.back();
    float at = std::clamp(fraction, 0.0f, 1.0f) * total;
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), at);
    // No entry is greater than the full length, so fraction 1 ends here. The first entry is 0 and
    // never greater than `at`, which keeps i at 1 or more.
    if (it == cumulative_.end()) return polyline_.back();
    size_t i = static_cast<size_t>(it - cumulative_.begin());
    float span = cumulative_[i] - cumulative_[i - 1];
    float f = span > 0 ? (at - cumulative_[i - 1]) / span : 1.0f;
    return glm::mix(polyline_[i - 1], polyline_[i], f);
}

void PathTween::Place(float fraction) {
    glm::vec3 p = PointAt(fraction);
    Transform& t = transform();
    if (orientToPath) {
        glm::vec3 ahead = PointAt(std::min(1.0f, fraction + 0.001f));
        // Near the end there is nothing ahead to look at, so the point just behind is mirrored
        // through `p`.
        if (fraction >= 0.999f) ahead = p + (p - PointAt(fraction - 0.001f));
        t.SetPosition(p);
        // Coinciding points give no direction; the object then keeps its rotation.
        if (glm::distance(ahead, p) > 1e-6f) t.LookAt(ahead);
        return;
    }
    t.SetPosition(p);
}

// Duration, ease and loops are read only when the tween is made, so later changes to these fields
// show after a Kill. Returns null when there is no usable path.
Tween* PathTween::Ensure() {
    if (Tween* t = tween_.Get()) return t;
    if (!Build()) return nullptr;
    // A path of 30 units at 5 units per second takes 6 seconds.
    float seconds = isSpeedBased ? (duration > 0 ? length() / duration : 0) : duration;
    // The callback holds a Ref, not `this`, so it does nothing once the component is gone.
    Ref<PathTween> self(this);
    Tween& t = AnimSystem::Get().Custom(gameObject(), seconds, [self](float f) {
        if (PathTween* p = self.Get()) p->Place(f);
    });
    t.SetEase(ease).SetLoops(loops, loopType).SetUnscaled(useUnscaledTime).SetAutoKill(false);
    t.SetLink(*this, true);
    t.Pause();
    tween_.handle.id = t.id();
    return &t;
}

void PathTween::Play() {
    if (Tween* t = Ensure()) t->Play();
}

void PathTween::Pause() {
    if (Tween* t = tween_.Get()) t->Pause();
}

void PathTween::PlayForward() {
    if (Tween* t = Ensure()) t->PlayForward();
}

// Without a tween the object has not left its start, so none is made.
void PathTween::PlayReverse() {
    if (Tween* t = tween_.Get()) t->PlayBackwards();
}

void PathTween::Restart() {
    if (Tween* t = Ensure()) t->Restart();
}

void PathTween::Kill() {
    if (Tween* t = tween_.Get()) t->Kill();
    tween_.handle = {};
}

bool PathTween::isPlaying() const {
    Tween* t = tween_.Get();
    return t && t->isPlaying();
}

}  // namespace hs
