// hearthside: reads the command line, chooses the backends, loads the boot scene and runs the loop.
//
// Headless (--headless, and for now every run: the scene renderer is not wired yet) the runtime keeps its
// fixed clock, 1/60 s of game time per frame, so a seeded run repeats. With --driver the game advances
// only on the driver's `step`: commands come on standard input one a line, replies go to standard output
// (flushed each), logs to standard error; the process ends on `quit`, at the end of input or on
// SIGINT/SIGTERM. Without --driver the frames are paced to the wall clock at 60 a second until the game
// asks to quit or a signal arrives.
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/DriverSetup.hpp"
#include "app/registration/Registration.hpp"
#include "engine/audio/AudioRegistration.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/SimulatedAudioBackend.hpp"
#include "engine/core/Core.hpp"
#include "engine/data/ContentLibrary.hpp"
#include "engine/driver/Driver.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/UiCommands.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/persistence/UserPrefs.hpp"
#include "hs/Version.hpp"

namespace {

volatile std::sig_atomic_t quitSignal = 0;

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
    return quitSignal || hs::Platform::Get().application().IsQuitRequested();
}

// Lines from a file descriptor; a signal ends the wait.
class LineReader {
  public:
    explicit LineReader(int fd) : fd_(fd) {}

    bool Next(std::string& line) {
        for (;;) {
            if (auto nl = buffer_.find('\n', scanned_); nl != std::string::npos) {
                line.assign(buffer_, 0, nl);
                buffer_.erase(0, nl + 1);
                scanned_ = 0;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return true;
            }
            scanned_ = buffer_.size();
            if (isAtEnd_) {
                if (buffer_.empty()) return false;
                line.swap(buffer_);  // a last line without a newline
                buffer_.clear();
                scanned_ = 0;
                return true;
            }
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
    int fd_;
    std::string buffer_;
    size_t scanned_ = 0;
    bool isAtEnd_ = false;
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

// One frame of the loop: the runtime's frame, then per-frame work of the backends once they are wired.
bool RunOneFrame() {
    hs::Runtime::Get().RunFrame();
    return !ShouldQuit();
}

void RunDriver(hs::UiSystem& ui) {
    hs::Driver driver;
    driver.SetFrameRunner(RunOneFrame);
    hs::UiCommands::RegisterDriverCommands(driver, ui);
    AddGameDriverHooks(driver);
    LineReader input(STDIN_FILENO);
    std::string line;
    while (!ShouldQuit() && input.Next(line)) {
        if (line.find_first_not_of(" \t") == std::string::npos) continue;  // blank lines are no commands
        if (!WriteAll(STDOUT_FILENO, driver.Handle(line) + "\n")) break;
        if (driver.isQuitRequested()) break;
    }
}

void RunPaced() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto next = Clock::now();
    while (RunOneFrame()) {
        next += kFrame;
        auto now = Clock::now();
        if (next < now - 4 * kFrame) next = now;  // after a long frame, do not rush to catch up
        std::this_thread::sleep_until(next);
    }
}

void LoadBootScene(hs::ContentLibrary& library) {
    hs::RegisterAllTypes();
    if (!library.Open(hs::DefaultContentRoots())) return;  // logged; the game runs an empty scene
    auto& scenes = hs::Runtime::Get().sceneManager;
    scenes.SetSource(&library);
    auto boot = scenes.Find(0);
    if (!boot) {
        hs::Log::Error("The build table has no scene 0 to start with; the game runs an empty scene.");
        return;
    }
    scenes.LoadNow(*boot);
}

void ApplyWindowOptions(const hs::LaunchOptions& options, hs::Settings& settings) {
    if (options.width) settings.Set(hs::Settings::kWindowWidth, *options.width);
    if (options.height) settings.Set(hs::Settings::kWindowHeight, *options.height);
    if (options.isFullscreen) settings.Set(hs::Settings::kFullscreen, true);
}

int Run(const hs::LaunchOptions& options) {
    InstallSignalHandlers();
    hs::Random::InitState(options.seed ? *options.seed : std::random_device{}());

    hs::Platform& platform = hs::Platform::Start(hs::Paths::Resolve({options.dataDir, options.settingsFile}));
    ApplyWindowOptions(options, platform.settings());
    if (!options.isHeadless) {
        hs::Log::Warning(
            "Windowed play is not available yet (no scene renderer); running headless. Pass --headless to "
            "choose it.");
    }

    UserPrefs::SetFolder(platform.paths().DataDir());

    // Headless sound: nothing is heard, but play positions follow the game's unscaled time exactly.
    hs::AudioSystem audio(
        std::make_unique<hs::SimulatedAudioBackend>([] { return hs::Runtime::Get().time.unscaledTime; }));
    audio.SetContentRoots(hs::DefaultContentRoots());
    hs::SetCurrentAudioSystem(&audio);
    hs::AddAudioFrameHook(hs::Runtime::Get());

    // Headless the interface lays out on its virtual screen, so taps and hit tests work without a window.
    hs::UiSystem ui;

    hs::ContentLibrary library;
    LoadBootScene(library);

    if (options.isDriver) {
        RunDriver(ui);
    } else {
        RunPaced();
    }
    platform.Shutdown();
    hs::SetCurrentAudioSystem(nullptr);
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
        case hs::LaunchAction::Run:
            break;
    }
    return Run(line.options);
}
