#pragma once
// One guarded web download on a worker thread, for content the game fetches from the maker's servers
// (the cross-promotion list and its pictures). The game starts it, polls isDone() from its frame loop and
// reads the result on the main thread; no frame ever waits for the network.
//
// Rules:
// - HTTPS only, with certificate and host verification on (caFile adds a trusted certificate file, for a
//   test server). allowLoopbackHttp lets plain http through for 127.0.0.1, ::1 and localhost only, and such a
//   download follows no redirects.
// - Redirects: at most maxRedirects, and only to https.
// - connectTimeoutSeconds for the connection, totalTimeoutSeconds for the whole transfer.
// - At most maxBytes of body: a bigger answer (announced or streamed) fails, and nothing is kept.
// - An HTTP status of 400 or above fails, naming the status.
// - With a destination the body streams into destination + ".part", which is renamed over the destination
//   only by Commit (the caller checks the content first) and removed by Discard or a failure. Without one the
//   body is kept in memory (body()).
// - Destroying the download cancels a transfer in progress and waits for its thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace hs {

struct DownloadOptions {
    std::string url;
    std::string destination;  // empty: keep the body in memory
    size_t maxBytes = 1 << 20;
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 30;
    long maxRedirects = 3;
    bool allowLoopbackHttp = false;
    std::string caFile;  // empty: the system's trusted certificates
};

class HttpsDownload {
  public:
    static std::unique_ptr<HttpsDownload> Start(DownloadOptions options);
    ~HttpsDownload();
    HttpsDownload(const HttpsDownload&) = delete;
    HttpsDownload& operator=(const HttpsDownload&) = delete;

    bool isDone() const { return isDone_.load(std::memory_order_acquire); }
    // Blocks until the transfer has ended (runs that must repeat exactly wait for the network).
    void Wait();
    // Once done: whether the whole body arrived within every limit.
    bool isOk() const { return isDone() && error_.empty(); }
    // Once done: empty, or a sentence saying what failed.
    const std::string& error() const { return error_; }
    long httpStatus() const { return httpStatus_; }
    // Once done, without a destination: the body.
    const std::string& body() const { return body_; }
    // The file the body was streamed into (destination + ".part"), until Commit or Discard.
    std::string partPath() const { return options_.destination + ".part"; }
    // Renames the streamed file over the destination; false when that failed.
    bool Commit();
    void Discard();

    // Whether a host name is this machine's loopback.
    static bool IsLoopbackHost(const std::string& host);

  private:
    explicit HttpsDownload(DownloadOptions options) : options_(std::move(options)) {}
    void Run();
    bool Accept(const char* data, size_t size);

    DownloadOptions options_;
    std::thread worker_;
    std::atomic<bool> isDone_{false};
    std::atomic<bool> isCancelled_{false};
    std::string error_;
    long httpStatus_ = 0;
    std::string body_;
    size_t received_ = 0;
    bool isOverCap_ = false;
    std::FILE* file_ = nullptr;

    friend struct DownloadCallbacks;
};

}  // namespace hs
