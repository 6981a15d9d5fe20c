/*
 * Checks where interface rectangles land on screen, from anchors and pivots through canvas scaling
 * to the items handed to the renderer. Most tests load a small JSON canvas, set a screen size or
 * camera, and compare screen rectangles with values worked out by hand for a 1920x1080 reference;
 * the scaling tests use a bare CanvasScaler. Canvas y points up and screen y points down, so a
 * positive offset lowers the screen y. Layout groups are run by the interface pass, so their
 * results are read after Draw. The last test replaces the fixture's interface with one fed by a
 * RenderSystem.
 */
#include <variant>

#include "engine/render/Camera.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/RenderRegistration.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Texture.hpp"

#include "tests/engine/ui/UiTestSupport.hpp"

namespace hs::testing {
namespace {

// Compares in screen pixels with a tolerance of 0.01, enough for the rounding that scales such as
// 2/3 bring; the label tells which case failed.
void ExpectArea(const UiArea& a, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(a.x, x, 0.01f) << what;
    EXPECT_NEAR(a.y, y, 0.01f) << what;
    EXPECT_NEAR(a.width, w, 0.01f) << what;
    EXPECT_NEAR(a.height, h, 0.01f) << what;
}

// Adds nothing to UiTest; it gives these tests their suite name.
class Layout : public UiTest {};

// The same 1920x1080 layout at two screen sizes: every rectangle keeps its place in proportion.
TEST_F(Layout, AnchorsAndPivotsPlaceRectanglesInProportionOnBothScreens) {
    Load(CanvasJson(
        "Canvas",
        R"({"name": "Panel", "components": [)" + RectJson({0, 0}, {400, 200}) + R"(, {"type": "Image"}],
                        "children": [{"name": "Corner", "components": [)" +
            RectJson({10, 10}, {50, 50}, {0, 0}, {}, {0, 0}) + R"(, {"type": "Image"}]}]},
                      {"name": "TopRight", "components": [)" +
            RectJson({-20, -20}, {200, 100}, {1, 1}, {}, {1, 1}) + R"(, {"type": "Image"}]},
                      {"name": "Bar", "components": [)" +
            RectJson({0, 10}, {-40, 80}, {0, 0}, glm::vec2(1, 0), {0.5f, 0}) + R"(, {"type": "Image"}]})"));
    struct Case {
        const char* path;
        UiArea at1080;
    };
    // Corner shows the rule: its anchor is Panel's bottom-left (760, 640), the offset of 10 puts
    // its own bottom-left at (770, 630), and its height of 50 puts the top at 580. Bar is
    // stretched between the left and right edges, so its size of -40 is relative: 1920 - 40 = 1880
    // wide.
    const Case cases[] = {
        {"Canvas/Panel", {760, 440, 400, 200}},
        {"Canvas/Panel/Corner", {770, 580, 50, 50}},
        {"Canvas/TopRight", {1700, 20, 200, 100}},
        {"Canvas/Bar", {20, 990, 1880, 80}},
    };
    for (glm::vec2 screen : {glm::vec2(1920, 1080), glm::vec2(1280, 720)}) {
        ui->SetScreenSizeOverride(screen);
        // Both screens have the reference's 16:9 shape, so one factor serves both axes: 1 for the
        // first, 2/3 for the second.
        float k = screen.x / 1920.0f;
        for (const Case& c : cases) {
            auto node = RectTransform::NodeOf(*Find(c.path));
            ASSERT_TRUE(node);
            ExpectArea(node->ScreenArea(), c.at1080.x * k, c.at1080.y * k, c.at1080.width * k,
                       c.at1080.height * k, std::string(c.path) + " at " + std::to_string(screen.x));
        }
        // The drawn items follow the same layout, in hierarchy order.
        auto items = Draw();
        // Panel, Corner, TopRight and Bar: a parent comes before its children, and a child before
        // its parent's next sibling, which makes Corner item 1.
        ASSERT_EQ(items.size(), 4u);
        ExpectArea(std::get<UiRect>(items[1]).area, 770 * k, 580 * k, 50 * k, 50 * k, "drawn corner");
    }
    // rect is in canvas units whatever the screen.
    EXPECT_FLOAT_EQ(Get<RectTransform>("Canvas/Bar")->rect().width, 1880);
    // Read while the screen is still 1280x720, where Bar is drawn about 53 pixels high; rect must
    // not carry that scale.
    EXPECT_FLOAT_EQ(Get<RectTransform>("Canvas/Bar")->rect().height, 80);
}

// Match 0 follows the width and match 1 the height. Between them the two ratios blend by powers,
// not by a plain average.
TEST_F(Layout, ScaleFollowsTheMatchBetweenWidthAndHeight) {
    CanvasScaler scaler;
    struct Case {
        glm::vec2 screen;
        float match;
        float expected;
    };
    // The square screen tells the blends apart: its ratios are 0.5625 and 1, whose geometric mean
    // is 0.75, while a plain average would give 0.78.
    const Case cases[] = {
        {{1280, 720}, 0.5f, 2.0f / 3.0f}, {{1920, 1080}, 0.5f, 1.0f},  {{2560, 1080}, 0.0f, 4.0f / 3.0f},
        {{2560, 1080}, 1.0f, 1.0f},       {{1080, 1080}, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

// Expand keeps the whole reference rectangle on screen whatever the window's shape; shrink covers the
// screen with it.
TEST_F(Layout, ExpandFitsTheReferenceRectangleAndShrinkCoversTheScreen) {
    CanvasScaler scaler;
    struct Case {
        glm::vec2 screen;
        float expand, shrink;
    };
    // Expand takes the smaller of the two ratios and Shrink the larger. At 800x600 they are 0.417
    // by width and 0.556 by height.
    const Case cases[] = {
        {{800, 600}, 800.0f / 1920, 600.0f / 1080},
        {{1920, 1080}, 1.0f, 1.0f},
        {{2560, 1080}, 1.0f, 2560.0f / 1920},
        {{1080, 1920}, 1080.0f / 1920, 1920.0f / 1080},
        {{3840, 2160}, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
        const float expand = scaler.ScaleFactor(c.screen);
        EXPECT_NEAR(expand, c.expand, 1e-4f) << c.screen.x << "x" << c.screen.y;
        // Holds the rule itself, apart from the table: the scaled reference may not pass the
        // screen's edge on either axis, with a little room for rounding.
        EXPECT_LE(1920 * expand, c.screen.x + 0.01f);
        EXPECT_LE(1080 * expand, c.screen.y + 0.01f);
        scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
        EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.shrink, 1e-4f) << c.screen.x << "x" << c.screen.y;
    }
}

// A tall canvas places an object by its PortraitRect and draws it and its children at its scale; a wide or
// only slightly tall one keeps the RectTransform's placement.
TEST_F(Layout, APortraitRectPlacesItsObjectOnlyOnATallCanvas) {
    Load(CanvasJson("Canvas",
                    R"({"name": "Row", "components": [)" + RectJson({-600, 0}, {540, 560}) +
                        R"(, {"type": "PortraitRect", "anchoredPosition": [0, 590], "sizeDelta": [540, 560],
                                        "scale": 1.5}], "children": [{"name": "Label", "components": [)" +
                        RectJson({0, 0}, {100, 40}) + "]}]}"));
    Get<CanvasScaler>("Canvas")->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    struct Case {
        glm::vec2 screen;
        bool isPortrait;
    };
    // The middle case is taller than wide, by about 1.2 to 1, and still counts as wide; the last
    // is about 1.8 to 1. Both have the same width, so a wrong choice of placement cannot hide
    // behind a different scale.
    for (const Case& c : {Case{{1920, 1080}, false}, Case{{1080, 1300}, false}, Case{{1080, 1920}, true}}) {
        ui->SetScreenSizeOverride(c.screen);
        auto row = RectTransform::NodeOf(*Find("Canvas/Row"));
        auto label = RectTransform::NodeOf(*Find("Canvas/Row/Label"));
        ASSERT_TRUE(row && label);
        const float s = c.screen.x / 1920;  // Expand follows the width on all three
        const glm::vec2 middle = c.screen * 0.5f;
        // The portrait offset of 590 goes up, hence the minus. On 1080x1920 the scale is 0.5625,
        // so the row's centre is at y 960 - 331.875 = 628.125.
        const glm::vec2 expected =
            c.isPortrait ? middle + glm::vec2(0, -590 * s) : middle + glm::vec2(-600 * s, 0);
        EXPECT_NEAR(row->ScreenCenter().x, expected.x, 0.01f) << c.screen.y;
        EXPECT_NEAR(row->ScreenCenter().y, expected.y, 0.01f) << c.screen.y;
        // On the tall screen the label is 100 * 0.5625 * 1.5 = 84.375 pixels wide; the row's own
        // scale multiplies the canvas scale.
        EXPECT_NEAR(label->ScreenArea().width, 100 * s * (c.isPortrait ? 1.5f : 1.0f), 0.01f)
            << "children are drawn at its scale";
    }
}

TEST_F(Layout, ACameraModeCanvasCoversItsCamerasViewportAndStandsAtItsPlaneDistance) {
    // Done before Load because the scene holds a Camera component.
    RegisterRenderTypes();
    Load(
        R"({"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "rect": [0.5, 0, 0.5, 1]}]}, )" +
        CanvasJson("Canvas", R"({"name": "Middle", "components": [)" + RectJson({0, 0}, {100, 100}) + "]}"));
    auto* canvas = Get<Canvas>("Canvas");
    auto* middle = Get<RectTransform>("Canvas/Middle");
    struct Case {
        const char* what;
        Canvas::RenderMode mode;
        const char* camera;
        glm::vec2 centre;
    };
    // The camera draws to the right half of the screen, x 960 to 1920, so the canvas centre moves
    // to 1440 in camera mode. Overlay mode ignores the camera even when one is set.
    const Case cases[] = {
        {"overlay", Canvas::RenderMode::ScreenSpaceOverlay, "Eye", {960, 540}},
        {"camera mode: the right half", Canvas::RenderMode::ScreenSpaceCamera, "Eye", {1440, 540}},
        {"camera mode without a camera is an overlay",
         Canvas::RenderMode::ScreenSpaceCamera,
         nullptr,
         {960, 540}},
    };
    for (const Case& c : cases) {
        canvas->renderMode = c.mode;
        canvas->worldCamera = c.camera ? Find(c.camera) : nullptr;
        EXPECT_NEAR(middle->ScreenPosition().x, c.centre.x, 1e-3f) << c.what;
        EXPECT_NEAR(middle->ScreenPosition().y, c.centre.y, 1e-3f) << c.what;
    }
    Find("Eye")->transform().SetLocalPosition({1, 2, 3});
    // With no camera given, the canvas finds Eye by its MainCamera tag.
    canvas->SetCameraMode(nullptr, 0.5f);  // the main camera
    EXPECT_EQ(canvas->RenderCamera(), Get<Camera>("Eye"));
    // (1440, 540) is the middle of the camera's half of the screen, so the point lies straight
    // ahead of the camera: x and y stay at 1 and 2, and z is 3 + 0.5.
    glm::vec3 p = canvas->PlanePoint({1440, 540}, {1920, 1080});
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 3.5f, 1e-4f) << "half a unit in front of the camera, at the centre of its view";
}

TEST_F(Layout, ScreenPositionRoundTripsThroughAnchoredPosition) {
    Load(CanvasJson("Canvas", R"({"name": "Panel", "components": [)" + RectJson({100, 50}, {400, 300}) +
                                  R"(], "children": [{"name": "Icon", "components": [)" +
                                  RectJson({0, 0}, {40, 40}, {0, 1}) + "]}]}"));
    // A scale other than 1, a parent away from the centre and a top-left anchor make each step of
    // the conversion count.
    ui->SetScreenSizeOverride(glm::vec2(1280, 720));
    auto* icon = Get<RectTransform>("Canvas/Panel/Icon");
    // Panel's top-left corner is at about (573.3, 226.7) here, so this comes to an anchored
    // position of (-410, 40) in canvas units.
    icon->SetScreenPosition({300, 200});
    EXPECT_NEAR(icon->ScreenPosition().x, 300, 1e-3f);
    EXPECT_NEAR(icon->ScreenPosition().y, 200, 1e-3f);
}

TEST_F(Layout, HorizontalGroupLinesUpActiveChildrenAndTheFitterSizesTheStrip) {
    Load(CanvasJson("Canvas",
                    R"({"name": "Strip", "components": [)" +
                        RectJson({0, 0}, {0, 200}, {0, 0.5f}, {}, {0, 0.5f}) +
                        R"(, {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleLeft",
                                        "padding": {"left": 10, "right": 30, "top": 0, "bottom": 0}},
                                      {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
                        "children": [)" +
                        ButtonJson("A", {0, 0}, {100, 100}) + "," +
                        ButtonJson("Hidden", {0, 0}, {100, 100}, "", R"(, "active": false)") + "," +
                        ButtonJson("B", {0, 0}, {150, 50}) + "]}"));
    Draw();  // the interface pass runs the layout
    // Left padding, A, one gap, B and right padding make 310. Hidden adds neither its width nor a
    // second gap; counted, it would make 430.
    EXPECT_FLOAT_EQ(Get<RectTransform>("Canvas/Strip")->sizeDelta.x, 10 + 100 + 20 + 150 + 30);
    auto a = Get<RectTransform>("Canvas/Strip/A")->Node()->ScreenArea();
    auto b = Get<RectTransform>("Canvas/Strip/B")->Node()->ScreenArea();
    // The strip's left edge is at x 0, so A starts after the padding at 10 and B at 10 + 100 + 20
    // = 130. Each is centred on y 540 by its own height, giving tops of 490 and 515.
    ExpectArea(a, 10, 490, 100, 100, "A");
    ExpectArea(b, 130, 515, 150, 50, "B");
}

// Headless with the null renderer: the interface takes the render system's screen, and its items (textured
// pictures included) reach the rendered frame through the render system's interface hook.
TEST_F(Layout, HeadlessFramesCarryTheInterfaceOnTheRenderSystemsScreen) {
    // The fixture's interface goes first, so that the one made below stands alone in this test.
    ui.reset();
    RenderSystem render(std::make_unique<NullRenderer>());
    UiSystem headless;
    // The hook holds headless by reference, so frames may run only while it is alive.
    render.uiHook = [&](FrameData& frame) { headless.AppendTo(frame); };
    Load(CanvasJson("Canvas", R"({"name": "Icon", "components": [)" + RectJson({0, 0}, {64, 64}) +
                                  R"(, {"type": "Image"}]}, {"name": "Title", "components": [)" +
                                  RectJson({0, 200}, {800, 100}) +
                                  R"(, {"type": "Text", "text": "Hello", "alignment": "MiddleCenter"}]})"));
    // Four bytes for each pixel of a 32x16 picture.
    std::vector<std::uint8_t> pixels(32 * 16 * 4, 255);
    auto* icon = Get<Image>("Canvas/Icon");
    icon->sprite = Sprite::FromTexture("heart", Texture::FromPixels(32, 16, pixels));
    // Needs the sprite set first, as the size comes from its picture: 64x64 from the scene becomes
    // 32x16.
    icon->SetNativeSize();
    EXPECT_EQ(Get<RectTransform>("Canvas/Icon")->sizeDelta, glm::vec2(32, 16));
    // A whole runtime frame, not the fixture's Draw, so the items must pass through the hook to be
    // found below.
    Runtime::Get().RunFrame();
    const auto& items = render.LastFrame().ui;
    ASSERT_EQ(items.size(), 2u);
    const auto& image = std::get<UiImage>(items[0]);
    EXPECT_NE(image.texture, kNoTexture);
    // At a scale of 2/3 the 32x16 icon is about 21.3x10.7 pixels, centred on (640, 360). No screen
    // size was set here; it comes from the render system.
    ExpectArea(image.area, 640 - 32 / 3.0f, 360 - 16 / 3.0f, 64 / 3.0f, 32 / 3.0f, "icon on 1280x720");
    const auto& title = std::get<UiText>(items[1]);
    EXPECT_EQ(title.text, "Hello");
    // The scene gives no font size, so the default of 36 canvas units applies, which is 24 pixels
    // on this screen.
    EXPECT_NEAR(title.fontSize, 36 * 2 / 3.0f, 1e-3f);
    EXPECT_EQ(title.alignX, TextAlignX::Center);
}

}  // namespace
}  // namespace hs::testing
