/*
 * Sends real requests through Http while stepping the engine's frame loop, and checks what the
 * callback was given and in which frame step it ran. Post returns at once, so a test passes a
 * callback made by Record, steps frames until the outcome counts a call, and then looks at the
 * response. Most tests talk to a TlsTestServer in the same process and name its certificate as the
 * CA file in their options. Those tests are built only with KF_TEST_HTTPS_SERVER; otherwise one
 * skipped test stands in their place.
 */
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "TlsTestServer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "support/EngineFixture.h"

namespace Engine {
namespace {

using Testing::ClosedLoopbackPort;
using Testing::TlsTestServer;

// Counts calls instead of setting a flag, so that a callback delivered twice is noticed.
struct Outcome {
    int calls = 0;
    HttpResponse response;
    FrameStep step = FrameStep::Idle;
};

class HttpTest : public Testing::EngineFixture {
protected:
    // The callback writes through a reference, so the outcome must live until the answer has
    // arrived.
    HttpCallback Record(Outcome& outcome) {
        return [this, &outcome](const HttpResponse& response) {
            ++outcome.calls;
            outcome.response = response;
            // Taken during the callback, since the runtime will be in another step by the time the
            // test looks.
            outcome.step = GetRuntime().Step();
        };
    }

    // The network runs on real time and the frames on game time, so every frame waits a
    // millisecond; gives up after `realSeconds`.
    bool StepUntilDone(const std::function<bool()>& done, double realSeconds = 20) {
        // A steady clock, so that changes to the system time cannot stretch or cut the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        StepUntil(
            [&] {
                // Also true once time is up, because that is what ends StepUntil. The caller tells
                // the two endings apart by the return value, which asks done() once more.
                if (done() || std::chrono::steady_clock::now() >= deadline) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            1e9);
        return done();
    }

    struct FailureCase {
        const char* name;
        std::string url;
        HttpHeaders headers;
        HttpOptions options;
        HttpFailure failure;
        // Stays 0 for failures that come before any HTTP answer; only the error status case sets
        // it.
        int status = 0;
    };

    // Runs the cases one after another, each waiting for its own answer, and checks at the end
    // that no request is left pending.
    void ExpectFailures(const std::vector<FailureCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Outcome outcome;
            Http::Post(c.url, "{}", c.headers, Record(outcome), c.options);
            EXPECT_EQ(outcome.calls, 0) << "onDone never runs inside Post";
            ASSERT_TRUE(StepUntilDone([&] { return outcome.calls > 0; }));
            // Two more frames give a second, mistaken call the chance to show up in the count.
            StepFrames(2);
            EXPECT_EQ(outcome.calls, 1);
            // Callbacks are delivered in the Routines step of a frame, on which game code can
            // rely.
            EXPECT_EQ(outcome.step, FrameStep::Routines);
            EXPECT_FALSE(outcome.response.ok);
            EXPECT_EQ(outcome.response.failure, c.failure) << ToString(outcome.response.failure) << ": " << outcome.response.error;
            EXPECT_EQ(outcome.response.status, c.status);
            EXPECT_FALSE(outcome.response.error.empty());
        }
        EXPECT_EQ(Http::PendingCount(), 0u);
    }
};

TEST_F(HttpTest, RequestsThatCannotBeMadeReportAClearError) {
    const std::string closed = "https://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/api/x";
    // The two header cases also use the closed port. Getting InvalidRequest and not Connect shows
    // that headers are checked before a connection is tried.
    ExpectFailures({
        {"closed port", closed, {}, {}, HttpFailure::Connect},
        {"other scheme", "ftp://127.0.0.1/x", {}, {}, HttpFailure::InvalidRequest},
        {"no host", "https:///x", {}, {}, HttpFailure::InvalidRequest},
        {"header with a line break", closed, {{"X-Bad", "a\r\nInjected: 1"}}, {}, HttpFailure::InvalidRequest},
        {"header name with a space", closed, {{"Bad Name", "1"}}, {}, HttpFailure::InvalidRequest},
    });
}

#ifdef KF_TEST_HTTPS_SERVER

TEST_F(HttpTest, HttpsPostArrivesAndItsAnswerComesBackInsideTheFrameLoop) {
    TlsTestServer server(DataPath());
    HttpOptions trusted;
    trusted.caFile = server.CertificateFile();
    // Set as the default because the Post below passes no options of its own.
    Http::SetDefaultOptions(trusted);
    const std::string body = R"({"AppId":"kf","Level":3,"OneTimeEvents":["LEVEL_STARTED#!!##!!#2024-01-01T00:00:00.0000000Z#!!#"]})";

    Outcome outcome;
    Http::Post(server.Url("/api/installations/level_event_occured"), body,
               {{"Authorization", "Basic c2VjcmV0"}, {"Content-Type", "application/json"}, {"Accept", "*/*"}}, Record(outcome));
    EXPECT_EQ(outcome.calls, 0);
    ASSERT_TRUE(StepUntilDone([&] { return outcome.calls > 0; }));

    EXPECT_TRUE(outcome.response.ok) << outcome.response.error;
    // A status other than 200, which shows that ok covers more than that one code.
    EXPECT_EQ(outcome.response.status, 201);
    EXPECT_EQ(outcome.response.body, "echo:" + body);
    EXPECT_EQ(outcome.step, FrameStep::Routines);
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/api/installations/level_event_occured");
    // The server stores header names in lower case, so they are looked up that way whatever case
    // was sent.
    EXPECT_EQ(received[0].headers.at("authorization"), "Basic c2VjcmV0");
    EXPECT_EQ(received[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(received[0].headers.at("accept"), "*/*");
    EXPECT_EQ(received[0].body, body);
}

TEST_F(HttpTest, FramesKeepAdvancingWhileARequestIsPending) {
    TlsTestServer server(DataPath());
    HttpOptions trusted;
    trusted.caFile = server.CertificateFile();
    Outcome outcome;
    Http::Post(server.Url("/hold"), "wait", {}, Record(outcome), trusted);
    // From here on the request is recorded and its handler is waiting for Release, so the frames
    // below run with an answer truly outstanding.
    ASSERT_TRUE(StepUntilDone([&] { return !server.Received().empty(); })) << "the request reaches the server";

    const int64_t before = Time::FrameCount();
    StepFrames(30);
    // A request that blocked the loop would stall these frames, or finish during them and change
    // the counts below.
    EXPECT_EQ(Time::FrameCount(), before + 30);
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(Http::PendingCount(), 1u);

    server.Release();
    ASSERT_TRUE(StepUntilDone([&] { return outcome.calls > 0; }));
    EXPECT_TRUE(outcome.response.ok) << outcome.response.error;
    EXPECT_EQ(outcome.response.body, "released");
}

TEST_F(HttpTest, UntrustedCertificatesTimeOutsAndErrorStatusesFail) {
    TlsTestServer server(DataPath());
    HttpOptions trusted;
    trusted.caFile = server.CertificateFile();
    HttpOptions missingCaFile;
    // A trust file that cannot be read must fail as a TLS error.
    missingCaFile.caFile = DataPath() + "/no-such.pem";
    HttpOptions impatient = trusted;
    // Nothing releases /hold during this test, so the 0.3 seconds always run out before an answer.
    impatient.totalTimeoutSeconds = 0.3;
    // The last row gets through TLS and fails on the answer itself: no route matches /nowhere, so
    // the status is 404.
    ExpectFailures({
        {"self-signed, not trusted", server.Url("/api/x"), {}, {}, HttpFailure::Tls},
        {"trust file missing", server.Url("/api/x"), {}, missingCaFile, HttpFailure::Tls},
        {"time-out", server.Url("/hold"), {}, impatient, HttpFailure::Timeout},
        {"error status", server.Url("/nowhere"), {}, trusted, HttpFailure::HttpStatus, 404},
    });
    // Only the impatient request reached a handler: the untrusted ones ended in the handshake.
    EXPECT_EQ(server.Received().size(), 1u);
}

TEST_F(HttpTest, AnswersPastTheBodyLimitFailWithoutKeepingTheBody) {
    TlsTestServer server(DataPath());
    HttpOptions trusted;
    trusted.caFile = server.CertificateFile();
    // 1 << 20 is 1048576 bytes, the number that the rows below sit on or pass by one.
    EXPECT_EQ(trusted.maxBodyBytes, size_t{1} << 20);
    HttpOptions small = trusted;
    small.maxBodyBytes = 1000;
    // The rows refer to the options objects above and do not copy them, so those must stay in
    // scope while the rows are used.
    struct Case {
        const char* path;
        const HttpOptions& options;
        bool ok;
        size_t bodySize;
    };
    // Both limits are tried on the exact size and one byte past it. The /bytes routes announce a
    // length and the /stream routes do not, so both ways of refusing are covered.
    const Case cases[] = {
        {"/bytes/1048576", trusted, true, 1048576},  // exactly the default limit
        {"/bytes/1048577", trusted, false, 0},       // refused on its announced length
        {"/stream/1048577", trusted, false, 0},      // no length: refused as it arrives
        {"/stream/endless", trusted, false, 0},     {"/stream/1000", small, true, 1000},
        {"/stream/1001", small, false, 0},          {"/bytes/1001", small, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Outcome outcome;
        Http::Post(server.Url(c.path), "", {}, Record(outcome), c.options);
        ASSERT_TRUE(StepUntilDone([&] { return outcome.calls > 0; }));
        EXPECT_EQ(outcome.response.ok, c.ok) << outcome.response.error;
        EXPECT_EQ(outcome.response.body.size(), c.bodySize);
        if (c.ok) continue;
        EXPECT_EQ(outcome.response.failure, HttpFailure::BodyTooLarge)
            << ToString(outcome.response.failure) << ": " << outcome.response.error;
        // The message has to state the limit in force, for example "1000 bytes" for the small
        // options.
        EXPECT_NE(outcome.response.error.find(std::to_string(c.options.maxBodyBytes) + " bytes"), std::string::npos)
            << outcome.response.error;
    }
    EXPECT_STREQ(ToString(HttpFailure::BodyTooLarge), "body too large");
}

TEST_F(HttpTest, ARuntimeThatDiesAbortsItsRequestsWithoutCallingBack) {
    TlsTestServer server(DataPath());
    bool called = false;
    {
        // A second runtime inside the fixture's own, so that it can be destroyed in the middle of
        // the test.
        Runtime inner;
        HttpOptions trusted;
        trusted.caFile = server.CertificateFile();
        Http::Post(
            server.Url("/hold"), "", {}, [&](const HttpResponse&) { called = true; }, trusted);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Waits by sleeping and steps no frames; the point is only to have the request held by the
        // server before the scope ends.
        while (server.Received().empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(server.Received().size(), 1u);
    }  // joins the worker while the server still holds the request
    EXPECT_FALSE(called);
}

#else

// Keeps the gap visible: the test report shows a skip with its reason where the HTTPS tests would
// be.
TEST_F(HttpTest, HttpsServerTestsNeedTheirLinkFile) {
    GTEST_SKIP() << "tests/engine/net/link.cmake is not included by tests/CMakeLists.txt: no HTTPS test server";
}

#endif

}  // namespace
}  // namespace Engine
