/*
 * Fetches the promotion list after Start, checks it into memory and then loads the two pictures of
 * the chosen game. Start launches the DownloadFile coroutine, which passes the arrived file to
 * DeserializeJson and then takes gameToPromote from the accepted slots. A negative slot only sets
 * a flag and ends the run, while an index starts LoadLargeCP and then LoadSmallCP, which share
 * LoadPicture. CrossPromotion panels read the outcome through the getters, so each result is
 * stored only when it is complete.
 */
#include "game/services/CPManager.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/HttpsDownload.hpp"
#include "engine/platform/PictureDecode.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Sprite.hpp"

namespace {

// Under the fixed clock (driver, tests) a seeded run must replay frame for frame whatever the network's
// timing, so downloads are awaited there. A player's game never waits for the network.
bool IsReplayedRun() {
    // The pointer form of dynamic_cast gives null for any other clock type, so no separate mode
    // flag has to be kept in step with the clock.
    return dynamic_cast<const hs::FixedClock*>(&hs::Runtime::Get().clock()) != nullptr;
}

void Event(const std::string& id) {
    hs::Platform::Get().analytics().DesignEvent(id);
}

// Both kinds of download get their limits and connection settings here. LoadPicture passes an
// empty destination and later reads the bytes from body(), while the list is given a file path.
hs::DownloadOptions Options(std::string url, std::string destination, size_t maxBytes) {
    hs::Settings& settings = hs::Platform::Get().settings();
    hs::DownloadOptions o;
    o.url = std::move(url);
    o.destination = std::move(destination);
    o.maxBytes = maxBytes;
    o.allowLoopbackHttp = settings.GetBool(hs::Settings::kCpAllowLoopbackHttp);
    o.caFile = settings.GetText(hs::Settings::kCpCaFile);
    return o;
}

// The contains test must come first: operator[] on a const json object has no defined result for a
// missing key.
bool IsText(const nlohmann::json& record, const char* field) {
    return record.contains(field) && record[field].is_string();
}

}  // namespace

// Compares against plain ASCII ranges, so the locale has no say in the result. For example
// "com.a_b.c1" passes, while "com.a/b" fails at the slash.
bool CPManager::IsBundleId(const std::string& id) {
    if (id.empty() || id.size() > 255) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_';
        if (!ok) return false;
    }
    return true;
}

void CPManager::Awake() {
    Instance = this;
}

void CPManager::Start() {
    const std::string url = jsonLink.empty()
                                ? hs::Platform::Get().settings().GetText(hs::Settings::kCrossPromotionUrl)
                                : jsonLink;
    StartCoroutine(DownloadFile(url));
}

hs::Routine CPManager::DownloadFile(std::string url) {
    co_await hs::WaitForSeconds{kStartDelay};
    Event("CP : Start");
    const hs::Paths& paths = hs::Platform::Get().paths();
    // A missing data folder and an empty file path both end as an empty string, so the one test
    // below covers both.
    const std::string file = paths.HasDataDir() ? paths.DataFile(kFileName) : std::string();
    if (file.empty()) {
        hs::Log::Warning("CPManager: no data folder to keep cp.json in");
        Event("CP : ErrorDownloadingFile");
        co_return;
    }
    std::unique_ptr<hs::HttpsDownload> download = hs::HttpsDownload::Start(Options(url, file, kMaxJsonBytes));
    if (IsReplayedRun()) download->Wait();
    // The lambda holds a reference to a local of this coroutine. That local lives in the coroutine
    // frame, so it stays valid while the routine is suspended.
    co_await hs::WaitUntil{[&download] { return download->isDone(); }};
    if (!download->isOk()) {
        hs::Log::Info("CPManager: cp.json did not download: " + download->error());
        Event("CP : ErrorDownloadingFile");
        co_return;
    }
    Event("CP : FileSuccessfullyDownloaded");
    // Parsing has to come before Commit or Discard, because it reads the copy that is not yet
    // adopted. The result is kept in isRead for the events sent after the frame break.
    const bool isRead = DeserializeJson(download->partPath());
    if (isRead) {
        download->Commit();
    } else {
        download->Discard();
    }
    co_await hs::NextFrame{};
    if (!isRead) {
        Event("CP : UnableToDeserializeJson");
        co_return;
    }
    Event("CP : DeserializeJsonSucess");
    gameToPromote = CPIndex[CP_GAME_INDEX];
    if (gameToPromote == -2) {
        // The panels test this flag in OnEnable and return early. It affects the next time a panel
        // is enabled, not one already showing.
        disableCrossPromotion = true;
        co_return;
    }
    if (gameToPromote == -1) {
        Event("CP : ShowRandomCrossPromotion");
        // With this flag set IsLargeCPLoaded and IsSmallCPLoaded both answer false, which sends
        // the panels to their own random choice.
        isRandomCrossPromotion = true;
        co_return;
    }
    // The two negative cases are gone and DeserializeJson refused indexes past the end, so the
    // cast is in range. The entry is copied because the routine suspends before it reads
    // smallCpLink, and a reference would dangle if the vector were replaced meanwhile.
    const CP entry = crossPromotionData[static_cast<size_t>(gameToPromote)];
    StartCoroutine(LoadLargeCP(entry.largeCpLink));
    co_await hs::NextFrame{};
    StartCoroutine(LoadSmallCP(entry.smallCpLink));
}

bool CPManager::DeserializeJson(std::string path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns parse exceptions off; malformed text yields a discarded value,
    // which the next line tests.
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    if (!doc.contains("cp") || !doc["cp"].is_array() || !doc.contains("CPIndex") ||
        !doc["CPIndex"].is_array())
        return false;
    // Entries and slots are built in locals, so any return false below leaves the members as they
    // were.
    std::vector<CP> entries;
    for (const nlohmann::json& record : doc["cp"]) {
        if (!record.is_object()) return false;
        for (const char* field : {"gameName", "smallCpLink", "largeCpLink", "bundleID"})
            if (!IsText(record, field)) return false;
        // The json values convert to std::string here, which would throw for another type; the
        // IsText loop has ruled that out.
        CP cp{record["gameName"], record["smallCpLink"], record["largeCpLink"], record["bundleID"]};
        if (!IsBundleId(cp.bundleID)) {
            hs::Log::Warning("CPManager: cp.json names a bundle id that is not one: " + cp.bundleID);
            return false;
        }
        entries.push_back(std::move(cp));
    }
    std::vector<int> slots;
    for (const nlohmann::json& slot : doc["CPIndex"]) {
        if (!slot.is_number_integer()) return false;
        const auto value = slot.get<int64_t>();
        // The range is checked on 64 bits before narrowing to int. 1 << 20 is 1048576, and this
        // bound is the only one applied to slots other than our own.
        if (value < -2 || value > 1 << 20) return false;
        slots.push_back(static_cast<int>(value));
    }
    if (slots.size() < 2) return false;
    const int mine = slots[CP_GAME_INDEX];
    // The size is cast to int so that -1 and -2 compare as negatives; as unsigned numbers they
    // would look huge and be refused. With three entries, slot value 2 passes and 3 fails. An
    // empty list passes only with a negative slot.
    if (mine >= static_cast<int>(entries.size())) return false;
    crossPromotionData = std::move(entries);
    CPIndex = std::move(slots);
    return true;
}

hs::Routine CPManager::LoadLargeCP(std::string url) {
    co_await LoadPicture(std::move(url), true);
}

hs::Routine CPManager::LoadSmallCP(std::string url) {
    co_await LoadPicture(std::move(url), false);
}

// Each failing step sends the same failure event for its size and returns without touching the
// stored sprite.
hs::Routine CPManager::LoadPicture(std::string url, bool isLarge) {
    const char* failed = isLarge ? "CP : LargeCPDownloadFailed" : "CP : SmallCPDownloadFailed";
    std::unique_ptr<hs::HttpsDownload> download =
        hs::HttpsDownload::Start(Options(url, {}, kMaxPictureBytes));
    if (IsReplayedRun()) download->Wait();
    co_await hs::WaitUntil{[&download] { return download->isDone(); }};
    if (!download->isOk()) {
        hs::Log::Info("CPManager: a banner did not download: " + download->error());
        Event(failed);
        co_return;
    }
    std::string why;
    std::optional<hs::DecodedPicture> picture = hs::DecodePicture(download->body(), kMaxPicturePixels, why);
    if (!picture) {
        hs::Log::Info("CPManager: a banner is refused: " + why);
        Event(failed);
        co_return;
    }
    auto texture = hs::Texture::FromPixels(picture->width, picture->height, picture->rgba);
    if (!texture) {
        Event(failed);
        co_return;
    }
    // The sprite is stored as the last step, so the loaded checks turn true only for a finished
    // picture.
    auto sprite = hs::Sprite::FromTexture(isLarge ? "cp_large" : "cp_small", std::move(texture));
    (isLarge ? largeCP : smallCP) = std::move(sprite);
    Event(isLarge ? "CP : LargeCPDownloadSuccess" : "CP : SmallCPDownloadFSuccess");
}

// The bounds test covers the negative slot values and also the time before the list arrives, when
// index 0 meets an empty vector. The caller then gets an empty string.
std::string CPManager::GetBundleId() const {
    if (gameToPromote < 0 || gameToPromote >= static_cast<int>(crossPromotionData.size())) return {};
    return crossPromotionData[static_cast<size_t>(gameToPromote)].bundleID;
}

std::string CPManager::GetGameName() const {
    if (gameToPromote < 0 || gameToPromote >= static_cast<int>(crossPromotionData.size())) return {};
    return crossPromotionData[static_cast<size_t>(gameToPromote)].gameName;
}
