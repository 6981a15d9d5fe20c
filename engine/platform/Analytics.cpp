/*
 * Turns the game's events into AnalyticsEvent records, appends them to a file as JSON lines and
 * keeps a bounded copy in memory. The typed methods fill a record and pass it to Send, which parks
 * it in held before Initialize and hands it to Deliver afterwards. Deliver goes through Append and
 * WriteUnwritten to the file, then adds the record to captured, which Drain empties. Lines stay in
 * unwritten until a write succeeds, so a failure is retried when the next event is appended.
 * Nothing here takes a lock, so calls must not overlap between threads.
 */
#include "engine/platform/Analytics.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/platform/RegularFile.hpp"

namespace hs {
namespace {

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    // gmtime_r fills this local struct, so the result does not depend on the static buffer that
    // gmtime shares.
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Writes all of `line`, retrying short writes; returns 0 or the errno of the failure.
int WriteAll(int fd, const std::string& line) {
    size_t done = 0;
    while (done < line.size()) {
        // Starts at the first byte not yet written: when 30 of 100 bytes went out, the next call
        // asks for the other 70.
        ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        // A signal arrived before a byte was written; done is unchanged, so the same range is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 sets no errno and could repeat forever, so it is reported as a full disk.
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += static_cast<size_t>(n);
    }
    return 0;
}

}  // namespace

const char* CategoryName(AnalyticsCategory category) {
    switch (category) {
        case AnalyticsCategory::Progression:
            return "progression";
        case AnalyticsCategory::Design:
            return "design";
        case AnalyticsCategory::Business:
            return "business";
        case AnalyticsCategory::Ad:
            return "ad";
        case AnalyticsCategory::Error:
            return "error";
    }
    // The switch has no default, so a compiler can warn about an enumerator without a case; this
    // return covers a value outside the enum. The other name functions follow the same pattern.
    return "design";
}

const char* StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Start";
}

const char* SeverityName(ErrorSeverity severity) {
    switch (severity) {
        case ErrorSeverity::Debug:
            return "Debug";
        case ErrorSeverity::Info:
            return "Info";
        case ErrorSeverity::Warning:
            return "Warning";
        case ErrorSeverity::Error:
            return "Error";
        case ErrorSeverity::Critical:
            return "Critical";
    }
    return "Info";
}

const char* AdActionName(AdAction action) {
    switch (action) {
        case AdAction::Clicked:
            return "Clicked";
        case AdAction::Show:
            return "Show";
        case AdAction::FailedShow:
            return "FailedShow";
        case AdAction::RewardReceived:
            return "RewardReceived";
        case AdAction::Request:
            return "Request";
        case AdAction::Loaded:
            return "Loaded";
    }
    return "Show";
}

const char* AdTypeName(AdType type) {
    switch (type) {
        case AdType::Video:
            return "Video";
        case AdType::RewardedVideo:
            return "RewardedVideo";
        case AdType::Playable:
            return "Playable";
        case AdType::Interstitial:
            return "Interstitial";
        case AdType::OfferWall:
            return "OfferWall";
        case AdType::Banner:
            return "Banner";
    }
    return "Video";
}

// The category alone picks the keys: a field that belongs to another category is left out even
// when a caller of Send has filled it.
nlohmann::json AnalyticsEvent::ToJson() const {
    nlohmann::json j;
    j["category"] = CategoryName(category);
    switch (category) {
        case AnalyticsCategory::Progression:
            j["status"] = status;
            j["id"] = id;
            break;
        case AnalyticsCategory::Design:
            j["id"] = id;
            // Without a value the key is absent, so a reader can tell "no value" from a value of
            // 0.
            if (amount) j["amount"] = *amount;
            break;
        case AnalyticsCategory::Business:
            j["currency"] = currency;
            // The shared field is a double; rounding to an integer makes the JSON show 5 rather
            // than 5.0. An unset amount is written as 0, and a half goes away from zero, so 2.5
            // becomes 3.
            j["amount"] = static_cast<long long>(std::llround(amount.value_or(0)));
            j["itemType"] = itemType;
            j["itemId"] = itemId;
            j["cartType"] = cartType;
            break;
        case AnalyticsCategory::Ad:
            j["action"] = action;
            j["adType"] = adType;
            j["network"] = network;
            j["placement"] = placement;
            break;
        case AnalyticsCategory::Error:
            j["severity"] = severity;
            j["message"] = message;
            break;
    }
    return j;
}

void Analytics::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    Log::Info(file.empty() ? std::string("analytics: started; events are kept in memory only")
                           : "analytics: started; events go to '" + file + "'");
    // The held events go straight to Deliver in the order they were sent, and HeldCount is 0 from
    // here on. Their "at" time is that of this replay, because Append stamps a line when it builds
    // it.
    std::vector<AnalyticsEvent> early = std::move(held);
    held.clear();
    for (const AnalyticsEvent& e : early) Deliver(e);
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view part1, std::string_view part2,
                                 std::string_view part3) {
    AnalyticsEvent e;
    e.category = AnalyticsCategory::Progression;
    e.status = StatusName(status);
    e.id = std::string(part1);
    // A later part without the one before it would leave a gap in the hierarchy; only trailing parts may be
    // empty.
    if (!part2.empty() || !part3.empty()) e.id += ":" + std::string(part2);
    // An empty middle part keeps its colon, so the third part stays third: "World", "" and "Try"
    // give "World::Try", while "World" alone stays "World".
    if (!part3.empty()) e.id += ":" + std::string(part3);
    Send(std::move(e));
}

void Analytics::DesignEvent(std::string_view id) {
    AnalyticsEvent e;
    e.category = AnalyticsCategory::Design;
    e.id = std::string(id);
    Send(std::move(e));
}

void Analytics::DesignEvent(std::string_view id, double value) {
    AnalyticsEvent e;
    e.category = AnalyticsCategory::Design;
    e.id = std::string(id);
    // Setting the amount, even to 0, is what makes ToJson write the key; the overload without a
    // value leaves it unset.
    e.amount = value;
    Send(std::move(e));
}

void Analytics::BusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                              std::string_view itemId, std::string_view cartType) {
    AnalyticsEvent e;
    e.category = AnalyticsCategory::Business;
    e.currency = std::string(currency);
    // A double holds a 32-bit int exactly, so the amount comes back unchanged from the rounding in
    // ToJson.
    e.amount = amount;
    e.itemType = std::string(itemType);
    e.itemId = std::string(itemId);
    e.cartType = std::string(cartType);
    Send(std::move(e));
}

void Analytics::AdEvent(AdAction action, AdType type, std::string_view network, std::string_view placement) {
    AnalyticsEvent e;
    e.category = AnalyticsCategory::Ad;
    // The enums become text here, and ToJson copies these strings as they are.
    e.action = AdActionName(action);
    e.adType = AdTypeName(type);
    e.network = std::string(network);
    e.placement = std::string(placement);
    Send(std::move(e));
}

void Analytics::ErrorEvent(ErrorSeverity severity, std::string_view message) {
    AnalyticsEvent e;
    e.category = AnalyticsCategory::Error;
    e.severity = SeverityName(severity);
    e.message = std::string(message);
    Send(std::move(e));
}

void Analytics::Send(AnalyticsEvent event) {
    if (isInitialized) {
        Deliver(event);
        return;
    }
    // The flag is not reset, so one object warns once however many events come early.
    if (!hasWarnedEarly) {
        hasWarnedEarly = true;
        Log::Warning("analytics: a " + std::string(CategoryName(event.category)) +
                     " event was sent before Initialize; events are held until it runs");
    }
    held.push_back(std::move(event));
}

// The memory copy does not depend on the file: an event whose write fails is still added to
// captured.
void Analytics::Deliver(const AnalyticsEvent& event) {
    Append(event);
    captured.push_back(event);
    while (captured.size() > kMaxCaptured) captured.pop_front();
}

void Analytics::Append(const AnalyticsEvent& event) {
    if (file.empty()) return;
    nlohmann::json j = event.ToJson();
    j["at"] = UtcNow();
    // The compact dump escapes line breaks inside strings, so one event stays one line. Invalid
    // UTF-8 is replaced; the default handler would throw and take the exception into the game.
    unwritten.push_back(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    // One line is added per call, so removing one is enough: with 4096 lines waiting, the 4097th
    // pushes out the oldest and raises the count by one.
    if (unwritten.size() > kMaxUnwritten) {
        unwritten.pop_front();
        ++droppedUnwritten;
    }
    WriteUnwritten();
}

void Analytics::WriteUnwritten() {
    if (!hasFolder) {
        // A bare file name has no parent folder and counts as ready. After one success hasFolder
        // skips this check until a write fails.
        const std::string folder = std::filesystem::path(file).parent_path().string();
        FolderResult made = folder.empty() ? FolderResult{true, {}} : Paths::EnsureFolder(folder);
        if (!made.ok) {
            ReportWriteFailure(made.error);
            return;
        }
        hasFolder = true;
    }
    // Usually this is a single line; after failures it is the whole backlog, oldest first,
    // followed by the new event.
    std::string lines;
    for (const std::string& line : unwritten) lines += line;

    std::string failure;
    // Without waiting: a FIFO with no reader fails at once instead of blocking the game.
    int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        failure = "cannot append to '" + file + "': " + std::strerror(errno);
    } else {
        struct stat st {};
        // The check uses the open descriptor, not the path, so what is examined is the very file
        // that gets written.
        if (::fstat(fd, &st) != 0) {
            failure = "cannot append to '" + file + "': " + std::strerror(errno);
        } else if (!S_ISREG(st.st_mode)) {
            failure = "'" + file + "' is " + RegularFile::KindOf(st.st_mode) + ", not a regular file";
        } else {
            // A line torn by a crash or a full disk ends here, so the next event starts a line of its own.
            char last = '\n';
            // This read is why the file is opened for reading as well as writing. An empty file
            // has no last byte to check, and if the read fails, last keeps its '\n' and nothing is
            // inserted.
            if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n')
                lines.insert(0, "\n");
            if (int err = WriteAll(fd, lines); err != 0)
                failure = "cannot append to '" + file + "': " + std::strerror(err);
        }
        // Some file systems report a failed write only at close. An earlier failure is kept, since
        // it is closer to the cause.
        if (::close(fd) != 0 && failure.empty())
            failure = "cannot append to '" + file + "': " + std::strerror(errno);
    }
    if (!failure.empty()) {
        hasFolder = false;  // the folder may have gone; look again next time
        ReportWriteFailure(failure);
        return;
    }
    // A warning was given earlier, so this success ends the failure streak. The counts must be
    // read before they are reset below.
    if (hasWarnedWrite) {
        Log::Info("analytics: '" + file + "' works again; wrote " + std::to_string(unwritten.size()) +
                  " kept event(s)" +
                  (droppedUnwritten ? " (" + std::to_string(droppedUnwritten) + " older ones did not fit)" : ""));
    }
    unwritten.clear();
    droppedUnwritten = 0;
    hasWarnedWrite = false;
}

void Analytics::ReportWriteFailure(const std::string& reason) {
    // Later failures in the same streak stay silent; WriteUnwritten lowers the flag after a
    // success, and the next failure is logged again.
    if (!hasWarnedWrite) {
        Log::Warning("analytics: " + reason + "; events are kept (up to " + std::to_string(kMaxUnwritten) +
                     ") and written when the file works again");
    }
    hasWarnedWrite = true;
}

std::vector<AnalyticsEvent> Analytics::Drain() {
    // Copies before clearing. Lines still waiting in unwritten are not touched, so draining does
    // not change what reaches the file.
    std::vector<AnalyticsEvent> out(captured.begin(), captured.end());
    captured.clear();
    return out;
}

}  // namespace hs
