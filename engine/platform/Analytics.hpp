#pragma once
// The analytics client. The game reports progression, design, business, ad and error events; each one is
// appended as one JSON line to `analytics.jsonl` in the data folder and kept in memory for the automation
// driver, which drains them.
//
// Rules:
// - Events sent before Initialize are held, in order, and delivered when Initialize runs (a real service
//   queues them the same way); the first such event logs one warning, so a missing Initialize shows.
// - A line is written whole with one append and the file is closed after it, so a crash loses at most the
//   event being written. The file is opened without waiting and must be a regular file (a FIFO in its
//   place is refused, not waited on). A file that cannot be written is logged once per failure streak;
//   its events are kept, at most kMaxUnwritten (the oldest go first, counted), and written before the next
//   event once the file works again. A last line left torn (a crash, a full disk) is ended before the
//   next line, so it never swallows one. With no file (no data folder) events are captured only.
// - At most kMaxCaptured undrained events are kept; the oldest go first.
// - Event texts are sent as given: the game owns their exact wording.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hs {

enum class AnalyticsCategory { Progression, Design, Business, Ad, Error };
enum class ProgressionStatus { Start, Complete, Fail };
enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

const char* CategoryName(AnalyticsCategory category);  // "progression", "design", "business", "ad", "error"
const char* StatusName(ProgressionStatus status);      // "Start", "Complete", "Fail"
const char* SeverityName(ErrorSeverity severity);      // "Debug", "Info", "Warning", "Error", "Critical"
const char* AdActionName(AdAction action);  // "Clicked", "Show", "FailedShow", "RewardReceived", …
const char* AdTypeName(AdType type);        // "Video", "RewardedVideo", "Interstitial", "Banner", …

// One event. Only the fields of its category are filled; ToJson writes exactly those.
struct AnalyticsEvent {
    AnalyticsCategory category = AnalyticsCategory::Design;
    std::string status;            // progression
    std::string id;                // progression (its parts joined by ':') and design
    std::optional<double> amount;  // design (its optional value) and business (a whole number)
    std::string currency;          // business
    std::string itemType;
    std::string itemId;
    std::string cartType;
    std::string severity;  // error
    std::string message;
    std::string action;  // ad
    std::string adType;
    std::string network;
    std::string placement;

    nlohmann::json ToJson() const;
};

class Analytics {
  public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr size_t kMaxCaptured = 4096;
    static constexpr size_t kMaxUnwritten = 4096;

    // `file` is the full path of the log; empty means capture only.
    explicit Analytics(std::string file = {}) : file(std::move(file)) {}

    void Initialize();
    bool IsInitialized() const { return isInitialized; }

    // Up to three parts; empty trailing parts are left out of the id ("MiniGame 3", "World:Level:Try").
    void ProgressionEvent(ProgressionStatus status, std::string_view part1, std::string_view part2 = {},
                          std::string_view part3 = {});
    void DesignEvent(std::string_view id);
    void DesignEvent(std::string_view id, double value);
    void BusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                       std::string_view itemId, std::string_view cartType);
    void AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement);
    void ErrorEvent(ErrorSeverity severity, std::string_view message);
    void Send(AnalyticsEvent event);

    // Delivered events since the last Drain, oldest first.
    std::vector<AnalyticsEvent> Drain();
    const std::deque<AnalyticsEvent>& Captured() const { return captured; }
    // Events waiting for Initialize.
    size_t HeldCount() const { return held.size(); }
    const std::string& File() const { return file; }
    // Events waiting for the file to work again.
    size_t UnwrittenCount() const { return unwritten.size(); }

  private:
    void Deliver(const AnalyticsEvent& event);
    void Append(const AnalyticsEvent& event);
    void WriteUnwritten();
    void ReportWriteFailure(const std::string& reason);

    std::string file;
    bool isInitialized = false;
    bool hasWarnedEarly = false;
    bool hasWarnedWrite = false;
    bool hasFolder = false;
    std::vector<AnalyticsEvent> held;
    std::deque<AnalyticsEvent> captured;
    std::deque<std::string> unwritten;  // lines, oldest first, not yet in the file
    size_t droppedUnwritten = 0;
};

}  // namespace hs
