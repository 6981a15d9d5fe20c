/*
 * Runs the knife game's scenes without a window, frame by frame under the test's control. SetUp
 * registers the types, makes the interface and opens the content, then hands the library to the
 * scene manager as its source. Tests then call Load, which runs no frame, and Step or Tap, which
 * do. The runtime holds a plain pointer to the library, so the runtime is reset before the library
 * is released or replaced.
 */
#include "tests/game/knife/KnifeTestSupport.hpp"

#include "app/registration/Registration.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/knife/DailyRewardManager.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"
#include "game/knife/UIManagerKnifeUp.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "tests/support/TestResets.hpp"

namespace knife_testing {
namespace {

hs::testing::ResetRegistration gReset{[] {
    // Statics and platform state outlive a fixture, so they are reset through this hook and not in
    // TearDown.
    ResetKnifeStatics();
    hs::Platform::Reset();
    // A constant time, 20000 whole days after the clock's epoch, so daily rewards do not depend on
    // when the tests run.
    DailyRewardManager::now = [] { return DailyRewardManager::Clock::time_point(std::chrono::hours(24 * 20000)); };
}};

}  // namespace

void KnifeScene::SetUp() {
    hs::RegisterAllTypes();
    UserPrefs::SetFolder("");
    ui = std::make_unique<hs::UiSystem>(nullptr);
    ui->SetScreenSizeOverride(glm::vec2(1280, 720));
    library = std::make_unique<hs::ContentLibrary>();
    ASSERT_TRUE(library->Open(hs::DefaultContentRoots()));
    hs::Runtime::Get().sceneManager.SetSource(library.get());
}

void KnifeScene::TearDown() {
    hs::Runtime::Reset();
    ui.reset();
    library.reset();
}

void KnifeScene::Load(const std::string& scene, const std::function<void(GameManagerKnifeUp&)>& tweak) {
    hs::SceneManager& scenes = hs::Runtime::Get().sceneManager;
    ASSERT_TRUE(scenes.LoadNow(*scenes.Find(scene)));
    ASSERT_TRUE(library->faults().empty()) << library->faults()[0].Text();
    // A scene without the knife controller skips the tweak, so such scenes can be loaded too.
    if (tweak && GameManagerKnifeUp::Instance) tweak(*GameManagerKnifeUp::Instance);
}

void KnifeScene::Restart() {
    hs::Runtime::Reset();
    ResetKnifeStatics();
    // The interface object is kept, but the runtime it was attached to is gone, so it must be
    // attached again before frames run.
    ui->AttachToRuntime();
    library = std::make_unique<hs::ContentLibrary>();
    library->Open(hs::DefaultContentRoots());
    hs::Runtime::Get().sceneManager.SetSource(library.get());
}

void KnifeScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) hs::Runtime::Get().RunFrame();
}

bool KnifeScene::StepUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before each frame, so one that already holds costs no frame, and
    // once more after the last.
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

GameManagerKnifeUp& KnifeScene::Game() {
    return *GameManagerKnifeUp::Instance;
}

UIManagerKnifeUp& KnifeScene::Ui() {
    return *UIManagerKnifeUp::Instance;
}

hs::GameObject* KnifeScene::Find(const std::string& path) const {
    return hs::Runtime::Get().FindByPath("scene:" + path);
}

void KnifeScene::Tap(const std::string& path) {
    hs::GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << path;
    auto* button = o->GetComponent<hs::Button>();
    ASSERT_NE(button, nullptr) << path;
    hs::UiSystem::TapResult r = ui->Tap(*button);
    ASSERT_TRUE(r.isOk) << path << ": " << r.error;
    // One frame runs after the tap, so its effects can be checked straight away.
    Step();
}

}  // namespace knife_testing
