#pragma once
// The main-menu scene as a player reaches it: a first or later launch booted from the real content, then
// the main-menu scene loaded and its first frame run. The fixture records what the screens ask of the
// services that are not built yet or not watched otherwise (banner hides, rewarded videos, click sounds,
// opened links, analytics design events) and gives a headless interface system for taps.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Ui.hpp"
#include "game/shell/GameEnums.hpp"
#include "tests/game/shell/RecordingSounds.hpp"
#include "tests/game/shell/RecordingAds.hpp"
#include "tests/game/shell/ShellTestSupport.hpp"

namespace shell_testing {

enum class Launch { First, LaterDeclined, LaterAccepted };

class MenuSceneTest : public BootedGame {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Boots `launch` and opens the main-menu scene (after the story on a first launch).
    void OpenMenuScene(Launch launch);
    // Loads the main-menu scene again in the same run and runs its first frame.
    void ReopenMenuScene();
    hs::GameObject* Object(const std::string& path) const;
    template <class T>
    T* Get(const std::string& path) const {
        hs::GameObject* o = Object(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Presses the button at `path` as a player would; fails the test when it cannot be pressed.
    void Tap(const std::string& path);
    std::vector<std::string> SubMenus() const;
    std::vector<std::string> SpecialMenus() const;
    // Design event ids sent since the last call.
    std::vector<std::string> DesignEvents();

    std::unique_ptr<hs::UiSystem> ui;
    RecordingAds ads;
    int& bannerHides = ads.bannerHides;
    int& rewardedAsks = ads.rewardedAsks;
    std::vector<SoundState> sounds;
    std::optional<RecordingSounds> recorder;
    std::vector<std::string> links;
};

}  // namespace shell_testing
