/*
 * Boots the shipped game content for tests and runs it frame by frame through the shared Runtime.
 * SetUp registers the component types and picks a temporary folder; Boot then points the saved
 * preferences at that folder, opens the content library and loads scene 0. SetUp does not call
 * Boot, so a test can first write a preferences file or replace platform services. Scene, manager
 * and menu lookups go through global singletons, so they are valid after Boot.
 */
#include "tests/game/shell/ShellTestSupport.hpp"

#include "engine/ui/Ui.hpp"

#include <fstream>
#include <sstream>

#include "app/registration/Registration.hpp"
#include "engine/platform/Platform.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/GameSounds.hpp"
#include "game/shell/GameStatics.hpp"
#include "game/shell/ShellState.hpp"
#include "game/shell/UIManager.hpp"
#include "tests/support/TestResets.hpp"

namespace shell_testing {
namespace {

// Every test of this program starts from a fresh launch: game statics and platform.
hs::testing::ResetRegistration gReset{[] {
    ResetGameStatics();
    hs::Platform::Reset();
}};

}  // namespace

void WriteLaterLaunchFile(const std::string& folder) {
    // Values a test wants in the file must be set in UserPrefs before this call, since Save writes
    // what is in memory.
    UserPrefs::SetFolder(folder);
    UserPrefs::Save();
    UserPrefs::Reset();
}

std::string ReadFile(const std::string& path) {
    // A file that cannot be opened gives an empty string, not a failure.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void BootedGame::SetUp() {
    hs::RegisterAllTypes();
    // The ads are replaced by the tests that look at them (RecordingAds); sound effects are recorded where a
    // test looks at them (RecordingSounds).
    folder = hs::testing::TempDir("shell");
}

// A failed ASSERT leaves Boot but not the calling test, which goes on to its next line.
void BootedGame::Boot() {
    UserPrefs::SetFolder(folder);
    // The roots the game reads: the source tree's content/ and the build's generated content.
    ASSERT_TRUE(library.Open(hs::DefaultContentRoots()));
    hs::SceneManager& scenes = hs::Runtime::Get().sceneManager;
    scenes.SetSource(&library);
    ASSERT_TRUE(scenes.LoadNow(*scenes.Find(0)));
    // The message is evaluated only on failure, so the first fault is never read from an empty
    // list.
    ASSERT_TRUE(library.faults().empty()) << library.faults()[0].Text();
    ASSERT_NE(GameManager::Instance.Get(), nullptr);
    ASSERT_NE(UIManager::instance.Get(), nullptr);
}

void BootedGame::Step(int frames) {
    for (int i = 0; i < frames; ++i) hs::Runtime::Get().RunFrame();
}

int BootedGame::StepUntilScene(int buildIndex, int limit) {
    // Steps before it checks, so a scene that is already current still costs one frame and gives
    // 1. A limit of 0 runs nothing and gives -1.
    for (int frames = 1; frames <= limit; ++frames) {
        Step();
        if (CurrentScene() == buildIndex) return frames;
    }
    return -1;
}

int BootedGame::CurrentScene() const {
    return hs::Runtime::Get().currentScene().buildIndex;
}

GameManager& BootedGame::Game() {
    return *GameManager::Instance;
}

UIManager& BootedGame::Menus() {
    return *UIManager::instance;
}

std::vector<std::string> BootedGame::MainMenus() const {
    return ShellStateMenus()["main"].get<std::vector<std::string>>();
}

void BootedGameWithUi::SetUp() {
    BootedGame::SetUp();
    ui = std::make_unique<hs::UiSystem>(nullptr);
    ui->SetScreenSizeOverride(glm::vec2(1920, 1080));
}

void BootedGameWithUi::TearDown() {
    // Scene objects go while the interface system is still alive; the reverse order would leave
    // them without it.
    hs::Runtime::Reset();
    ui.reset();
    BootedGame::TearDown();
}

void ExpectPressableOnEveryScreen(hs::UiSystem& ui, const std::vector<hs::Selectable*>& controls) {
    for (glm::vec2 screen : {glm::vec2(800, 600), glm::vec2(1280, 720), glm::vec2(1920, 1080),
                             glm::vec2(1920, 1200), glm::vec2(2560, 1080), glm::vec2(1080, 1920)}) {
        // The override stays after the call, so the caller is left with the last size, 1080x1920.
        ui.SetScreenSizeOverride(screen);
        ui.MarkTreeDirty();
        for (hs::Selectable* control : controls) {
            std::optional<std::string> why = ui.WhyNotPressable(*control);
            EXPECT_FALSE(why.has_value()) << control->gameObject()->Path() << " at " << screen.x << "x"
                                          << screen.y << ": " << why.value_or("");
        }
    }
}

}  // namespace shell_testing
