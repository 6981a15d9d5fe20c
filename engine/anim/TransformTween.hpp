#pragma once
// A tween of its own object's position, rotation or scale, configured in scene data: from `from` to `to`
// over `duration` seconds with an easing, and played forward, in reverse, paused or killed by steps (a door
// that swings open on contact and back when it ends, a button's pulse, a panel that slides in and out).
//
// Rules:
// - Nothing moves until the first play (or at Start with `playOnStart`); the tween is then made once and
//   kept: PlayForward and PlayReverse go on from wherever it is, so reversing half-way swings back from
//   there.
// - Rotation runs through the Euler angles exactly as given (0, 270, 0 → 0, 360, 0 turns a quarter).
// - It waits while this component is inactive, and dies with it. Kill ends it; the next play makes it anew.
// - SetValues changes the ends; a tween in progress starts over from the new `from` on its next play.
#include "engine/anim/Tween.hpp"
#include "engine/core/Component.hpp"

#include <glm/glm.hpp>

namespace hs {

enum class TweenProperty { Position, Rotation, Scale, AnchoredPosition };
// "position", "rotation", "scale", "anchoredPosition" (an interface object's, canvas units: x and y of the
// ends)
const std::vector<std::string>& TweenPropertyNames();

class TransformTween : public Component {
  public:
    TweenProperty property = TweenProperty::Position;
    glm::vec3 from{0};
    glm::vec3 to{0};
    float duration = 1;  // seconds
    float delay = 0;     // seconds before the first play forward moves it
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool isLocal = true;  // position and rotation in the parent's space, else the world's
    bool useUnscaledTime = false;
    bool playOnStart = false;

    void Start() override;

    void PlayForward();
    void PlayReverse();
    void Play();  // resumes in the direction it last played (forward the first time)
    void Pause();
    void Restart();
    void Kill();
    void SetValues(const glm::vec3& newFrom, const glm::vec3& newTo);

    bool isPlaying() const;
    Tween* tween() const { return tween_.Get(); }

  private:
    Tween& Ensure();
    OwnedTween tween_;
};

}  // namespace hs
