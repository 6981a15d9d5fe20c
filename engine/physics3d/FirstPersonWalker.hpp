#pragma once
// The first-person walker: moves its object's CharacterBody from the move input, under gravity, turns the
// body (yaw) and its head (pitch) from the look input, bobs the head while walking and plays footsteps.
//
// Rules:
// - Move input: x right, y forward, length at most 1. By default it is the runtime's input (the driver's
//   joystick, an on-screen stick, WASD and arrows, the left stick); with `isMobileInput` it is only what a
//   game component hands in through SetMoveInput (the game's joystick relay), kept until changed.
// - Look input is the runtime's look (on-screen look pads, the captured mouse, the right stick, the look
//   keys, the driver's per-frame look), in screen units times `lookSensitivity` degrees.
// - Movement runs in the fixed steps, so a walk under the fixed clock is the same every run; turning runs
//   every frame.
// - The head is `head` (a child carrying the camera), else the first child; without one only the body turns
//   and nothing bobs. Pitch is in degrees, positive looks down, kept within minPitch..maxPitch.
// - Head bob (when `useHeadBob`) lifts the head by up to `bobAmplitude` metres, one rise per footstep;
//   footsteps come every `stepDistance` metres walked on the ground, a clip of `footstepSounds` chosen by
//   the shared random generator (never the same twice in a row when there are several), played through
//   the object's AudioSource. No clips or no AudioSource: silent walking.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace hs {

class AudioClip;
class CharacterBody;
class GameObject;

class FirstPersonWalker : public Component {
  public:
    float walkSpeed = 3.0f;      // m/s at full input
    float gravity = 19.62f;      // m/s², twice Earth's: a walker that falls like a person, not a feather
    float stickToGround = 5.0f;  // m/s pressed into the ground while grounded, to follow slopes and steps
    float lookSensitivity = 0.15f;
    float minPitch = -80.0f;
    float maxPitch = 80.0f;
    bool isMobileInput = false;
    bool useHeadBob = true;
    float bobAmplitude = 0.04f;
    float stepDistance = 1.6f;
    std::vector<std::shared_ptr<const AudioClip>> footstepSounds;
    Ref<GameObject> head;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

    // The game's move input in mobile mode; x right, y forward, each -1..1.
    void SetMoveInput(float horizontal, float vertical) { mobileMove_ = glm::vec2(horizontal, vertical); }
    // Turns the view to look at a world point (yaw on the body, pitch on the head, within the limits).
    void FaceTowards(const glm::vec3& worldPoint);

    float pitch() const { return pitch_; }
    float distanceWalked() const { return walked_; }
    int footstepCount() const { return footsteps_; }

  private:
    glm::vec2 MoveInput() const;
    GameObject* Head() const;
    void ApplyPitch();
    void Footstep();

    CharacterBody* body_ = nullptr;
    glm::vec2 mobileMove_{0.0f};
    float fallSpeed_ = 0.0f;
    float pitch_ = 0.0f;
    float walked_ = 0.0f;
    float sinceStep_ = 0.0f;
    float bobPhase_ = 0.0f;
    int footsteps_ = 0;
    int lastClip_ = -1;
    glm::vec3 headBase_{0.0f};
    bool hasHeadBase_ = false;
};

}  // namespace hs
