// bench_menu_frames: the time of one whole frame (events, the runtime's frame, the interface's layout and
// drawing, the swap) in the main menu and in the mom mode's level selection, 1280x720 in software GL
// (llvmpipe) on a private Xvfb, with the game's real content, backends and boot flow.
//
// The game runs on the fixed clock, as a driven game does, so every run shows the same frames; the time
// measured is the wall time of each frame. The save file says the privacy policy was accepted, so the
// main-menu scene opens on the main menu; the level selection is reached by pressing the mom-mode button
// as a player would. Each screen gets kWarmupFrames before the measured ones. The menus stand still, so
// the renderer draws most of these frames not at all (the window already shows them); after each of the
// two figures that the target is about, the screen is measured again with every frame drawn afresh (as
// when something on it moves), then also without multisampling, drawn without a game frame, and with its
// 3D scene alone, to show where the drawing's time goes.
//
// Usage: bench_menu_frames [--frames N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Backends.hpp"
#include "bench/support/SoftwareWindow.hpp"
#include "app/registration/Registration.hpp"
#include "engine/core/Core.hpp"
#include "engine/data/ContentLibrary.hpp"
#include "engine/driver/Driver.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/GlRenderer.hpp"
#include "engine/render/QualityPresets.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiCommands.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "game/shell/ShellState.hpp"
#include "tests/support/VirtualDisplay.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kWarmupFrames = 120;
constexpr int kDefaultFrames = 600;
constexpr double kTargetP95Ms = 4.0;
constexpr int kNoMultisamplingLevel = 3;  // the game's low preset: post-processing, no MSAA

struct Figures {
    double medianMs = 0;
    double p95Ms = 0;
    double meanMs = 0;
    double maxMs = 0;
};

Figures Summarise(std::vector<double> ms) {
    const int frames = static_cast<int>(ms.size());
    Figures f;
    for (double m : ms) f.meanMs += m;
    f.meanMs /= frames;
    std::sort(ms.begin(), ms.end());
    f.medianMs = ms[ms.size() / 2];
    f.p95Ms = ms[static_cast<size_t>(std::max(0, (frames * 95 + 99) / 100 - 1))];
    f.maxMs = ms.back();
    return f;
}

template <class Frame>
Figures Time(int frames, Frame frame) {
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto begin = SteadyClock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - begin).count());
    }
    return Summarise(std::move(ms));
}

// Whole frames of the game.
Figures Measure(hs::Backends& backends, int frames) {
    return Time(frames, [&] {
        backends.PumpEvents();
        hs::Runtime::Get().RunFrame();
    });
}

// The picture drawn again as the scenes stand, the game not advanced.
Figures MeasureRedraw(hs::Backends& backends, int frames) {
    return Time(frames, [&] { backends.Redraw(); });
}

json Run(hs::Driver& driver, const json& command) {
    hs::DriverReply reply = driver.Execute(command);
    if (!reply.ok)
        std::fprintf(stderr, "bench_menu_frames: %s failed: %s\n", command.dump().c_str(),
                     reply.error.c_str());
    return reply.ok ? reply.fields : json(nullptr);
}

std::string MainMenus(hs::Driver& driver) {
    json state = Run(driver, {{"cmd", "state"}});
    return state.is_object() ? state["menus"]["main"].dump() : "?";
}

void Report(const char* screen, const Figures& f, int frames, size_t buttons) {
    std::printf(
        "%-16s median %6.2f ms  p95 %6.2f ms  mean %6.2f ms  max %6.2f ms  (%d frames, %zu buttons)  "
        "target p95 <= %.1f ms: %s\n",
        screen, f.medianMs, f.p95Ms, f.meanMs, f.maxMs, frames, buttons, kTargetP95Ms,
        f.p95Ms <= kTargetP95Ms ? "met" : "MISSED");
}

struct Breakdown {
    Figures afresh;
    Figures noMsaa;
    Figures drawing;
    Figures sceneOnly;
};

void ReportBreakdown(const Breakdown& b) {
    std::printf("  every frame drawn afresh (no picture reuse): median %.2f ms, p95 %.2f ms; of which\n",
                b.afresh.medianMs, b.afresh.p95Ms);
    std::printf("  without MSAA (quality %d): median %.2f ms, p95 %.2f ms\n", kNoMultisamplingLevel,
                b.noMsaa.medianMs, b.noMsaa.p95Ms);
    std::printf("  drawing only (no game frame): median %.2f ms, p95 %.2f ms\n", b.drawing.medianMs,
                b.drawing.p95Ms);
    std::printf("  the 3D scene only (no interface): median %.2f ms, p95 %.2f ms\n", b.sceneOnly.medianMs,
                b.sceneOnly.p95Ms);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = kDefaultFrames;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
    }

    hs::testing::VirtualDisplay display;
    if (!hs::bench::UseSoftwareDisplay(display, "bench_menu_frames")) return 1;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    hs::Log::SetEcho(false);

    std::string folderTemplate = (std::filesystem::temp_directory_path() / "hs-bench-menu-XXXXXX").string();
    const std::string folder = mkdtemp(folderTemplate.data());
    hs::Platform& platform = hs::Platform::Start(hs::Paths::Resolve({folder, folder + "/settings.json"}));
    UserPrefs::SetFolder(folder);
    UserPrefs::isPolicyAccepted = true;
    UserPrefs::Save();  // a later launch whose policy is answered
    UserPrefs::Reset();
    UserPrefs::SetFolder(folder);
    hs::Random::InitState(1);

    const hs::BackendOptions options = hs::bench::TimedWindowOptions();
    std::string reason;
    std::unique_ptr<hs::Backends> backends = hs::Backends::Open(options, reason);
    if (!backends) {
        std::fprintf(stderr, "bench_menu_frames: %s\n", reason.c_str());
        return 1;
    }
    platform.SetRendererGraphicsMemoryMB(backends->render().GraphicsMemoryMb());  // as the game does
    const std::string device = backends->window()->GraphicsDeviceName();

    hs::ContentLibrary library;
    hs::RegisterAllTypes();
    if (!library.Open(hs::DefaultContentRoots())) {
        std::fprintf(stderr, "bench_menu_frames: the content does not load\n");
        return 1;
    }
    hs::Runtime::Get().sceneManager.SetSource(&library);
    hs::Runtime::Get().sceneManager.LoadNow(*hs::Runtime::Get().sceneManager.Find(0));

    hs::Driver driver;
    driver.SetFrameRunner([&] {
        backends->PumpEvents();
        hs::Runtime::Get().RunFrame();
        return true;
    });
    hs::UiCommands::RegisterDriverCommands(driver, backends->ui());
    driver.AddStateField("menus", ShellStateMenus);
    auto buttonCount = [&] {
        return Run(driver, {{"cmd", "buttons"}}).value("buttons", json::array()).size();
    };

    std::printf("Menu frames at %dx%d on %s (Xvfb %s), fixed clock, %d warm-up + %d measured frames each\n",
                backends->window()->DrawableSize().x, backends->window()->DrawableSize().y, device.c_str(),
                display.Name().c_str(), kWarmupFrames, frames);

    // Where the time goes, every frame drawn afresh instead of copied from the renderer's kept picture of
    // the standing screen: whole frames, the same without multisampling, then the scene and interface drawn
    // with the game not advanced (the renderer's share of a frame), then the 3D scene alone.
    const int gameQuality = backends->render().QualityLevel();
    auto* gl = dynamic_cast<hs::GlRenderer*>(&backends->render().renderer());
    auto breakdown = [&] {
        Breakdown b;
        if (gl) gl->SetReusesPictures(false);
        b.afresh = Measure(*backends, frames);
        backends->render().SetQualityLevel(kNoMultisamplingLevel);
        b.noMsaa = Measure(*backends, frames);
        backends->render().SetQualityLevel(gameQuality);
        b.drawing = MeasureRedraw(*backends, frames);
        auto uiHook = backends->render().uiHook;
        backends->render().uiHook = nullptr;
        b.sceneOnly = MeasureRedraw(*backends, frames);
        backends->render().uiHook = uiHook;
        if (gl) gl->SetReusesPictures(true);
        return b;
    };

    Run(driver, {{"cmd", "step"}, {"frames", 180}});  // boot, the main-menu scene's load
    Run(driver, {{"cmd", "step"}, {"frames", kWarmupFrames}});
    const std::string mainMenus = MainMenus(driver);
    const size_t mainButtons = buttonCount();
    const Figures mainMenu = Measure(*backends, frames);
    const Breakdown mainParts = breakdown();

    Run(driver, {{"cmd", "tap"}, {"binding", "MainMenu.MommyMode()"}});
    Run(driver, {{"cmd", "step"}, {"frames", kWarmupFrames}});
    const std::string levelMenus = MainMenus(driver);
    const size_t levelButtons = buttonCount();
    const Figures levelSelection = Measure(*backends, frames);
    const Breakdown levelParts = breakdown();

    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf(
        "\nmenus shown: %s, then %s; quality level %d (%d-sample MSAA); load average %.1f on %u threads\n",
        mainMenus.c_str(), levelMenus.c_str(), gameQuality, hs::QualityPresetAt(gameQuality).msaaSamples,
        load[0], std::thread::hardware_concurrency());
    Report("main menu", mainMenu, frames, mainButtons);
    ReportBreakdown(mainParts);
    Report("level selection", levelSelection, frames, levelButtons);
    ReportBreakdown(levelParts);
    std::printf(
        "\nmenu_frames main_menu_median_ms=%.3f main_menu_p95_ms=%.3f level_selection_median_ms=%.3f "
        "level_selection_p95_ms=%.3f target_p95_ms=%.1f\n",
        mainMenu.medianMs, mainMenu.p95Ms, levelSelection.medianMs, levelSelection.p95Ms, kTargetP95Ms);

    backends->Close();
    platform.Shutdown();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
