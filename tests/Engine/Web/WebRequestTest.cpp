/*
 * Exercises WebRequest against a loopback server, first over plain http and then over https with
 * the server's own certificate. A request does its work off the main thread and is completed by a
 * later frame, so the tests start it, run frames through Await and then read the finished
 * WebResponse. SentCount on the client side and RequestCount on the server side tell whether a
 * request really went out. The last test checks the names and the success range of the HTTP status
 * codes.
 */
#include "Engine/Web/WebRequest.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/MainThreadDispatcher.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Tasks.h"
#include "Engine/Core/Time.h"
#include "Engine/Web/HttpStatus.h"
#include "Support/LoopbackServer.h"
#include "Support/RuntimeFixture.h"

using namespace Engine;
using namespace std::chrono_literals;

namespace {

// Each route stands for one outcome: a good answer, an error status, a body over the limit, a
// broken transfer, a late answer or a redirect. The tests pick an outcome by its path.
class WebRequestTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto& http = server.Http();
        http.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("# Hello\nworld", "text/markdown; charset=utf-8");
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        http.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("it broke", "text/plain");
        });
        // set_content announces the full length of 65536 bytes in the headers, so a client can see
        // that the body is too large before reading it.
        http.Get("/large", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        http.Get("/large-chunked", [](const httplib::Request&, httplib::Response& res) {
            // httplib calls this again with a growing offset: 16 pieces of 4096 bytes make 64 KiB,
            // and the next call ends the body. A chunked answer announces no length, so a size
            // limit can only act on the bytes as they arrive.
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= 64 * 1024) {
                    sink.done();
                    return true;
                }
                const std::string piece(4096, 'y');
                return sink.write(piece.data(), piece.size());
            });
        });
        http.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            // Announces 100 bytes, sends 5 and drops the connection.
            res.set_content_provider(100, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset == 0) {
                    sink.write("short", 5);
                    return true;
                }
                return false;
            });
        });
        http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back until a test opens the gate, so "slow" depends on the test and
            // not on a sleep of a guessed length.
            server.Gate().Wait();
            res.set_content("late", "text/plain");
        });
        http.Get("/to-plain-http",
                 [this](const httplib::Request&, httplib::Response& res) { res.set_redirect(server.Url("/hello")); });
        http.Get("/echo-accept", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Accept"), "text/plain");
        });
        // Started last, so that the routes are in place before the first request and none is added
        // while the server's threads are running.
        server.Start();
    }

    // Runs frames until the request is done, because without frames it would never complete. It
    // uses EXPECT since ASSERT cannot be used in a function that returns a value; if the wait
    // fails, the caller gets the unfinished response and its own checks fail too.
    static WebResponse Await(const std::shared_ptr<WebRequest>& request) {
        EXPECT_TRUE(Testing::StepUntil([&] { return request->IsDone(); })) << request->Url();
        return request->Response();
    }

    Testing::LoopbackServer server;
};

TEST_F(WebRequestTest, AnAnswerCompletesOnTheMainThreadInALaterFrame) {
    const auto startFrame = Time::FrameCount();
    auto request = WebRequest::Get(server.Url("/hello"));
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Response().result, WebRequestResult::InProgress);
    bool onMainThread = false;
    std::int64_t completedFrame = -1;
    request->OnCompleted([&](AsyncOperation&) {
        onMainThread = MainThreadDispatcher::IsMainThread();
        completedFrame = Time::FrameCount();
    });
    // Waits for the worker without running a frame. The answer is in by now, so IsDone staying
    // false shows that a frame, not the worker, completes the request.
    ASSERT_TRUE(Tasks::WaitIdle(10s));
    EXPECT_FALSE(request->IsDone()) << "finished work waits for the next frame";

    const WebResponse response = Await(request);
    EXPECT_TRUE(onMainThread);
    // The callback ran inside a frame counted after the one in which the request was made.
    EXPECT_GT(completedFrame, startFrame);
    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.body, "# Hello\nworld");
    EXPECT_EQ(response.contentType, "text/markdown; charset=utf-8");
    // MediaType leaves out the charset parameter that contentType keeps.
    EXPECT_EQ(response.MediaType(), "text/markdown");
    EXPECT_TRUE(response.error.empty());
    EXPECT_EQ(WebRequest::SentCount(), 1u);
}

TEST_F(WebRequestTest, FailuresAreReportedWithTheirKindAndText) {
    // An empty error means that some text must be given but its wording is left open.
    struct Case {
        std::string path;
        WebRequestOptions options;
        WebRequestResult result;
        long status;
        std::string error;
        std::string body;
    };
    WebRequestOptions capped;
    // Both large routes send 65536 bytes, far above these 1024.
    capped.maxBodyBytes = 1024;
    WebRequestOptions quick;
    // The gate stays closed in this test, so /slow can only end by this limit.
    quick.timeoutSeconds = 0.2;
    // The status tells how far the exchange got: /truncated had already delivered its 200 header,
    // while /slow delivered nothing and reports 0. Error pages keep their body, but a body that is
    // cut off or too large is dropped whole, even the 5 bytes that /truncated did send.
    const std::vector<Case> cases = {
        {"/missing", {}, WebRequestResult::ProtocolError, 404, "HTTP 404 (NotFound)", "no such page"},
        {"/broken", {}, WebRequestResult::ProtocolError, 500, "HTTP 500 (InternalServerError)", "it broke"},
        {"/large", capped, WebRequestResult::DataProcessingError, 200, "The body is larger than 1024 bytes", ""},
        {"/large-chunked", capped, WebRequestResult::DataProcessingError, 200, "The body is larger than 1024 bytes",
         ""},
        {"/truncated", {}, WebRequestResult::ConnectionError, 200, "", ""},
        {"/slow", quick, WebRequestResult::ConnectionError, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const WebResponse response = Await(WebRequest::Get(server.Url(c.path), c.options));
        EXPECT_EQ(response.result, c.result) << response.error;
        EXPECT_FALSE(response.Succeeded());
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_EQ(response.body, c.body);
        if (!c.error.empty()) {
            EXPECT_EQ(response.error, c.error);
        } else {
            EXPECT_FALSE(response.error.empty());
        }
    }
}

TEST_F(WebRequestTest, AnAnswerWithinTheTimeLimitArrivesWhileFramesRunOn) {
    WebRequestOptions options;
    options.timeoutSeconds = 10.0;
    auto request = WebRequest::Get(server.Url("/slow"), options);
    // The gate is still closed, so these frames show that a waiting request does not hold up the
    // main thread. Opening it before them would let the request finish early.
    Frames(5);
    EXPECT_FALSE(request->IsDone());
    server.Gate().Open();
    const WebResponse response = Await(request);
    EXPECT_TRUE(response.Succeeded()) << response.error;
    EXPECT_EQ(response.body, "late");
}

TEST_F(WebRequestTest, AddressesOtherThanHttpsAreRefusedBeforeTheyAreSent) {
    // The localhost entry carries the port of the running server, so it is refused for how the
    // address is written and not because nobody would answer.
    const std::vector<std::string> refused = {
        "http://example.com/privacy.md",
        "http://localhost:" + std::to_string(server.Port()) + "/hello",
        "ftp://127.0.0.1/file",
        "file:///etc/passwd",
        "not an address",
        "",
    };
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        // CheckAddress returns the reason for a refusal; an empty string means that the address is
        // accepted.
        EXPECT_FALSE(WebRequest::CheckAddress(url).empty());
        auto request = WebRequest::Get(url);
        EXPECT_FALSE(request->IsDone()) << "even a refusal is reported in a later frame";
        const WebResponse response = Await(request);
        EXPECT_EQ(response.result, WebRequestResult::Refused);
        // rfind with position 0 can match only at the start, so this tests for a prefix and leaves
        // the rest of the message open.
        EXPECT_EQ(response.error.rfind("Refused: ", 0), 0u) << response.error;
    }
    // Nothing was counted as sent and nothing reached the server, so the refusals came before any
    // traffic.
    EXPECT_EQ(WebRequest::SentCount(), 0u);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_TRUE(WebRequest::CheckAddress("https://example.com/privacy.md").empty());
    // Plain http is accepted for the loopback address the server gives out, which is what lets the
    // tests above run without a certificate.
    EXPECT_TRUE(WebRequest::CheckAddress(server.Url("/hello")).empty());
}

TEST_F(WebRequestTest, HostsOfTheReservedInvalidDomainFailLikeUnknownHostsWithoutALookup) {
    const WebResponse response = Await(WebRequest::Get("https://geo.longshot.invalid/getconfig/pubvendors"));
    EXPECT_EQ(response.result, WebRequestResult::ConnectionError);
    EXPECT_EQ(response.error, "Could not resolve host: geo.longshot.invalid");
    // The error reads like a failed lookup, but the zero shows that the request was answered
    // without being sent.
    EXPECT_EQ(WebRequest::SentCount(), 0u);
}

TEST_F(WebRequestTest, RedirectsToPlainHttpAreNotFollowed) {
    // The first address is plain http too and is allowed as a direct request; the same kind of
    // address is not followed when it comes from a redirect.
    const WebResponse toPlain = Await(WebRequest::Get(server.Url("/to-plain-http")));
    EXPECT_EQ(toPlain.result, WebRequestResult::ConnectionError) << toPlain.error;
    EXPECT_EQ(server.RequestCount(), 1u) << "the plain http target is never asked";
}

TEST_F(WebRequestTest, HeadGivesStatusAndContentTypeAndHeadersAreSent) {
    // httplib answers HEAD from the Get route, so the content type is that of the page while the
    // body stays empty.
    const WebResponse head = Await(WebRequest::Head(server.Url("/hello")));
    EXPECT_TRUE(head.Succeeded()) << head.error;
    EXPECT_EQ(head.statusCode, 200);
    EXPECT_EQ(head.MediaType(), "text/markdown");
    EXPECT_TRUE(head.body.empty());

    WebRequestOptions options;
    options.headers = {{"Accept", "text/html"}};
    // The route sends back the Accept header it received, so the body shows what really went over
    // the wire.
    EXPECT_EQ(Await(WebRequest::Get(server.Url("/echo-accept"), options)).body, "text/html");
}

TEST_F(WebRequestTest, CancelEndsTheRequestAsCancelledEvenWhenTheAnswerWasAlreadyIn) {
    WebRequestOptions options;
    options.timeoutSeconds = 10.0;
    auto waiting = WebRequest::Get(server.Url("/slow"), options);
    // Lets a frame pass with the request under way. With the gate closed and a limit of 10
    // seconds, Cancel is what ends it.
    Step();
    waiting->Cancel();
    const WebResponse cancelled = Await(waiting);
    EXPECT_EQ(cancelled.result, WebRequestResult::Cancelled);
    EXPECT_EQ(cancelled.error, "Request aborted");
    EXPECT_TRUE(cancelled.body.empty());

    auto answered = WebRequest::Get(server.Url("/hello"));
    // The answer has arrived but no frame has delivered it yet. Cancel still wins in this gap, so
    // code that cancels never sees a late success.
    ASSERT_TRUE(Tasks::WaitIdle(10s));
    answered->Cancel();
    EXPECT_EQ(Await(answered).result, WebRequestResult::Cancelled);

    auto done = WebRequest::Get(server.Url("/hello"));
    Await(done);
    // Here a frame has already completed the request, so Cancel changes nothing.
    done->Cancel();
    EXPECT_TRUE(done->Response().Succeeded()) << "a finished request stays as it finished";
}

// Routines are started on a component, and this one exists only to run Download.
class Host final : public Component {};

// The url is taken by value because the coroutine outlives the call that made it. The two
// references are not kept alive by it, so the caller must hold both variables until finished is
// true.
Routine Download(std::string url, WebResponse& out, bool& finished) {
    out = co_await WebRequest::Get(std::move(url));
    // Set after out, so whoever waits for the flag finds the response filled in.
    finished = true;
}

TEST_F(WebRequestTest, ARoutineCanWaitForARequest) {
    auto* host = Object::Create("host");
    auto* component = host->AddComponent<Host>();
    WebResponse response;
    bool finished = false;
    component->StartRoutine(Download(server.Url("/hello"), response, finished));
    ASSERT_TRUE(Testing::StepUntil([&] { return finished; }));
    EXPECT_EQ(response.body, "# Hello\nworld");
}

// Serves https with a certificate that is not trusted from the start: a test that expects success
// first calls SetTrustedCertificates.
class SecureWebRequestTest : public RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        server.Http().Get("/privacy.md", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("Privacy", "text/markdown");
        });
        server.Http().Get("/set-cookie", [](const httplib::Request&, httplib::Response& res) {
            // Path=/ makes the cookie apply to the redirect target as well, so a client that kept
            // cookies would send it there.
            res.set_header("Set-Cookie", "session=abc; Path=/");
            res.set_redirect("/echo-cookie");
        });
        server.Http().Get("/echo-cookie", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.has_header("Cookie") ? req.get_header_value("Cookie") : "none", "text/plain");
        });
        server.Start();
    }

    static WebResponse Await(const std::shared_ptr<WebRequest>& request) {
        EXPECT_TRUE(Testing::StepUntil([&] { return request->IsDone(); }));
        return request->Response();
    }

    // The second name is the one under which the mapped host test reaches this server.
    Testing::LoopbackServer server{std::vector<std::string>{"localhost", "legal.fernhollow.invalid"}};
};

TEST_F(SecureWebRequestTest, CertificatesAreVerified) {
    // Must come before the certificate is trusted: the same address fails here and succeeds below,
    // so trust is the only difference.
    const WebResponse untrusted = Await(WebRequest::Get(server.Url("/privacy.md")));
    EXPECT_EQ(untrusted.result, WebRequestResult::ConnectionError);

    WebRequest::SetTrustedCertificates(server.CertificateFile());
    const WebResponse trusted = Await(WebRequest::Get(server.Url("/privacy.md")));
    EXPECT_TRUE(trusted.Succeeded()) << trusted.error;
    EXPECT_EQ(trusted.body, "Privacy");
}

TEST_F(SecureWebRequestTest, RedirectsBetweenHttpsAddressesAreFollowedWithoutCookies) {
    WebRequest::SetTrustedCertificates(server.CertificateFile());
    const WebResponse response = Await(WebRequest::Get(server.Url("/set-cookie")));
    EXPECT_TRUE(response.Succeeded()) << response.error;
    // "none" is what the target answers when no Cookie header came. The two requests counted below
    // are the redirect and its target.
    EXPECT_EQ(response.body, "none");
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(SecureWebRequestTest, AMappedHostReachesTheLocalServerUnderItsOwnName) {
    WebRequest::SetTrustedCertificates(server.CertificateFile());
    // A mapping may not lead off the loopback address, nor to a port above 65535; both attempts
    // return false and set up nothing that the request below would use.
    EXPECT_FALSE(WebRequest::MapHost("legal.fernhollow.invalid", 443, "10.0.0.1", server.Port()));
    EXPECT_FALSE(WebRequest::MapHost("legal.fernhollow.invalid", 443, "127.0.0.1", 70000));
    ASSERT_TRUE(WebRequest::MapHost("legal.fernhollow.invalid", 443, "127.0.0.1", server.Port()));
    const WebResponse response = Await(WebRequest::Get("https://legal.fernhollow.invalid/privacy.md"));
    EXPECT_TRUE(response.Succeeded()) << response.error;
    EXPECT_EQ(response.body, "Privacy");
    // Unlike an unmapped host of the reserved domain, a mapped one is really sent and counted.
    EXPECT_EQ(WebRequest::SentCount(), 1u);

    // Only the mapped port is mapped; the reserved domain fails elsewhere as before.
    const WebResponse other = Await(WebRequest::Get("https://legal.fernhollow.invalid:8443/privacy.md"));
    EXPECT_EQ(other.error, "Could not resolve host: legal.fernhollow.invalid");
}

TEST(HttpStatusTest, NamesAndSuccessRange) {
    EXPECT_EQ(HttpStatusName(404), "NotFound");
    EXPECT_EQ(HttpStatusName(200), "OK");
    EXPECT_EQ(HttpStatusName(503), "ServiceUnavailable");
    // A code without a name gives its number as text.
    EXPECT_EQ(HttpStatusName(299), "299");
    EXPECT_TRUE(IsSuccessStatus(200));
    // Success runs from 200 to 299 inclusive; the checks sit on both sides of each end.
    EXPECT_TRUE(IsSuccessStatus(299));
    EXPECT_FALSE(IsSuccessStatus(300));
    EXPECT_FALSE(IsSuccessStatus(199));
}

} // namespace
