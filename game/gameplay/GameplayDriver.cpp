/*
 * Reports a running level's progress and plays a chosen level unattended. Autoplay selects the
 * episode and level, starts the scene, then alternates one LevelBot tick with one driven frame
 * until the popup shows or the frame budget is spent. Menus and level are looked up afresh after
 * each frame, so a scene change in between leaves no stale pointer here.
 */
#include "game/gameplay/GameplayDriver.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.hpp"
#include "engine/driver/Driver.hpp"
#include "engine/driver/DriverRequest.hpp"
#include "engine/input/Input.hpp"
#include "game/gameplay/LevelBot.hpp"
#include "game/gameplay/LevelManager.hpp"
#include "game/gameplay/References.hpp"
#include "game/shell/Constants.hpp"
#include "game/shell/GameManager.hpp"
#include "game/shell/UIManager.hpp"
#include "game/shell/Variables.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;

nlohmann::json LevelState() {
    const LevelManager* level = LevelManager::instance.Get();
    if (!level) return nullptr;
    const References* hub = References::Instance.Get();
    const UIManager* menus = UIManager::instance.Get();
    return {{"taskIndex", level->currentTaskIndex()},
            {"instruction", level->CurrentInstruction()},
            {"propIndex", level->propIndex()},
            {"complete", (hub && hub->isLevelComplete()) || (menus && menus->GetActiveMenu("LevelComplete"))},
            {"failed", hub && hub->isLevelFail()}};
}

hs::DriverReply Autoplay(hs::Driver& driver, hs::DriverRequest& request) {
    const auto episode = request.Int("episode", 0, 1);
    const auto level = request.Int("level", 1, Constants::levelsPerEpisode[0]);
    const auto seconds = request.Number("seconds");
    // A failed argument has to leave here, because the lines below dereference the results
    // unchecked.
    if (request.failed()) return request.Fail();
    if (*seconds <= 0) return hs::DriverReply::Fail("\"seconds\" must be above 0");
    GameManager* game = GameManager::Instance.Get();
    if (!game) return hs::DriverReply::Fail("autoplay needs the booted game: no GameManager is running");

    game->SetGameMode(static_cast<int>(*episode));
    // The command counts levels from 1 and selectedLevel from 0, so level 12 is stored as 11.
    Variables::selectedLevel = static_cast<int32_t>(*level - 1);
    if (UIManager* menus = UIManager::instance.Get()) menus->HideAllSubMenus();
    game->SelectGameplayScene();

    LevelBot bot;
    // The cast drops part frames: 0.99 s gives 59.4, so 59 frames, and a limit below 1/60 s plays
    // none.
    const int64_t frames = static_cast<int64_t>(*seconds / kFrame);
    bool isCompleted = false;
    int64_t played = 0;
    for (; played < frames && !isCompleted; ++played) {
        bot.Tick();
        // Leaving here skips ++played, so a frame that did not run is not counted in the reply's
        // seconds.
        if (!driver.RunFrames(1)) break;
        const UIManager* menus = UIManager::instance.Get();
        isCompleted = menus && menus->GetActiveMenu("LevelComplete") && LevelManager::instance.Get();
    }
    // The bot's last tick can leave the stick and look held, so both are released before replying.
    hs::Input::Get().HoldJoystick(std::nullopt);
    hs::Input::Get().SetLook(glm::vec2(0.0f));
    return hs::DriverReply::Ok({{"completed", isCompleted},
                                {"seconds", static_cast<double>(played) * kFrame},
                                {"activity", bot.activity()}});
}

}  // namespace

void AddGameplayDriverHooks(hs::Driver& driver) {
    driver.AddStateField("level", LevelState);
    driver.AddCommand("autoplay",
                      [&driver](hs::DriverRequest& request) { return Autoplay(driver, request); });
}
