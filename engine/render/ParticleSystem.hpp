#pragma once
// A simple particle effect: particles born at a shape (a sphere or a cone along the object's forward axis)
// with a start size, colour, speed and lifetime, falling with gravity, drawn as camera-facing dots.
//
// Rules:
// - The render system advances every playing system of an active object once a frame by the frame's
//   scaled time (so effects stop at time scale 0). A system paused by Pause or Simulate is advanced only
//   by further Simulate calls, which is how an effect keeps running on unscaled time.
// - A cycle lasts `duration` seconds: `burstCount` particles at its start, then `rateOverTime` a second.
//   A looping system starts the next cycle; another stops emitting, and stops playing once its last
//   particle died. Stop ends emission at once; living particles finish their lives unless cleared.
// - With `playOnAwake`, the system starts afresh each time its object becomes active.
// - Play, Stop, Pause, Clear and Simulate act on the systems of the object's children too unless told
//   otherwise.
// - Each system draws from its own generator, seeded once when it awakes from the shared random
//   generator (or from `randomSeed` when that is not 0): a run with a fixed seed repeats exactly, and
//   effects do not consume the game's random numbers per particle.
// - Particles live in the object's local space (they move with it) unless `isWorldSpace`.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace hs {

class Texture;

enum class ParticleShape { Sphere, Cone };

struct ParticleState {
    glm::vec3 position = glm::vec3(0.0f);  // in the simulation space (local or world)
    glm::vec3 velocity = glm::vec3(0.0f);
    float age = 0.0f;  // seconds
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
};

class ParticleSystem : public Component {
  public:
    float duration = 5.0f;  // seconds of a cycle
    bool isLooping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;  // seconds
    float startSpeed = 5.0f;     // world units a second
    float startSize = 1.0f;      // world units, full width
    bool isSizePerAxis = false;  // use startSizeX / startSizeY (a dot is drawn as wide as the larger)
    float startSizeX = 1.0f;
    float startSizeY = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;  // times 9.81 world units a second squared, downwards
    bool isWorldSpace = false;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;  // particles a second
    int burstCount = 0;          // particles at the start of each cycle
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.0f;               // of the sphere, or of the cone's base disc
    float coneAngle = 25.0f;           // degrees between the axis and the rim's direction
    std::shared_ptr<Texture> texture;  // empty: a soft round dot
    bool isAdditive = false;
    bool isFadingOut = false;  // alpha falls to 0 over each particle's life
    std::uint32_t randomSeed = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Play() { Play(true); }
    void Play(bool withChildren);
    void Stop() { Stop(true); }
    void Stop(bool withChildren, bool clear = false);
    void Pause() { Pause(true); }
    void Pause(bool withChildren);
    void Clear() { Clear(true); }
    void Clear(bool withChildren);
    // Advances by `seconds` at once (from a fresh start with `restart`) and leaves the system paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    // The render system's frame step; nothing unless playing.
    void Advance(float seconds);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return isEmitting_; }
    bool IsAlive() const { return isEmitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return cycleTime_; }  // seconds into the current cycle
    const std::vector<ParticleState>& particles() const { return particles_; }
    glm::vec3 WorldPosition(const ParticleState& particle) const;
    // The colour a particle is drawn with now (fading applied).
    Color DrawColor(const ParticleState& particle) const;

  private:
    enum class State { Stopped, Playing, Paused };

    std::vector<ParticleSystem*> Family(bool withChildren);
    void PlaySelf();
    void Step(float dt);
    void Emit(int count);
    float NextFloat();  // [0, 1)

    State state_ = State::Stopped;
    bool isEmitting_ = false;
    bool isBurstDue_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    std::vector<ParticleState> particles_;
};

}  // namespace hs
