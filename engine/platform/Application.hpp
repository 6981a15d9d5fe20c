#pragma once
// Facts about the running application and the requests the game makes of its loop: the version string,
// the persistent data folder, quitting and the target frame rate.
//
// Rules:
// - RequestQuit only raises a flag; the loop in app/ reads IsQuitRequested after each frame and ends the
//   process in its own time (the frame in progress finishes).
// - The target frame rate is a request to the loop: kDefaultFrameRate (-1) lets the loop pick its own pace
//   (the display's refresh when windowed); a positive value caps frames per second. Any other value reads
//   as the default. It holds until changed; the fixed clock of headless runs ignores it.
#include <string>

namespace hs {

class Application {
  public:
    static constexpr int kDefaultFrameRate = -1;

    Application() = default;
    explicit Application(std::string dataFolder) : dataFolder(std::move(dataFolder)) {}

    // The version from the project's build ("0.1.0").
    static const char* Version();

    // Empty when the process runs without a data folder (in memory only).
    const std::string& PersistentDataPath() const { return dataFolder; }

    void RequestQuit() { isQuitRequested = true; }
    bool IsQuitRequested() const { return isQuitRequested; }

    void SetTargetFrameRate(int framesPerSecond) {
        targetFrameRate = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameRate;
    }
    int TargetFrameRate() const { return targetFrameRate; }

  private:
    std::string dataFolder;
    bool isQuitRequested = false;
    int targetFrameRate = kDefaultFrameRate;
};

}  // namespace hs
