// The program itself, windowed, as a player meets it: a private X server (Xvfb, software GL, the dummy sound
// driver), the game driven over its standard input, and at every screen a screenshot that must show a
// picture and the buttons that screen must offer. Also what happens where no window can be had: headless
// screenshots are refused, and a windowed start without a display ends with a reason.
// Set HS_WINDOWED_TEST_OUTPUT to a folder to keep the screenshots for a look.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tests/support/TestResets.hpp"
#include "tests/support/VirtualDisplay.hpp"

namespace hs {
namespace {

using nlohmann::json;

constexpr int kReplyTimeoutMs = 120000;  // a generous bound for software GL on a busy machine
// The level selection's Home button leads back to the main menu.
constexpr const char* kLevelSelectionBack = "UIManager.SwitchMenu(MainMenu)";

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// hearthside as a child process with its standard input and output on pipes, talked to one command at a
// time. The environment entries are set in the child only. Killed if still running when destroyed.
class Game {
  public:
    Game(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env,
         const std::vector<std::string>& unset = {}) {
        errFile_ = testing::TempDir("windowed-stderr") + "/stderr.txt";
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, STDERR_FILENO);
            close(in[0]), close(in[1]), close(out[0]), close(out[1]), close(err);
            for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
            for (const std::string& name : unset) unsetenv(name.c_str());
            std::vector<char*> argv{const_cast<char*>(HS_HEARTHSIDE)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(HS_HEARTHSIDE, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        in_ = in[1];
        out_ = out[0];
    }

    ~Game() {
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
        if (pid_ > 0 && exitCode_ == kRunning) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // One command, its one reply; a null reply when the game ended or did not answer in time.
    json Send(const json& command) {
        const std::string line = command.dump() + "\n";
        if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return nullptr;
        std::string reply;
        while (reply.find('\n') == std::string::npos) {
            pollfd ready{out_, POLLIN, 0};
            if (poll(&ready, 1, kReplyTimeoutMs) <= 0) return nullptr;
            char buffer[65536];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) return nullptr;
            reply.append(buffer, static_cast<size_t>(n));
        }
        return json::parse(reply.substr(0, reply.find('\n')), nullptr, false);
    }

    // Closes standard input and waits for the exit code.
    int Finish() {
        if (in_ >= 0) close(in_);
        in_ = -1;
        int status = 0;
        waitpid(pid_, &status, 0);
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exitCode_;
    }

    std::string Stderr() const { return ReadText(errFile_); }

  private:
    static constexpr int kRunning = -2;
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    int exitCode_ = kRunning;
    std::string errFile_;
};

// What a screenshot shows, sampled every 4th pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<glm::u8vec3> samples;
    size_t distinctColours = 0;  // at 4 bits a channel
    double lumaSpread = 0;       // standard deviation of the luminance, 0..255

    bool IsBlank() const { return distinctColours < 16 || lumaSpread < 8.0; }
};

Picture Examine(const std::string& path) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    picture.width = rgba->w;
    picture.height = rgba->h;
    std::set<int> colours;
    double sum = 0, sumSquares = 0;
    for (int y = 0; y < rgba->h; y += 4) {
        for (int x = 0; x < rgba->w; x += 4) {
            const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
            picture.samples.push_back({p[0], p[1], p[2]});
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            const double luma = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            sum += luma;
            sumSquares += luma * luma;
        }
    }
    SDL_FreeSurface(rgba);
    const double n = static_cast<double>(picture.samples.size());
    picture.distinctColours = colours.size();
    picture.lumaSpread = n > 0 ? std::sqrt(std::max(0.0, sumSquares / n - (sum / n) * (sum / n))) : 0;
    return picture;
}

// Mean absolute difference of two pictures' samples, 0..255.
double Difference(const Picture& a, const Picture& b) {
    if (a.samples.size() != b.samples.size() || a.samples.empty()) return 255;
    double total = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        for (int c = 0; c < 3; ++c) total += std::abs(int(a.samples[i][c]) - int(b.samples[i][c]));
    }
    return total / (3.0 * static_cast<double>(a.samples.size()));
}

std::set<std::string> Bindings(const json& buttonsReply) {
    std::set<std::string> bindings;
    for (const json& button : buttonsReply.value("buttons", json::array())) {
        for (const json& binding : button.value("bindings", json::array()))
            bindings.insert(binding.get<std::string>());
    }
    return bindings;
}

std::vector<std::string> MainMenus(const json& state) {
    return state["menus"]["main"].get<std::vector<std::string>>();
}

class WindowedGame : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string reason;
        if (!display_.Start(reason)) GTEST_SKIP() << reason;
        folder_ = testing::TempDir("windowed-game");
        shots_ = folder_;
        if (const char* keep = std::getenv("HS_WINDOWED_TEST_OUTPUT"); keep != nullptr && *keep != '\0') {
            shots_ = keep;
            std::filesystem::create_directories(shots_);
        }
        data_ = folder_ + "/data";
        settings_ = folder_ + "/settings.json";
    }

    // The first launch, played headless for one frame, so the windowed start is a later launch that goes
    // straight to the main-menu scene and asks for the privacy policy.
    void PlayFirstLaunch() {
        Game first({"--headless", "--driver", "--data-dir", data_, "--settings", settings_}, {});
        ASSERT_EQ(first.Send({{"cmd", "step"}, {"frames", 1}})["ok"], true) << first.Stderr();
        ASSERT_EQ(first.Finish(), 0) << first.Stderr();
    }

    std::unique_ptr<Game> StartWindowed() {
        return std::make_unique<Game>(
            std::vector<std::string>{"--windowed", "--width", "1280", "--height", "720", "--driver", "--seed",
                                     "1", "--data-dir", data_, "--settings", settings_},
            std::vector<std::pair<std::string, std::string>>{{"DISPLAY", display_.Name()},
                                                             {"SDL_VIDEODRIVER", "x11"},
                                                             {"LIBGL_ALWAYS_SOFTWARE", "1"},
                                                             {"SDL_AUDIODRIVER", "dummy"},
                                                             {"XDG_CACHE_HOME", folder_ + "/cache"}});
    }

    testing::VirtualDisplay display_;
    std::string folder_, shots_, data_, settings_;
};

// One screen of the walk: the driver's view of it and what its screenshot shows.
struct Screen {
    json state;
    std::set<std::string> bindings;
    Picture picture;
};

TEST_F(WindowedGame, APlayerWalksFromThePolicyThroughBothModesIntoTheFirstLevel) {
    PlayFirstLaunch();
    std::unique_ptr<Game> game = StartWindowed();
    auto send = [&](const json& command) {
        json reply = game->Send(command);
        EXPECT_TRUE(reply.is_object() && reply.value("ok", false))
            << command.dump() << " -> " << reply.dump() << "\n"
            << game->Stderr();
        return reply.is_object() ? reply : json::object();
    };
    auto step = [&](double seconds) { send({{"cmd", "step"}, {"seconds", seconds}}); };
    auto tap = [&](const std::string& binding) {
        send({{"cmd", "tap"}, {"binding", binding}});
        step(1.0);  // the press, the menu switch and its tweens
    };
    int shot = 0;
    Picture previous;
    auto look = [&](const std::string& name, bool mustChange = true) {
        Screen screen;
        screen.state = send({{"cmd", "state"}});
        screen.bindings = Bindings(send({{"cmd", "buttons"}}));
        const std::string file = shots_ + "/" + std::to_string(++shot) + "-" + name + ".png";
        const json reply = send({{"cmd", "screenshot"}, {"file", file}});
        EXPECT_EQ(reply.value("width", 0), 1280) << name;
        EXPECT_EQ(reply.value("height", 0), 720) << name;
        screen.picture = Examine(file);
        EXPECT_EQ(screen.picture.width, 1280) << name << ": " << file;
        EXPECT_FALSE(screen.picture.IsBlank()) << name << ": " << screen.picture.distinctColours
                                               << " colours, luminance spread " << screen.picture.lumaSpread;
        if (mustChange && !previous.samples.empty()) {
            EXPECT_GT(Difference(previous, screen.picture), 2.0)
                << name << " looks like the screen before it";
        }
        previous = screen.picture;
        return screen;
    };
    auto expectButtons = [](const Screen& screen, const std::vector<std::string>& expected) {
        for (const std::string& binding : expected)
            EXPECT_TRUE(screen.bindings.count(binding))
                << "no button bound to " << binding << " in " << json(screen.bindings).dump();
    };

    step(2.0);
    Screen policy = look("privacy-policy");
    EXPECT_EQ(MainMenus(policy.state), std::vector<std::string>{"PrivacyPolicy"});
    expectButtons(policy,
                  {"UIManager.PolicyAccepted()", "UIManager.PolicyDeclined()", "UIManager.PrivacyPolicy()"});

    tap("UIManager.PolicyAccepted()");
    Screen menu = look("main-menu");
    EXPECT_EQ(MainMenus(menu.state), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(menu.state["userPrefs"]["isPolicyAccepted"], true);
    expectButtons(menu, {"MainMenu.MommyMode()", "MainMenu.ChefMode()", "MainMenu.LifeStory()"});

    // The cooking mode's level selection and back to the main menu.
    tap("MainMenu.ChefMode()");
    Screen cooking = look("cooking-levels");
    EXPECT_EQ(MainMenus(cooking.state), std::vector<std::string>{"LevelSelection"});
    EXPECT_EQ(cooking.state["gameManager"]["currentEpisode"], 1);
    expectButtons(cooking, {"LevelSelectionMenu.OnLevelButtonPress(0)", kLevelSelectionBack});
    tap(kLevelSelectionBack);
    Screen back = look("main-menu-again");
    EXPECT_EQ(MainMenus(back.state), std::vector<std::string>{"MainMenu"});
    expectButtons(back, {"MainMenu.MommyMode()"});

    // The mom mode's level selection and its first level.
    tap("MainMenu.MommyMode()");
    Screen mom = look("mom-levels");
    EXPECT_EQ(MainMenus(mom.state), std::vector<std::string>{"LevelSelection"});
    EXPECT_EQ(mom.state["gameManager"]["currentEpisode"], 0);
    expectButtons(mom, {"LevelSelectionMenu.OnLevelButtonPress(0)"});

    send({{"cmd", "tap"}, {"binding", "LevelSelectionMenu.OnLevelButtonPress(0)"}});
    step(2.0 / 60);
    Screen loading = look("level-1-loading");
    EXPECT_EQ(MainMenus(loading.state), std::vector<std::string>{"Loading"});
    EXPECT_EQ(loading.state["variables"]["selectedLevel"], 0);
    json state;
    for (int i = 0; i < 20; ++i) {
        step(0.5);
        state = send({{"cmd", "state"}});
        if (state["scene"]["index"] == 2) break;
    }
    EXPECT_EQ(state["scene"]["name"], "House") << "the first level of the mom mode is at home";
    look("level-1", false);

    send({{"cmd", "quit"}});
    EXPECT_EQ(game->Finish(), 0) << game->Stderr();
    // The first start built every graphics program in a process of its own; the next links them all.
    EXPECT_NE(game->Stderr().find("graphics programs built ahead"), std::string::npos) << game->Stderr();
    game = StartWindowed();
    send({{"cmd", "step"}, {"frames", 2}});
    send({{"cmd", "quit"}});
    EXPECT_EQ(game->Finish(), 0) << game->Stderr();
    EXPECT_EQ(game->Stderr().find("built ahead"), std::string::npos) << game->Stderr();
}

TEST(WindowlessGame, HeadlessScreenshotsAreRefusedAndAWindowWithoutADisplayEndsWithTheReason) {
    const std::string folder = testing::TempDir("windowless-game");
    const std::vector<std::string> files{"--data-dir", folder + "/data", "--settings",
                                         folder + "/settings.json"};

    std::vector<std::string> headless{"--headless", "--driver"};
    headless.insert(headless.end(), files.begin(), files.end());
    Game game(headless, {});
    json reply = game.Send({{"cmd", "screenshot"}, {"file", folder + "/shot.png"}});
    EXPECT_EQ(reply["ok"], false);
    EXPECT_NE(reply.value("error", "").find("needs a window"), std::string::npos) << reply.dump();
    EXPECT_FALSE(std::filesystem::exists(folder + "/shot.png"));
    EXPECT_EQ(game.Send({{"cmd", "screenshot"}})["ok"], false) << "the file is required";
    EXPECT_EQ(game.Finish(), 0) << game.Stderr();

    std::vector<std::string> windowed{"--driver"};
    windowed.insert(windowed.end(), files.begin(), files.end());
    Game noDisplay(windowed, {{"SDL_AUDIODRIVER", "dummy"}},
                   {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_EQ(noDisplay.Finish(), 1);
    const std::string err = noDisplay.Stderr();
    EXPECT_NE(err.find("cannot open the game window: there is no display"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << "it says how to play without a window:\n" << err;
}

}  // namespace
}  // namespace hs
