/*
 * Turns a request flag into a trail of markers. Update starts CalculatePath, which picks an end
 * point, refreshes the walk-mesh path for a while and builds pathPoints; AddMorePoints and
 * CalPoints then pass control on to LayMarkers, which places the copies. The stages share the
 * member vectors, so each relies on the one before having filled them.
 */
#include "game/gameplay/ShowGoldenPath.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/nav/NavSystem.hpp"

void ShowGoldenPath::Start() {
    corners_.clear();
    elapsed_ = 0.0f;
    if (hs::GameObject* t = target.Get()) targetPosition_ = t->transform().position();
}

void ShowGoldenPath::Update() {
    if (!calculatePath) return;
    StartCoroutine(CalculatePath());
    // Cleared so that one request starts one computation instead of one every frame.
    calculatePath = false;
}

void ShowGoldenPath::LeadTo(hs::GameObject* newTarget) {
    if (newTarget) target = hs::Ref<hs::GameObject>(newTarget);
    calculatePath = true;
}

// Tries random points around the center until one lies near enough to the walk mesh. On failure
// the result is zeroed, so callers must check the return value before using it.
bool ShowGoldenPath::RandomPoint(glm::vec3 center, float searchRange, glm::vec3& result) const {
    hs::NavSystem& nav = hs::NavSystem::Get();
    for (int i = 0; i < kRandomPointAttempts; ++i) {
        const glm::vec3 candidate = center + hs::Random::insideUnitSphere() * searchRange;
        if (std::optional<glm::vec3> found = nav.SamplePosition(candidate, kSampleDistance)) {
            result = *found;
            return true;
        }
    }
    result = glm::vec3(0.0f);
    return false;
}

hs::Routine ShowGoldenPath::CalculatePath() {
    elapsed_ = 0.0f;
    allEffects.clear();
    allPathPoints.clear();
    pathPoints.clear();
    glm::vec3 end;
    // The end point changes only on success, so a failed draw never sends the trail to the zero
    // vector.
    if (hs::GameObject* t = target.Get(); t && RandomPoint(t->transform().position(), range, end))
        targetPosition_ = end;
    while (elapsed_ < kRefineSeconds) {
        elapsed_ += hs::Time::deltaTime();
        corners_ = hs::NavSystem::Get().CalculatePath(transform().position(), targetPosition_).corners;
        co_await hs::NextFrame{};
    }
    pathPoints.push_back(transform().position());
    // The last corner is left out because targetPosition_ takes its place. Writing the test as i +
    // 1 keeps an empty corner list from wrapping the unsigned size.
    for (size_t i = 0; i + 1 < corners_.size(); ++i) pathPoints.push_back(corners_[i]);
    pathPoints.push_back(targetPosition_);
    StartCoroutine(AddMorePoints());
}

hs::Routine ShowGoldenPath::AddMorePoints() {
    StartCoroutine(CalPoints());
    co_await hs::NextFrame{};
}

hs::Routine ShowGoldenPath::CalPoints() {
    LayMarkers();
    co_await hs::NextFrame{};
}

void ShowGoldenPath::LayMarkers() {
    const hs::GameObject* marker = finalEffect.Get();
    if (!marker || pathPoints.size() < 2) return;
    hs::GameObject* container = hs::GameObject::Create("GoldenPath");
    const float step = incrementFactor > 0.0f ? incrementFactor : 1.0f;
    const glm::quat rotation = marker->transform().localRotation();
    glm::vec3 start = pathPoints[0];
    glm::vec3 end = pathPoints[1];
    size_t next = 2;
    float t = 0.0f;
    for (;;) {
        t += step;
        // The fraction is capped at 1 so a large step stops at the segment's end: the default 2.0
        // gives one marker there, while 0.4 gives markers at 0.4, 0.8 and 1.0.
        const glm::vec3 p = start + (end - start) * std::min(t, 1.0f);
        allPathPoints.push_back(p);
        if (hs::GameObject* copy = hs::Instantiate(*marker, p, rotation, &container->transform()))
            allEffects.push_back(hs::Ref<hs::GameObject>(copy));
        // With a step of 0.46 the second marker sits at 0.92, which ends the segment, and the next
        // one runs from that marker rather than from the corner.
        if (t >= kSegmentDone) {
            if (next >= pathPoints.size()) break;
            end = pathPoints[next++];
            t = 0.0f;
            start = p;
        }
    }
}
