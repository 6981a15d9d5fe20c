// Scenes of components drawn through RenderSystem into a real window (a private Xvfb when there is no
// usable display; skipped without either): the picture must show the cube the camera looks at, and the
// light's shadow at the high preset only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlRenderer.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Window.hpp"
#include "tests/support/TestResets.hpp"
#include "tests/engine/render/SoftwareWindow.hpp"
#include "tests/support/VirtualDisplay.hpp"

namespace hs {
namespace {

glm::ivec3 PixelAt(SDL_Surface* rgba, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    return {p[0], p[1], p[2]};
}

// The shadow tests' scene: a sun falling towards +z (60 degrees down), an 8 m light floor at y = 0 and a
// blue unit box standing on it at the origin, which is returned.
GameObject* SunFloorAndBox() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({60, 0, 0});
    sun->AddComponent<Light>();
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetLocalPosition({0, -0.05f, 0});
    floor->transform().SetLocalScale({8, 0.1f, 8});
    floor->AddComponent<MeshRenderer>()->color = {0.9f, 0.9f, 0.9f, 1};
    GameObject* box = GameObject::Create("Box");
    box->transform().SetLocalPosition({0, 0.5f, 0});
    box->AddComponent<MeshRenderer>()->color = {0.3f, 0.5f, 0.9f, 1};
    return box;
}

// The tests' 320x240 software-GL window.
std::unique_ptr<Window> OpenWindow(const char* title, testing::VirtualDisplay& xvfb, std::string& skip) {
    return testing::OpenSoftwareWindow(title, 320, 240, xvfb, skip);
}

TEST(RenderSystemWindowed, ACameraAndACubeRenderThroughTheRenderSystem) {
    testing::VirtualDisplay xvfb;
    std::string skip;
    std::unique_ptr<Window> window = OpenWindow("render_tests scene", xvfb, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_NE(window, nullptr);

    const std::string path = testing::TempDir("render-scene") + "/scene.png";
    CaptureResult result;
    {
        RenderSystem system(std::make_unique<GlRenderer>(*window), window.get());
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetLocalPosition({0, 1.5f, -4});
        cameraObject->transform().LookAt({0, 0, 0});
        cameraObject->AddComponent<Camera>()->backgroundColor = {0.2f, 0.4f, 0.9f, 1};
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        GameObject* holder = GameObject::Create("Holder");
        holder->transform().SetLocalPosition({0, -0.2f, 0});
        GameObject* cube = GameObject::Create("Cube", &holder->transform());
        cube->transform().SetLocalPosition({0, 0.2f, 0});
        cube->transform().SetLocalEulerAngles({0, 35, 0});
        cube->AddComponent<MeshRenderer>()->color = {0.9f, 0.25f, 0.15f, 1};

        system.CaptureNextFrame(path, [&](const CaptureResult& r) { result = r; });
        Runtime::Get().RunFrame();
        Runtime::Reset();  // the scene goes while its renderer is still there
    }
    ASSERT_TRUE(result.isOk) << result.error;
    EXPECT_EQ(glm::ivec2(result.width, result.height), glm::ivec2(320, 240));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const glm::ivec3 centre = PixelAt(rgba, 160, 120);
    const glm::ivec3 corner = PixelAt(rgba, 4, 4);
    std::set<int> colours;
    for (int y = 0; y < rgba->h; y += 4) {
        for (int x = 0; x < rgba->w; x += 4) {
            const glm::ivec3 c = PixelAt(rgba, x, y);
            colours.insert((c.r << 16) | (c.g << 8) | c.b);
        }
    }
    SDL_FreeSurface(rgba);
    EXPECT_GT(centre.r, centre.b + 40) << "the red cube is in the middle of the view";
    EXPECT_GT(corner.b, corner.r) << "the camera's blue background around it";
    EXPECT_GT(colours.size(), 3u) << "lit faces differ in shade";
}

// A box on a floor under a low sun: at the high preset the floor in its shadow is darker than at the low
// preset, which draws no shadow, while the open floor looks the same at both; once the box moves away,
// its shadow goes with it (the renderer keeps a shadow map only while its casters stand still).
TEST(RenderSystemWindowed, TheHighPresetDrawsTheLightsShadowAndTheLowPresetDoesNot) {
    testing::VirtualDisplay xvfb;
    std::string skip;
    std::unique_ptr<Window> window = OpenWindow("render_tests shadow", xvfb, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_NE(window, nullptr);

    const std::string folder = testing::TempDir("render-shadow");
    struct Shot {
        int quality;
        float boxX;
        glm::ivec3 shadowed;  // the floor where the box's shadow falls while the box is at x = 0
        glm::ivec3 open;      // the floor in the sun
        glm::ivec3 besideShadowed = {};  // where the shadow falls while the box is at x = 2.5
    };
    // The third frame moves the box (drawn over the kept map as it moves), the fourth keeps it there.
    std::vector<Shot> shots = {{5, 0.0f, {}, {}}, {3, 0.0f, {}, {}}, {5, 2.5f, {}, {}}, {5, 2.5f, {}, {}}};
    {
        RenderSystem system(std::make_unique<GlRenderer>(*window), window.get());
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetLocalPosition({4, 5, 0.3f});
        cameraObject->transform().LookAt({0, 0, 0.3f});
        Camera* camera = cameraObject->AddComponent<Camera>();
        GameObject* box = SunFloorAndBox();
        // The top edge's shadow reaches 0.58 m past the box's far side (z = 0.5).
        const glm::vec3 shadowedAt = camera->WorldToScreenPoint({0, 0, 0.8f});
        const glm::vec3 openAt = camera->WorldToScreenPoint({0, 0, -1.5f});
        const glm::vec3 besideAt = camera->WorldToScreenPoint({2.5f, 0, 0.8f});

        for (Shot& shot : shots) {
            system.SetQualityLevel(shot.quality);
            box->transform().SetLocalPosition({shot.boxX, 0.5f, 0});
            CaptureResult result;
            const std::string path = folder + "/shadow-" + std::to_string(&shot - shots.data()) + ".png";
            system.CaptureNextFrame(path, [&](const CaptureResult& r) { result = r; });
            Runtime::Get().RunFrame();
            ASSERT_TRUE(result.isOk) << result.error;
            SDL_Surface* loaded = IMG_Load(path.c_str());
            ASSERT_NE(loaded, nullptr);
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
            // Screen points count rows from the bottom; the picture's rows start at the top.
            auto at = [&](glm::vec3 p) { return PixelAt(rgba, static_cast<int>(p.x), rgba->h - 1 - static_cast<int>(p.y)); };
            shot.shadowed = at(shadowedAt);
            shot.open = at(openAt);
            shot.besideShadowed = at(besideAt);
            SDL_FreeSurface(rgba);
        }
        Runtime::Reset();
    }
    auto brightness = [](glm::ivec3 c) { return c.r + c.g + c.b; };
    const Shot& high = shots[0];
    const Shot& low = shots[1];
    const Shot& moved = shots[2];
    EXPECT_LT(brightness(high.shadowed), brightness(low.shadowed) * 8 / 10)
        << "the floor behind the box is in shadow at the high preset only";
    EXPECT_NEAR(brightness(high.open), brightness(low.open), 30) << "the open floor is lit alike";
    EXPECT_GT(brightness(low.shadowed), brightness(low.open) * 9 / 10) << "without a shadow, both are lit floor";
    EXPECT_NEAR(brightness(moved.shadowed), brightness(low.shadowed), 30) << "the shadow left with the box";
    for (const Shot* s : {&shots[2], &shots[3]}) {
        EXPECT_LT(brightness(s->besideShadowed), brightness(low.shadowed) * 8 / 10)
            << "the box's shadow where it went, " << (s == &shots[2] ? "as it moves" : "standing there");
    }
}

// Seen close, the side edge of a box's shadow is a soft ramp several of the map's texels wide (the map's
// texels are 2.2 cm at the high preset), not a step of one texel: steps along an outline that crosses the
// map's rows show as stairs.
TEST(RenderSystemWindowed, AShadowsEdgeIsASoftRampWiderThanTheMapsTexels) {
    testing::VirtualDisplay xvfb;
    std::string skip;
    std::unique_ptr<Window> window = OpenWindow("render_tests shadow edge", xvfb, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_NE(window, nullptr);

    const std::string path = testing::TempDir("render-shadow-edge") + "/edge.png";
    std::vector<int> brightness;  // along the floor across the edge, a centimetre a step
    {
        RenderSystem system(std::make_unique<GlRenderer>(*window), window.get());
        system.SetQualityLevel(5);
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetLocalPosition({0.5f, 1.4f, 1.6f});
        cameraObject->transform().LookAt({0.5f, 0, 0.9f});
        Camera* camera = cameraObject->AddComponent<Camera>();
        SunFloorAndBox();  // the shadow's sides run along z

        CaptureResult result;
        system.CaptureNextFrame(path, [&](const CaptureResult& r) { result = r; });
        Runtime::Get().RunFrame();
        ASSERT_TRUE(result.isOk) << result.error;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        for (int cm = 30; cm <= 70; ++cm) {
            const glm::vec3 p = camera->WorldToScreenPoint({cm / 100.0f, 0, 0.9f});
            const glm::ivec3 c = PixelAt(rgba, static_cast<int>(p.x), rgba->h - 1 - static_cast<int>(p.y));
            brightness.push_back(c.r + c.g + c.b);
        }
        SDL_FreeSurface(rgba);
        Runtime::Reset();
    }
    const int shadowed = brightness.front(), lit = brightness.back();
    ASSERT_LT(shadowed, lit * 8 / 10) << "the floor beside the box's middle is in its shadow";
    int rampCm = 0;  // between a tenth and nine tenths of the way from shadowed to lit
    for (int b : brightness) {
        if (b > shadowed + (lit - shadowed) / 10 && b < lit - (lit - shadowed) / 10) ++rampCm;
    }
    EXPECT_GE(rampCm, 4) << "a hard, stepped edge";
    EXPECT_LE(rampCm, 16) << "an edge blurred past recognition";
}

}  // namespace
}  // namespace hs
