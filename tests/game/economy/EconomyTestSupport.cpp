/*
 * Runs economy scenes for tests from fixture files. SetUp registers the types and opens the
 * content folder that LoadFixture then writes the scene into, so a test loads a fixture before it
 * steps frames or looks up objects. SavedCoins reads the preferences file from disk, so it shows
 * what has been saved and not what UserPrefs holds in memory.
 */
#include "tests/game/economy/EconomyTestSupport.hpp"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/registration/Registration.hpp"
#include "engine/platform/Platform.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameStatics.hpp"
#include "tests/support/TestResets.hpp"

namespace economy_testing {
namespace {

hs::testing::ResetRegistration gReset{[] {
    ResetGameStatics();
    hs::Platform::Reset();
}};

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

void EconomySceneTest::SetUp() {
    hs::RegisterAllTypes();
    dataFolder = hs::testing::TempDir("economy-data");
    UserPrefs::SetFolder(dataFolder);
    hs::Platform::Get().analytics().Initialize();
    ASSERT_TRUE(content.Open("economy"));
}

void EconomySceneTest::TearDown() {
    hs::Runtime::Reset();
}

void EconomySceneTest::LoadFixture(const std::string& fixture) {
    content.Write("scenes/Main.json",
                  ReadText(std::string(HS_SOURCE_DIR) + "/tests/fixtures/economy/" + fixture));
    // Faults from before this load would fail the check below, so they are dropped first.
    content.library.ClearFaults();
    hs::SceneManager& scenes = hs::Runtime::Get().sceneManager;
    ASSERT_TRUE(scenes.LoadNow(*scenes.Find(0)));
    ASSERT_TRUE(content.library.faults().empty()) << content.library.faults()[0].Text();
}

void EconomySceneTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) hs::Runtime::Get().RunFrame();
}

void EconomySceneTest::StepSeconds(float seconds) {
    // Rounds to the nearest whole frame: 0.5 s is 30 frames, and a product just under 30 does not
    // lose one.
    Step(static_cast<int>(std::lround(seconds * 60.0f)));
}

hs::GameObject* EconomySceneTest::Object(const std::string& path) const {
    return hs::Runtime::Get().FindByPath(path);
}

int EconomySceneTest::SavedCoins() const {
    const std::string text = ReadText(UserPrefs::FilePath());
    std::smatch m;
    static const std::regex entry(R"(totalCoins : (-?\d+) :)");
    return std::regex_search(text, m, entry) ? std::stoi(m[1].str()) : -1;
}

}  // namespace economy_testing
