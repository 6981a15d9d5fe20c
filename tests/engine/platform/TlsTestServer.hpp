/*
 * The constructor prepares the certificate, the TLS context and the listening socket, and starts
 * the thread last. That thread waits for a connection, completes the handshake, reads the request
 * up to its blank line, looks up the path and writes the answer. Tests reach it through the answer
 * map, which a mutex guards and which may change while the server runs, and through the stop flag,
 * which the waiting loops check about every 20 ms.
 */
#pragma once
// A small HTTPS server on 127.0.0.1 for download tests: a fresh self-signed certificate for 127.0.0.1 and
// localhost is made when it starts (caFile() names it, for the client to trust), and each path answers as
// the test set it: a status with a body and headers, an endless body, or no answer at all. It serves one
// connection at a time on its own thread and stops with the object. Header-only; links OpenSSL.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace hs::testing {

// Owns the socket, the key, the certificate and the thread. The thread holds a pointer to the
// object, which therefore must not be copied.
class TlsTestServer {
  public:
    // The status and headers count for Body and Endless, the body text for Body alone; Silent uses
    // none of them.
    struct Answer {
        enum class Kind { Body, Endless, Silent } kind = Kind::Body;
        int status = 200;
        std::string body;
        std::string headers;  // extra header lines, each ending in "\r\n"
    };

    explicit TlsTestServer(const std::string& folder) {
        // A client that gives up mid-answer (a size cap, a time-out) closes the socket under a write.
        std::signal(SIGPIPE, SIG_IGN);
        caFile_ = folder + "/test-ca.pem";
        MakeCertificate();
        ctx_ = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(ctx_, cert_);
        SSL_CTX_use_PrivateKey(ctx_, key_);
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so servers running side by side do not collide;
        // getsockname then tells which one it was.
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(listener_, 8);
        socklen_t len = sizeof(addr);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last because Serve uses the listener and the context at once.
        thread_ = std::thread([this] { Serve(); });
    }
    ~TlsTestServer() {
        // The thread must have ended before the socket and the OpenSSL objects it uses are
        // released.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
        SSL_CTX_free(ctx_);
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    // Replaces an earlier answer for the same path. The path is compared exactly with the one in
    // the request, so it needs its leading slash and any query string.
    void Set(const std::string& path, Answer answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[path] = std::move(answer);
    }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }
    const std::string& caFile() const { return caFile_; }
    int port() const { return port_; }

  private:
    // Subject and issuer are the same name and the certificate is signed with its own key, so the
    // one file written here is all a client has to trust.
    void MakeCertificate() {
        key_ = EVP_RSA_gen(2048);
        cert_ = X509_new();
        // The version field counts from zero, so 2 means X.509 version 3, which extensions
        // require.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Valid from a minute ago, which allows for small clock differences, until an hour from
        // now.
        X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert_, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, cert_, cert_, nullptr, nullptr, 0);
        for (const char* ext : {"subjectAltName", "basicConstraints"}) {
            // Url() uses the bare address, and clients match an address against an IP entry, not a
            // DNS one.
            const char* value =
                std::string(ext) == "subjectAltName" ? "IP:127.0.0.1,DNS:localhost" : "critical,CA:TRUE";
            X509_EXTENSION* e = X509V3_EXT_conf(nullptr, &v3, ext, value);
            // Adds a copy at the end of the list, so the extension made here still has to be
            // freed.
            X509_add_ext(cert_, e, -1);
            X509_EXTENSION_free(e);
        }
        // Comes after every field and extension is set, because the signature covers them.
        X509_sign(cert_, key_, EVP_sha256());
        std::FILE* f = std::fopen(caFile_.c_str(), "wb");
        PEM_write_X509(f, cert_);
        std::fclose(f);
    }

    void Serve() {
        while (!stop_) {
            pollfd ready{listener_, POLLIN, 0};
            // A plain accept could block for good; the short time-out brings the loop back to look
            // at stop_.
            if (::poll(&ready, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            // Runs to its end before the next accept, so a silent or endless answer keeps later
            // clients waiting until its own client leaves.
            Handle(client);
            ::close(client);
        }
    }

    void Handle(int client) {
        SSL* ssl = SSL_new(ctx_);
        SSL_set_fd(ssl, client);
        // A client that does not trust the certificate ends the handshake here; no request is read
        // and the server goes on to the next connection.
        if (SSL_accept(ssl) == 1) {
            std::string request;
            char buffer[2048];
            // The request may arrive in several pieces. The size limit ends the loop if the blank
            // line does not come.
            while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
                const int n = SSL_read(ssl, buffer, sizeof(buffer));
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            // The path lies between the first two spaces: in "GET /a HTTP/1.1" it starts at 4 and
            // the next space is at 6, giving "/a". With an empty request npos + 1 wraps to 0, so
            // the path is empty.
            const size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            Answer answer;
            {
                // Copies the answer and releases the lock before responding, so that Set is not
                // held up by a long answer.
                std::lock_guard<std::mutex> lock(mutex_);
                auto it = answers_.find(path);
                answer = it != answers_.end() ? it->second : Answer{Answer::Kind::Body, 404, "not here", ""};
            }
            Respond(ssl, answer);
        }
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }

    void Respond(SSL* ssl, const Answer& answer) {
        if (answer.kind == Answer::Kind::Silent) {
            while (!stop_) {
                // Nothing is sent; the wait just notices when the client closes. Bytes that do
                // arrive are read and dropped.
                pollfd idle{SSL_get_fd(ssl), POLLIN, 0};
                if (::poll(&idle, 1, 20) > 0) {
                    char c;
                    if (SSL_read(ssl, &c, 1) <= 0) return;  // the client gave up
                }
            }
            return;
        }
        std::string head =
            "HTTP/1.1 " + std::to_string(answer.status) + " X\r\n" + answer.headers + "Connection: close\r\n";
        // An endless answer states no length, so a client cannot refuse it from the headers and
        // has to count what it receives.
        if (answer.kind == Answer::Kind::Body)
            head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
        head += "\r\n";
        if (SSL_write(ssl, head.data(), static_cast<int>(head.size())) <= 0) return;
        if (answer.kind == Answer::Kind::Body) {
            if (!answer.body.empty())
                SSL_write(ssl, answer.body.data(), static_cast<int>(answer.body.size()));
            return;
        }
        const std::string chunk(16384, 'x');
        // Ends when the client closes and the write fails, or when the server stops.
        while (!stop_ && SSL_write(ssl, chunk.data(), static_cast<int>(chunk.size())) > 0) {
        }
    }

    std::string caFile_;
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    SSL_CTX* ctx_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    // Written by the thread that destroys the server while the server thread reads it, hence
    // atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
};

}  // namespace hs::testing
