/*
 * Boots the game into its main-menu scene for menu tests and records what the menu asks of outside
 * services. SetUp installs the recorders and the headless interface system before a test calls
 * OpenMenuScene, which boots the chosen launch and steps frames until the scene has run its first
 * frames. The tests then look up objects by scene path, tap buttons and read back the open menus,
 * links and analytics events. TearDown undoes the setup in reverse, ending with the base fixture.
 */
#include "tests/game/shell/MenuSceneTestSupport.hpp"

#include "engine/platform/Platform.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/ShellState.hpp"
#include "game/shell/UIManager.hpp"

namespace shell_testing {

namespace {

constexpr int kFramesToLoad = 120;
// The scene's first frame picks the menu; the menu's own first frame follows.
constexpr int kFramesToStart = 2;

}  // namespace

void MenuSceneTest::SetUp() {
    BootedGame::SetUp();
    recorder.emplace(sounds);
    hs::Platform::Get().links().SetLauncherForTesting([this](const std::vector<std::string>& argv) {
        // Only the last argument of the launch command is kept, as the link. The launcher then
        // reports success, so the game goes on as if the link had opened.
        links.push_back(argv.back());
        return hs::LinkResult{true, ""};
    });
    ui = std::make_unique<hs::UiSystem>(nullptr);
    ui->SetScreenSizeOverride(glm::vec2(1920, 1080));
}

void MenuSceneTest::TearDown() {
    ui.reset();
    recorder.reset();
    BootedGame::TearDown();
}

void MenuSceneTest::OpenMenuScene(Launch launch) {
    if (launch != Launch::First) {
        // The saved policy flag has to be set before the file is written, and the file before
        // Boot, because the boot is what reads it.
        UserPrefs::isPolicyAccepted = launch == Launch::LaterAccepted;
        WriteLaterLaunchFile(folder);
    }
    Boot();
    // A first launch lands in the story scene, so the main menu has to be loaded from there. Later
    // launches reach it directly and only need its first frames run.
    const int first = launch == Launch::First ? GameManager::kStoryScene : GameManager::kMainMenuScene;
    ASSERT_NE(StepUntilScene(first, kFramesToLoad), -1);
    if (launch == Launch::First) {
        ReopenMenuScene();
    } else {
        Step(kFramesToStart);
    }
}

void MenuSceneTest::ReopenMenuScene() {
    // The scene loaded now carries no marker: that is how the new scene is told from the old one.
    hs::GameObject::Create("OldSceneMarker");
    Game().LoadMainMenu();
    // The wait ends when the marker is gone, which means its scene was unloaded, or after 120
    // frames. The check below tells the two apart.
    for (int frame = 0; frame < kFramesToLoad && Object("scene:OldSceneMarker"); ++frame) Step();
    ASSERT_EQ(Object("scene:OldSceneMarker"), nullptr) << "the main-menu scene did not load again";
    ASSERT_EQ(CurrentScene(), GameManager::kMainMenuScene);
    Step(kFramesToStart);
}

hs::GameObject* MenuSceneTest::Object(const std::string& path) const {
    return hs::Runtime::Get().FindByPath(path);
}

void MenuSceneTest::Tap(const std::string& path) {
    auto* button = Get<hs::Button>(path);
    ASSERT_NE(button, nullptr) << path;
    hs::UiSystem::TapResult r = ui->Tap(*button);
    ASSERT_TRUE(r.isOk) << path << ": " << r.error;
}

std::vector<std::string> MenuSceneTest::SubMenus() const {
    return ShellStateMenus()["sub"].get<std::vector<std::string>>();
}

std::vector<std::string> MenuSceneTest::SpecialMenus() const {
    return ShellStateMenus()["special"].get<std::vector<std::string>>();
}

std::vector<std::string> MenuSceneTest::DesignEvents() {
    std::vector<std::string> ids;
    // Drain takes events of all categories, so anything that is not a design event is dropped here
    // and cannot be read by a later call.
    for (const hs::AnalyticsEvent& e : hs::Platform::Get().analytics().Drain()) {
        if (e.category == hs::AnalyticsCategory::Design) ids.push_back(e.id);
    }
    return ids;
}

}  // namespace shell_testing
