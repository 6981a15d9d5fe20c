#pragma once
// The golden path: a trail of glowing markers on the walk mesh from this component's object (the player) to
// the neighbourhood of a target. A request (`calculatePath`, or LeadTo from a scene event) runs one
// computation: the walk-mesh path is refreshed every frame for kRefineSeconds and the last result is used;
// then the markers are laid in one frame, `incrementFactor` of a segment apart, each segment after the first
// starting from the last marker of the one before.
//
// Rules:
// - The end point is a walkable point drawn within `range` of the target (kRandomPointAttempts tries); when
//   none is found it stays where the last request left it (the target's position at start at first).
// - No walk-mesh path: the markers lie on the straight line from here to the end point.
// - Each request lays a new trail in a new container; earlier markers stay until the player collects them.
// - A non-positive `incrementFactor` would never end a segment, so it counts as 1 (one marker a point).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace hs {
class GameObject;
}

class ShowGoldenPath : public hs::Component {
  public:
    static constexpr int kRandomPointAttempts = 30;
    static constexpr float kSampleDistance = 1.0f;  // m from a candidate to the walk mesh
    static constexpr float kRefineSeconds = 1.0f;
    static constexpr float kSegmentDone = 0.9f;  // fraction of a segment after which the next one starts

    hs::Ref<hs::GameObject> target;
    hs::Ref<hs::GameObject> effect;       // a second marker template, kept for the designer
    hs::Ref<hs::GameObject> finalEffect;  // the marker that is laid
    bool calculatePath = false;
    std::vector<glm::vec3> pathPoints;
    std::vector<glm::vec3> allPathPoints;
    std::vector<hs::Ref<hs::GameObject>> allEffects;
    float incrementFactor = 2.0f;
    float range = 10.0f;

    void Start() override;
    void Update() override;

    // For scene events: lead the path to `newTarget` (null keeps the current target).
    void LeadTo(hs::GameObject* newTarget);
    hs::Routine CalculatePath();
    bool RandomPoint(glm::vec3 center, float range, glm::vec3& result) const;
    hs::Routine AddMorePoints();
    hs::Routine CalPoints();
    // Lays the markers along `pathPoints` now (CalPoints without its trailing frame).
    void LayMarkers();

    glm::vec3 targetPosition() const { return targetPosition_; }

  private:
    std::vector<glm::vec3> corners_;  // the last walk-mesh path's corners
    float elapsed_ = 0.0f;
    glm::vec3 targetPosition_{0.0f};
};
