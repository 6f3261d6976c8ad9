// The libcurl client against a local server: wire forms, status lines, failures, TLS checks, polling.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TestCertificate.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/none/NoHttpClient.h"
#include "tools/sandbox/LocalHttpServer.h"

namespace {

using platform::CurlHttpClient;
using platform::HttpFormField;
using platform::HttpMethod;
using platform::HttpRequestData;
using platform::HttpRequestState;
using platform::HttpResult;

// Drives the libcurl client end to end against an in-process server that the fixture starts afresh
// for each of its tests. A request goes out through Send, Pump alternates Wait and Poll until the
// completion callback has stored an HttpResult, and the test then compares that result with what
// the server was told to answer. For wire forms the server describes the request it received as
// JSON, so the checks see what arrived and not what the client meant to send. Handlers run on
// server threads while callbacks run on the test thread inside Poll. The TLS and NoHttpClient
// tests stand outside the fixture.
std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    // The bytes must be unsigned: a signed 0xff would shift to a negative index. As it is, 0xff
    // gives digits 15 and 15, "ff", and 0x01 keeps its leading zero as "01".
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Polls until done() or the wall-clock limit.
template <class Done> bool Pump(CurlHttpClient& client, Done done, double seconds = 5)
{
    // The steady clock is not moved by changes to the system time, so the limit holds.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // done() is asked before the limit is, so a result that came in the last Poll still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Wait keeps the loop from spinning while the network is quiet; the callbacks that make
        // done() true run in the Poll after it.
        client.Wait(5);
        client.Poll();
    }
    return true;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& s = server_.Server();
        // Captures nothing, so the same handler serves both GET and POST.
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            nlohmann::json out;
            out["method"] = req.method;
            out["path"] = req.path;
            out["body"] = req.body;
            out["contentType"] = req.get_header_value("Content-Type");
            out["custom"] = req.get_header_value("X-Custom");
            // libcurl may add "Expect: 100-continue" to a POST and hold back the body; the form
            // case checks that this header is absent.
            out["expect"] = req.has_header("Expect");
            out["port"] = req.remote_port; // the client's end of the connection
            // httplib puts query parameters and url-encoded form fields into the same map, so both
            // kinds are checked through "params".
            for (auto& [k, v] : req.params) out["params"][k] = v;
            // httplib files each part of a multipart body here, plain fields included. The content
            // goes out as hex because dump() throws on bytes that are not valid UTF-8, such as
            // 0xff.
            for (auto& [k, f] : req.files)
                out["files"][k] = { { "content", Hex(f.content) }, { "filename", f.filename },
                    { "type", f.content_type } };
            res.set_content(out.dump(), "application/json");
        };
        s.Get("/echo", echo);
        s.Post("/echo", echo);
        // The wanted code is the number in the path: /status/404 answers 404.
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            if (res.status != 304) res.set_content("status body", "text/plain"); // 304 has no body
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Holds the answer back until TearDown, or five seconds at most. The predicate covers
            // a release that came before this wait began, as well as spurious wake-ups.
            released_.wait_for(lock, std::chrono::seconds(5), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        // A redirect to another path: a client that followed it would post the same fields there.
        s.Post("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 307;
            res.set_header("Location", "/target");
        });
        s.Post("/target", [this](const httplib::Request&, httplib::Response& res) {
            ++targetHits_;
            res.set_content("reposted", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'x'), "text/plain");
        });
        // A failed start is fatal here, so the test body does not run against a server that is not
        // there.
        ASSERT_TRUE(server_.Start());
    }
    void TearDown() override
    {
        {
            // The flag changes under the mutex so that a handler between its check and its wait
            // cannot miss the notification. Releasing comes before Stop because a waiting /slow
            // handler would otherwise keep its thread busy for up to five seconds.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        client_.reset(); // lets go of kept-alive connections, so the server stops at once
        server_.Stop();
    }

    HttpResult Run(HttpRequestData request, CurlHttpClient& client)
    {
        std::optional<HttpResult> result;
        client.Send(std::move(request), [&](const HttpResult& r) { result = r; });
        EXPECT_TRUE(Pump(client, [&] { return result.has_value(); }));
        // After a timeout the default result lets the caller's own checks fail instead of reading
        // an empty optional.
        return result.value_or(HttpResult {});
    }
    HttpResult Run(HttpRequestData request) { return Run(std::move(request), *client_); }
    std::string Url(const std::string& path) const { return server_.BaseUrl() + path; }

    lumorisle::sandbox::LocalHttpServer server_;
    // Optional so that TearDown can destroy the client while the server is still running.
    std::optional<CurlHttpClient> client_ { std::in_place };
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    // Raised on a server thread and read on the test thread, hence atomic.
    std::atomic<int> targetHits_ = 0;
};

TEST_F(CurlHttpClientTest, RequestsReachTheServerInTheirWireForm)
{
    struct Case {
        const char* name;
        HttpRequestData request;
        std::function<void(const nlohmann::json&)> check;
    };
    // The escaped space must come out of the server as "x y".
    HttpRequestData get { HttpMethod::Get, Url("/echo?a=1&b=x%20y"), { { "X-Custom", "yes" } } };
    // The value holds a space, & and =; unescaped, "v & w=1" would split into two fields.
    HttpRequestData form { HttpMethod::Post, Url("/echo"), {},
        { { "k", "v & w=1" }, { "signature", "abc" } } };
    // The explicit length matters: the data starts with a zero byte, and without the 3 the string
    // would be empty. The third member marks the field as binary, which turns the whole form into
    // multipart.
    HttpRequestData multipart { HttpMethod::Post, Url("/echo"), {},
        { { "name", "paypal" }, { "file", std::string("\x00\x01\xff", 3), true } } };
    // No form fields here: the last member is sent as the body unchanged, under the content type
    // given in the headers.
    HttpRequestData raw { HttpMethod::Post, Url("/echo"), { { "Content-Type", "application/json" } }, {},
        R"({"a":1})" };
    Case cases[] = {
        { "get with query and header", get,
            [](const nlohmann::json& j) {
                EXPECT_EQ(j["method"], "GET");
                EXPECT_EQ(j["params"]["a"], "1");
                EXPECT_EQ(j["params"]["b"], "x y");
                EXPECT_EQ(j["custom"], "yes");
            } },
        { "url-encoded form", form,
            [](const nlohmann::json& j) {
                EXPECT_EQ(j["method"], "POST");
                EXPECT_EQ(j["contentType"], "application/x-www-form-urlencoded");
                EXPECT_EQ(j["params"]["k"], "v & w=1");
                EXPECT_EQ(j["params"]["signature"], "abc");
                EXPECT_FALSE(j["expect"].get<bool>());
            } },
        { "binary field makes a multipart form", multipart,
            [](const nlohmann::json& j) {
                // A prefix test, since the boundary follows the type in the same header.
                EXPECT_EQ(j["contentType"].get<std::string>().rfind("multipart/form-data", 0), 0u);
                EXPECT_EQ(j["files"]["name"]["content"], Hex("paypal"));
                EXPECT_EQ(j["files"]["file"]["content"], "0001ff");
                // No file name was given, so the field's own name stands in for it.
                EXPECT_EQ(j["files"]["file"]["filename"], "file");
                EXPECT_EQ(j["files"]["file"]["type"], "application/octet-stream");
            } },
        { "raw body with its content type", raw,
            [](const nlohmann::json& j) {
                EXPECT_EQ(j["contentType"], "application/json");
                EXPECT_EQ(j["body"], R"({"a":1})");
            } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResult r = Run(c.request);
        // Stops before the parse below, which would throw on the empty body of a failed request.
        ASSERT_EQ(r.state, HttpRequestState::Finished) << r.errorMessage;
        EXPECT_EQ(r.statusCode, 200);
        EXPECT_EQ(r.statusMessage, "OK");
        EXPECT_TRUE(r.IsSuccess());
        c.check(nlohmann::json::parse(r.body));
    }
}

TEST_F(CurlHttpClientTest, StatusCodesComeWithTheirReasonAndBody)
{
    struct Case {
        int code;
        const char* reason;
        bool success;
    };
    // An HTTP error is still a finished request: 404 and 500 differ from 201 in IsSuccess, not in
    // state. 304 counts as success.
    for (Case c : { Case { 201, "Created", true }, Case { 304, "Not Modified", true },
             Case { 404, "Not Found", false }, Case { 500, "Internal Server Error", false } }) {
        SCOPED_TRACE(c.code);
        HttpResult r = Run({ HttpMethod::Get, Url("/status/" + std::to_string(c.code)) });
        EXPECT_EQ(r.state, HttpRequestState::Finished);
        EXPECT_EQ(r.statusCode, c.code);
        EXPECT_EQ(r.statusMessage, c.reason);
        EXPECT_EQ(r.IsSuccess(), c.success);
        if (c.code != 304) {
            EXPECT_EQ(r.body, "status body");
        }
    }
}

TEST_F(CurlHttpClientTest, ARedirectIsAnsweredAsItIsAndNothingIsPostedAgain)
{
    // 307 tells a client to repeat the same method and body at the new address, so following it
    // would show up as a hit on /target.
    HttpResult r = Run({ HttpMethod::Post, Url("/moved"), {}, { { "card_number", "4242424242424242" } } });
    EXPECT_EQ(r.state, HttpRequestState::Finished);
    EXPECT_EQ(r.statusCode, 307);
    EXPECT_FALSE(r.IsSuccess());
    EXPECT_EQ(targetHits_.load(), 0);
}

TEST_F(CurlHttpClientTest, RequestsThatGetNoAnswerEndInTheirOwnState)
{
    HttpRequestData slow { HttpMethod::Get, Url("/slow") };
    // Far below the five seconds for which /slow may hold its answer, so the client's limit comes
    // first.
    slow.timeoutMs = 100;
    HttpResult timedOut = Run(slow);
    EXPECT_EQ(timedOut.state, HttpRequestState::TimedOut);
    EXPECT_FALSE(timedOut.errorMessage.empty());

    // A port nobody listens on: bind one and let it go.
    lumorisle::sandbox::LocalHttpServer closed;
    ASSERT_TRUE(closed.Start());
    // The address is read while the server runs; after Stop the port has no listener and the
    // connection is refused.
    std::string url = closed.BaseUrl() + "/echo";
    closed.Stop();
    HttpResult refused = Run({ HttpMethod::Get, url });
    EXPECT_EQ(refused.state, HttpRequestState::Error);
    EXPECT_FALSE(refused.HasResponse());

    // libcurl itself can speak ftp and file, so refusing those schemes is up to the client. The
    // empty and malformed addresses must also end in a callback with Error.
    for (const char* bad : { "ftp://127.0.0.1/x", "file:///etc/passwd", "", "not a url" }) {
        SCOPED_TRACE(bad);
        HttpResult r = Run({ HttpMethod::Get, bad });
        EXPECT_EQ(r.state, HttpRequestState::Error);
    }
    // The line break would end the header and begin a second one, so the request has to fail.
    HttpResult badHeader = Run({ HttpMethod::Get, Url("/echo"), { { "X-Custom", "a\r\nInjected: 1" } } });
    EXPECT_EQ(badHeader.state, HttpRequestState::Error);
}

TEST_F(CurlHttpClientTest, AnAnswerLongerThanTheLimitIsAnError)
{
    CurlHttpClient small(CurlHttpClient::Options { .maxBodyBytes = 1000 });
    HttpResult r = Run({ HttpMethod::Get, Url("/big") }, small);
    EXPECT_EQ(r.state, HttpRequestState::Error);
    // The part received before the limit was hit is not handed over.
    EXPECT_TRUE(r.body.empty());
    // The same answer passes through the fixture's client, which shows that the 1000-byte option
    // caused the error above.
    EXPECT_EQ(Run({ HttpMethod::Get, Url("/big") }).body.size(), 200000u);
}

TEST_F(CurlHttpClientTest, CompletionsRunOnlyInsidePollAndMaySendMore)
{
    int calls = 0;
    std::optional<HttpResult> second;
    client_->Send({ HttpMethod::Get, "nonsense" }, [&](const HttpResult&) {
        ++calls;
        // Sending from inside a completion means that Poll must cope with its set of requests
        // growing while it delivers results.
        client_->Send({ HttpMethod::Get, Url("/echo") }, [&](const HttpResult& r) { second = r; });
    });
    EXPECT_EQ(calls, 0); // not inside Send, even for a request that cannot start
    // A request that has already failed counts as pending until its callback has run.
    EXPECT_EQ(client_->Pending(), 1u);
    client_->Poll();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(Pump(*client_, [&] { return second.has_value(); }));
    EXPECT_EQ(second->statusCode, 200);
    // Further polls must not deliver the first completion again.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client_->Pending(), 0u);
}

TEST_F(CurlHttpClientTest, IdleConnectionsAreKeptUntilClosedAndTheClientGoesOnAfter)
{
    // Returns the client's own port as the server saw it, which identifies the connection: the
    // same port twice means it was reused. -1 stands for an answer without one.
    auto port = [&] {
        HttpResult r = Run({ HttpMethod::Get, Url("/echo") });
        EXPECT_EQ(r.statusCode, 200);
        return nlohmann::json::parse(r.body.empty() ? "{}" : r.body).value("port", -1);
    };
    const int first = port();
    EXPECT_EQ(port(), first) << "the second request came on the kept connection";
    client_->CloseIdleConnections();
    const int fresh = port();
    // Checked first because -1 would also differ from the first port and pass the next line
    // without a new connection.
    EXPECT_NE(fresh, -1);
    EXPECT_NE(fresh, first) << "a closed connection is not used again";
}

TEST_F(CurlHttpClientTest, AbortEndsARunningRequestInTheNextPoll)
{
    std::optional<HttpResult> result;
    auto id = client_->Send({ HttpMethod::Get, Url("/slow") }, [&](const HttpResult& r) { result = r; });
    // One poll gets the transfer going, so that Abort meets a running request.
    client_->Poll();
    client_->Abort(id);
    // Abort itself does not call back; the next Poll delivers the Aborted state.
    EXPECT_FALSE(result.has_value());
    client_->Poll();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->state, HttpRequestState::Aborted);
    client_->Abort(id); // already over: ignored
    client_->Poll();
}

TEST_F(CurlHttpClientTest, DroppingTheClientForgetsRunningRequests)
{
    bool called = false;
    {
        // The inner scope destroys the client with its request in flight. The flag lives outside
        // it, so a callback made during destruction would be seen.
        CurlHttpClient shortLived;
        shortLived.Send({ HttpMethod::Get, Url("/slow") }, [&](const HttpResult&) { called = true; });
        shortLived.Poll();
    }
    EXPECT_FALSE(called);
}

TEST(CurlHttpClientTls, PeersAreVerified)
{
    auto dir = std::filesystem::path(LUMORISLE_BINARY_DIR) / "test-scratch" / "tls";
    auto cert = lumorisle::testing::TestCertificate::Make(dir);
    // An empty path means that no certificate could be made.
    ASSERT_FALSE(cert.certPath.empty());
    lumorisle::sandbox::LocalHttpServer server(cert.certPath, cert.keyPath);
    server.Server().Get("/hello",
        [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    ASSERT_TRUE(server.Start());

    auto run = [&](CurlHttpClient& client) {
        std::optional<HttpResult> result;
        client.Send(
            { HttpMethod::Get, server.BaseUrl() + "/hello" }, [&](const HttpResult& r) { result = r; });
        EXPECT_TRUE(Pump(client, [&] { return result.has_value(); }));
        return result.value_or(HttpResult {});
    };
    // Default options know nothing of the test certificate, so the handshake must fail.
    CurlHttpClient strict;
    HttpResult untrusted = run(strict);
    EXPECT_EQ(untrusted.state, HttpRequestState::Error) << "a self-signed certificate must be refused";

    // A self-signed certificate is its own issuer, so the same file serves as the CA bundle.
    CurlHttpClient trusting(CurlHttpClient::Options { .caBundlePath = cert.certPath });
    HttpResult trusted = run(trusting);
    EXPECT_EQ(trusted.state, HttpRequestState::Finished) << trusted.errorMessage;
    EXPECT_EQ(trusted.body, "hello");
}

TEST(NoHttpClient, EveryRequestFailsInTheNextPoll)
{
    platform::NoHttpClient client;
    std::vector<HttpRequestState> states;
    client.Send(
        { HttpMethod::Get, "http://127.0.0.1/" }, [&](const HttpResult& r) { states.push_back(r.state); });
    auto aborted = client.Send(
        { HttpMethod::Post, "http://127.0.0.1/" }, [&](const HttpResult& r) { states.push_back(r.state); });
    // Aborting changes how the second request will end but does not remove it: two are still
    // pending until Poll.
    client.Abort(aborted);
    EXPECT_TRUE(states.empty());
    EXPECT_EQ(client.Pending(), 2u);
    client.Poll();
    // Results come in the order of sending, each with its own state.
    EXPECT_EQ(states, (std::vector { HttpRequestState::Error, HttpRequestState::Aborted }));
    EXPECT_EQ(client.Pending(), 0u);
}

} // namespace
