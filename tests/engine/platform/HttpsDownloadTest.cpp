#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/HttpsDownload.hpp"
#include "engine/platform/PictureDecode.hpp"
#include "tests/engine/platform/TlsTestServer.hpp"
#include "tests/support/TestResets.hpp"

namespace {

using Answer = hs::testing::TlsTestServer::Answer;

class HttpsDownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = hs::testing::TempDir("download");
        server = std::make_unique<hs::testing::TlsTestServer>(folder);
    }
    hs::DownloadOptions Options(const std::string& path) {
        hs::DownloadOptions o;
        o.url = server->Url(path);
        o.caFile = server->caFile();
        o.maxBytes = 4096;
        o.totalTimeoutSeconds = 2;
        return o;
    }
    // Runs a download to its end; the test's thread only waits for the worker, as a frame loop would poll.
    static std::unique_ptr<hs::HttpsDownload> Finish(hs::DownloadOptions o) {
        auto d = hs::HttpsDownload::Start(std::move(o));
        while (!d->isDone()) std::this_thread::yield();
        return d;
    }

    std::string folder;
    std::unique_ptr<hs::testing::TlsTestServer> server;
};

TEST_F(HttpsDownloadTest, ABodyWithinTheCapArrivesAndTheFileAppearsOnlyOnCommit) {
    server->Set("/cp.json", {Answer::Kind::Body, 200, R"({"cp": []})", ""});
    hs::DownloadOptions o = Options("/cp.json");
    o.destination = folder + "/cp.json";
    auto d = Finish(o);
    ASSERT_TRUE(d->isOk()) << d->error();
    EXPECT_FALSE(std::filesystem::exists(o.destination));
    EXPECT_TRUE(std::filesystem::exists(d->partPath()));
    ASSERT_TRUE(d->Commit());
    EXPECT_TRUE(std::filesystem::exists(o.destination));
    EXPECT_FALSE(std::filesystem::exists(d->partPath()));
}

struct FailureCase {
    const char* name;
    Answer answer;
    const char* errorPart;
};

TEST_F(HttpsDownloadTest, EveryUnsafeOrBrokenAnswerFailsWithoutKeepingAByte) {
    const std::vector<FailureCase> cases = {
        {"not found", {Answer::Kind::Body, 404, "gone", ""}, "HTTP 404"},
        {"over the cap", {Answer::Kind::Body, 200, std::string(5000, 'a'), ""}, "larger than 4096"},
        {"endless body", {Answer::Kind::Endless, 200, "", ""}, "larger than 4096"},
        {"no answer", {Answer::Kind::Silent, 200, "", ""}, "imeout"},
        {"redirect to a file", {Answer::Kind::Body, 302, "", "Location: file:///etc/passwd\r\n"}, ""},
        {"redirect to plain http", {Answer::Kind::Body, 302, "", "Location: http://127.0.0.1:1/x\r\n"}, ""},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        server->Set("/x", c.answer);
        hs::DownloadOptions o = Options("/x");
        o.destination = folder + "/x.bin";
        auto d = Finish(o);
        EXPECT_FALSE(d->isOk());
        EXPECT_NE(d->error().find(c.errorPart), std::string::npos) << d->error();
        d.reset();
        EXPECT_FALSE(std::filesystem::exists(folder + "/x.bin.part"));
        EXPECT_FALSE(std::filesystem::exists(folder + "/x.bin"));
    }
}

TEST_F(HttpsDownloadTest, OnlyVerifiedHttpsIsFetched) {
    server->Set("/ok", {Answer::Kind::Body, 200, "fine", ""});
    hs::DownloadOptions untrusted = Options("/ok");
    untrusted.caFile.clear();
    EXPECT_FALSE(Finish(untrusted)->isOk()) << "a certificate nobody vouches for is refused";

    for (const char* url :
         {"http://127.0.0.1:1/x", "file:///etc/passwd", "ftp://127.0.0.1/x", "http://example.org/x"}) {
        hs::DownloadOptions o = Options("/ok");
        o.url = url;
        o.allowLoopbackHttp = std::string(url) == "http://example.org/x";
        auto d = Finish(o);
        EXPECT_FALSE(d->isOk()) << url;
        EXPECT_NE(d->error().find("only https"), std::string::npos) << d->error();
    }
}

TEST(PictureDecode, RefusesWhatIsNotAPictureAndHugeSizesBeforeDecoding) {
    std::string error;
    EXPECT_FALSE(hs::DecodePicture("<html>not a picture</html>", 1 << 22, error));
    EXPECT_NE(error.find("not a PNG or JPEG"), std::string::npos);
    // A PNG header announcing 30000 x 30000 pixels, with nothing behind it.
    std::string huge("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0", 29);
    EXPECT_FALSE(hs::DecodePicture(huge, 1 << 22, error));
    EXPECT_NE(error.find("30000 x 30000"), std::string::npos) << error;
}

}  // namespace
