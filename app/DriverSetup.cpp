/*
 * Connects the automation driver and the sharing code to the game and its backends. State fields
 * are functions the driver is given by name; commands are lambdas that read their arguments, stop
 * if the request has failed, and answer with a reply. The lambdas hold references to the driver
 * and the backends, so both must still exist whenever one of them runs.
 */
#include "app/DriverSetup.hpp"

#include <memory>
#include <optional>
#include <string>

#include <SDL.h>

#include "app/Backends.hpp"
#include "engine/driver/Driver.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/knife/GameManagerKnifeUp.hpp"
#include "game/knife/KnifeBot.hpp"
#include "game/knife/ShareManager.hpp"
#include "game/knife/StateManager.hpp"
#include "game/gameplay/GameplayDriver.hpp"
#include "game/shell/ShellState.hpp"

void AddGameDriverHooks(hs::Driver& driver) {
    driver.AddStateField("menus", ShellStateMenus);
    driver.AddStateField("variables", ShellStateVariables);
    driver.AddStateField("userPrefs", ShellStateUserPrefs);
    driver.AddStateField("gameManager", ShellStateGameManager);
    driver.AddStateField("knife", KnifeDriverState);
    // Plays the knife game's play scene through its controls until the run ends, the stage is reached or
    // the time passes.
    driver.AddCommand("knifeplay", [&driver](hs::DriverRequest& request) {
        std::optional<double> seconds = request.Number("seconds");
        // Left out, the stage becomes 0, which the loop takes as no stage to stop at.
        std::optional<int64_t> untilStage =
            request.Has("untilStage") ? request.Int("untilStage", 1, 1000000) : std::optional<int64_t>(0);
        // Has to come before the optionals are dereferenced below.
        if (request.failed()) return request.Fail();
        if (*seconds <= 0 || *seconds > 3600) return hs::DriverReply::Fail("\"seconds\" must be above 0 and at most 3600.");
        if (!GameManagerKnifeUp::Instance)
            return hs::DriverReply::Fail("knifeplay needs the knife game's play scene (\"Gameplay\") to be loaded.");
        KnifeBot bot;
        const double start = hs::Runtime::Get().time.unscaledTime;
        // Game seconds become frames at 60 a second, with part of a frame rounded up: 2 gives 120,
        // and 1.01 gives 60.6 and so 61. The limit of 3600 seconds keeps the loop to 216000
        // frames.
        const int64_t frames = static_cast<int64_t>(*seconds * 60.0 + 0.999);
        bool isOver = false;
        for (int64_t i = 0; i < frames; ++i) {
            // The bot acts first and then a single frame runs, so it decides afresh before each
            // frame.
            bot.Act(hs::UiSystem::Current());
            if (!driver.RunFrames(1)) break;
            // Fetched again after every frame, and tested for null, because the frame just run may
            // have removed or replaced these objects.
            GameManagerKnifeUp* game = GameManagerKnifeUp::Instance.Get();
            StateManager* states = StateManager::Instance.Get();
            if (game && game->isPrepared() && game->gameState() == GameState::GameOver) {
                isOver = true;
                break;
            }
            // Reaching the stage number is not enough: the game must also be in its playing state,
            // so the command hands over a stage that is under way.
            if (*untilStage > 0 && states && states->CurrentState >= *untilStage && game &&
                game->gameState() == GameState::Playing)
                break;
        }
        // Also the reply when time ran out or a frame could not run; `gameOver` is then false, and
        // `seconds` is the game time that really passed.
        return hs::DriverReply::Ok({{"gameOver", isOver},
                                    {"throws", bot.throws()},
                                    {"seconds", hs::Runtime::Get().time.unscaledTime - start},
                                    {"knife", KnifeDriverState()}});
    });
    AddGameplayDriverHooks(driver);
}

void AddScreenshotCommand(hs::Driver& driver, hs::Backends& backends) {
    driver.AddCommand("screenshot", [&backends](hs::DriverRequest& request) {
        std::optional<std::string> file = request.Text("file");
        if (request.failed()) return request.Fail();
        if (file->empty())
            return hs::DriverReply::Fail("\"file\" must name the PNG file to write, not be empty.");
        if (backends.IsHeadless()) {
            return hs::DriverReply::Fail(
                "screenshot needs a window: this run is headless and draws nothing; start the game without "
                "--headless to capture the screen.");
        }
        // Shared, so a capture that the renderer kept past this call could never write to a dead frame.
        auto result = std::make_shared<std::optional<hs::CaptureResult>>();
        // The request must come before Redraw, which renders the frame that fulfils it.
        backends.render().CaptureNextFrame(*file, [result](const hs::CaptureResult& r) { *result = r; });
        backends.Redraw();
        // An empty optional means the callback never ran; a result with isOk false means it ran
        // but the capture failed. The two get different errors.
        if (!result->has_value())
            return hs::DriverReply::Fail(
                "screenshot: the frame was drawn but the renderer did not capture it.");
        const hs::CaptureResult& capture = **result;
        if (!capture.isOk)
            return hs::DriverReply::Fail("screenshot: cannot write '" + *file + "': " + capture.error);
        return hs::DriverReply::Ok({{"width", capture.width}, {"height", capture.height}});
    });
}

void WireShareSeams(hs::Backends& backends) {
    // A headless run leaves both functions as they were.
    if (backends.IsHeadless()) return;
    ShareManager::copyToClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    ShareManager::captureScreen = [&backends](const std::string& path, std::function<void(bool)> done) {
        // No frame is forced here, unlike in `screenshot`: `done` is called when the renderer
        // reports the capture, and learns only whether it worked.
        backends.render().CaptureNextFrame(path, [done](const hs::CaptureResult& r) { done(r.isOk); });
    };
}
