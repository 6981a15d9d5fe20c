/*
 * Fetches one address with libcurl on a worker thread, into memory or into a part file that Commit
 * renames to the destination. Start launches Run, which checks the scheme, performs the transfer
 * and raises isDone_ after storing the outcome. During the transfer libcurl passes data to Accept
 * and asks Progress whether to stop. The destructor cancels, joins the worker and removes the part
 * file of a download that is not ok.
 */
#include "engine/platform/HttpsDownload.hpp"

#include <cstdio>
#include <filesystem>

#include <curl/curl.h>

namespace hs {

struct DownloadCallbacks {
    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* d = static_cast<HttpsDownload*>(self);
        // Returning fewer bytes than were offered makes libcurl abort the transfer.
        return d->Accept(data, size * count) ? size * count : 0;
    }
    static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        // A nonzero result aborts. libcurl also calls this while no data arrives, so cancelling
        // works on a stalled connection.
        return static_cast<HttpsDownload*>(self)->isCancelled_.load() ? 1 : 0;
    }
};

namespace {

void GlobalInit() {
    // A local static is initialised once, even when several threads start downloads together.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

// Uses libcurl's own parser, so the check in Run reads the address as the transfer will. When
// parsing fails, scheme stays empty and Run refuses the address.
std::string HostOf(const std::string& url, std::string& scheme) {
    CURLU* parsed = curl_url();
    std::string host;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) host = part;
        curl_free(part);
        part = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) scheme = part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    return host;
}

}  // namespace

bool HttpsDownload::IsLoopbackHost(const std::string& host) {
    // The whole host must match, so "localhost.test" is not loopback. The bracketed form is how
    // libcurl's parser returns an IPv6 host.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

std::unique_ptr<HttpsDownload> HttpsDownload::Start(DownloadOptions options) {
    GlobalInit();
    std::unique_ptr<HttpsDownload> d(new HttpsDownload(std::move(options)));
    // The raw pointer stays valid because the object lives on the heap and its destructor joins
    // the thread.
    d->worker_ = std::thread([raw = d.get()] { raw->Run(); });
    return d;
}

HttpsDownload::~HttpsDownload() {
    // Must come before the join, which would otherwise wait for the transfer to finish or time
    // out.
    isCancelled_ = true;
    if (worker_.joinable()) worker_.join();
    if (!isOk() && !options_.destination.empty()) Discard();
}

void HttpsDownload::Wait() {
    if (worker_.joinable()) worker_.join();
}

bool HttpsDownload::Accept(const char* data, size_t size) {
    if (isCancelled_) return false;
    // Checked before anything is stored: with a cap of 100 and 90 received, a block of 20 is
    // refused whole. This also covers answers whose size was not announced.
    if (received_ + size > options_.maxBytes) {
        isOverCap_ = true;
        return false;
    }
    received_ += size;
    // A short write, as on a full disk, returns false and so ends the transfer.
    if (file_) return std::fwrite(data, 1, size, file_) == size;
    body_.append(data, size);
    return true;
}

void HttpsDownload::Run() {
    std::string scheme;
    const std::string host = HostOf(options_.url, scheme);
    const bool isPlainLoopback = options_.allowLoopbackHttp && scheme == "http" && IsLoopbackHost(host);
    if (scheme != "https" && !isPlainLoopback) {
        error_ = "only https addresses are fetched, not \"" + options_.url + "\"";
        isDone_.store(true, std::memory_order_release);
        return;
    }
    if (!options_.destination.empty()) {
        file_ = std::fopen(partPath().c_str(), "wb");
        if (!file_) {
            error_ = "cannot write " + partPath();
            isDone_.store(true, std::memory_order_release);
            return;
        }
    }
    CURL* curl = curl_easy_init();
    char message[CURL_ERROR_SIZE] = {0};
    const char* protocols = isPlainLoopback ? "http" : "https";
    curl_easy_setopt(curl, CURLOPT_URL, options_.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    // Redirects are followed for https alone, and the line above keeps each hop on https; a
    // loopback download stays at its address.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, isPlainLoopback ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options_.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, options_.totalTimeoutSeconds);
    // Rejects an announced size that is too large before the body is fetched; Accept enforces the
    // same limit on the bytes that arrive.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBytes));
    // Keeps libcurl from using signals for timeouts, which does not suit a worker thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &DownloadCallbacks::Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &DownloadCallbacks::Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &httpStatus_);
    curl_easy_cleanup(curl);
    if (file_) {
        // fclose flushes the last buffered bytes, so a full disk may show only here. After a
        // failed transfer, that reason is reported instead.
        if (std::fclose(file_) != 0 && result == CURLE_OK) error_ = "cannot finish writing " + partPath();
        file_ = nullptr;
    }
    // Tested first because a refusal by Accept reaches libcurl as a general write error, whose
    // text would hide the real cause.
    if (isOverCap_ || result == CURLE_FILESIZE_EXCEEDED) {
        error_ = "the answer is larger than " + std::to_string(options_.maxBytes) + " bytes";
    } else if (result != CURLE_OK) {
        error_ = std::string(curl_easy_strerror(result)) + (message[0] ? std::string(": ") + message : "");
    } else if (httpStatus_ >= 400) {
        error_ = "the server answered HTTP " + std::to_string(httpStatus_);
    }
    if (!error_.empty()) body_.clear();
    // Stored last with release order, so a thread that sees the flag through an acquire load also
    // sees the status, error and body.
    isDone_.store(true, std::memory_order_release);
}

bool HttpsDownload::Commit() {
    if (!isOk() || options_.destination.empty()) return false;
    std::error_code ec;
    // The part file takes the destination's name, replacing a file already there. If the rename
    // fails, the part file remains and Commit can be tried again.
    std::filesystem::rename(partPath(), options_.destination, ec);
    return !ec;
}

void HttpsDownload::Discard() {
    if (options_.destination.empty()) return;
    std::error_code ec;
    std::filesystem::remove(partPath(), ec);
}

}  // namespace hs
