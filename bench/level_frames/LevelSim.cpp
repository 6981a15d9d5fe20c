/*
 * Builds a repeatable test level in the current runtime and moves a walker round it while counting
 * what it meets. BuildLevelSim lays the floor, statics, meshes and triggers, then the player; its
 * random draws come in a fixed order, so equal options give an equal layout. After that
 * LevelSimWalker::FixedUpdate steers, applies gravity, moves, casts a ray and adds to its totals.
 * The trigger callbacks write to one shared LevelSimCounts owned by a scene component. The
 * returned LevelSim only points at that and at the walker, so it must not outlive them.
 */
#include "bench/level_frames/LevelSim.hpp"

#include <chrono>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics3d/Physics3d.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace hs {
namespace {

constexpr float kHalf = 20.0f;
constexpr float kCorridors[] = {-12.0f, 0.0f, 12.0f};
constexpr float kClear = 2.0f;
constexpr float kWallHeight = 2.4f;
constexpr int kPlayerLayer = 8;

bool NearCorridor(float v) {
    for (float c : kCorridors) {
        // The test is strict and cell centres lie on half metres, so each corridor takes four
        // cells: for the one at 12 these are 10.5 to 13.5, while 9.5 and 14.5 stay free.
        if (std::abs(v - c) < kClear) return true;
    }
    return false;
}

// The peer's seeded generator (a PCG32 stream, as its engine's RandomNumberGenerator), so the same seed lays
// out the same furniture and the counts of enters and ray hits can be compared one for one.
class PeerRandom {
  public:
    explicit PeerRandom(uint64_t seed) {
        // The low bit keeps the increment odd, which the generator needs for its full period. The
        // draw, add, draw order below is part of the seeding; changing it changes the whole
        // layout.
        inc_ = (kStream << 1u) | 1u;
        Next();
        state_ += seed;
        Next();
    }
    // Whole numbers from..to, both included.
    int Range(int from, int to) { return static_cast<int>(Next() % static_cast<uint32_t>(to - from + 1)) + from; }
    float Range(float from, float to) {
        return static_cast<float>(Next()) / static_cast<float>(0xFFFFFFFFu) * (to - from) + from;
    }

  private:
    static constexpr uint64_t kStream = 1442695040888963407ULL;
    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        const auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        // Rotates right by the top five bits of the old state. The mask turns a left shift of 32,
        // undefined when rot is 0, into a shift of 0.
        return (shifted >> rot) | (shifted << ((0u - rot) & 31u));
    }
    uint64_t state_ = 0, inc_ = 0;
};

// Counts the walker's trigger enters and exits by volume.
class TriggerCounter : public Component, public PhysicsListener {
  public:
    LevelSimCounts* counts = nullptr;
    int index = 0;
    void OnTriggerEnter(Collider&) override {
        ++counts->enters;
        // Stays true on later entries, so visited tells how many different volumes were reached
        // while enters counts repeats. The index must be below the size BuildLevelSim gave the
        // vector.
        counts->visited[static_cast<size_t>(index)] = true;
    }
    void OnTriggerExit(Collider&) override { ++counts->exits; }
};

class CountsHolder : public Component {
  public:
    LevelSimCounts counts;
};

BoxCollider* StaticBox(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    o->SetActive(false);  // enter the world once, with the right settings
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isStatic = true;
    o->SetActive(true);
    return box;
}

std::vector<glm::vec3> Route() {
    std::vector<glm::vec3> r;
    const float xz[][2] = {{-12, -12}, {12, -12}, {12, 0}, {-12, 0}, {-12, 12}, {12, 12}, {0, 12}, {0, -12}};
    for (const auto& p : xz) r.emplace_back(p[0], 0.0f, p[1]);
    return r;
}

}  // namespace

void LevelSimWalker::FixedUpdate() {
    if (!body_) body_ = GetComponent<CharacterBody>();
    float dt = Time::fixedDeltaTime();
    Transform& t = transform();
    glm::vec3 p = t.position();
    glm::vec3 to(route[next].x - p.x, 0.0f, route[next].z - p.z);
    // The arrival radius must be larger than half a step or the walker could jump over the point.
    // At 3 m/s and 1/60 s a step is 0.05 m.
    if (glm::length(to) < 0.1f) {
        next = (next + 1) % route.size();
        // The walker starts out heading for point 1, so next returns to 1 only once point 0 has
        // been reached again, a full loop later.
        if (next == 1) ++laps;
        to = glm::vec3(route[next].x - p.x, 0.0f, route[next].z - p.z);
    }
    glm::vec3 dir = glm::normalize(to);
    // The remainder picks the shorter way round, even though yaw itself is never wrapped: from 3.0
    // to -3.0 the difference of -6.0 becomes about 0.28. Only the facing is rate limited; the
    // movement below follows dir at once.
    float turn = std::remainder(std::atan2(dir.x, dir.z) - yaw, 2.0f * 3.14159265f);
    yaw += glm::clamp(turn, -kTurn * dt, kTurn * dt);
    t.SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    velocity.x = dir.x * kSpeed;
    velocity.z = dir.z * kSpeed;
    velocity.y -= kGravity * dt;
    using Clock = std::chrono::steady_clock;
    auto t0 = Clock::now();
    body_->Move(velocity * dt);
    auto t1 = Clock::now();
    if (body_->isGrounded()) velocity.y = 0.0f;  // the floor takes the fall, as a slide along it would

    RayQuery q;
    q.maxDistance = kRay;
    // The ray starts inside the walker's own capsule, so the body has to be left out of the query.
    q.ignore = body_;
    glm::vec3 from = t.position() + glm::vec3(0.0f, kHead, 0.0f);
    if (PhysicsWorld::Get().Raycast(from, t.forward(), q)) ++rayHits;
    auto t2 = Clock::now();
    moveUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
    rayUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
    ++steps;
    if (body_->isGrounded()) ++onFloor;
    glm::vec3 now = t.position();
    // Measured from the real change of position, so a blocked step adds little or nothing, and
    // falling is not counted.
    walked += glm::length(glm::vec2(now.x - p.x, now.z - p.z));
}

LevelSim BuildLevelSim(const LevelSimOptions& options) {
    LevelSim sim;
    PeerRandom random(options.seed);
    StaticBox("Floor", {0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf});

    std::vector<glm::vec2> cells;
    for (int ix = 0; ix < static_cast<int>(2 * kHalf); ++ix) {
        for (int iz = 0; iz < static_cast<int>(2 * kHalf); ++iz) {
            float x = -kHalf + 0.5f + ix, z = -kHalf + 0.5f + iz;
            if (!NearCorridor(x) && !NearCorridor(z)) cells.emplace_back(x, z);
        }
    }
    // Fisher-Yates shuffle. Of the 40 cells on an axis 28 are clear of corridors, so 784 cells are
    // shuffled with 783 draws, and these come before the furniture sizes in the stream.
    for (int i = static_cast<int>(cells.size()) - 1; i > 0; --i)
        std::swap(cells[i], cells[random.Range(0, i)]);
    std::vector<GameObject*> statics;
    int n = static_cast<int>(cells.size());
    for (int i = 0; i < options.statics; ++i) {
        // Once the cells run out, boxes start again from the first cell one wall height up: static
        // 784 has its base at 2.4 m.
        glm::vec2 c = cells[static_cast<size_t>(i % n)];
        float y0 = kWallHeight * static_cast<float>(i / n);
        bool wallX = NearCorridor(c.x - 1) || NearCorridor(c.x + 1) || std::abs(c.x) > kHalf - 1;
        bool wallZ = NearCorridor(c.y - 1) || NearCorridor(c.y + 1) || std::abs(c.y) > kHalf - 1;
        glm::vec3 ext;
        // A corner cell can pass both tests and then becomes an x wall. Wall pieces draw no random
        // numbers, while furniture draws three, in x, y, z order.
        if (wallX) {
            ext = {0.1f, kWallHeight / 2, 0.5f};
        } else if (wallZ) {
            ext = {0.5f, kWallHeight / 2, 0.1f};
        } else {
            ext = {random.Range(0.2f, 0.5f), random.Range(0.2f, 0.6f), random.Range(0.2f, 0.5f)};
        }
        statics.push_back(
            StaticBox("Static" + std::to_string(i), {c.x, y0 + ext.y, c.y}, ext * 2.0f)->gameObject());
    }
    GameObject* floor = Runtime::Get().FindByName("Floor");
    for (int i = 0; i < options.meshes; ++i) {
        GameObject* parent = statics.empty() ? floor : statics[static_cast<size_t>(i) % statics.size()];
        GameObject::Create("Mesh" + std::to_string(i), &parent->transform())->AddComponent<MeshRenderer>();
    }

    auto* holder = GameObject::Create("Counts")->AddComponent<CountsHolder>();
    holder->counts.visited.assign(static_cast<size_t>(std::max(0, options.triggers)), false);
    sim.counts = &holder->counts;
    std::vector<glm::vec3> route = Route();
    float total = 0;
    for (size_t i = 0; i < route.size(); ++i) total += glm::distance(route[i], route[(i + 1) % route.size()]);
    for (int k = 0; k < options.triggers; ++k) {
        // Each trigger sits in the middle of its share of the loop. With 100 on 144 m, trigger 20
        // is at 29.52 m: the first leg takes 24, leaving 5.52 m along the second, at (12, -6.48).
        float s = (k + 0.5f) * total / options.triggers;
        size_t i = 0;
        float seg = glm::distance(route[0], route[1]);
        while (s > seg) {
            s -= seg;
            ++i;
            seg = glm::distance(route[i], route[(i + 1) % route.size()]);
        }
        glm::vec3 p = glm::mix(route[i], route[(i + 1) % route.size()], s / seg);
        BoxCollider* volume = StaticBox("Trigger" + std::to_string(k), {p.x, 1.1f, p.z}, {1, 1.8f, 1});
        volume->isTrigger = true;
        // StaticBox has already activated the box as a solid one, so the changed flag is followed
        // by a refresh.
        volume->Refresh();
        auto* counter = volume->gameObject()->AddComponent<TriggerCounter>();
        counter->counts = sim.counts;
        counter->index = k;
    }

    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->layer = kPlayerLayer;
    glm::vec3 d = route[1] - route[0];
    float yaw = std::atan2(d.x, d.z);
    player->transform().SetPosition(route[0] + glm::vec3(0, 0.95f, 0));
    player->transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    auto* body = player->AddComponent<CharacterBody>();
    body->radius = 0.3f;
    body->height = 1.8f;
    body->Refresh();
    GameObject* camera = GameObject::Create("Camera", &player->transform());
    camera->SetTag("MainCamera");
    camera->transform().SetLocalPosition({0, LevelSimWalker::kHead, 0});
    sim.walker = player->AddComponent<LevelSimWalker>();
    sim.walker->route = route;
    // Must match the rotation set above, since the first FixedUpdate turns on from this value and
    // overwrites the transform.
    sim.walker->yaw = yaw;
    sim.objects = static_cast<int>(Runtime::Get().liveObjectCount());
    return sim;
}

}  // namespace hs
