/*
 * Drives scene loads through the shared Runtime, with a source that builds scenes in code instead
 * of from files. A load request leaves the current scene in place; the tests step frames and then
 * look at the scene, the load operation and the shared journal. Each test starts in Boot with a
 * cleared journal. An operation's progress fills up to 0.9 during preparation and reaches 1 once
 * the scene has been switched.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.hpp"

namespace hs::testing {
namespace {

// Builds each scene as one root object named after the scene, with a recorder.
class FakeSource : public SceneSource {
  public:
    int builds = 0;
    bool Build(const BuildEntry& entry, Scene& scene) override {
        ++builds;
        GameObject* root = GameObject::CreateIn(entry.name + "Root", scene);
        // The label is set only after AddComponent has returned, and the journal test expects
        // "Menu.Awake", so Awake has to be held back until the label is in place.
        root->AddComponent<Recorder>()->label = entry.name;
        return true;
    }
};

class SceneLoads : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& sm = Runtime::Get().sceneManager;
        // Gameplay has the index -1, so it is asked for by name, while Menu can be loaded by its
        // number.
        sm.SetBuildTable(
            {{0, "Boot", "scenes/Boot.json"}, {1, "Menu", "scenes/Menu.json"}, {-1, "Gameplay", "g.json"}});
        sm.SetSource(&source);
        sm.LoadNow(*sm.Find(0));
        // The load above wakes the Boot recorder, so its first hooks are dropped here and a
        // compared journal starts with Boot.Start.
        Journal().clear();
    }
    FakeSource source;
};

TEST_F(SceneLoads, ASynchronousLoadReplacesTheSceneAtTheEndOfTheFrame) {
    GameObject* keep = GameObject::Create("Keeper");
    DontDestroyOnLoad(keep);
    ASSERT_TRUE(Runtime::Get().sceneManager.LoadScene(1));
    EXPECT_EQ(Runtime::Get().currentScene().name, "Boot");
    StepFrames(1);
    EXPECT_EQ(Runtime::Get().currentScene().name, "Menu");
    EXPECT_EQ(Runtime::Get().currentScene().buildIndex, 1);
    EXPECT_EQ(Runtime::Get().FindByPath("BootRoot"), nullptr);
    EXPECT_NE(Runtime::Get().FindByPath("MenuRoot"), nullptr);
    EXPECT_EQ(Runtime::Get().FindByPath("Keeper"), keep) << "objects marked to survive stay";
    // The old scene went down before the new one woke.
    std::vector<std::string> expected{"Boot.Start",     "Boot.Update", "Boot.LateUpdate", "Boot.OnDisable",
                                      "Boot.OnDestroy", "Menu.Awake",  "Menu.OnEnable"};
    EXPECT_EQ(Journal(), expected);
}

TEST_F(SceneLoads, AnAsynchronousLoadRisesOverFramesThenCompletes) {
    auto op = Runtime::Get().sceneManager.LoadSceneAsync("Gameplay");
    ASSERT_TRUE(op);
    float last = -1;
    int frames = 0;
    // The cap of 20 frames ends the loop if the load never finishes. The scene is checked before
    // each step, so a switch that came a frame ahead of isDone would fail.
    while (!op->isDone() && frames < 20) {
        EXPECT_EQ(Runtime::Get().currentScene().name, "Boot");
        StepFrames(1);
        ++frames;
        EXPECT_GE(op->progress(), last);
        last = op->progress();
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_GT(frames, 2) << "completes over a few frames";
    EXPECT_EQ(Runtime::Get().currentScene().name, "Gameplay");
}

// A source with work to do ahead: the load waits for it, and its progress is the share done.
class PreparingSource : public FakeSource {
  public:
    int calls = 0;
    int pieces = 10;
    float Prepare(const BuildEntry&) override { return std::min(1.0f, static_cast<float>(++calls) / pieces); }
};

TEST_F(SceneLoads, AnAsynchronousLoadShowsTheShareOfItsPreparationDone) {
    PreparingSource preparing;
    Runtime::Get().sceneManager.SetSource(&preparing);
    auto op = Runtime::Get().sceneManager.LoadSceneAsync(1);
    float last = 0;
    for (int frame = 1; frame < 10; ++frame) {
        StepFrames(1);
        // After n frames Prepare has returned n / 10, which may fill at most that share of the
        // first 0.9, so 0.45 after frame 5. The 1e-6 absorbs float rounding.
        EXPECT_LE(op->progress(), 0.9f * frame / 10 + 1e-6f) << frame;
        EXPECT_GE(op->progress(), last);
        last = op->progress();
        EXPECT_FALSE(op->isDone()) << "still preparing at frame " << frame;
    }
    EXPECT_GT(last, 0.6f) << "the bar moved with the work, not only at its end";
    StepFrames(3);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(preparing.builds, 1);
    EXPECT_EQ(preparing.calls, 10) << "nothing is asked of the source once it is prepared";
    EXPECT_EQ(Runtime::Get().currentScene().name, "Menu");
    // The preparing source is a local object, so the manager has to let go of its address before
    // the test returns.
    Runtime::Get().sceneManager.SetSource(&source);
}

TEST_F(SceneLoads, AHeldAsynchronousLoadWaitsAtNinetyPercent) {
    auto op = Runtime::Get().sceneManager.LoadSceneAsync(1);
    op->allowSceneActivation = false;
    StepFrames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_EQ(Runtime::Get().currentScene().name, "Boot");
    op->allowSceneActivation = true;
    StepFrames(2);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(Runtime::Get().currentScene().name, "Menu");
}

TEST_F(SceneLoads, UnknownScenesAreRefusedWithAWarning) {
    EXPECT_FALSE(Runtime::Get().sceneManager.LoadScene(9));
    EXPECT_FALSE(Runtime::Get().sceneManager.LoadSceneAsync("Nowhere"));
    bool warned = false;
    for (auto& l : Log::Captured()) warned |= l.text.find("build index 9") != std::string::npos;
    EXPECT_TRUE(warned);
    StepFrames(2);
    EXPECT_EQ(Runtime::Get().currentScene().name, "Boot");
}

TEST_F(SceneLoads, DontDestroyOnLoadOnAChildIsRefused) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    DontDestroyOnLoad(child);
    Runtime::Get().sceneManager.LoadScene(1);
    StepFrames(1);
    EXPECT_EQ(Runtime::Get().FindByPath("Root/Child"), nullptr);
}

}  // namespace
}  // namespace hs::testing
