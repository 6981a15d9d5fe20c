// The one test that opens a real window. It needs an X display: the one in DISPLAY, or a private Xvfb
// started here (and stopped at the end) when DISPLAY is empty. Without either it is skipped.
// Set HS_RENDER_TEST_OUTPUT to a file path to keep the captured picture for a look.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.hpp"
#include "engine/render/GlRenderer.hpp"
#include "engine/render/Window.hpp"
#include "tests/support/TestResets.hpp"
#include "tests/engine/render/SoftwareWindow.hpp"
#include "tests/support/VirtualDisplay.hpp"

namespace hs {
namespace {

using testing::VirtualDisplay;

CameraData SceneCamera() {
    CameraData camera;
    camera.viewport = {0, 0, 640, 360};
    camera.projection = PerspectiveProjection(50.0f, 640.0f / 360.0f, 0.1f, 100.0f);
    camera.view = glm::lookAt(glm::vec3(2.2f, 2.0f, 4.0f), glm::vec3(0.0f, 0.3f, 0.0f), glm::vec3(0, 1, 0));
    camera.clearColor = {0.55f, 0.72f, 0.86f, 1.0f};
    return camera;
}

// A picture drawn in code, as our tools make icons: a warm disc on a transparent square.
std::vector<std::uint8_t> DiscIcon(int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4), 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) - size / 2.0f + 0.5f;
            const float dy = static_cast<float>(y) - size / 2.0f + 0.5f;
            if (dx * dx + dy * dy > size * size / 4.0f) continue;
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * size + x) * 4)];
            p[0] = 240, p[1] = static_cast<std::uint8_t>(120 + y * 100 / size), p[2] = 40, p[3] = 255;
        }
    }
    return pixels;
}

FrameData TestFrame(TextureId icon) {
    FrameData frame;
    frame.camera = SceneCamera();
    MeshDraw floor;
    floor.mesh = PrimitiveMesh::Plane;
    floor.model = glm::scale(glm::translate(glm::mat4(1.0f), {0, -0.5f, 0}), glm::vec3(0.6f));
    floor.material.baseColor = {0.86f, 0.80f, 0.70f, 1};
    frame.meshes.push_back(floor);
    MeshDraw cube;
    cube.model = glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), {0, 1, 0});
    cube.material.baseColor = {0.85f, 0.35f, 0.30f, 1};
    frame.meshes.push_back(cube);
    MeshDraw ball;
    ball.mesh = PrimitiveMesh::Sphere;
    ball.model =
        glm::translate(glm::mat4(1.0f), {-1.3f, -0.1f, 0.6f}) * glm::scale(glm::mat4(1.0f), glm::vec3(0.8f));
    ball.material.baseColor = {0.35f, 0.6f, 0.9f, 1};
    frame.meshes.push_back(ball);
    ParticleBatch sparks;
    for (int i = 0; i < 12; ++i) {
        sparks.particles.push_back(
            {{-0.6f + 0.1f * i, 1.0f + 0.05f * (i % 3), 0.5f}, 0.15f, {1, 0.9f, 0.4f, 0.9f}, 0});
    }
    frame.particles.push_back(sparks);
    frame.post.vignetteEnabled = true;
    frame.post.colorGradingEnabled = true;
    frame.post.ambientOcclusionEnabled = true;

    UiRect panel;
    panel.area = {380, 30, 240, 90};
    panel.color = {1, 1, 1, 0.92f};
    panel.cornerRadius = 18;
    panel.borderWidth = 3;
    panel.borderColor = {0.2f, 0.25f, 0.35f, 1};
    frame.ui.push_back(panel);
    UiText label;
    label.area = panel.area;
    label.text = "Hearthside 123";
    label.fontSize = 28;
    label.isBold = true;
    label.color = {0.1f, 0.1f, 0.15f, 1};
    label.alignX = TextAlignX::Center;
    label.alignY = TextAlignY::Middle;
    frame.ui.push_back(label);
    UiImage badge;
    badge.area = {20, 280, 64, 64};
    badge.texture = icon;
    frame.ui.push_back(badge);
    UiRect timer;
    timer.area = {100, 280, 64, 64};
    timer.color = {0.3f, 0.8f, 0.4f, 1};
    timer.cornerRadius = 32;
    timer.fill = {FillMethod::Radial360, 0.7f, 2, true};
    frame.ui.push_back(timer);
    return frame;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    glm::ivec3 At(int x, int y) const {
        const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2]};
    }
};

Picture ReadPng(const std::string& path) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    picture.width = rgba->w;
    picture.height = rgba->h;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        picture.rgba.insert(picture.rgba.end(), row, row + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

int Luma(const glm::ivec3& c) {
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

// The tests' 640x360 software-GL window.
std::unique_ptr<Window> OpenWindow(const char* title, VirtualDisplay& xvfb, std::string& skip) {
    return testing::OpenSoftwareWindow(title, 640, 360, xvfb, skip);
}

TEST(WindowedRender, DrawsASceneAndALabelledPanelAndCapturesThemToPng) {
    VirtualDisplay xvfb;
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::string reason;
        if (!xvfb.Start(reason)) GTEST_SKIP() << reason;
        setenv("DISPLAY", xvfb.Name().c_str(), 1);
    }
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    WindowOptions options;
    options.title = "render_tests";
    options.width = 640;
    options.height = 360;
    options.isResizable = false;
    options.hasVsync = false;
    std::unique_ptr<Window> window = Window::Create(options);
    ASSERT_NE(window, nullptr) << "a display is there, so a window must open";
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(640, 360));
    const std::optional<int> memory = window->GraphicsMemoryMb();
    Log::Info("render_tests: graphics memory " +
              (memory ? std::to_string(*memory) + " MB" : std::string("unknown")) + " on " +
              window->GraphicsDeviceName());

    {
        GlRenderer renderer(*window);
        const std::vector<std::uint8_t> iconPixels = DiscIcon(32);
        const TextureId icon = renderer.CreateTexture(32, 32, iconPixels, {});
        const FrameData frame = TestFrame(icon);

        const char* keep = std::getenv("HS_RENDER_TEST_OUTPUT");
        const std::string path =
            keep != nullptr && *keep != '\0' ? keep : testing::TempDir("render") + "/frame.png";
        CaptureResult result;
        renderer.CaptureNextFrame(path, [&](const CaptureResult& r) { result = r; });
        renderer.Render(frame);
        ASSERT_TRUE(result.isOk) << result.error;
        EXPECT_EQ(result.width, 640);
        EXPECT_EQ(result.height, 360);

        // Steady frames reuse the text's texture.
        const std::uint64_t rendered = renderer.TextRenderCount();
        EXPECT_EQ(rendered, 1u);
        renderer.Render(frame);
        renderer.Render(frame);
        EXPECT_EQ(renderer.TextRenderCount(), rendered);

        const Picture picture = ReadPng(path);
        ASSERT_EQ(picture.width, 640);
        ASSERT_EQ(picture.height, 360);
        std::set<int> colours;
        for (int y = 0; y < picture.height; y += 3) {
            for (int x = 0; x < picture.width; x += 3) {
                const glm::ivec3 c = picture.At(x, y);
                colours.insert((c.r << 16) | (c.g << 8) | c.b);
            }
        }
        EXPECT_GT(colours.size(), 200u) << "a blank or flat picture";

        // The cube sits at the middle of the picture (PNG rows run top down) and is reddish, unlike the sky.
        const glm::ivec3 cube = picture.At(320, 180);
        EXPECT_GT(cube.r, cube.b + 30);
        const glm::ivec3 sky = picture.At(320, 8);
        EXPECT_GT(sky.b, sky.r);

        int darkest = 255, lightest = 0;
        for (int y = 50; y < 100; ++y) {
            for (int x = 400; x < 600; ++x) {
                darkest = std::min(darkest, Luma(picture.At(x, y)));
                lightest = std::max(lightest, Luma(picture.At(x, y)));
            }
        }
        EXPECT_LT(darkest, 80) << "no dark glyphs in the panel";
        EXPECT_GT(lightest, 200) << "no light panel behind the text";

        const glm::ivec3 badge = picture.At(52, 312);
        EXPECT_GT(badge.r, 200);
        EXPECT_LT(badge.b, 90);

        // A frame the renderer repeats from its kept picture matches the freshly drawn one exactly.
        const std::string again = testing::TempDir("render-again") + "/frame.png";
        renderer.CaptureNextFrame(again, [&](const CaptureResult& r) { result = r; });
        renderer.Render(frame);
        ASSERT_TRUE(result.isOk) << result.error;
        EXPECT_EQ(ReadPng(again).rgba, picture.rgba) << "a repeated frame differs from the drawn one";

        // Only the interface changes over a still scene: the scene is not drawn again, and the frame shows
        // what a frame drawn afresh shows.
        FrameData moved = frame;
        std::get<UiRect>(moved.ui[0]).area.x -= 200;
        renderer.CaptureNextFrame(again, [&](const CaptureResult& r) { result = r; });
        renderer.Render(moved);
        ASSERT_TRUE(result.isOk) << result.error;
        EXPECT_EQ(renderer.LastFrameStats().triangles, 0) << "the still scene was drawn again";
        const Picture overStill = ReadPng(again);
        renderer.SetReusesPictures(false);
        renderer.CaptureNextFrame(again, [&](const CaptureResult& r) { result = r; });
        renderer.Render(moved);
        renderer.SetReusesPictures(true);
        EXPECT_GT(renderer.LastFrameStats().triangles, 0);
        EXPECT_EQ(ReadPng(again).rgba, overStill.rgba)
            << "the kept scene differs from the scene drawn afresh";

        // A see-through cover over the whole screen still shows the scene; an opaque one hides it.
        auto captureWithCover = [&](glm::vec4 colour) {
            FrameData covered = frame;
            UiRect cover;
            cover.area = {0, 0, 640, 360};
            cover.color = colour;
            covered.ui.push_back(cover);
            renderer.CaptureNextFrame(again, [&](const CaptureResult& r) { result = r; });
            renderer.Render(covered);
            EXPECT_TRUE(result.isOk) << result.error;
            return ReadPng(again);
        };
        const glm::ivec3 veiled = captureWithCover({1, 1, 1, 0.5f}).At(320, 180);
        EXPECT_GT(veiled.r, veiled.b + 15) << "the cube must show through a half-transparent cover";
        const glm::ivec3 hidden = captureWithCover({0.2f, 0.4f, 0.9f, 1}).At(320, 180);
        EXPECT_NEAR(hidden.b, 230, 3);
        EXPECT_NEAR(hidden.r, 51, 3);

        // A smooth picture shown far smaller than it is reads its small mipmap levels: a fine red and blue
        // checkerboard comes out purple, for sides that halve evenly and for odd ones.
        FrameData small;
        UiRect backdrop;
        backdrop.area = {0, 0, 640, 360};
        backdrop.color = {0, 0, 0, 1};
        small.ui.push_back(backdrop);
        std::vector<TextureId> checkers;
        for (const glm::ivec2 size : {glm::ivec2(64, 32), glm::ivec2(40, 24)}) {
            std::vector<std::uint8_t> pixels;
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    const bool isRed = (x + y) % 2 == 0;
                    pixels.insert(pixels.end(), {std::uint8_t(isRed ? 255 : 0), 0, std::uint8_t(isRed ? 0 : 255), 255});
                }
            }
            checkers.push_back(renderer.CreateTexture(size.x, size.y, pixels, {}));
            UiImage image;
            image.area = {100.0f + 100.0f * static_cast<float>(checkers.size()), 100, size.x / 8.0f, size.y / 8.0f};
            image.texture = checkers.back();
            small.ui.push_back(image);
        }
        renderer.CaptureNextFrame(again, [&](const CaptureResult& r) { result = r; });
        renderer.Render(small);
        ASSERT_TRUE(result.isOk) << result.error;
        const Picture shrunk = ReadPng(again);
        for (int i = 0; i < 2; ++i) {
            const glm::ivec3 mixed = shrunk.At(202 + 100 * i, 101);
            EXPECT_NEAR(mixed.r, 128, 24) << "checkerboard " << i;
            EXPECT_NEAR(mixed.b, 128, 24) << "checkerboard " << i;
            EXPECT_LT(mixed.g, 20) << "checkerboard " << i;
        }
        for (TextureId checker : checkers) renderer.DestroyTexture(checker);

        // Every quality preset draws the scene: the game's low preset (no multisampling) too.
        for (int level : {3, 4, 5}) {
            renderer.SetQualityLevel(level);
            renderer.CaptureNextFrame(again, [&](const CaptureResult& r) { result = r; });
            renderer.Render(frame);
            ASSERT_TRUE(result.isOk) << result.error;
            const Picture atLevel = ReadPng(again);
            const glm::ivec3 levelSky = atLevel.At(320, 8);
            const glm::ivec3 levelCube = atLevel.At(320, 180);
            EXPECT_GT(levelSky.b, levelSky.r) << "quality " << level;
            EXPECT_GT(levelSky.b, 100) << "quality " << level << ": the scene is missing";
            EXPECT_GT(levelCube.r, levelCube.b + 30) << "quality " << level;
        }

        // A resize reported by the event pump reaches the listener and the next capture's size.
        glm::ivec2 resized(0);
        window->SetResizeListener([&](glm::ivec2 size) { resized = size; });
        SDL_SetWindowSize(window->Handle(), 800, 450);
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = window->Id();
        event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        EXPECT_TRUE(window->HandleEvent(event));
        EXPECT_EQ(resized, glm::ivec2(800, 450));
        renderer.CaptureNextFrame(path, [&](const CaptureResult& r) { result = r; });
        renderer.Render(frame);
        EXPECT_TRUE(result.isOk) << result.error;
        EXPECT_EQ(glm::ivec2(result.width, result.height), glm::ivec2(800, 450));
    }
}

// Unlit boxes in a room: a wall, a floor, a cupboard hung on the wall and a thin leg standing on the floor,
// seen from `eye`. Unlit colours are flat, so any difference between the high preset (which darkens
// creases) and the low one (which does not) at a flat spot is the crease pass's alone.
FrameData CreaseFrame(glm::vec3 eye) {
    FrameData frame;
    frame.camera = SceneCamera();
    frame.camera->view = glm::lookAt(eye, glm::vec3(0.0f, 0.9f, 0.0f), glm::vec3(0, 1, 0));
    frame.post.ambientOcclusionEnabled = true;
    auto box = [&](glm::vec3 centre, glm::vec3 size, glm::vec3 colour) {
        MeshDraw d;
        d.model = glm::scale(glm::translate(glm::mat4(1.0f), centre), size);
        d.material.baseColor = glm::vec4(colour, 1.0f);
        d.material.isUnlit = true;
        frame.meshes.push_back(d);
    };
    box({0, -0.1f, 0}, {8, 0.2f, 8}, {0.85f, 0.8f, 0.7f});             // floor, top at y = 0
    box({0, 1.5f, -1.6f}, {8, 3, 0.2f}, {0.8f, 0.8f, 0.8f});           // wall, face at z = -1.5
    box({-0.9f, 1.6f, -1.35f}, {0.8f, 0.6f, 0.3f}, {0.8f, 0.2f, 0.2f}); // a cupboard on the wall
    box({0.6f, 0.35f, 0.5f}, {0.04f, 0.7f, 0.04f}, {0.4f, 0.25f, 0.1f}); // a chair's leg
    return frame;
}

// The crease pass darkens the fold where the wall meets the floor, and nothing round a cupboard's front
// on the wall behind it (no halo) nor round a thin leg's foot beyond a soft contact shadow lighter than
// the fold (no grey dots round chair feet).
TEST(WindowedRender, CreasesDarkenFoldsButNotTheSurroundingsOfSilhouettesOrThinLegs) {
    VirtualDisplay xvfb;
    std::string skip;
    std::unique_ptr<Window> window = OpenWindow("render_tests creases", xvfb, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_NE(window, nullptr);

    // Near, the fold and the leg; far, the cupboard (a halo shows where the reach is small beside its depth).
    struct View {
        FrameData frame;
        Picture low, high;
        // Window pixel (PNG rows run top down) of a world point.
        glm::ivec2 Pixel(glm::vec3 world) const {
            const glm::vec3 p = glm::project(world, frame.camera->view, frame.camera->projection, glm::vec4(0, 0, 640, 360));
            return {static_cast<int>(p.x), 359 - static_cast<int>(p.y)};
        }
        int Darkening(glm::ivec2 p) const { return Luma(low.At(p.x, p.y)) - Luma(high.At(p.x, p.y)); }
        // The most any of `count` pixels from `from` along `step` is darkened.
        int MostDarkened(glm::ivec2 from, glm::ivec2 step, int count) const {
            int most = 0;
            for (int i = 0; i < count; ++i) most = std::max(most, Darkening(from + step * i));
            return most;
        }
    };
    View near{CreaseFrame({0.0f, 1.3f, 3.0f})}, far{CreaseFrame({0.0f, 1.3f, 5.5f})};
    {
        GlRenderer renderer(*window);
        const std::string path = testing::TempDir("render-crease") + "/crease.png";
        for (View* view : {&near, &far}) {
            for (int level : {3, 5}) {
                renderer.SetQualityLevel(level);
                CaptureResult result;
                renderer.CaptureNextFrame(path, [&](const CaptureResult& r) { result = r; });
                renderer.Render(view->frame);
                ASSERT_TRUE(result.isOk) << result.error;
                (level == 3 ? view->low : view->high) = ReadPng(path);
                ASSERT_EQ((level == 3 ? view->low : view->high).width, 640);
            }
        }
    }

    const int foldDarkening = near.MostDarkened(near.Pixel({0.0f, 0.02f, -1.5f}) + glm::ivec2(0, -3), {0, 1}, 6);
    EXPECT_GE(foldDarkening, 20) << "the fold of wall and floor is darkened";
    EXPECT_LE(near.Darkening(near.Pixel({0.0f, 2.2f, -1.5f})), 1) << "the open wall is not";

    // The wall beside and above the cupboard's front, from two pixels off its outline outwards (its right
    // side is in view and meets the wall in a fold).
    auto outline = [&](glm::ivec2 step) {
        glm::ivec2 p = far.Pixel({-0.9f, 1.6f, -1.2f});
        while (far.high.At(p.x, p.y).r > far.high.At(p.x, p.y).g + 60) p += step;
        return p + step * 2;
    };
    EXPECT_LE(far.MostDarkened(outline({-1, 0}), {-1, 0}, 24), 3) << "a halo on the wall left of the cupboard";
    EXPECT_LE(far.MostDarkened(outline({0, -1}), {0, -1}, 24), 3) << "a halo on the wall above the cupboard";

    // The floor round the leg's foot, from six pixels beside the leg outwards.
    const glm::ivec2 foot = near.Pixel({0.6f, 0.0f, 0.5f});
    int nearFoot = 0, farFromFoot = 0;
    for (int dy = -12; dy <= 24; ++dy) {
        for (int dx = -30; dx <= 30; ++dx) {
            const glm::ivec2 p = foot + glm::ivec2(dx, dy);
            const bool isFloor = glm::distance(glm::vec3(near.low.At(p.x, p.y)), glm::vec3(217, 204, 178)) < 4.0f;
            if (!isFloor || std::abs(dx) < 6) continue;
            int& most = std::abs(dx) > 16 || dy > 16 ? farFromFoot : nearFoot;
            most = std::max(most, near.Darkening(p));
        }
    }
    EXPECT_LE(nearFoot, foldDarkening * 3 / 4) << "a grey dot round the foot, darker than the room's folds";
    EXPECT_LE(farFromFoot, 3) << "darkening far from the foot";
}

// A fold seen along its length darkens evenly. A room of one flat unlit colour, its ceiling and floor met
// by walls seen at the grazing angles of a room's far edges; summed across each fold, the darkening of
// every column (or row, for a steep fold) stays near the mean of its neighbours, not a row of dashes or
// dots along a skirting or a ceiling edge.
TEST(WindowedRender, AFoldBetweenWallAndCeilingOrFloorDarkensEvenlyAlongItsLength) {
    VirtualDisplay xvfb;
    std::string skip;
    std::unique_ptr<Window> window = OpenWindow("render_tests folds", xvfb, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_NE(window, nullptr);

    struct Fold {
        const char* name;
        glm::vec3 eye, lookAt, from, to;  // the fold runs from `from` to `to`, corners left out
    };
    const Fold folds[] = {
        {"ceiling and back wall", {0.4f, 1.4f, 2.5f}, {-0.6f, 2.2f, -1.5f}, {-1.7f, 2.6f, -1.5f}, {2.5f, 2.6f, -1.5f}},
        {"ceiling and side wall", {0.4f, 1.4f, 2.5f}, {-0.6f, 2.2f, -1.5f}, {-2.0f, 2.6f, -1.2f}, {-2.0f, 2.6f, 1.0f}},
        {"floor and side wall", {1.0f, 1.2f, 1.0f}, {-2.0f, 0.6f, -1.5f}, {-2.0f, 0.0f, -1.2f}, {-2.0f, 0.0f, 2.0f}},
        {"floor and back wall", {1.0f, 1.2f, 1.0f}, {-2.0f, 0.6f, -1.5f}, {-1.7f, 0.0f, -1.5f}, {1.5f, 0.0f, -1.5f}},
    };
    GlRenderer renderer(*window);
    const std::string path = testing::TempDir("render-folds") + "/fold.png";
    for (const Fold& fold : folds) {
        SCOPED_TRACE(fold.name);
        FrameData frame;
        frame.camera = SceneCamera();
        frame.camera->view = glm::lookAt(fold.eye, fold.lookAt, glm::vec3(0, 1, 0));
        frame.post.ambientOcclusionEnabled = true;
        auto box = [&](glm::vec3 centre, glm::vec3 size) {
            MeshDraw d;
            d.model = glm::scale(glm::translate(glm::mat4(1.0f), centre), size);
            d.material.baseColor = {0.85f, 0.85f, 0.85f, 1.0f};
            d.material.isUnlit = true;
            frame.meshes.push_back(d);
        };
        box({0, -0.1f, 0}, {8, 0.2f, 8});        // floor, top at y = 0
        box({0, 2.7f, 0}, {8, 0.2f, 8});         // ceiling at y = 2.6
        box({0, 1.3f, -1.6f}, {8, 2.6f, 0.2f});  // back wall, face at z = -1.5
        box({-2.1f, 1.3f, 0}, {0.2f, 2.6f, 8});  // side wall, face at x = -2
        Picture low, high;
        for (int level : {3, 5}) {
            renderer.SetQualityLevel(level);
            CaptureResult result;
            renderer.CaptureNextFrame(path, [&](const CaptureResult& r) { result = r; });
            renderer.Render(frame);
            ASSERT_TRUE(result.isOk) << result.error;
            (level == 3 ? low : high) = ReadPng(path);
            ASSERT_EQ((level == 3 ? low : high).width, 640);
        }
        auto pixel = [&](glm::vec3 world) {
            const glm::vec3 p = glm::project(world, frame.camera->view, frame.camera->projection, glm::vec4(0, 0, 640, 360));
            return glm::vec2(p.x, 359.0f - p.y);
        };
        // Steps along the fold's longer axis on screen, each summing the darkening over 21 pixels across it.
        const glm::vec2 a = pixel(fold.from), b = pixel(fold.to);
        const int along = std::abs(b.x - a.x) >= std::abs(b.y - a.y) ? 0 : 1;
        const float start = std::max(std::min(a[along], b[along]), 8.0f);
        const float end = std::min(std::max(a[along], b[along]), along == 0 ? 632.0f : 352.0f);
        std::vector<int> sums;
        for (float t = start; t < end; t += 1.0f) {
            const glm::vec2 onFold = glm::mix(a, b, (t - a[along]) / (b[along] - a[along]));
            int sum = 0;
            for (int k = -10; k <= 10; ++k) {
                glm::ivec2 p(onFold);
                p[1 - along] += k;
                if (p.x < 0 || p.y < 0 || p.x >= 640 || p.y >= 360) continue;
                sum += Luma(low.At(p.x, p.y)) - Luma(high.At(p.x, p.y));
            }
            sums.push_back(sum);
        }
        ASSERT_GE(sums.size(), 80u) << "the fold is in view";
        int weakest = sums[15];
        double worst = 0.0;
        for (std::size_t i = 15; i + 15 < sums.size(); ++i) {
            double mean = 0.0;
            for (std::size_t j = i - 15; j <= i + 15; ++j) mean += sums[j] / 31.0;
            worst = std::max(worst, std::abs(sums[i] - mean) / mean);
            weakest = std::min(weakest, sums[i]);
        }
        EXPECT_GE(weakest, 100) << "the fold is darkened all along";
        EXPECT_LE(worst, 0.18) << "the darkening comes and goes along the fold";
    }
}

// Programs linked once are kept in the cache folder; a later renderer links them from there and draws the
// same picture; damaged files are compiled past and written again.
TEST(WindowedRender, ALaterRendererLinksItsProgramsFromTheBinariesAnEarlierOneKept) {
    VirtualDisplay xvfb;
    std::string skip;
    std::unique_ptr<Window> window = OpenWindow("render_tests programs", xvfb, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_NE(window, nullptr);
    const std::string folder = testing::TempDir("render-programs") + "/programs";
    const std::string shot = testing::TempDir("render-programs") + "/frame.png";
    struct Start {
        int linkedFromCache = 0, kept = 0;
        Picture picture;
    };
    auto start = [&] {
        GlRenderer renderer(*window);
        renderer.SetProgramCacheFolder(folder);
        const std::vector<std::uint8_t> iconPixels = DiscIcon(32);
        const FrameData frame = TestFrame(renderer.CreateTexture(32, 32, iconPixels, {}));
        CaptureResult result;
        renderer.CaptureNextFrame(shot, [&](const CaptureResult& r) { result = r; });
        renderer.Render(frame);
        EXPECT_TRUE(result.isOk) << result.error;
        return Start{renderer.ProgramsLinkedFromCache(), renderer.ProgramsKept(), ReadPng(shot)};
    };
    const Start first = start();
    EXPECT_EQ(first.linkedFromCache, 0);
    ASSERT_GT(first.kept, 0) << "the driver offers no program binaries";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    EXPECT_EQ(files.size(), static_cast<std::size_t>(first.kept));

    const Start second = start();
    EXPECT_EQ(second.linkedFromCache, first.kept);
    EXPECT_EQ(second.kept, 0);
    EXPECT_EQ(second.picture.rgba, first.picture.rgba) << "a program linked from its binary draws differently";

    for (const std::string& file : files) {
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    }
    std::filesystem::resize_file(files.front(), 3);
    const Start third = start();
    EXPECT_EQ(third.linkedFromCache, 0) << "a damaged binary was used";
    EXPECT_EQ(third.kept, first.kept) << "damaged binaries are written again";
    EXPECT_EQ(third.picture.rgba, first.picture.rgba);
    EXPECT_EQ(start().linkedFromCache, first.kept);
}

// Building every program ahead keeps each one's binary, so a later renderer draws without compiling any.
TEST(WindowedRender, BuildingEveryProgramAheadLeavesNoneToCompile) {
    VirtualDisplay xvfb;
    std::string skip;
    std::unique_ptr<Window> window = OpenWindow("render_tests programs ahead", xvfb, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_NE(window, nullptr);
    const std::string folder = testing::TempDir("render-programs-ahead") + "/programs";
    {
        GlRenderer renderer(*window);
        EXPECT_EQ(renderer.UnkeptProgramCount(), 0) << "without a folder there is nothing to keep";
        renderer.SetProgramCacheFolder(folder);
        ASSERT_EQ(renderer.UnkeptProgramCount(), renderer.ProgramCount()) << "the driver offers no binaries";
        EXPECT_EQ(renderer.BuildAllPrograms(), renderer.ProgramCount());
        EXPECT_EQ(renderer.ProgramsKept(), renderer.ProgramCount());
    }
    GlRenderer later(*window);
    later.SetProgramCacheFolder(folder);
    EXPECT_EQ(later.UnkeptProgramCount(), 0);
    const std::vector<std::uint8_t> iconPixels = DiscIcon(32);
    later.Render(TestFrame(later.CreateTexture(32, 32, iconPixels, {})));
    EXPECT_GT(later.ProgramsLinkedFromCache(), 0);
    EXPECT_EQ(later.ProgramsKept(), 0) << "a program was compiled";
}

// Copies of two meshes in one row, each group of copies drawn from its own run of the instance buffer: every
// copy shows at its own place in its own colour, in a second frame with the row laid out afresh as in the
// first (a group's first instance is picked per draw, and the buffer is filled again every frame).
TEST(WindowedRender, EachCopyOfAnInstancedMeshIsDrawnWhereItsOwnInstanceSays) {
    VirtualDisplay xvfb;
    std::string skip;
    std::unique_ptr<Window> window = OpenWindow("render_tests copies", xvfb, skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    ASSERT_NE(window, nullptr);
    GlRenderer renderer(*window);
    const std::string shot = testing::TempDir("render-copies") + "/frame.png";
    const glm::vec3 red(0.9f, 0.1f, 0.1f), green(0.1f, 0.9f, 0.1f), blue(0.1f, 0.1f, 0.9f);
    struct Copy {
        PrimitiveMesh mesh;
        glm::vec3 colour;
    };
    for (const std::vector<Copy>& row : {std::vector<Copy>{{PrimitiveMesh::Cube, red}, {PrimitiveMesh::Sphere, green},
                                                           {PrimitiveMesh::Cube, blue}, {PrimitiveMesh::Sphere, red},
                                                           {PrimitiveMesh::Cube, green}},
                                         std::vector<Copy>{{PrimitiveMesh::Sphere, blue}, {PrimitiveMesh::Sphere, green},
                                                           {PrimitiveMesh::Cube, red}, {PrimitiveMesh::Cube, blue},
                                                           {PrimitiveMesh::Sphere, red}}}) {
        FrameData frame;
        frame.camera = SceneCamera();
        frame.camera->view = glm::lookAt(glm::vec3(0, 0, 6), glm::vec3(0), glm::vec3(0, 1, 0));
        std::vector<glm::vec3> centres;
        for (std::size_t i = 0; i < row.size(); ++i) {
            MeshDraw d;
            d.mesh = row[i].mesh;
            centres.push_back({static_cast<float>(i) * 1.2f - 2.4f, 0, 0});
            d.model = glm::scale(glm::translate(glm::mat4(1.0f), centres.back()), glm::vec3(0.7f));
            d.material.baseColor = glm::vec4(row[i].colour, 1.0f);
            d.material.isUnlit = true;
            frame.meshes.push_back(d);
        }
        CaptureResult result;
        renderer.CaptureNextFrame(shot, [&](const CaptureResult& r) { result = r; });
        renderer.Render(frame);
        ASSERT_TRUE(result.isOk) << result.error;
        const Picture picture = ReadPng(shot);
        ASSERT_EQ(picture.width, 640);
        const glm::mat4 viewProjection = frame.camera->projection * frame.camera->view;
        for (std::size_t i = 0; i < row.size(); ++i) {
            const glm::vec4 clip = viewProjection * glm::vec4(centres[i], 1.0f);
            const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * 640.0f);
            const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * 360.0f);
            const glm::ivec3 seen = picture.At(x, y);
            const glm::ivec3 wanted(row[i].colour * 255.0f);
            const glm::ivec3 off = glm::abs(seen - wanted);
            EXPECT_LE(std::max({off.r, off.g, off.b}), 40)
                << "copy " << i << " at (" << x << ", " << y << ") shows " << seen.r << " " << seen.g << " " << seen.b;
        }
    }
}

}  // namespace
}  // namespace hs
