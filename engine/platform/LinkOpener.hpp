#pragma once
// Opens web links in the desktop's browser.
//
// Rules:
// - Only http:// and https:// links with a host are opened (the scheme in any letter case); anything else
//   (file:, javascript:, an empty text, control characters, spaces, bidirectional-override characters, a
//   user name or password before the host) is refused with a warning naming the link.
// - Record-only (headless and driver runs): a link that would be opened is kept in Recorded() and logged,
//   and no program starts.
// - No shell is involved: the opener program (xdg-open) is started with an argument vector whose one
//   argument is the link exactly as given, so characters a shell would interpret stay plain text.
// - The program is started in a grandchild process (double fork): the middle child is reaped at once and
//   the grandchild belongs to init, so no zombie is left whatever the browser does. Its standard input and
//   output are /dev/null (standard output belongs to the driver) and every other descriptor is closed.
//   Open returns once the program has been started or has failed to start; it never waits for the browser.
// - Tests replace the launch with a hook that receives the argument vector.
// - A link that is refused or whose opener cannot start is also handed to the failure listener, if one is
//   set, so the game can tell the player (with the address to type in by hand).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

struct LinkResult {
    bool ok = false;
    std::string error;  // a sentence naming the link or the program and the reason; empty on success
};

class LinkOpener {
  public:
    static constexpr const char* kDefaultProgram = "xdg-open";

    // Receives the full argument vector (program first); returns whether the launch worked.
    using Launcher = std::function<LinkResult(const std::vector<std::string>& argv)>;

    // Why `link` may not be opened; empty when it may.
    static std::string Refusal(std::string_view link);

    LinkResult Open(std::string_view link);

    // The program looked up on PATH (tests use one that surely exists or surely does not).
    void SetProgram(std::string program) { this->program = std::move(program); }
    const std::string& Program() const { return program; }
    // Replaces the real launch; an empty hook restores it.
    void SetLauncherForTesting(Launcher launcher) { this->launcher = std::move(launcher); }

    // Starts `argv` detached, without a shell, as described above.
    static LinkResult Spawn(const std::vector<std::string>& argv);

    // Called with the link and the result whenever Open fails; an empty function removes it.
    using FailureListener = std::function<void(const std::string& link, const LinkResult& result)>;
    void SetFailureListener(FailureListener listener) { onFailure = std::move(listener); }

    void SetRecordOnly(bool isRecordOnly) { this->isRecordOnly = isRecordOnly; }
    bool IsRecordOnly() const { return isRecordOnly; }
    // Links a record-only opener was asked to open, oldest first.
    const std::vector<std::string>& Recorded() const { return recorded; }

  private:
    bool isRecordOnly = false;
    std::vector<std::string> recorded;
    std::string program = kDefaultProgram;
    Launcher launcher;
    FailureListener onFailure;
};

}  // namespace hs
