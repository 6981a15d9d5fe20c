// bench_idle_cpu: how much of one core the game uses while a player leaves it on the main menu, with its
// window showing and with its window hidden (unmapped, as a minimised window is), on a private Xvfb in
// software GL. The program itself runs as it would for a player (the play clock and its own frame pacing,
// no driver), from a save that has the privacy question answered, so it opens on the main menu.
//
// The figure is the process's user and system CPU time over a measured span divided by that span, read
// from /proc after a warm-up that covers the start and the first frames.
//
// Usage: bench_idle_cpu [--seconds N]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/VirtualDisplay.hpp"

namespace {

constexpr double kTargetShownPercent = 10.0;
constexpr double kTargetHiddenPercent = 2.0;
constexpr int kWarmupSeconds = 8;

// User plus system time of `pid` in seconds.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; fields count from after its closing parenthesis.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoull(field);
        if (i == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double PercentOfACore(pid_t pid, int seconds) {
    const auto start = std::chrono::steady_clock::now();
    const double before = CpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 100.0 * (CpuSeconds(pid) - before) / wall;
}

// The top-level window whose name is `name`, searched depth first.
Window FindWindow(Display* display, Window from, const char* name) {
    char* title = nullptr;
    if (XFetchName(display, from, &title) != 0 && title != nullptr) {
        const bool isIt = std::strcmp(title, name) == 0;
        XFree(title);
        if (isIt) return from;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, from, &root, &parent, &children, &count) == 0) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) found = FindWindow(display, children[i], name);
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 10;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::max(1, std::atoi(argv[i + 1]));
    }
    hs::testing::VirtualDisplay xvfb;
    std::string reason;
    if (!xvfb.Start(reason)) {
        std::fprintf(stderr, "bench_idle_cpu: %s\n", reason.c_str());
        return 1;
    }
    const std::string folder =
        std::filesystem::temp_directory_path() / ("hs-idle-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/PlayerPrefs.txt")
        << "firstTimeGameLaunch : False : System.Boolean ; isPolicyAccepted : True : System.Boolean";

    const pid_t game = fork();
    if (game == 0) {
        setenv("DISPLAY", xvfb.Name().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        freopen("/dev/null", "w", stderr);
        const std::string settings = folder + "/settings.json";
        execl(HS_HEARTHSIDE, "hearthside", "--windowed", "--width", "1024", "--height", "640", "--data-dir",
              folder.c_str(), "--settings", settings.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(kWarmupSeconds));
    const double shown = PercentOfACore(game, seconds);

    double hidden = -1;
    if (Display* display = XOpenDisplay(xvfb.Name().c_str())) {
        if (Window window = FindWindow(display, DefaultRootWindow(display), "Hearthside")) {
            XUnmapWindow(display, window);
            XFlush(display);
            std::this_thread::sleep_for(std::chrono::seconds(2));
            hidden = PercentOfACore(game, seconds);
        }
        XCloseDisplay(display);
    }
    kill(game, SIGTERM);
    waitpid(game, nullptr, 0);
    std::filesystem::remove_all(folder);

    std::printf("bench_idle_cpu: the main menu left alone at 1024x640 in software GL, %d s measured each\n",
                seconds);
    std::printf("  window shown: %5.1f%% of a core   target <= %.0f%%: %s\n", shown, kTargetShownPercent,
                shown <= kTargetShownPercent ? "met" : "MISSED");
    if (hidden < 0) {
        std::printf("  window hidden: not measured (the game's window was not found)\n");
    } else {
        std::printf("  window hidden: %5.1f%% of a core   target <= %.0f%%: %s\n", hidden,
                    kTargetHiddenPercent, hidden <= kTargetHiddenPercent ? "met" : "MISSED");
    }
    return 0;
}
