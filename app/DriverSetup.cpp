#include "app/DriverSetup.hpp"

#include <memory>
#include <optional>
#include <string>

#include "app/Backends.hpp"
#include "engine/driver/Driver.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/shell/ShellState.hpp"

void AddGameDriverHooks(hs::Driver& driver) {
    driver.AddStateField("menus", ShellStateMenus);
    driver.AddStateField("variables", ShellStateVariables);
    driver.AddStateField("userPrefs", ShellStateUserPrefs);
    driver.AddStateField("gameManager", ShellStateGameManager);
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
        backends.render().CaptureNextFrame(*file, [result](const hs::CaptureResult& r) { *result = r; });
        backends.Redraw();
        if (!result->has_value())
            return hs::DriverReply::Fail(
                "screenshot: the frame was drawn but the renderer did not capture it.");
        const hs::CaptureResult& capture = **result;
        if (!capture.isOk)
            return hs::DriverReply::Fail("screenshot: cannot write '" + *file + "': " + capture.error);
        return hs::DriverReply::Ok({{"width", capture.width}, {"height", capture.height}});
    });
}
