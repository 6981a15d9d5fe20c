#pragma once
// The knife game's play scene as the game loads it (every type registered, the game's content roots), on
// the fixed clock, with a headless interface system on a 1280x720 virtual screen so taps and layout work.
// The engine's preference store is in memory; the wall clock of the daily reward is fixed.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Core.hpp"
#include "engine/data/Data.hpp"
#include "engine/ui/UiSystem.hpp"

class GameManagerKnifeUp;
class UIManagerKnifeUp;

namespace knife_testing {

class KnifeScene : public ::testing::Test {
  public:
    void SetUp() override;
    void TearDown() override;
    // Loads "Gameplay" (or another scene by name); `tweak` runs on the controller before its first frame.
    void Load(const std::string& scene = "Gameplay", const std::function<void(GameManagerKnifeUp&)>& tweak = {});
    // A fresh runtime and fresh knife statics, with the interface and the content attached again.
    void Restart();
    void Step(int frames = 1);
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Frames run until `done` holds, at most `limit`; false when it never did.
    bool StepUntil(const std::function<bool()>& done, int limit);
    GameManagerKnifeUp& Game();
    UIManagerKnifeUp& Ui();
    hs::GameObject* Find(const std::string& path) const;
    // Presses a control of the current scene as a player would.
    void Tap(const std::string& path);

    std::unique_ptr<hs::ContentLibrary> library;  // made again with each runtime: it keeps its templates
    std::unique_ptr<hs::UiSystem> ui;
};

}  // namespace knife_testing
