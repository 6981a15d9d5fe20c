// The visual effect components and the mother's dress switcher on a scene of their own (fixture
// effects/Effects.json), frames on the fixed clock (60 a second).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/registration/Registration.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/effects/AnimateLiquid.hpp"
#include "game/effects/AutoRotate.hpp"
#include "game/effects/ColorLerp.hpp"
#include "game/effects/DummyAnimation.hpp"
#include "game/effects/MaterialManager.hpp"
#include "game/effects/ParticleSize.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameStatics.hpp"
#include "tests/support/ContentFolder.hpp"
#include "tests/support/TestResets.hpp"

namespace {

// ResetGameStatics is registered because the game keeps state in statics, which would otherwise
// carry over from one test to another.
hs::testing::ResetRegistration gReset{[] { ResetGameStatics(); }};

// A file that cannot be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test calls Load itself, so it can set preferences or add objects before the components
// wake. Drawn reads the material a renderer really draws with, so the checks see the effect of a
// component and not just its fields.
class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hs::RegisterAllTypes();
        UserPrefs::SetFolder(hs::testing::TempDir("effects-data"));
        ASSERT_TRUE(content.Open("effects"));
        // The materials and the animator controller are written before a scene is loaded, because
        // the scene's objects refer to them by path.
        content.Write("materials/pulse.json", R"({ "baseColor": [1, 1, 1, 1] })");
        content.Write("materials/red.json", R"({ "baseColor": [1, 0, 0, 1] })");
        content.Write("materials/blue.json", R"({ "baseColor": [0, 0, 1, 1] })");
        content.Write("anim/Dummy.json", R"({ "parameters": [{"name": "no", "type": "int"}],
            "entry": "Idle", "states": [{"name": "Idle"}], "transitions": [], "clips": [] })");
    }
    void TearDown() override {
        // The time scale is global. It is put back here so that a test that ends, or fails, while
        // paused does not freeze the next one.
        hs::Time::SetTimeScale(1.0f);
        hs::Runtime::Reset();
    }

    void Load(const std::string& extraObjects = "") {
        std::string text = ReadText(std::string(HS_SOURCE_DIR) + "/tests/fixtures/effects/Effects.json");
        // The extra objects go in front of the last closing bracket of the fixture, after a comma.
        // This relies on that bracket ending the object list and on the list not being empty.
        if (!extraObjects.empty()) text.insert(text.rfind(']'), ", " + extraObjects);
        content.Write("scenes/Main.json", text);
        // Cleared before the load so that the assert below speaks for this scene alone.
        content.library.ClearFaults();
        hs::SceneManager& scenes = hs::Runtime::Get().sceneManager;
        ASSERT_TRUE(scenes.LoadNow(*scenes.Find(0)));
        ASSERT_TRUE(content.library.faults().empty()) << content.library.faults()[0].Text();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) hs::Runtime::Get().RunFrame();
    }
    // Rounds to whole frames: 1.95 s is 117 frames and 0.3 s is 18.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds * 60.0f))); }
    hs::GameObject* Object(const std::string& path) const { return hs::Runtime::Get().FindByPath(path); }
    template <class T>
    T* Get(const std::string& path) const {
        hs::GameObject* o = Object(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    hs::Material Drawn(const std::string& path) const { return Get<hs::MeshRenderer>(path)->DrawMaterial(0); }
    // NAN stands for a missing _FillAmount. It fails equality and both orderings, so no check on
    // the fill can pass by accident.
    float Fill() const { return Drawn("Cup").GetFloat("_FillAmount").value_or(NAN); }

    hs::testing::ContentFolder content;
};

// Compares channel by channel, so a failure names the channel. The fixed tolerance of 0.001 suits
// channels up to 1 as well as those of 255.
void ExpectColor(const glm::vec4& actual, const glm::vec4& expected, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << what << ", channel " << i;
}

TEST_F(EffectsTest, LiquidRestsAtMinThenFillsToMaxAfterTwoSecondsAndStays) {
    Load();
    Step();
    EXPECT_FLOAT_EQ(Fill(), 1.28f) << "the first frame puts the liquid at rest";
    Get<AnimateLiquid>("Cup")->AnimateMaterial(0.5f);
    // Stops at frame 117, three short of the two-second wait. The next 18 frames reach 2.25 s,
    // half-way through a pour of 0.5 s, and 18 more reach 2.55 s, just past its end.
    StepSeconds(1.95f);
    EXPECT_FLOAT_EQ(Fill(), 1.28f) << "nothing moves for two seconds";
    StepSeconds(0.3f);
    EXPECT_GT(Fill(), -0.22f);
    EXPECT_LT(Fill(), 1.28f) << "half-way through the pour";
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(Fill(), -0.22f) << "full within about half a second";
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Fill(), -0.22f) << "and stays full";
    EXPECT_FLOAT_EQ(Get<AnimateLiquid>("Cup")->time, 0.5f) << "the call's duration replaces the field";
}

TEST_F(EffectsTest, LiquidColourRunsToColor1OnBothSurfacesAndStopsWhileTimeIsStopped) {
    Load();
    Step();
    Get<AnimateLiquid>("Cup")->AnimateColor(1.0f);
    // Two seconds of waiting and half a second of the one-second run, so the pause catches the
    // colour between its ends. The last second after the pause is more than the half that is left.
    StepSeconds(2.5f);
    hs::Time::SetTimeScale(0.0f);
    const glm::vec4 paused = *Drawn("Cup").GetColor("_Colour");
    StepSeconds(2.0f);
    ExpectColor(*Drawn("Cup").GetColor("_Colour"), paused, "no change at time scale 0");
    hs::Time::SetTimeScale(1.0f);
    StepSeconds(1.0f);
    ExpectColor(*Drawn("Cup").GetColor("_Colour"), {0.9f, 0.7f, 0.3f, 1.0f}, "_Colour ends at color1");
    ExpectColor(*Drawn("Cup").GetColor("_TopColor"), {0.9f, 0.7f, 0.3f, 1.0f}, "_TopColor follows");
}

TEST_F(EffectsTest, PulsesPingPongBetweenTheirColoursOverTheirHalfPeriod) {
    Load();
    // AnimateMaterial's defaults keep channel values of 255. ColorLerp pulses a shared material over 2 s each
    // way, and its factor (the ping-pong value itself) stops at 1, so it holds color1 from 1 s to 3 s.
    struct Case {
        float time;  // game seconds since start
        glm::vec4 pulse, shared;
    };
    const glm::vec4 red{1, 0, 0, 1}, half{0.5f, 0, 0, 0.5f};
    // The pulse runs from color2 (255, 0, 0, 0) to color1 (0, 255, 0, 0.7), so half-way gives
    // 127.5, 127.5, 0 and 0.35. At 2 s the two part: the pulse has returned while the shared
    // material is still held.
    const Case cases[] = {
        {0.5f, {127.5f, 127.5f, 0, 0.35f}, half},  // both half-way up
        {1.0f, {0, 255, 0, 0.7f}, red},            // the pulse at color1, the shared one at its clamp
        {2.0f, {255, 0, 0, 0}, red},               // the pulse back at color2
    };
    float now = 0.0f;
    for (const Case& c : cases) {
        // The times count from the start, so only the difference is stepped: 0.5 s, 0.5 s, then 1
        // s.
        StepSeconds(c.time - now);
        now = c.time;
        SCOPED_TRACE("at " + std::to_string(c.time) + " s");
        ExpectColor(*Drawn("Pulse").GetColor("_Color"), c.pulse, "AnimateMaterial");
        ExpectColor(*Get<ColorLerp>("Shared")->m->GetColor("_Color"), c.shared, "ColorLerp");
    }
}

TEST_F(EffectsTest, TransparencyFadesInOnceAndOnlyWhenAsked) {
    Load();
    Step();
    EXPECT_LT(Drawn("Fade").GetColor("_Color")->a, 0.05f) << "starts clear";
    StepSeconds(0.5f);
    // The fade takes about a second, so half a second gives an alpha near 0.5. The wide tolerance
    // leaves room for a frame or two of offset at the start.
    EXPECT_NEAR(Drawn("Fade").GetColor("_Color")->a, 0.5f, 0.05f);
    StepSeconds(1.0f);
    ExpectColor(*Drawn("Fade").GetColor("_Color"), {1, 1, 1, 1}, "opaque at the end");
    EXPECT_FALSE(Drawn("Still").HasProperty("_Color")) << "without isTransparencyAnimation nothing is set";
}

TEST_F(EffectsTest, ParticleSizeDividesAgainOnEachSize1AndSetsSize2) {
    Load();
    Step();
    auto* sparks = Get<hs::ParticleSystem>("Sparks");
    auto* size = Get<ParticleSize>("Sparks");
    EXPECT_FLOAT_EQ(sparks->startSize, 0.9f) << "outside a level the first frame leaves the effect as designed";
    struct Case {
        bool isVector2;
        ParticleSize::ParticleSizeState state;
        float size, sizeX, sizeY;  // after the call
    };
    using S = ParticleSize::ParticleSizeState;
    // The cases build on each other, so their order matters. The factor is 3: 0.9 becomes 0.3 and
    // then 0.1, while x and y stay at 0.6 and 1.2 until isVector2 is set and then become 0.2 and
    // 0.4.
    const Case cases[] = {
        {false, S::SIZE1, 0.3f, 0.6f, 1.2f},  // the single size divided
        {false, S::SIZE1, 0.1f, 0.6f, 1.2f},  // and again: SIZE1 twice divides twice
        {true, S::SIZE1, 0.1f, 0.2f, 0.4f},   // x and y divided apart
        {true, S::SIZE2, 0.1f, 2.0f, 3.0f},   // size2 as it is
        {false, S::SIZE2, 2.0f, 2.0f, 3.0f},  // size2.x alone
    };
    for (const Case& c : cases) {
        size->isVector2 = c.isVector2;
        size->SetState(c.state);
        EXPECT_FLOAT_EQ(sparks->startSize, c.size);
        EXPECT_FLOAT_EQ(sparks->startSizeX, c.sizeX);
        EXPECT_FLOAT_EQ(sparks->startSizeY, c.sizeY);
    }
    size->divisionFactor = 0.0f;
    size->SetState(S::SIZE1);
    // 2.0 is what the last case left behind, so an unchanged size shows that the call did nothing.
    EXPECT_FLOAT_EQ(sparks->startSize, 2.0f) << "a zero factor is refused, not divided by";
}

TEST_F(EffectsTest, UnscaledTimeParticleKeepsItsEffectRunningWhileThePauseStopsOthers) {
    Load();
    StepSeconds(1.0f);
    hs::Time::SetTimeScale(0.0f);
    // Both times are taken after the pause begins and before a frame runs, so all that follows is
    // measured from the same moment.
    const float kept = Get<hs::ParticleSystem>("PausedSparks")->time();
    const float plain = Get<hs::ParticleSystem>("PlainSparks")->time();
    StepSeconds(1.0f);
    EXPECT_NEAR(Get<hs::ParticleSystem>("PausedSparks")->time(), kept + 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(Get<hs::ParticleSystem>("PlainSparks")->time(), plain);
    hs::Time::SetTimeScale(0.5f);
    StepSeconds(1.0f);
    // At half speed one real second adds 0.5, so 1.0 + 0.5 = 1.5. An effect still on real time
    // would be at 2.0.
    EXPECT_NEAR(Get<hs::ParticleSystem>("PausedSparks")->time(), kept + 1.5f, 0.05f) << "game time again";
}

TEST_F(EffectsTest, LookAtCameraFacesTheMainCamera) {
    Load();
    Step(2);
    // The direction from the label at (3, 1, 0) to the camera at (0, 1, -5). A dot product above
    // 0.999 allows an error of under 3 degrees.
    const glm::vec3 toCamera = glm::normalize(glm::vec3(0, 1, -5) - glm::vec3(3, 1, 0));
    const glm::vec3 forward = Object("Label")->transform().forward();
    EXPECT_GT(glm::dot(forward, toCamera), 0.999f);
}

TEST_F(EffectsTest, ContentFitterFollowsItsTargetsSizePlusTheOffset) {
    Load();
    Step();
    auto size = [this] {
        const hs::Rect r = Get<hs::RectTransform>("Canvas/Frame")->rect();
        return glm::vec2(r.width, r.height);
    };
    EXPECT_EQ(size(), glm::vec2(280, 80));
    // The offset is 40 by 20: a text of 400 by 100 must give a frame of 440 by 120.
    Get<hs::RectTransform>("Canvas/Text")->sizeDelta = {400, 100};
    Step();
    EXPECT_EQ(size(), glm::vec2(440, 120)) << "every frame, not once";
}

TEST_F(EffectsTest, DummyAnimationPicksFromMinUpToButNeverMax) {
    Load(R"({ "name": "Figure", "components": [ {"type": "Animator", "controller": "anim/Dummy.json"},
                                                 {"type": "DummyAnimation", "min": 0, "max": 2} ] },
           { "name": "Fixed", "components": [ {"type": "Animator", "controller": "anim/Dummy.json"},
                                               {"type": "DummyAnimation", "min": 5, "max": 5} ] })");
    // Read with no frame stepped after the load, so the number has to be picked while the scene
    // loads.
    EXPECT_EQ(Get<hs::Animator>("Fixed")->GetInteger(DummyAnimation::kNo), 5) << "equal bounds give min";
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        // Each copy picks anew as it is made. A hundred copies make it very unlikely that 0 or 1
        // is missed, and a 2 would show up as an extra member of the set.
        hs::GameObject* copy = hs::Instantiate(*Object("Figure"));
        seen.insert(copy->GetComponent<hs::Animator>()->GetInteger(DummyAnimation::kNo));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
}

TEST_F(EffectsTest, TheMotherWearsTheSavedDressAndIgnoresADressSheDoesNotHave) {
    // Set before the load, since the component takes the saved dress when the scene starts.
    UserPrefs::womenCloth = 1;
    Load();
    Step();
    auto colour = [this](const char* part) { return Drawn(std::string("Mother/") + part).EffectiveColor(); };
    ExpectColor(colour("Skirt"), {0, 0, 1, 1}, "the saved dress at start");
    ExpectColor(colour("Torso"), {0, 0, 1, 1}, "on every listed renderer");
    auto* mother = Get<MaterialManager>("Mother");
    mother->SetMaterial(0);
    ExpectColor(colour("Skirt"), {1, 0, 0, 1}, "dress 0");
    // The list holds dresses 0 and 1, so 2 is the first index past its end; -1 and 99 cover below
    // and far beyond.
    for (int index : {-1, 2, 99}) {
        mother->SetMaterial(index);
        ExpectColor(colour("Skirt"), {1, 0, 0, 1}, "an index outside the list changes nothing");
    }
}

}  // namespace

namespace {

TEST_F(EffectsTest, AutoRotateOnRealTimeTurnsThroughAPauseAndOnGameTimeStops) {
    Load(R"({ "name": "RealWheel", "components": [ {"type": "AutoRotate", "ignoreTimescale": true} ] },
           { "name": "GameWheel", "components": [ {"type": "AutoRotate"} ] })");
    for (const char* name : {"RealWheel", "GameWheel"}) Get<AutoRotate>(name)->SetRotate(true);
    // Both wheels get to turn before the pause, so the game-time wheel is stopped by the time
    // scale and not for want of a start.
    Step(2);
    hs::Time::SetTimeScale(0.0f);
    auto angle = [this](const char* name) { return Object(name)->transform().localEulerAngles().z; };
    const float real = angle("RealWheel"), game = angle("GameWheel");
    Step(6);  // 0.1 s of real time: 25 degrees at 250 a second
    // Angles wrap at 360, so the expected one does too: from 350 the sum 375 becomes 15.
    EXPECT_NEAR(angle("RealWheel"), std::fmod(real + 25.0f, 360.0f), 0.5f);
    EXPECT_FLOAT_EQ(angle("GameWheel"), game);
}

}  // namespace
