// The scene side of rendering, headless: what RenderSystem hands the renderer for a scene of components.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Core.hpp"
#include "engine/data/Data.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/PostProcessVolume.hpp"
#include "engine/render/RenderRegistration.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "tests/support/ContentFolder.hpp"
#include "tests/support/TestResets.hpp"

namespace hs {
namespace {

// Compares axis by axis, so a failure names the one that is off. The default tolerance absorbs the
// rounding of rotations and projections.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Gives each test a fresh RenderSystem on a headless NullRenderer of 640 x 360 pixels. Objects
// live in the global Runtime, not in the fixture. Tests either call BuildFrame for the scene as it
// stands, or run a whole Runtime frame and read LastFrame.
class RenderScene : public ::testing::Test {
  protected:
    void SetUp() override {
        auto null = std::make_unique<NullRenderer>(glm::ivec2(640, 360));
        // The system takes ownership of the renderer, so tests reach it through
        // system->renderer().
        system = std::make_unique<RenderSystem>(std::move(null));
    }
    void TearDown() override {
        Runtime::Reset();  // components go before the system their textures came from
        system.reset();
    }

    // A main camera at (0, 0, -10) looking along +z at the origin.
    Camera* AddCamera(const char* name = "Camera", const char* tag = "MainCamera") {
        GameObject* o = GameObject::Create(name);
        o->SetTag(tag);
        o->transform().SetLocalPosition({0, 0, -10});
        return o->AddComponent<Camera>();
    }
    // Sets no mesh: a new MeshRenderer draws PrimitiveMesh::Cube, which the first test checks.
    MeshRenderer* AddCube(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->AddComponent<MeshRenderer>();
    }

    std::unique_ptr<RenderSystem> system;
};

TEST_F(RenderScene, MeshesDrawWithTheirWorldMatricesAndOnlyWhenActiveAndEnabled) {
    AddCamera();
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({3, 1, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale(glm::vec3(2.0f));
    MeshRenderer* cube = AddCube("Cube", &parent->transform());
    cube->transform().SetLocalPosition({1, 0, 0});
    cube->color = {0.8f, 0.2f, 0.1f, 1};

    // Three ways of not being drawn: the object itself is inactive, the component is disabled, or
    // a parent is inactive. In the last case the cube's own object stays active, so the state has
    // to pass down the hierarchy.
    AddCube("Hidden")->gameObject()->SetActive(false);
    AddCube("Disabled")->SetEnabled(false);
    GameObject* hiddenParent = GameObject::Create("HiddenParent");
    AddCube("UnderHidden", &hiddenParent->transform());
    hiddenParent->SetActive(false);

    const FrameData frame = system->BuildFrame();
    ASSERT_EQ(frame.meshes.size(), 1u);
    const MeshDraw& draw = frame.meshes[0];
    // Compared exactly: the draw must carry the same matrix the transform reports, parent
    // included.
    EXPECT_EQ(draw.model, cube->transform().LocalToWorldMatrix());
    // One unit along the parent's x, turned 90 degrees about y and doubled: two units along -z.
    ExpectNear(glm::vec3(draw.model * glm::vec4(0, 0, 0, 1)), {3, 1, -2});
    EXPECT_EQ(draw.material.baseColor, glm::vec4(0.8f, 0.2f, 0.1f, 1));
    EXPECT_EQ(draw.mesh, PrimitiveMesh::Cube);

    cube->gameObject()->SetActive(false);
    EXPECT_TRUE(system->BuildFrame().meshes.empty());
}

TEST_F(RenderScene, MainCameraIsTheFirstEnabledTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_FALSE(system->BuildFrame().camera.has_value()) << "no camera: only the interface is drawn";

    Camera* plain = AddCamera("Plain", "Untagged");
    Camera* disabledMain = AddCamera("DisabledMain");
    disabledMain->SetEnabled(false);
    // A tagged camera that is disabled does not count, so the untagged one is still used.
    EXPECT_EQ(Camera::main(), plain);

    Camera* inactiveMain = AddCamera("InactiveMain");
    inactiveMain->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), plain);

    Camera* tagged = AddCamera("Tagged");
    tagged->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    EXPECT_EQ(Camera::main(), tagged);
    const FrameData frame = system->BuildFrame();
    ASSERT_TRUE(frame.camera.has_value());
    EXPECT_EQ(frame.camera->clearColor, glm::vec4(0.1f, 0.2f, 0.3f, 1));

    disabledMain->SetEnabled(true);
    // DisabledMain was created before Tagged, but enabling it again puts it behind Tagged in the
    // order. It takes over only when Tagged goes inactive.
    EXPECT_EQ(Camera::main(), tagged) << "the first tagged one in the order they were enabled";
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), disabledMain);
}

TEST_F(RenderScene, ASystemMadeAfterItsSceneDrawsWhatIsAlreadyEnabledAndFollowsLaterChanges) {
    // The fixture's system goes first, so the camera and the early cube are enabled while no
    // system exists. The new one has to find them by itself.
    system.reset();
    AddCamera();
    MeshRenderer* early = GameObject::Create("Early")->AddComponent<MeshRenderer>();
    system = std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(glm::ivec2(640, 360)));
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(system->BuildFrame().meshes.size(), 1u);

    MeshRenderer* late = GameObject::Create("Late")->AddComponent<MeshRenderer>();
    late->mesh = PrimitiveMesh::Sphere;
    early->gameObject()->SetActive(false);
    FrameData frame = system->BuildFrame();
    ASSERT_EQ(frame.meshes.size(), 1u);
    EXPECT_EQ(frame.meshes[0].mesh, PrimitiveMesh::Sphere);
    // The early cube is already inactive, so once the late one is destroyed nothing is left to
    // draw.
    Destroy(late->gameObject());
    Runtime::Get().RunFrame();
    EXPECT_TRUE(system->BuildFrame().meshes.empty());
}

TEST_F(RenderScene, CameraPointConversionsFollowItsTransformAndTheScreen) {
    Camera* camera = AddCamera();
    // Forward is +z; x to the right and y up on the screen, origin at the bottom-left.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {320, 180, 10});
    // The z of a screen point is the distance ahead of the camera, 10 for a point at world z = 0.
    // ScreenToWorldPoint needs it to find the way back.
    const glm::vec3 right = camera->WorldToScreenPoint({1, 1, 0});
    EXPECT_GT(right.x, 320);
    EXPECT_GT(right.y, 180);
    ExpectNear(camera->ScreenToWorldPoint(right), {1, 1, 0});
    // Four units ahead of a camera at z = -10 is z = -6.
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 0.5f, 4}), {0, 0, -6});

    const Ray ray = camera->ViewportPointToRay({0.5f, 0.5f});
    ExpectNear(ray.direction, {0, 0, 1});
    // The ray starts on the near plane, not at the camera itself.
    EXPECT_NEAR(ray.origin.z, -10 + camera->nearClipPlane, 1e-3f);

    camera->transform().SetEulerAngles({0, 90, 0});  // now looking along +x
    ExpectNear(camera->ScreenPointToRay({320, 180}).direction, {1, 0, 0});

    // Orthographic with a half-height of 5, in the right half of the screen.
    camera->transform().SetEulerAngles({0, 0, 0});
    camera->isOrthographic = true;
    camera->orthographicSize = 5;
    camera->rect = {0.5f, 0, 0.5f, 1};
    // The rect is in fractions of the screen: 0.5 of 640 gives a left edge and a width of 320, at
    // the full height of 360.
    const Viewport vp = camera->pixelRect();
    EXPECT_EQ(glm::ivec4(vp.x, vp.y, vp.width, vp.height), glm::ivec4(320, 0, 320, 360));
    // World y = 5 equals the half-height, so it lands on the top edge, 360. The middle of the
    // right half is 320 + 160 = 480.
    ExpectNear(camera->WorldToScreenPoint({0, 5, 0}), {480, 360, 10});
    // Viewport points are relative to the camera's own rect, so the middle is 0.5 although the
    // rect begins halfway across the screen.
    ExpectNear(camera->WorldToViewportPoint({0, -5, 0}), {0.5f, 0, 10});

    // The new size counts at once, with no frame in between: the right half now runs from 500 to
    // 1000, with its middle at 750, 250.
    static_cast<NullRenderer&>(system->renderer()).SetDrawableSize({1000, 500});
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {750, 250, 10});
}

TEST_F(RenderScene, MaterialInstancesAreOwnedByOneObjectAndSharedMaterialsByAll) {
    AddCamera();
    auto shared = std::make_shared<Material>();
    shared->baseColor = {0, 0, 1, 1};
    MeshRenderer* cup = AddCube("Cup");
    MeshRenderer* plate = AddCube("Plate");
    cup->sharedMaterial = shared;
    plate->sharedMaterial = shared;

    // The first call to material() gives the cup its own copy of the shared material. It has to
    // come before the change to shared below, so that the copy keeps the blue base colour while
    // the plate turns green.
    cup->material().SetFloat("_FillAmount", 0.3f);
    cup->material().SetColor("_Color", {1, 0.5f, 0, 1});
    EXPECT_EQ(cup->material().GetFloat("_FillAmount"), 0.3f);
    shared->baseColor = {0, 1, 0, 1};  // reaches the plate, no longer the cup's own copy

    const FrameData frame = system->BuildFrame();
    ASSERT_EQ(frame.meshes.size(), 2u);
    // Draws are read by position here: the cup was added first and comes first.
    const Material& cupDrawn = frame.meshes[0].material;
    EXPECT_EQ(cupDrawn.GetFloat("_FillAmount"), 0.3f);
    // The _Color property replaces the base colour rather than multiplying it; blue times this
    // orange would give black. The base colour itself stays as it was copied.
    EXPECT_EQ(cupDrawn.EffectiveColor(), glm::vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(cupDrawn.baseColor, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(frame.meshes[1].material.baseColor, glm::vec4(0, 1, 0, 1));
    EXPECT_FALSE(frame.meshes[1].material.HasProperty("_FillAmount"));

    // A copy of an object copies its instance, and the copies change apart.
    GameObject* copy = Instantiate(*cup->gameObject());
    copy->GetComponent<MeshRenderer>()->material().SetFloat("_FillAmount", 0.9f);
    // Had the two objects shared one instance, the cup would now read 0.9.
    EXPECT_EQ(cup->material().GetFloat("_FillAmount"), 0.3f);
}

TEST_F(RenderScene, SpritesCarryTheirLookAndCodeMadeTexturesReachTheRenderer) {
    AddCamera();
    // Four bytes a pixel: 4 x 2 pixels take 32 bytes. The 4 x 3 texture asked for below would need
    // 48, so it is refused with a null pointer.
    const std::vector<std::uint8_t> pixels(4 * 2 * 4, 255);
    std::shared_ptr<Texture> texture = system->CreateTexture(4, 2, pixels);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(system->CreateTexture(4, 3, pixels), nullptr) << "too few bytes";

    auto* sprite = GameObject::Create("Knife")->AddComponent<SpriteRenderer>();
    sprite->texture = texture;
    sprite->color = {1, 0, 0, 0.5f};
    sprite->size = {0.5f, 2};
    sprite->sortingOrder = 3;
    sprite->flipX = true;
    sprite->transform().SetLocalPosition({0, 1, 0});

    const FrameData frame = system->BuildFrame();
    ASSERT_EQ(frame.sprites.size(), 1u);
    const SpriteDraw& draw = frame.sprites[0];
    EXPECT_NE(draw.texture, kNoTexture);
    EXPECT_EQ(system->renderer().TextureSize(draw.texture), glm::ivec2(4, 2));
    EXPECT_EQ(draw.color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(draw.size, glm::vec2(0.5f, 2));
    EXPECT_EQ(draw.sortingOrder, 3);
    EXPECT_TRUE(draw.flipX);
    EXPECT_EQ(draw.model, sprite->transform().LocalToWorldMatrix());

    // Without a size, the picture's pixels (of the part shown) at pixelsPerUnit.
    sprite->size = {0, 0};
    sprite->pixelsPerUnit = 2;
    sprite->uvRect = {0, 0, 0.5f, 1};
    // The uvRect shows the left half of a 4 x 2 picture, so 2 x 2 pixels; at 2 pixels per unit
    // that is 1 x 1.
    EXPECT_EQ(system->BuildFrame().sprites[0].size, glm::vec2(1, 1));

    // A new render system (as after a restart of the renderer) gets its own upload.
    const TextureId first = texture->Id();
    // The new system is constructed before the assignment destroys the old one, so both exist for
    // a moment. The texture must end up belonging to the new one, whatever the old one clears on
    // its way out.
    system = std::make_unique<RenderSystem>(std::make_unique<NullRenderer>());
    EXPECT_NE(texture->Id(), kNoTexture);
    EXPECT_EQ(texture->Size(), glm::ivec2(4, 2));
    (void)first;

    // A missing file gives a null pointer, not an exception or a placeholder.
    EXPECT_EQ(system->LoadTexture("pictures/none.png"), nullptr);
}

// A picture nothing draws gives its upload back after the idle span, and comes back when drawn again;
// one drawn every frame keeps its upload, and a frame on demand (headless) releases nothing.
TEST_F(RenderScene, TexturesUnusedForTheIdleSpanAreReleasedAndUploadAgainWhenDrawn) {
    AddCamera();
    const std::vector<std::uint8_t> pixels(2 * 2 * 4, 255);
    // Each sprite gets a texture of its own. With a shared one, the shown sprite would keep the
    // hidden sprite's upload in use.
    auto addSprite = [&](const char* name) {
        auto* sprite = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        sprite->texture = system->CreateTexture(2, 2, pixels);
        return sprite;
    };
    SpriteRenderer* shown = addSprite("Shown");
    SpriteRenderer* hidden = addSprite("Hidden");
    Runtime::Get().RunFrame();
    // Uploads are asked about by the serial of the system that holds them. The system is not
    // replaced in this test, so one reading serves throughout.
    const std::uint64_t serial = system->Serial();
    ASSERT_TRUE(shown->texture->IsUploadedTo(serial));
    ASSERT_TRUE(hidden->texture->IsUploadedTo(serial));

    hidden->gameObject()->SetActive(false);
    // Runs 60 frames past the idle span, so the test does not depend on the exact frame in which
    // the release happens.
    for (std::uint64_t i = 0; i < Texture::kIdleFrames + 60; ++i) Runtime::Get().RunFrame();
    EXPECT_TRUE(shown->texture->IsUploadedTo(serial));
    EXPECT_FALSE(hidden->texture->IsUploadedTo(serial));

    hidden->gameObject()->SetActive(true);
    Runtime::Get().RunFrame();
    EXPECT_TRUE(hidden->texture->IsUploadedTo(serial));
    const FrameData& frame = system->LastFrame();
    ASSERT_EQ(frame.sprites.size(), 2u);
    for (const SpriteDraw& draw : frame.sprites) EXPECT_EQ(system->renderer().TextureSize(draw.texture), glm::ivec2(2, 2));

    system->SetFramesOnDemand(true);
    hidden->gameObject()->SetActive(false);
    for (std::uint64_t i = 0; i < Texture::kIdleFrames + 60; ++i) Runtime::Get().RunFrame();
    EXPECT_TRUE(hidden->texture->IsUploadedTo(serial));
}

TEST_F(RenderScene, TheFirstLightLightsTheFrame) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});  // shining straight down
    Light* light = sun->AddComponent<Light>();
    light->color = {1, 0.5f, 0.25f, 1};
    light->intensity = 1.5f;
    light->ambientColor = {0.1f, 0.2f, 0.3f, 1};
    // A second, much brighter light: adding lights up or taking the last one would show in the
    // intensity of 1.5 checked below.
    GameObject::Create("Other")->AddComponent<Light>()->intensity = 9;

    const FrameData frame = system->BuildFrame();
    // Light shines along its object's +z, which a turn of 90 degrees about x points down.
    ExpectNear(frame.light.direction, {0, -1, 0});
    EXPECT_EQ(frame.light.color, glm::vec3(1, 0.5f, 0.25f));
    EXPECT_EQ(frame.light.intensity, 1.5f);
    EXPECT_EQ(frame.ambientColor, glm::vec3(0.1f, 0.2f, 0.3f));
}

// The high presets shadow the region ahead of the camera: casters there count even where the camera does
// not look (behind it), far ones do not, and a light or a renderer can opt out.
TEST_F(RenderScene, TheHighPresetsCastTheLightsShadowFromCastersNearTheCamera) {
    AddCamera();  // at (0, 0, -10) looking along +z
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({60, 20, 0});
    Light* light = sun->AddComponent<Light>();
    AddCube("Ahead")->transform().SetPosition({0, 0, -4});
    AddCube("Behind")->transform().SetPosition({0, 1, -10.5f});
    AddCube("Far")->transform().SetPosition({0, 0, 80});
    auto* glass = AddCube("Glass");
    glass->transform().SetPosition({1, 0, -4});
    glass->isTransparent = true;
    auto* ceiling = AddCube("Ceiling");  // opts out: it would put everything under it in shadow
    ceiling->transform().SetPosition({0, 3, -4});
    ceiling->castShadows = false;
    auto* glow = AddCube("Glow");  // an unlit look stands for light: it casts nothing
    glow->transform().SetPosition({-1, 0, -4});
    glow->isUnlit = true;

    // One run of the loop. Of the presets tried, 5 and 2 cast shadows while 3 and 4 do not. The
    // last case returns to 5 with the light's own switch off, so there the missing shadow is due
    // to the light and not the preset.
    struct Case {
        int quality;
        bool castsShadows;
        size_t casters;  // nullopt-like: SIZE_MAX means no shadow at all
    };
    for (const Case& c : {Case{5, true, 2}, Case{2, true, 2}, Case{3, true, SIZE_MAX}, Case{4, true, SIZE_MAX},
                          Case{5, false, SIZE_MAX}}) {
        system->SetQualityLevel(c.quality);
        light->castsShadows = c.castsShadows;
        Runtime::Get().RunFrame();
        const auto& shadow = system->LastFrame().shadow;
        // Only whether casters equals SIZE_MAX matters here; the number of casters is covered by
        // the list of two depths below.
        ASSERT_EQ(shadow.has_value(), c.casters != SIZE_MAX) << "quality " << c.quality;
        if (!shadow) continue;
        std::vector<float> zs;
        // The position is the matrix's last column. Still and moving casters are joined because a
        // cube counts as moving in its first frame and may change lists in a later case.
        for (const MeshDraw& d : shadow->casters) zs.push_back(d.model[3].z);
        for (const MeshDraw& d : shadow->movingCasters) zs.push_back(d.model[3].z);
        EXPECT_EQ(zs, (std::vector<float>{-4.0f, -10.5f})) << "the two opaque lit cubes near the camera";
        // Where the cube ahead stands, the light's clip space holds it.
        const glm::vec4 at = shadow->lightViewProjection * glm::vec4(0, 0, -4, 1);
        EXPECT_LE(std::abs(at.x), 1.0f);
        EXPECT_LE(std::abs(at.y), 1.0f);
        EXPECT_LE(std::abs(at.z), 1.0f);
    }
}

// Where every caster fits in a box a little wider than the camera's region (a house), the region stands
// over them, so the camera walking and turning leaves the light's view (and the kept map) alone; a caster
// far off puts the region back round the camera's view, which moves with it.
TEST_F(RenderScene, TheShadowRegionStandsOverEveryCasterWhenTheyFitAndFollowsTheCameraWhenNot) {
    Camera* camera = AddCamera();  // at (0, 0, -10) looking along +z
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({60, 20, 0});
    sun->AddComponent<Light>();
    AddCube("Table")->transform().SetPosition({0, 0, -4});
    AddCube("Chair")->transform().SetPosition({3, 0, 2});
    system->SetQualityLevel(5);
    // Each call runs one frame and returns the light's matrix for it. The region is placed from
    // casters learnt in an earlier frame, so a change to the scene needs one call to be noticed
    // and a second to be read.
    auto lightView = [&] {
        Runtime::Get().RunFrame();
        return system->LastFrame().shadow->lightViewProjection;
    };
    lightView();  // the first frame learns where the casters are
    const glm::mat4 over = lightView();
    camera->transform().SetPosition({6, 0, -3});
    camera->transform().SetEulerAngles({0, -70, 0});
    // Compared exactly: even a tiny shift of the region would change the matrix, and the kept map
    // would no longer fit.
    EXPECT_EQ(lightView(), over) << "walking and turning moved the region over the casters";

    AddCube("Shed")->transform().SetPosition({60, 0, 0});
    // This frame notices the shed; its result is dropped, as the region moves only in the next
    // one.
    lightView();
    const glm::mat4 around = lightView();
    EXPECT_NE(around, over);
    camera->transform().SetPosition({-6, 0, -10});
    EXPECT_NE(lightView(), around) << "the region follows the camera once the casters do not fit";
}

// Solid boxes hide what lies wholly behind them, from the frame and from the moving shadow casters whose
// shadow could only fall where nobody sees; a see-through wall hides nothing.
TEST_F(RenderScene, MeshesWhollyBehindASolidWallAreLeftOutOfTheFrameAndItsShadow) {
    AddCamera();  // at (0, 0, -10) looking along +z
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({90, 0, 0});  // straight down
    sun->AddComponent<Light>();
    auto* wall = AddCube("Wall");
    wall->transform().SetPosition({0, 0, -5});
    // The wall is 6 wide and 5 units from the camera, so at z = 0, twice as far, it covers x from
    // about -6 to 6. Hidden spans -0.5 to 0.5 and is covered; Beside spans 5.5 to 6.5 and sticks
    // out.
    wall->transform().SetLocalScale({6, 4, 0.2f});
    AddCube("Hidden")->transform().SetPosition({0, 0, 0});
    AddCube("Beside")->transform().SetPosition({6, 0, 0});
    AddCube("Above")->transform().SetPosition({6, 8, 0});  // out of view; its shadow falls in view
    auto* pole = AddCube("Pole");  // too thin to hide anything
    pole->transform().SetPosition({0, 0, -7});
    pole->transform().SetLocalScale({0.1f, 4, 0.1f});
    // Draws carry no names, so these are worked out from where the objects stand, then sorted so
    // the order of drawing does not matter. An object added to this test needs a position that
    // tells it apart.
    auto names = [](const std::vector<MeshDraw>& draws) {
        std::vector<std::string> out;
        for (const MeshDraw& d : draws) {
            const glm::vec3 at(d.model[3]);
            // Wall and Pole also stand at x = 0, so z has to be looked at before x.
            out.push_back(at.z == -5 ? "Wall" : at.z == -7 ? "Pole" : at.x == 0 ? "Hidden" : at.y == 8 ? "Above" : "Beside");
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    system->SetQualityLevel(5);
    Runtime::Get().RunFrame();
    // Hidden is missing because the wall covers it, Above because it is outside the view.
    EXPECT_EQ(names(system->LastFrame().meshes), (std::vector<std::string>{"Beside", "Pole", "Wall"}));
    ASSERT_TRUE(system->LastFrame().shadow.has_value());
    // Everything is new in the first frame, so it counts as moving: only shadows that can be seen count.
    EXPECT_EQ(names(system->LastFrame().shadow->movingCasters),
              (std::vector<std::string>{"Above", "Beside", "Pole", "Wall"}));
    EXPECT_TRUE(system->LastFrame().shadow->casters.empty());
    // What stood still since the last frame is handed over whatever the camera sees, so the renderer can
    // keep one map wherever the camera turns; a caster that moves is drawn over it, when its shadow shows.
    Runtime::Get().RunFrame();
    EXPECT_EQ(names(system->LastFrame().shadow->casters),
              (std::vector<std::string>{"Above", "Beside", "Hidden", "Pole", "Wall"}));
    EXPECT_TRUE(system->LastFrame().shadow->movingCasters.empty());
    // Stirring less than half a texel of the map (2.2 cm at the high preset) keeps the shadow where it was
    // drawn, so the kept map stays; moving further makes a moving caster until it stands still again.
    const float texel = system->LastFrame().shadow->texelWorldSize;
    // 0.4 texels is below the half-texel limit, so the pole still counts as standing.
    pole->transform().SetPosition({0, texel * 0.4f, -7});
    Runtime::Get().RunFrame();
    EXPECT_TRUE(system->LastFrame().shadow->movingCasters.empty()) << "a stir of 0.4 texels";
    for (const MeshDraw& d : system->LastFrame().shadow->casters) {
        if (d.model[3].z == -7) {
            // The caster keeps the height it was drawn at, 0, not the 0.4 texels it has really
            // moved. A changed matrix here would disagree with the kept map.
            EXPECT_EQ(d.model[3].y, 0.0f) << "the pole's shadow stays where it was drawn";
        }
    }
    // Half a unit is some 23 texels of 2.2 cm, far past the limit, so the pole changes lists.
    pole->transform().SetPosition({0, 0.5f, -7});
    Runtime::Get().RunFrame();
    EXPECT_EQ(names(system->LastFrame().shadow->casters), (std::vector<std::string>{"Above", "Beside", "Hidden", "Wall"}));
    EXPECT_EQ(names(system->LastFrame().shadow->movingCasters), (std::vector<std::string>{"Pole"}));
    // The same small stir that a standing caster may make unnoticed does not bring a moving one to
    // rest: the half-texel limit applies only to casters that already count as still.
    pole->transform().SetPosition({0, 0.5f + texel * 0.1f, -7});
    Runtime::Get().RunFrame();
    EXPECT_EQ(names(system->LastFrame().shadow->movingCasters), (std::vector<std::string>{"Pole"}))
        << "a caster on the move stays moving while it moves, however little";
    // It counts as still once it has stood still four frames: a thing moved by the fixed steps skips a
    // frame now and then, and each switch would draw the kept map again.
    for (int frame = 1; frame <= 4; ++frame) {
        Runtime::Get().RunFrame();
        // The list must still hold the pole after one, two and three quiet frames and be empty
        // after the fourth.
        EXPECT_EQ(system->LastFrame().shadow->movingCasters.empty(), frame == 4) << "still for " << frame << " frames";
    }

    wall->isTransparent = true;
    Runtime::Get().RunFrame();
    // Hidden comes back because the wall no longer covers it; Above is still out of view.
    EXPECT_EQ(names(system->LastFrame().meshes), (std::vector<std::string>{"Beside", "Hidden", "Pole", "Wall"}));
}

TEST_F(RenderScene, ParticlesEmitMoveAndDieOnScaledTime) {
    AddCamera();
    auto* effect = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    effect->isLooping = false;
    effect->duration = 0.5f;
    effect->rateOverTime = 20;
    effect->burstCount = 3;
    effect->startLifetime = 1;
    effect->startSpeed = 2;
    effect->transform().SetLocalPosition({0, 5, 0});
    EXPECT_TRUE(effect->isPlaying()) << "plays on awake";

    // Counts on a Runtime frame being a sixtieth of a second: 0.25 seconds make 15 frames. Adding
    // 0.5 rounds to the nearest whole frame instead of cutting off.
    auto runFor = [](double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) Runtime::Get().RunFrame();
    };
    runFor(0.25);
    const int afterQuarter = effect->particleCount();
    // The burst of 3 plus 20 a second for 0.25 seconds, give or take one at the edge of a frame.
    EXPECT_NEAR(afterQuarter, 3 + 5, 1);
    ASSERT_FALSE(system->LastFrame().particles.empty());
    float farthest = 0;
    for (const Particle& p : system->LastFrame().particles[0].particles) {
        EXPECT_GE(p.position.z, 0) << "the cone points along +z";
        EXPECT_NEAR(p.position.y, 5, 1.0f);
        farthest = std::max(farthest, p.position.z);
    }
    EXPECT_NEAR(farthest, 2 * 0.25f, 0.05f) << "the first ones flew at 2 units a second";
    runFor(0.5);
    // 0.75 seconds have passed, beyond the duration of 0.5, so nothing new is emitted. The last
    // particles were born near 0.5 and live one second, until about 1.5.
    EXPECT_FALSE(effect->isEmitting());
    EXPECT_TRUE(effect->isPlaying()) << "until the last particle died";

    Time::SetTimeScale(0);
    // A full second of frames at time scale 0. If it counted, the effect would stand at 1.75
    // seconds and every particle would be dead.
    runFor(1);
    EXPECT_TRUE(effect->isPlaying()) << "game time stood still";
    Time::SetTimeScale(1);
    // Brings game time to 1.55 seconds, just past the death of the last particle.
    runFor(0.8);
    EXPECT_EQ(effect->particleCount(), 0);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(system->LastFrame().particles.empty());
}

TEST_F(RenderScene, ParticlesRepeatWithTheSeedAndFallWithGravity) {
    auto positionsFor = [](std::uint64_t seed) {
        // Seeding the shared Random just before the effect is made and simulated is what makes the
        // two runs with seed 7 equal.
        Random::InitState(seed);
        GameObject* o = GameObject::Create("Burst");
        auto* effect = o->AddComponent<ParticleSystem>();
        effect->shape = ParticleShape::Sphere;
        effect->gravityModifier = 1;
        effect->rateOverTime = 0;
        effect->burstCount = 20;
        effect->Simulate(0.5f);
        std::vector<glm::vec3> out;
        // The positions are copied out before the object is destroyed, because the particle list
        // belongs to the component.
        for (const ParticleState& p : effect->particles()) out.push_back(p.position);
        Destroy(o);
        return out;
    };
    const auto a = positionsFor(7);
    EXPECT_EQ(a.size(), 20u);
    EXPECT_EQ(positionsFor(7), a);
    EXPECT_NE(positionsFor(8), a);

    auto* still = GameObject::Create("Drop")->AddComponent<ParticleSystem>();
    // No speed, no radius and a single particle leave gravity as the only thing that moves it. In
    // one second it falls 0.5 * 9.81 = 4.9 units; the tolerance of 0.3 allows for the simulation
    // working in steps.
    still->startSpeed = 0;
    still->rateOverTime = 0;
    still->burstCount = 1;
    still->radius = 0;
    still->gravityModifier = 1;
    still->Simulate(1.0f);
    ASSERT_EQ(still->particleCount(), 1);
    EXPECT_NEAR(still->WorldPosition(still->particles()[0]).y, -0.5f * 9.81f, 0.3f);

    // Simulate leaves it paused: frames do not move it, Play resumes.
    EXPECT_TRUE(still->isPaused());
    const float y = still->particles()[0].position.y;
    Runtime::Get().RunFrame();
    EXPECT_EQ(still->particles()[0].position.y, y);
    still->Play();
    Runtime::Get().RunFrame();
    EXPECT_LT(still->particles()[0].position.y, y);
}

TEST_F(RenderScene, PlayStopAndClearReachChildSystems) {
    GameObject* root = GameObject::Create("Effect");
    auto* parent = root->AddComponent<ParticleSystem>();
    auto* child = GameObject::Create("Child", &root->transform())->AddComponent<ParticleSystem>();
    // A new system plays on awake, so both are stopped first. Otherwise the child would be playing
    // already and parent->Play() would prove nothing about it.
    for (ParticleSystem* p : {parent, child}) {
        p->Stop(false, true);
        p->rateOverTime = 100;
    }
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    // At 100 a second, one frame of a sixtieth is enough for a particle to appear.
    Runtime::Get().RunFrame();
    EXPECT_GT(child->particleCount(), 0);
    parent->Stop();
    EXPECT_FALSE(child->isEmitting());
    EXPECT_GT(child->particleCount(), 0) << "living particles finish their lives";
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    // With emission stopped and no particle left, the child no longer counts as playing.
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(RenderScene, TheApplyingVolumeWithTheHighestPrioritySetsPostProcessing) {
    AddCamera();
    EXPECT_FALSE(system->BuildFrame().post.colorGradingEnabled) << "no volume: no post-processing";

    auto* global = GameObject::Create("Global")->AddComponent<PostProcessVolume>();
    global->vignette = {true, 0.6f};
    global->ambientOcclusion = {true, 0.5f};
    global->colorGrading.enabled = true;
    global->colorGrading.saturation = 1.3f;
    PostProcessSettings post = system->BuildFrame().post;
    EXPECT_TRUE(post.vignetteEnabled);
    EXPECT_EQ(post.vignetteIntensity, 0.6f);
    EXPECT_TRUE(post.ambientOcclusionEnabled);
    EXPECT_EQ(post.ambientOcclusionIntensity, 0.5f);
    EXPECT_TRUE(post.colorGradingEnabled);
    EXPECT_EQ(post.saturation, 1.3f);

    // A local volume far from the camera does not apply, whatever its priority; one around it does.
    GameObject* room = GameObject::Create("Room");
    auto* local = room->AddComponent<PostProcessVolume>();
    local->isGlobal = false;
    local->priority = 5;
    // The box is centred on its object: at the origin it reaches 2 units each way and misses the
    // camera at z = -10. Moved to z = -9 it spans -11 to -7 and holds the camera.
    local->size = {4, 4, 4};
    EXPECT_TRUE(system->BuildFrame().post.vignetteEnabled);
    room->transform().SetLocalPosition({0, 0, -9});
    // The local volume never switches its vignette on, so the effect going off shows that it has
    // taken over. Settings come from the winning volume alone and are not mixed with the global
    // one's.
    EXPECT_FALSE(system->BuildFrame().post.vignetteEnabled);

    global->vignette.enabled = false;  // changed from code, seen next frame
    // With the local volume disabled the global one applies again, so the missing vignette now
    // comes from the change made on the line before.
    local->SetEnabled(false);
    EXPECT_FALSE(system->BuildFrame().post.vignetteEnabled);
}

TEST_F(RenderScene, TheFrameHookAddsTheInterfaceAndForwardsQualityCaptureAndDeviceFacts) {
    AddCamera();
    AddCube("Cube");
    int calls = 0;
    system->uiHook = [&](FrameData& frame) {
        ++calls;
        EXPECT_EQ(frame.meshes.size(), 1u) << "the scene is built before the interface";
        frame.ui.push_back(UiRect{});
    };
    Runtime::Get().RunFrame();
    EXPECT_EQ(calls, 1);
    const FrameStats& stats = system->renderer().LastFrameStats();
    EXPECT_EQ(stats.frameIndex, 1u);
    EXPECT_EQ(stats.meshes, 1);
    EXPECT_EQ(stats.uiItems, 1);

    // The return value tells whether the level changed, so asking for the same level again gives
    // false.
    EXPECT_TRUE(system->SetQualityLevel(3));
    EXPECT_FALSE(system->SetQualityLevel(3));
    EXPECT_EQ(system->renderer().QualityLevel(), 3);

    CaptureResult capture;
    // Starts as true so that the check below can only pass if the callback has run, and it must
    // have run by the time CaptureNextFrame returns.
    capture.isOk = true;
    system->CaptureNextFrame("frame.png", [&](const CaptureResult& r) { capture = r; });
    EXPECT_FALSE(capture.isOk) << "headless cannot capture";
    EXPECT_FALSE(capture.error.empty());

    // The headless renderer knows no memory size, so the value is empty until an override is set.
    EXPECT_EQ(system->GraphicsMemoryMb(), std::nullopt);
    system->SetGraphicsMemoryOverride(1024);
    EXPECT_EQ(system->GraphicsMemoryMb(), 1024);

    // After the system is gone its hook does nothing.
    system.reset();
    Runtime::Get().RunFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(RenderScene, FramesOnDemandAreBuiltOnlyWhenReadAndAsTheSceneStandsThen) {
    AddCamera();
    MeshRenderer* cube = AddCube("Cube");
    int calls = 0;
    system->uiHook = [&](FrameData& frame) {
        ++calls;
        frame.ui.push_back(UiRect{});
    };
    system->SetFramesOnDemand(true);
    Runtime::Get().RunFrame();
    Runtime::Get().RunFrame();
    EXPECT_EQ(calls, 0) << "no frame is built while nobody reads one";
    const FrameStats& stats = system->renderer().LastFrameStats();
    EXPECT_EQ(stats.frameIndex, 2u) << "the renderer still counts every frame";
    EXPECT_EQ(stats.meshes, 0);

    // Moved after the last Runtime frame and before the first read. The frame is built at that
    // read, so it has to show the new position.
    cube->transform().SetLocalPosition({1, 2, 3});
    ASSERT_EQ(system->LastFrame().meshes.size(), 1u);
    EXPECT_EQ(system->LastFrame().meshes[0].model, cube->transform().LocalToWorldMatrix());
    EXPECT_EQ(system->LastFrame().ui.size(), 1u);
    // The three reads of LastFrame above share one build.
    EXPECT_EQ(calls, 1) << "built once until the next render step";

    // Running a frame makes the built one stale. The cube is switched off afterwards, and the next
    // read must already leave it out.
    Runtime::Get().RunFrame();
    cube->gameObject()->SetActive(false);
    EXPECT_TRUE(system->LastFrame().meshes.empty());
    EXPECT_EQ(calls, 2);

    system->SetFramesOnDemand(false);
    Runtime::Get().RunFrame();
    // With frames on demand off, RunFrame builds the frame itself, so the count rises without a
    // read.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(system->renderer().LastFrameStats().uiItems, 1);
}

// Adds a content folder on disk to the scene fixture, so that tests can write assets and load
// scenes from JSON text. Load returns the faults found, and an empty list means the scene loaded
// as written.
class RenderSceneData : public RenderScene {
  protected:
    void SetUp() override {
        RenderScene::SetUp();
        RegisterRenderTypes();
        ASSERT_TRUE(content.Open("render-data", R"("layers": ["Default"], "tags": ["MainCamera"])"));
    }
    void TearDown() override {
        // The base class resets the Runtime first; then the scene manager's source is cleared,
        // because the manager is global while the content folder goes with the fixture.
        RenderScene::TearDown();
        Runtime::Get().sceneManager.SetSource(nullptr);
    }
    void Write(const std::string& path, const std::string& text) { content.Write(path, text); }
    std::vector<DataFault> Load(const std::string& objects) { return content.LoadScene(objects); }
    testing::ContentFolder content;
};

TEST_F(RenderSceneData, SceneDataConfiguresTheComponents) {
    const auto faults = Load(R"([
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -5], "components": [
          { "type": "Camera", "fieldOfView": 50, "backgroundColor": "#102030" } ] },
      { "name": "Ball", "components": [
          { "type": "MeshRenderer", "mesh": "Sphere", "color": [1, 0, 0, 1], "isTransparent": true } ] },
      { "name": "Smoke", "components": [
          { "type": "ParticleSystem", "shape": "Sphere", "startSize": 0.25, "playOnAwake": false } ] },
      { "name": "Volume", "components": [
          { "type": "PostProcessVolume", "vignette": { "enabled": true, "intensity": 0.4 },
            "colorGrading": { "enabled": true, "warmth": -0.2 } } ] }
    ])");
    // The message is evaluated only when the assertion fails, and then the list has a first fault
    // to read.
    ASSERT_TRUE(faults.empty()) << faults[0].Text();
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fieldOfView, 50);
    auto* smoke = Runtime::Get().FindByPath("Smoke")->GetComponent<ParticleSystem>();
    EXPECT_EQ(smoke->shape, ParticleShape::Sphere);
    EXPECT_FALSE(smoke->isPlaying());

    const FrameData frame = system->BuildFrame();
    ASSERT_EQ(frame.meshes.size(), 1u);
    EXPECT_EQ(frame.meshes[0].mesh, PrimitiveMesh::Sphere);
    EXPECT_TRUE(frame.meshes[0].material.isTransparent);
    EXPECT_TRUE(frame.post.vignetteEnabled);
    EXPECT_FLOAT_EQ(frame.post.vignetteIntensity, 0.4f);
    EXPECT_FLOAT_EQ(frame.post.warmth, -0.2f);
    // The blue part of #102030 is 0x30, that is 48 of 255 or about 0.188.
    EXPECT_NEAR(frame.camera->clearColor.b, 0x30 / 255.0f, 1e-4f);
    // Starts the effect by the names of its type and method, the way data does. It was not playing
    // before, as playOnAwake is false.
    ASSERT_TRUE(CallStep(*smoke->gameObject(), "ParticleSystem", "Play", {}).ok);
    EXPECT_TRUE(smoke->isPlaying());

    const auto bad = Load(R"([{ "name": "A", "components": [
        { "type": "MeshRenderer", "mesh": "Teapot" }, { "type": "SpriteRenderer", "texture": "pictures/none.png" } ] }])");
    // Both faults must be reported, in the order of the file: a bad component does not stop the
    // check of the next one.
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_NE(bad[0].message.find("Teapot"), std::string::npos) << bad[0].Text();
    EXPECT_NE(bad[1].message.find("pictures/none.png"), std::string::npos) << bad[1].Text();
}

TEST_F(RenderSceneData, ModelsDrawOnePartPerSlotAndASharedPreviewCoversEverySlot) {
    // The model is read from the source tree and written into the test's content folder, where the
    // scene's relative path can find it.
    std::ifstream fixture(std::string(HS_SOURCE_DIR) + "/tests/fixtures/models/two_nodes.gltf");
    std::stringstream text;
    text << fixture.rdbuf();
    Write("models/two_nodes.gltf", text.str());
    // A node that names mesh 3 in a file without any meshes, used by the last load of this test.
    Write("models/broken.gltf", "{ \"asset\": {\"version\": \"2.0\"}, \"nodes\": [{\"mesh\": 3}] }");
    Write("materials/Preview.json", R"({ "baseColor": [0.3, 1, 0.4, 0.5], "isTransparent": true })");
    const auto faults = Load(R"([
      { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
      { "name": "Whole", "components": [ { "type": "MeshRenderer", "model": "models/two_nodes.gltf" } ] },
      { "name": "Leaf", "components": [
          { "type": "MeshRenderer", "model": "models/two_nodes.gltf", "node": "Child", "color": [1, 1, 1, 0.5] } ] },
      { "name": "Preview", "components": [
          { "type": "MeshRenderer", "model": "models/two_nodes.gltf", "sharedMaterial": "materials/Preview.json" } ] },
      { "name": "Unknown node", "components": [
          { "type": "MeshRenderer", "model": "models/two_nodes.gltf", "node": "Nope" } ] }
    ])");
    ASSERT_TRUE(faults.empty()) << faults[0].Text();
    auto* whole = Runtime::Get().FindByPath("Whole")->GetComponent<MeshRenderer>();
    EXPECT_EQ(whole->SlotCount(), 2);
    // Changes the material of slot 1 only; slot 0 must keep the red that comes from the model.
    whole->materials()[1].SetColor("_Color", {0, 1, 0, 1});

    FrameData frame = system->BuildFrame();
    ASSERT_EQ(frame.meshes.size(), 5u);  // 2 whole, 1 leaf, 2 preview, none for the unknown node
    for (const MeshDraw& draw : frame.meshes) EXPECT_NE(draw.meshId, kNoMesh);
    EXPECT_EQ(frame.meshes[0].material.EffectiveColor(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(frame.meshes[1].material.EffectiveColor(), glm::vec4(0, 1, 0, 1)) << "the instance of slot 1";
    // The alphas multiply: 0.5 from the component's colour times 0.5 from the model's material
    // gives 0.25.
    EXPECT_EQ(frame.meshes[2].material.EffectiveColor(), glm::vec4(0, 0, 1, 0.25f)) << "the field tints the model's own";
    EXPECT_TRUE(frame.meshes[2].material.isDoubleSided);
    // Both parts of Preview take the one shared material, although the model has a material for
    // each slot.
    for (int i : {3, 4}) {
        EXPECT_EQ(frame.meshes[static_cast<std::size_t>(i)].material.EffectiveColor(), glm::vec4(0.3f, 1, 0.4f, 0.5f));
        EXPECT_TRUE(frame.meshes[static_cast<std::size_t>(i)].material.isTransparent);
    }

    // What lies wholly outside the camera's view is not handed to the renderer.
    Runtime::Get().FindByPath("Whole")->transform().SetLocalPosition({0, 0, -30});
    Runtime::Get().FindByPath("Preview")->transform().SetLocalPosition({40, 0, 0});
    frame = system->BuildFrame();
    // Whole is now 20 units behind the camera and Preview 40 units to the side at a distance of
    // 10, which leaves only the part of Leaf.
    EXPECT_EQ(frame.meshes.size(), 1u);

    const auto bad = Load(R"([{ "name": "A", "components": [ { "type": "MeshRenderer", "model": "models/broken.gltf" } ] }])");
    ASSERT_EQ(bad.size(), 1u);
    // The fault is filed under the scene that asks for the model, while its message names the
    // model file and the place inside it.
    EXPECT_EQ(bad[0].file, "scenes/Main.json");
    EXPECT_NE(bad[0].message.find("broken.gltf': nodes[0]: names mesh 3, which does not exist"), std::string::npos)
        << bad[0].Text();
}

}  // namespace
}  // namespace hs
