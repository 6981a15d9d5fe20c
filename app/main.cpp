// hearthside: reads the command line, chooses the backends, loads the boot scene and runs the loop.
//
// Windowed (the default): an SDL window with OpenGL, real sound through SDL2_mixer (silent, on the
// simulated backend, when no sound device opens) and the play clock, which follows the wall clock; frames
// are paced by vsync, or capped at the display's refresh rate without it; a frame that shows nothing new is
// not drawn, and a minimised or hidden window sleeps between a few frames a second. Headless (--headless):
// the null renderer, the simulated sound backend and the fixed clock, 1/60 s of game time per frame, so a
// seeded run repeats; without --driver its frames are paced to the wall clock at 60 a second.
//
// With --driver (windowed or headless) the game advances only on the driver's `step`, on the fixed clock:
// commands come on standard input one a line, replies go to standard output (flushed each), logs to
// standard error. Every stepped frame is rendered (one that shows nothing new is not drawn again); between
// commands a window keeps answering its events (they reach the game at the next step) and is redrawn when
// damaged, without advancing the game. The
// process ends on `quit`, at the end of input, when the window is closed or on SIGINT/SIGTERM. Without
// --driver it ends when the game asks to quit, the window is closed or a signal arrives.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/Backends.hpp"
#include "app/CommandLine.hpp"
#include "app/DriverSetup.hpp"
#include "app/registration/Registration.hpp"
#include "engine/anim/AnimDriverFields.hpp"
#include "engine/core/Core.hpp"
#include "engine/data/ContentLibrary.hpp"
#include "engine/driver/Driver.hpp"
#include "engine/input/Input.hpp"
#include "engine/nav/NavCommands.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/physics3d/PhysicsCommands.hpp"
#include "engine/physics3d/PhysicsWorld.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UiCommands.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "hs/Version.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;

volatile std::sig_atomic_t quitSignal = 0;
bool isWindowClosed = false;

void OnQuitSignal(int) {
    quitSignal = 1;
}

// Without SA_RESTART, so a read waiting on standard input returns and the loop can end cleanly.
void InstallSignalHandlers() {
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A reader that goes away ends the session through a failed write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
}

bool ShouldQuit() {
    return quitSignal || isWindowClosed || hs::Platform::Get().application().IsQuitRequested();
}

// Lines from a file descriptor; a signal ends the wait. While no input is ready, `idle` (when set) runs
// every kIdleMs and may end the wait by returning false. A line longer than kMaxLineBytes is not kept:
// its bytes are dropped as they arrive and it comes back as `isTooLong` with an empty text, so one line
// cannot hold the process's memory.
class LineReader {
  public:
    static constexpr int kIdleMs = 15;
    static constexpr size_t kMaxLineBytes = size_t{1} << 20;

    LineReader(int fd, std::function<bool()> idle) : fd_(fd), idle_(std::move(idle)) {}

    bool Next(std::string& line, bool& isTooLong) {
        for (;;) {
            if (auto nl = buffer_.find('\n', scanned_); nl != std::string::npos) {
                isTooLong = isDropping_ || nl > kMaxLineBytes;
                isDropping_ = false;
                line.assign(buffer_, 0, isTooLong ? 0 : nl);
                buffer_.erase(0, nl + 1);
                scanned_ = 0;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return true;
            }
            if (buffer_.size() > kMaxLineBytes) {
                isDropping_ = true;
                buffer_.clear();
            }
            scanned_ = buffer_.size();
            if (isAtEnd_) {
                if (buffer_.empty() && !isDropping_) return false;
                isTooLong = isDropping_;
                isDropping_ = false;
                line.swap(buffer_);  // a last line without a newline
                buffer_.clear();
                if (isTooLong) line.clear();
                scanned_ = 0;
                return true;
            }
            if (!WaitForInput()) return false;
            char chunk[4096];
            ssize_t n = ::read(fd_, chunk, sizeof(chunk));
            if (n < 0 && errno == EINTR) {
                if (quitSignal) return false;
                continue;
            }
            if (n <= 0) {
                isAtEnd_ = true;
                continue;
            }
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

  private:
    bool WaitForInput() {
        if (!idle_) return true;  // a blocking read waits
        for (;;) {
            pollfd ready{fd_, POLLIN, 0};
            int n = ::poll(&ready, 1, kIdleMs);
            if (n > 0) return true;  // data, end of input or an error: read tells which
            if (n < 0 && errno != EINTR) return true;
            if (quitSignal || !idle_()) return false;
        }
    }

    int fd_;
    std::function<bool()> idle_;
    std::string buffer_;
    size_t scanned_ = 0;
    bool isAtEnd_ = false;
    bool isDropping_ = false;  // inside a line that is too long
};

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// One frame of the loop: the window's events go to the interface system, then the runtime's frame, whose
// hooks read the input, advance the sound and render.
bool RunOneFrame(hs::Backends& backends) {
    if (backends.PumpEvents().isQuitRequested) isWindowClosed = true;
    hs::Runtime::Get().RunFrame();
    return !ShouldQuit();
}

void RunDriver(hs::Backends& backends) {
    hs::Driver driver;
    driver.SetFrameRunner([&backends] { return RunOneFrame(backends); });
    hs::UiCommands::RegisterDriverCommands(driver, backends.ui());
    hs::PhysicsCommands::RegisterDriverCommands(driver);
    hs::NavCommands::RegisterDriverCommands(driver);
    hs::AddAnimQueryFields(driver);
    AddGameDriverHooks(driver);
    AddScreenshotCommand(driver, backends);

    std::function<bool()> idle;
    if (!backends.IsHeadless()) {
        idle = [&backends] {
            hs::EventPumpResult events = backends.PumpEvents();
            if (events.isQuitRequested) isWindowClosed = true;
            if (events.needsRedraw && !isWindowClosed) backends.Redraw();
            return !ShouldQuit();
        };
    }
    LineReader input(STDIN_FILENO, std::move(idle));
    std::string line;
    bool isTooLong = false;
    while (!ShouldQuit() && input.Next(line, isTooLong)) {
        if (isTooLong) {
            const std::string refusal = hs::Driver::FormatReply(
                hs::DriverReply::Fail("the line is longer than " + std::to_string(LineReader::kMaxLineBytes) +
                                      " bytes; it was skipped"));
            if (!WriteAll(STDOUT_FILENO, refusal + "\n")) break;
            continue;
        }
        if (line.find_first_not_of(" \t") == std::string::npos) continue;  // blank lines are no commands
        if (!WriteAll(STDOUT_FILENO, driver.Handle(line) + "\n")) break;
        if (driver.isQuitRequested()) break;
    }
}

// Frames no shorter than `minimum`; after a long frame the pace restarts instead of rushing to catch up.
// While the window is minimised or hidden nobody sees the frames: the loop sleeps in the window's event
// wait and the game runs on at a few frames a second (its timers, its sound), drawing nothing, until the
// window shows again or an event wakes it.
void RunPaced(hs::Backends& backends, SteadyClock::duration minimum) {
    constexpr int kHiddenFrameMs = 250;
    auto next = SteadyClock::now();
    while (RunOneFrame(backends)) {
        if (const hs::Window* window = backends.window(); window && window->IsHidden()) {
            window->WaitForEvent(kHiddenFrameMs);
            next = SteadyClock::now();
            continue;
        }
        next += minimum;
        auto now = SteadyClock::now();
        if (next < now - 4 * minimum) next = now;
        std::this_thread::sleep_until(next);
    }
}

SteadyClock::duration FrameSeconds(double seconds) {
    return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(seconds));
}

void LoadBootScene(hs::ContentLibrary& library) {
    hs::RegisterAllTypes();
    if (!library.Open(hs::DefaultContentRoots())) return;  // logged; the game runs an empty scene
    hs::PhysicsWorld::Get().SetLayerNames(library.layerNames());
    auto& scenes = hs::Runtime::Get().sceneManager;
    scenes.SetSource(&library);
    auto boot = scenes.Find(0);
    if (!boot) {
        hs::Log::Error("The build table has no scene 0 to start with; the game runs an empty scene.");
        return;
    }
    scenes.LoadNow(*boot);
}

// The command line's window options override the settings file for this run.
hs::WindowOptions WindowOptionsFor(const hs::LaunchOptions& options, hs::Settings& settings) {
    if (options.width) settings.Set(hs::Settings::kWindowWidth, *options.width);
    if (options.height) settings.Set(hs::Settings::kWindowHeight, *options.height);
    if (options.isFullscreen) settings.Set(hs::Settings::kFullscreen, true);
    if (options.isWindowed) settings.Set(hs::Settings::kFullscreen, false);
    hs::WindowOptions window;
    window.title = "Hearthside";
    window.width = settings.GetInt(hs::Settings::kWindowWidth);
    window.height = settings.GetInt(hs::Settings::kWindowHeight);
    window.isFullscreen = settings.GetBool(hs::Settings::kFullscreen);
    window.hasVsync = settings.GetBool(hs::Settings::kVsync);
    window.isResizable = true;
    window.isHighDpi = true;
    window.minimumSize = {800, 600};  // the smallest screen the menus are laid out for
    std::optional<int> x = settings.FindInt(hs::Settings::kWindowX),
                       y = settings.FindInt(hs::Settings::kWindowY);
    if (x && y) window.position = glm::ivec2(*x, *y);
    for (const std::string& root : hs::DefaultContentRoots()) {
        std::string icon = root + "/pictures/app_icon_64.png";
        if (std::filesystem::exists(icon)) {
            window.iconFile = icon;
            break;
        }
    }
    return window;
}

// The next start opens the window where and as large as the player left it.
void RememberWindow(const hs::Window& window, hs::Platform& platform) {
    hs::WindowPlacement p = window.Placement();
    hs::Settings& settings = platform.settings();
    settings.Set(hs::Settings::kFullscreen, p.isFullscreen);
    if (p.size.x > 0 && p.size.y > 0) {
        settings.Set(hs::Settings::kWindowWidth, p.size.x);
        settings.Set(hs::Settings::kWindowHeight, p.size.y);
        settings.Set(hs::Settings::kWindowX, p.position.x);
        settings.Set(hs::Settings::kWindowY, p.position.y);
    }
    platform.SaveSettings();
}

int Run(const hs::LaunchOptions& options) {
    InstallSignalHandlers();
    hs::Random::InitState(options.seed ? *options.seed : std::random_device{}());

    hs::Platform& platform = hs::Platform::Start(hs::Paths::Resolve({options.dataDir, options.settingsFile}));
    if (platform.IsDataFolderInUse()) {
        // Two games saving into one folder tear each other's files; the one that came second gives way.
        std::fprintf(
            stderr,
            "hearthside: %s.\nClose it first, or start this one with another folder: --data-dir DIR.\n",
            platform.DataFolderError().c_str());
        return 3;
    }
    // Automated and headless runs record the links the game opens instead of starting a browser.
    platform.links().SetRecordOnly(options.isHeadless || options.isDriver);
    hs::BackendOptions backendOptions;
    backendOptions.isHeadless = options.isHeadless;
    backendOptions.window = WindowOptionsFor(options, platform.settings());
    backendOptions.buildsProgramsAhead = true;

    std::string error;
    std::unique_ptr<hs::Backends> backends = hs::Backends::Open(backendOptions, error);
    if (!backends) {
        hs::Log::Error("hearthside: " + error);
        platform.Shutdown();
        return 1;
    }
    if (backends->window() != nullptr) {
        // The flow controller picks the graphics quality from this on its first frame.
        platform.SetRendererGraphicsMemoryMB(backends->render().GraphicsMemoryMb());
        hs::Log::Info("Graphics memory: " + std::to_string(platform.GraphicsMemoryMB()) + " MB; sound on " +
                      backends->AudioBackendName());
        // The driver keeps the fixed clock, so a driven window repeats like a headless run.
        if (!options.isDriver) hs::Runtime::Get().SetClock(std::make_unique<hs::PlayClock>());
    }

    hs::Input::Get().LoadBindings(platform.settings());
    UserPrefs::SetFolder(platform.paths().DataDir());
    // Levels' walk meshes are kept between runs, so a level scene loads without building its own again.
    if (platform.paths().HasDataDir())
        hs::NavSystem::Get().SetCacheFolder(platform.paths().DataDir() + "/walkmesh");
    hs::ContentLibrary library;
    LoadBootScene(library);

    if (options.isDriver) {
        WireShareSeams(*backends);
        RunDriver(*backends);
    } else if (hs::Window* window = backends->window()) {
        WireShareSeams(*backends);
        // With vsync the swap waits for the display; the floor, a little under the display's frame, paces
        // the frames that are not presented (an idle menu draws nothing) and a display that does not wait.
        const double refresh = std::clamp(window->RefreshRate(), 30, 240);
        RunPaced(*backends, FrameSeconds(window->HasVsync() ? 1.0 / (refresh * 1.2) : 1.0 / refresh));
    } else {
        RunPaced(*backends, FrameSeconds(1.0 / 60));
    }
    // A driven run is a test's: it leaves the player's window settings alone.
    if (hs::Window* window = backends->window(); window && !options.isDriver)
        RememberWindow(*window, platform);
    backends->Close();
    platform.Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    hs::CommandLine line = hs::CommandLine::Parse(args);
    switch (line.action) {
        case hs::LaunchAction::Help:
            std::fputs(hs::CommandLine::Usage().c_str(), stdout);
            return 0;
        case hs::LaunchAction::Version:
            std::printf("hearthside %s\n", hs::kAppVersion);
            return 0;
        case hs::LaunchAction::Refuse:
            std::fprintf(stderr, "hearthside: %s\nTry 'hearthside --help' for the options.\n",
                         line.error.c_str());
            return 2;
        case hs::LaunchAction::KeepGlPrograms:
            return hs::Backends::KeepGlPrograms(line.options.glProgramFolder);
        case hs::LaunchAction::Run:
            break;
    }
    return Run(line.options);
}
