/*
 * Runs a particle effect on the CPU, from birth to fading. The public controls collect the systems
 * to act on through Family and change each one's state; only a Playing system moves in Advance,
 * which cuts the time into short calls of Step. Step moves and removes living particles first,
 * then emits new ones, so a newborn keeps age 0 and its birth position until the next step. The
 * emission flag is separate from the state, so a system can go on playing after it has stopped
 * emitting.
 */
#include "engine/render/ParticleSystem.hpp"

#include "engine/render/RenderSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"

namespace hs {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kMaxStep = 1.0f / 20.0f;  // long advances are cut into steps so gravity stays smooth
constexpr float kTwoPi = 6.28318530718f;

}  // namespace

void ParticleSystem::Awake() {
    rng_ = randomSeed != 0 ? randomSeed : Random::NextU32();
}

// Clearing and resetting to Stopped come before PlaySelf, which would otherwise only resume a
// paused system, or return at once for one still emitting.
void ParticleSystem::OnEnable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Register(this);
    if (!playOnAwake) return;
    particles_.clear();
    state_ = State::Stopped;
    PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->Unregister(this);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    std::vector<ParticleSystem*> family = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    // Makes sure the system itself is acted on even when the search does not list it, without
    // adding it twice.
    if (std::find(family.begin(), family.end(), this) == family.end()) family.insert(family.begin(), this);
    return family;
}

// A paused system resumes where it was, with cycle time, pending burst and emission debt
// untouched. A system that has stopped emitting but still has living particles starts a new cycle
// beside them.
void ParticleSystem::PlaySelf() {
    if (state_ == State::Playing && isEmitting_) return;
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    state_ = State::Playing;
    isEmitting_ = true;
    isBurstDue_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->isEmitting_ = false;
        p->isBurstDue_ = false;
        if (clear) p->particles_.clear();
        // Living particles keep moving to the end of their lives.
        p->state_ = p->particles_.empty() ? State::Stopped : State::Playing;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (p->state_ == State::Playing) p->state_ = State::Paused;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->particles_.clear();
        // With no emission and no particles nothing is left to play, so the state changes now
        // instead of at the next step.
        if (!p->isEmitting_ && p->state_ == State::Playing) p->state_ = State::Stopped;
    }
}

// Steps each system by hand. A restart clears the particles and cycle but does not reseed the
// generator, so a second run continues its random sequence.
void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (restart) {
            p->particles_.clear();
            p->state_ = State::Stopped;
        }
        // A paused system skips PlaySelf and is set to Playing directly, because Advance ignores
        // every other state.
        if (p->state_ != State::Paused) p->PlaySelf();
        p->state_ = State::Playing;
        p->Advance(seconds);
        // An effect that ran out during Advance is already Stopped and stays so.
        if (p->state_ == State::Playing) p->state_ = State::Paused;
    }
}

void ParticleSystem::Advance(float seconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    if (state_ != State::Playing || !(seconds > 0.0f)) return;
    // For example 0.12 seconds runs as steps of 0.05, 0.05 and about 0.02. The loop ends early
    // once the effect has stopped.
    while (seconds > 0.0f && state_ == State::Playing) {
        const float dt = std::min(seconds, kMaxStep);
        Step(dt);
        seconds -= dt;
    }
}

void ParticleSystem::Step(float dt) {
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local particles are turned with the object when drawn, so world-down is first turned the
    // opposite way; otherwise a tilted object would make its particles fall sideways.
    if (!isWorldSpace && gameObject()) gravity = glm::inverse(transform().rotation()) * gravity;
    for (ParticleState& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their places under maxParticles in the same step.
    std::erase_if(particles_, [](const ParticleState& p) { return p.age >= p.lifetime; });

    if (isEmitting_) {
        if (isBurstDue_) {
            isBurstDue_ = false;
            Emit(burstCount);
        }
        // Carries fractions of a particle between steps: at 50 a second and steps of 0.05, the
        // debt reaches 2.5, two are born and 0.5 stays, so the next step emits three. Births
        // refused by the cap are not owed later.
        emitDebt_ += std::max(rateOverTime, 0.0f) * dt;
        const int due = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(due);
        Emit(due);
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            if (isLooping && duration > 0.0f) {
                // Keeps the overshoot so cycles do not drift: 1.02 in a cycle of 1 second
                // continues at 0.02. The burst follows in the next step, and a cycle shorter than
                // a step gives one burst per step at most.
                cycleTime_ = std::fmod(cycleTime_, duration);
                isBurstDue_ = true;
            } else {
                // A duration of zero or less also ends here, after one step that emitted the burst
                // and that step's share of the rate.
                cycleTime_ = std::max(duration, 0.0f);
                isEmitting_ = false;
            }
        }
    }
    if (!isEmitting_ && particles_.empty()) state_ = State::Stopped;
}

float ParticleSystem::NextFloat() {
    // splitmix64: small, fast and good enough for scattering dots.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the largest result is just below 1 and never rounds
    // up to it.
    return static_cast<float>(z >> 40) / 16777216.0f;
}

void ParticleSystem::Emit(int count) {
    // With 990 living and a cap of 1000, a request for 30 gives 10. A negative result, as when the
    // cap was lowered below the living count, emits nothing.
    count = std::min(count, std::max(maxParticles, 0) - particleCount());
    for (int i = 0; i < count; ++i) {
        glm::vec3 position(0.0f);
        glm::vec3 direction(0.0f, 0.0f, 1.0f);
        if (shape == ParticleShape::Sphere) {
            glm::vec3 v;
            // Draws points in a cube and rejects those outside the unit ball, which fills the
            // sphere evenly; the number of random draws per particle therefore varies.
            do {
                v = glm::vec3(NextFloat(), NextFloat(), NextFloat()) * 2.0f - 1.0f;
            } while (glm::dot(v, v) > 1.0f);
            position = v * radius;
            // A point almost at the centre has no usable direction and keeps the forward axis,
            // avoiding a division by nearly zero.
            if (glm::dot(v, v) > 1e-12f) direction = glm::normalize(v);
        } else {
            // The square root spreads births evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area.
            const float u = std::sqrt(NextFloat());
            const float angle = NextFloat() * kTwoPi;
            const glm::vec2 rim(std::cos(angle), std::sin(angle));
            position = glm::vec3(rim * (u * radius), 0.0f);
            // The lean grows from the centre to the rim: at 45 degrees the rim leans 45, halfway
            // out about 27. The clamp keeps the tangent from blowing up near 90.
            const float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f))) * u;
            direction = glm::normalize(glm::vec3(rim * spread, 1.0f));
        }
        ParticleState p;
        p.velocity = direction * startSpeed;
        p.position = position;
        if (isWorldSpace && gameObject()) {
            p.position = transform().TransformPoint(position);
            // Only the rotation is applied to the velocity, so the object's scale moves the birth
            // point but does not change the speed.
            p.velocity = transform().rotation() * p.velocity;
        }
        // The floor keeps the lifetime above zero, since DrawColor divides by it.
        p.lifetime = std::max(startLifetime, 1e-4f);
        p.size = isSizePerAxis ? std::max(startSizeX, startSizeY) : startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

glm::vec3 ParticleSystem::WorldPosition(const ParticleState& particle) const {
    if (isWorldSpace || !gameObject()) return particle.position;
    return transform().TransformPoint(particle.position);
}

Color ParticleSystem::DrawColor(const ParticleState& particle) const {
    Color c = particle.color;
    // At age 1 of a lifetime of 4 the start alpha is multiplied by 0.75.
    if (isFadingOut) c.a *= std::clamp(1.0f - particle.age / particle.lifetime, 0.0f, 1.0f);
    return c;
}

}  // namespace hs
