/*
 * Turns input into a walking first-person view. Each fixed step reads the move input, adds the
 * fall speed, moves the CharacterBody and counts the ground actually covered, which triggers
 * footsteps. Each frame turns the object and its head from the look input and derives the bob
 * height from that same walked distance.
 */
#include "engine/physics3d/FirstPersonWalker.hpp"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics3d/CharacterBody.hpp"

namespace hs {

void FirstPersonWalker::Awake() {
    body_ = GetComponent<CharacterBody>();
}

GameObject* FirstPersonWalker::Head() const {
    if (GameObject* h = head.Get()) return h;
    const auto& children = gameObject()->children();
    return children.empty() ? nullptr : children.front().get();
}

glm::vec2 FirstPersonWalker::MoveInput() const {
    glm::vec2 move = isMobileInput ? mobileMove_ : Input::Get().Move();
    float len = glm::length(move);
    // Diagonal input (1, 1) shrinks to about (0.71, 0.71), so it is no faster than straight;
    // shorter input keeps its length for slow walking.
    return len > 1.0f ? move / len : move;
}

void FirstPersonWalker::FixedUpdate() {
    // Looked up again when the body is missing or has left the world, so one added or swapped
    // after Awake is picked up.
    if (!body_ || !body_->isInWorld()) body_ = GetComponent<CharacterBody>();
    if (!body_) return;
    float dt = Time::fixedDeltaTime();
    glm::vec2 move = MoveInput() * walkSpeed;
    Transform& t = transform();
    glm::vec3 forward = t.forward(), right = t.right();
    // Flattened and renormalised so a tilted object neither slows the walk nor steers it up or
    // down.
    forward.y = right.y = 0.0f;
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    right = glm::length(right) > 1e-6f ? glm::normalize(right) : glm::vec3(1, 0, 0);
    glm::vec3 velocity = right * move.x + forward * move.y;

    // Positive is downwards, and isGrounded still reflects the previous Move here. In the air, a
    // 0.02 s step adds about 0.39 m/s at the default gravity.
    fallSpeed_ = body_->isGrounded() ? stickToGround : fallSpeed_ + gravity * dt;
    glm::vec3 before = t.position();
    body_->Move((velocity - glm::vec3(0.0f, fallSpeed_, 0.0f)) * dt);
    // Landing at 12 m/s drops to stickToGround at once.
    if (body_->isGrounded()) fallSpeed_ = std::min(fallSpeed_, stickToGround);

    // Measured from the real displacement, so pushing against a wall adds no distance and no
    // footsteps.
    glm::vec3 moved = t.position() - before;
    float stride = glm::length(glm::vec2(moved.x, moved.z));
    if (!body_->isGrounded() || stride < 1e-5f) return;
    walked_ += stride;
    sinceStep_ += stride;
    if (stepDistance > 0.0f && sinceStep_ >= stepDistance) {
        // Subtracting keeps the remainder: 1.65 m walked with a 1.6 m step carries 0.05 m into the
        // next one.
        sinceStep_ -= stepDistance;
        Footstep();
    }
}

void FirstPersonWalker::Footstep() {
    // Counted before the sound checks, so silent walking still counts.
    ++footsteps_;
    if (footstepSounds.empty()) return;
    auto* source = GetComponent<AudioSource>();
    if (!source) return;
    int n = static_cast<int>(footstepSounds.size());
    int pick = Random::Range(0, n);
    // With three clips, drawing 2 again gives 0.
    if (n > 1 && pick == lastClip_) pick = (pick + 1) % n;
    lastClip_ = pick;
    source->PlayOneShot(footstepSounds[static_cast<size_t>(pick)]);
}

void FirstPersonWalker::Update() {
    glm::vec2 look = Input::Get().Look() * lookSensitivity;
    if (look.x != 0.0f) transform().Rotate(glm::vec3(0.0f, look.x, 0.0f), true);
    if (look.y != 0.0f) {
        pitch_ = glm::clamp(pitch_ - look.y, minPitch, maxPitch);
        ApplyPitch();
    }
    GameObject* h = Head();
    if (!h) return;
    if (!hasHeadBase_) {
        // The rest position is captured once, before any bob is applied, because each bob offset
        // is added to it.
        headBase_ = h->transform().localPosition();
        hasHeadBase_ = true;
    }
    if (!useHeadBob || stepDistance <= 0.0f) {
        if (h->transform().localPosition() != headBase_) h->transform().SetLocalPosition(headBase_);
        return;
    }
    // One rise and fall per footstep, following the distance walked; it settles while standing.
    float target = bobAmplitude * std::abs(std::sin(3.14159265f * walked_ / stepDistance));
    // Closes a third of the gap at 60 frames per second; the cap stops frames longer than 0.05 s
    // from overshooting.
    bobPhase_ += (target - bobPhase_) * std::min(1.0f, Time::deltaTime() * 20.0f);
    h->transform().SetLocalPosition(headBase_ + glm::vec3(0.0f, bobPhase_, 0.0f));
}

void FirstPersonWalker::ApplyPitch() {
    if (GameObject* h = Head()) {
        // Positive pitch about x tips the view down; look-up input lowers it.
        h->transform().SetLocalRotation(glm::angleAxis(glm::radians(pitch_), glm::vec3(1, 0, 0)));
    }
}

void FirstPersonWalker::FaceTowards(const glm::vec3& worldPoint) {
    GameObject* h = Head();
    glm::vec3 eye = h ? h->transform().position() : transform().position();
    glm::vec3 d = worldPoint - eye;
    float flat = glm::length(glm::vec2(d.x, d.z));
    if (flat < 1e-6f && std::abs(d.y) < 1e-6f) return;
    // A point straight above or below has no heading, so the yaw stays and only the pitch changes.
    if (flat > 1e-6f) {
        float yaw = glm::degrees(std::atan2(d.x, d.z));
        glm::vec3 e = transform().eulerAngles();
        transform().SetEulerAngles(glm::vec3(e.x, yaw, e.z));
    }
    // A point 1 m away and 1 m below the eye gives +45 degrees, looking down.
    pitch_ = glm::clamp(glm::degrees(-std::atan2(d.y, flat)), minPitch, maxPitch);
    ApplyPitch();
}

}  // namespace hs
