#pragma once
// A tween that carries its own object along a path drawn in the scene (a car's route, a walk between
// doors), played and paused by steps.
//
// The path's points are world positions: the children of `pointsParent` in child order (read when the path
// is built, so points placed under the moving object itself stay where they were drawn), else the list
// `points`. With `startAtCurrentPosition` the object's position when the path is built comes first. The
// object moves at an even speed along the path's length (linear segments or a Catmull-Rom curve through
// the points), over `duration` seconds, or at `duration` units per second with `isSpeedBased`; with
// `orientToPath` it faces along the path.
//
// Rules:
// - The path is built on the first play (or at Start with `autoPlay`), once; a path without points is a
//   content fault: the content check names it, and at run time it logs a warning and stays inert.
// - Play resumes where Pause stopped; it waits while this component is inactive and dies with it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Tween.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {

enum class PathType { Linear, CatmullRom };
const std::vector<std::string>& PathTypeNames();  // "linear", "catmullRom"

class PathTween : public Component {
  public:
    std::vector<glm::vec3> points;  // world positions; used when `pointsParent` is empty
    Ref<GameObject> pointsParent;   // may be empty
    bool startAtCurrentPosition = true;
    float duration = 5;  // seconds, or units per second with isSpeedBased
    bool isSpeedBased = false;
    Ease ease = Ease::Linear;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    PathType pathType = PathType::Linear;
    bool orientToPath = false;
    bool useUnscaledTime = false;
    bool autoPlay = true;

    void Start() override;

    void Play();
    void Pause();
    void PlayForward();
    void PlayReverse();
    void Restart();
    void Kill();

    bool isPlaying() const;
    Tween* tween() const { return tween_.Get(); }
    // The number of points drawn for the path (the start position not counted); the content check reads it.
    size_t DrawnPointCount() const;
    // The built path (empty until built) and the point at a fraction of its length.
    const std::vector<glm::vec3>& path() const { return polyline_; }
    float length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    glm::vec3 PointAt(float fraction) const;

  private:
    bool Build();
    Tween* Ensure();
    void Place(float fraction);

    OwnedTween tween_;
    std::vector<glm::vec3> polyline_;
    std::vector<float> cumulative_;  // arc length up to each polyline point
    bool isBuilt_ = false;
    bool hasWarned_ = false;
};

}  // namespace hs
