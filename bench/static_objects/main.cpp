// bench_static_objects: what objects that do nothing each frame cost a headless frame. The game's
// headless backends (the null renderer inside the render system, the interface system with a canvas,
// simulated sound) run a scene with a camera tagged "MainCamera", a player tagged "Player" and a
// component that asks for both every frame, as the level's senses do. The frame is timed with no other
// objects, then with 10,000 objects in 100 rooms of 100 (a transform, a tag on every tenth, a component
// without per-frame steps), then with none again. Target: the full frame costs no more than 1.2x the empty
// one. For comparison it also times 10,000 static cube meshes with each frame's draw data built, as a
// window draws it (headless the game builds it only when asked): the render system visits each mesh (its
// frustum test).
//
// Usage: bench_static_objects [--objects N] [--frames F] [--rounds R]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Backends.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double kTargetRatio = 1.2;

// Asks for the main camera and the player every frame and keeps what it found.
class Senses : public hs::Component {
  public:
    void Update() override {
        camera = hs::Camera::main();
        player = hs::Runtime::Get().FindWithTag("Player");
    }
    hs::Camera* camera = nullptr;
    hs::GameObject* player = nullptr;
};

// Scene data without per-frame steps.
class Furniture : public hs::Component {
  public:
    float weight = 1.0f;
};

double MedianFrameUs(int frames) {
    std::vector<double> us;
    us.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto begin = SteadyClock::now();
        hs::Runtime::Get().RunFrame();
        us.push_back(std::chrono::duration<double, std::micro>(SteadyClock::now() - begin).count());
    }
    std::sort(us.begin(), us.end());
    return us[us.size() / 2];
}

std::vector<hs::GameObject*> BuildRooms(int objects, bool withMeshes) {
    std::vector<hs::GameObject*> rooms;
    const int perRoom = 100;
    for (int made = 0; made < objects;) {
        hs::GameObject* room = hs::GameObject::Create("Room" + std::to_string(rooms.size()));
        rooms.push_back(room);
        for (int i = 0; i < perRoom && made < objects; ++i, ++made) {
            hs::GameObject* o = hs::GameObject::Create("Thing" + std::to_string(i), &room->transform());
            o->transform().SetLocalPosition({static_cast<float>(made % 100), 0.0f, static_cast<float>(made / 100)});
            if (made % 10 == 0) o->SetTag("props");
            o->AddComponent<Furniture>();
            if (withMeshes) o->AddComponent<hs::MeshRenderer>();  // a cube
        }
    }
    return rooms;
}

void Remove(std::vector<hs::GameObject*>& rooms) {
    for (hs::GameObject* r : rooms) hs::Destroy(r);
    rooms.clear();
    hs::Runtime::Get().RunFrame();
}

}  // namespace

int main(int argc, char** argv) {
    int objects = 10000, frames = 2000, rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--objects") objects = std::max(1, std::atoi(argv[i + 1]));
        if (flag == "--frames") frames = std::max(10, std::atoi(argv[i + 1]));
        if (flag == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    hs::Log::SetEcho(false);
    hs::BackendOptions options;
    options.isHeadless = true;
    std::string reason;
    std::unique_ptr<hs::Backends> backends = hs::Backends::Open(options, reason);
    if (!backends) {
        std::fprintf(stderr, "bench_static_objects: %s\n", reason.c_str());
        return 1;
    }

    hs::GameObject* eye = hs::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<hs::Camera>();
    hs::GameObject::Create("Player")->SetTag("Player");
    hs::GameObject* canvas = hs::GameObject::Create("Canvas");
    canvas->AddComponent<hs::RectTransform>();
    canvas->AddComponent<hs::Canvas>();
    Senses* senses = hs::GameObject::Create("Senses")->AddComponent<Senses>();
    for (int i = 0; i < 60; ++i) hs::Runtime::Get().RunFrame();

    // Rounds alternate, and each figure is the best round's median, so machine load shows as little as it can.
    double empty = 1e30, full = 1e30, meshes = 1e30;
    for (int round = 0; round < rounds; ++round) {
        empty = std::min(empty, MedianFrameUs(frames));
        std::vector<hs::GameObject*> rooms = BuildRooms(objects, false);
        for (int i = 0; i < 30; ++i) hs::Runtime::Get().RunFrame();
        full = std::min(full, MedianFrameUs(frames));
        Remove(rooms);
        rooms = BuildRooms(objects, true);
        backends->render().SetFramesOnDemand(false);
        for (int i = 0; i < 30; ++i) hs::Runtime::Get().RunFrame();
        meshes = std::min(meshes, MedianFrameUs(frames / 4));
        backends->render().SetFramesOnDemand(true);
        Remove(rooms);
    }
    const bool isFound = senses->camera && senses->player;
    const double ratio = full / empty;
    std::printf("Headless frame (null renderer, interface, simulated sound), median of %d frames, best of %d rounds\n",
                frames, rounds);
    std::printf("  no objects:                          %8.2f us\n", empty);
    std::printf("  %d objects without per-frame work: %8.2f us  = %.2fx  target <= %.1fx: %s\n", objects, full, ratio,
                kTargetRatio, ratio <= kTargetRatio ? "met" : "MISSED");
    std::printf("  %d static cube meshes:             %8.2f us  (each frame built to draw: the render system visits each)\n", objects, meshes);
    std::printf("  main camera and player found every frame: %s\n", isFound ? "yes" : "NO");
    std::printf("static_objects objects=%d empty_us=%.2f full_us=%.2f ratio=%.3f target_ratio=%.1f meshes_us=%.2f\n",
                objects, empty, full, ratio, kTargetRatio, meshes);
    backends->Close();
    return isFound ? 0 : 1;
}
