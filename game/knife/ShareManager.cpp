/*
 * Shares the game as text on the clipboard with a saved screenshot, or as a web link opened
 * through the platform. Awake keeps one manager alive across scenes and merges settings into its
 * fields, which the link builders read later. NativeShare passes the last ScreenshotPath to Share,
 * which captures again and reports the outcome from a callback. captureScreen, copyToClipboard and
 * showMessage are hooks tested before use, so an unset one is skipped.
 */
#include "game/knife/ShareManager.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/Platform.hpp"

namespace {

std::string Setting(const char* key) {
    return hs::Platform::Get().settings().GetText(key);
}

}  // namespace

void ShareManager::Awake() {
    // A second manager, for example from loading its scene again, destroys itself and leaves the
    // first in place.
    if (Instance && Instance.Get() != this) {
        AppUrl = appUrl;
        hs::Destroy(gameObject());
        return;
    }
    Instance = this;
    hs::DontDestroyOnLoad(gameObject());
    // The addresses are settings; scene values only fill in what the settings leave empty.
    auto fill = [](std::string& field, const char* key) {
        if (std::string s = Setting(key); !s.empty()) field = s;
    };
    fill(appUrl, hs::Settings::kShareAppUrl);
    fill(titterAddress, hs::Settings::kTwitterAddress);
    fill(feedAddress, hs::Settings::kFacebookFeedAddress);
    fill(fbAppID, hs::Settings::kFacebookAppId);
    fill(pictureUrl, hs::Settings::kSharePictureUrl);
    AppUrl = appUrl;
}

void ShareManager::OnDestroy() {
    // A destroyed duplicate must not clear the handle to the manager that stays.
    if (Instance.Get() == this) Instance.Reset();
}

// Letters, digits and - _ . ~ pass unchanged; any other byte becomes % and two hex digits. A space
// (0x20) gives %20, and é in UTF-8 gives %C3%A9. The unsigned loop variable keeps c >> 4 within 0
// to 15.
std::string ShareManager::EscapeUrl(const std::string& value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : value) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string ShareManager::PicturesFolder() {
    namespace fs = std::filesystem;
    // Only an absolute path counts; an unset, empty or relative value moves on to the next choice.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg == '/') return xdg;
    if (const char* home = std::getenv("HOME"); home && *home == '/') return (fs::path(home) / "Pictures").string();
    return hs::Platform::Get().application().PersistentDataPath();
}

void ShareManager::CreateScreenshot() {
    namespace fs = std::filesystem;
    const std::string folder = PicturesFolder();
    if (folder.empty()) return;
    std::error_code ec;
    // The error_code form does not throw on failure, and the capture is tried regardless.
    fs::create_directories(folder, ec);
    ScreenshotPath = (fs::path(folder) / screenshotName).string();
    if (captureScreen) captureScreen(ScreenshotPath, [](bool) {});
}

void ShareManager::NativeShare() {
    Share(shareText, ScreenshotPath, AppUrl, shareSubject);
}

void ShareManager::Share(const std::string& text, const std::string& imagePath, const std::string& url,
                         const std::string& subject) {
    const std::string message = url.empty() ? text : text + "  " + url;
    if (copyToClipboard) copyToClipboard(message);
    // message and subject are copied, so the sentence stays intact even if the capture ends after
    // Share has returned.
    auto tell = [message, subject](bool saved, const std::string& path) {
        std::string sentence = subject + ": \"" + message + "\" is on the clipboard.";
        if (saved) sentence += " Picture saved to " + path + ".";
        hs::Log::Info("ShareManager: " + sentence);
        if (showMessage) showMessage(sentence);
    };
    // The desktop's share facility: a fresh picture of the game beside the text on the clipboard.
    namespace fs = std::filesystem;
    const std::string folder = imagePath.empty() ? PicturesFolder() : fs::path(imagePath).parent_path().string();
    const std::string path = imagePath.empty() ? (fs::path(folder) / screenshotName).string() : imagePath;
    // Without a capture hook or a folder the message is still announced, only with no picture.
    if (!captureScreen || folder.empty()) {
        tell(false, path);
        return;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    ScreenshotPath = path;
    captureScreen(path, [tell, path](bool ok) { tell(ok, path); });
}

std::string ShareManager::FacebookLink() const {
    // feedAddress must come without a query of its own, because ?app_id= starts one here.
    std::string link = feedAddress + "?app_id=" + EscapeUrl(fbAppID) + "&link=" + EscapeUrl(appUrl);
    if (!pictureUrl.empty()) link += "&picture=" + EscapeUrl(pictureUrl);
    link += "&caption=" + EscapeUrl(caption) + "&description=" + EscapeUrl(description);
    return link;
}

std::string ShareManager::TwitterLink() const {
    return titterAddress + "?text=" + EscapeUrl(textToDisplay) + "&lang=" + EscapeUrl(tweetLanguage);
}

void ShareManager::FacebookShare() {
    hs::Platform::Get().links().Open(FacebookLink());
}

void ShareManager::TwitterShare() {
    hs::Platform::Get().links().Open(TwitterLink());
}
