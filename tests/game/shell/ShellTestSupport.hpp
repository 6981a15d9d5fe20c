#pragma once
// Boots the real content as the game does (every type registered, the game's content roots): the build table,
// the boot scene with the flow controller and the menu manager, the player's file in a fresh temporary
// folder. Frames run on the fixed clock (60 a second).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
#include "engine/data/Data.hpp"

class GameManager;
class UIManager;

namespace hs {
class Selectable;
class UiSystem;
}  // namespace hs

namespace shell_testing {

// A PlayerPrefs.txt in `folder` as a finished first launch leaves it (firstTimeGameLaunch False).
void WriteLaterLaunchFile(const std::string& folder);
std::string ReadFile(const std::string& path);

class BootedGame : public ::testing::Test {
  protected:
    void SetUp() override;
    // Opens the content and loads the boot scene (Awake runs; Start waits for the first frame).
    void Boot();
    void Step(int frames = 1);
    // Frames run until the current scene has that build index, at most `limit`; -1 when it never came.
    int StepUntilScene(int buildIndex, int limit);
    int CurrentScene() const;
    GameManager& Game();
    UIManager& Menus();
    // The active main menus, in menu order.
    std::vector<std::string> MainMenus() const;

    std::string folder;
    hs::ContentLibrary library;
};

// A booted game with a headless interface system on a 1920x1080 virtual screen, so taps and layout work.
class BootedGameWithUi : public BootedGame {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<hs::UiSystem> ui;
};

// Each control must be pressable by a player at every window shape the menus are laid out for (4:3, 16:9,
// 16:10, 21:9 and portrait); a failure names the control, the screen and why.
void ExpectPressableOnEveryScreen(hs::UiSystem& ui, const std::vector<hs::Selectable*>& controls);

}  // namespace shell_testing
