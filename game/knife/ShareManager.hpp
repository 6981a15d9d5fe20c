#pragma once
// Sharing the knife game. On the desktop the platform's share facility is: a screenshot saved as PNG in
// the user's pictures folder (XDG_PICTURES_DIR, else ~/Pictures), the share text and link copied to the
// clipboard, and a message in the game saying where the picture went. Social links open through the link
// opener, every query value escaped. The manager survives scene loads; a second one removes itself.
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

class ShareManager : public hs::Component {
  public:
    static inline hs::Ref<ShareManager> Instance;
    // Seams set by the application: copy a text to the clipboard, capture the next frame into a PNG file
    // (calling back with success). Unset: nothing is copied, no picture is taken.
    static inline std::function<void(const std::string&)> copyToClipboard;
    static inline std::function<void(const std::string&, std::function<void(bool)>)> captureScreen;
    // Called with the sentence the game shows after a share (where the picture is, what was copied).
    static inline std::function<void(const std::string&)> showMessage;

    std::string screenshotName = "screenshot.png";
    std::string shareText = "Can you beat my score!!!";
    std::string shareSubject = "Share Via";
    std::string appUrl;
    std::string titterAddress;
    std::string textToDisplay = "Hey Guys! Check out my score: ";
    std::string tweetLanguage = "en";
    std::string fbAppID;
    std::string caption = "Check out My New Score: ";
    std::string pictureUrl;
    std::string description =
        "Enjoy Fun, free games! Challenge yourself or share with friends. Fun and easy to use games.";
    std::string feedAddress;
    std::string ScreenshotPath;
    std::string AppUrl;

    void Awake() override;
    void OnDestroy() override;

    void CreateScreenshot();
    void NativeShare();
    void Share(const std::string& text, const std::string& imagePath, const std::string& url,
               const std::string& subject);
    void FacebookShare();
    void TwitterShare();
    std::string FacebookLink() const;
    std::string TwitterLink() const;

    // Percent-escapes a query value (RFC 3986 unreserved characters stay).
    static std::string EscapeUrl(const std::string& value);
    // The folder pictures are saved in.
    static std::string PicturesFolder();
};
