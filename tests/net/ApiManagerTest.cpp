// The game-server client against the sandbox: charges, commits, answer codes, retries, encryption.
#include "NetFixture.h"
#include "net/ChargeChannelRequest.h"
#include "net/ChargeChannelResponse.h"
#include "net/ChargeCreateRequest.h"
#include "net/ChargeCreateResponse.h"
#include "net/ChargeWebviewCommitRequest.h"
#include "net/ChargeWebviewCommitResponse.h"
#include "net/HttpRespCode.h"

namespace lumorisle::testing {
namespace {

using namespace NetWork;
using Fault = sandbox::SandboxServer::Fault;

// Posts requests through the game-server client and compares two views of each exchange: the
// answers the callback collected and the requests the sandbox server recorded. A test builds a
// request around an Answers list, posts it and waits in RunUntilIdle before it reads either side.
// Failures are set up beforehand, as faults or answer codes injected for one API path. The commit
// tests first call CreateOrder, which gets them an order the server knows and then clears the
// server's record, so that their counts cover only their own requests.
class ApiManagerTest : public NetTest {
protected:
    using Answers = std::vector<std::shared_ptr<Response>>;
    // The callback holds a reference, so the list must outlive the request; tests declare it first
    // and wait until idle. It gains one entry per call, so its size counts the callbacks, and an
    // empty list means the caller was never told.
    static HttpRequest::ResultCallback Into(Answers& answers)
    {
        return [&answers](const std::shared_ptr<Response>& r) { answers.push_back(r); };
    }
    // A charge the sandbox knows, for the commits.
    std::string CreateOrder()
    {
        // Returns an empty string if no answer came or it was of another type. The check below is
        // an EXPECT because an ASSERT cannot be used in a function that returns a value.
        Answers answers;
        std::make_shared<ChargeCreateRequest>("", "paypal", 42, Into(answers))->Post();
        EXPECT_TRUE(RunUntilIdle());
        auto* created = answers.empty() ? nullptr : dynamic_cast<ChargeCreateResponse*>(answers[0].get());
        // Drops the create request from the record, so that later counts start at zero.
        server_->ClearRequests();
        return created ? created->data.order_id : "";
    }
    static const char* Commit() { return "/api/charge/webview/commit"; }
};

TEST_F(ApiManagerTest, ACreatedChargeComesBackWithItsPage)
{
    Answers answers;
    auto r = std::make_shared<ChargeCreateRequest>("", "paypal", 42, Into(answers));
    // With a waitName the overlay opens as soon as the request is posted and closes once it has
    // been answered, hence a check on each side of the wait.
    r->waitName = "DepositInfoUI";
    r->Post();
    EXPECT_TRUE(overlay_->HasOpenedUI());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(overlay_->HasOpenedUI());
    ASSERT_EQ(answers.size(), 1u);
    auto* created = dynamic_cast<ChargeCreateResponse*>(answers[0].get());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->code, 0) << created->error;
    EXPECT_EQ(created->data.step, "webview");
    EXPECT_EQ(created->data.charge_id, 42);
    EXPECT_FALSE(created->data.IsInRisk());
    EXPECT_NE(created->data.url.find("/sandbox/pay?order_no=" + created->data.order_id), std::string::npos);

    auto sent = server_->RequestsTo("/api/charge/create/");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params.find("name")->second, "paypal");
    EXPECT_EQ(sent[0].params.find("charge_id")->second, "42");
    // The test sets neither of these; the client adds them. Only their presence is checked here.
    EXPECT_EQ(sent[0].params.count("timestamp"), 1u);
    EXPECT_EQ(sent[0].params.count("signature"), 1u);
    // The marker tells a header that was not sent from one sent with an empty value.
    auto header = [&](const char* name) {
        auto it = sent[0].headers.find(name);
        return it == sent[0].headers.end() ? std::string("<none>") : it->second;
    };
    EXPECT_EQ(header("X-Engine-Version"), ApiManager::EngineVersion);
    EXPECT_EQ(header("AppVer"), platform_.device->AppVersion());
    EXPECT_EQ(header("AppPlatform"), "LinuxPlayer");
    ASSERT_EQ(ApiManager::headers.size(), 3u);
    EXPECT_EQ(ApiManager::headers[0].first, "X-Engine-Version");
}

TEST_F(ApiManagerTest, ACommitReportsTheStateOfThePayment)
{
    std::string order = CreateOrder();
    ASSERT_FALSE(order.empty());
    // The state has to be set before the commit is posted, as the answer reports it: PaySuccess
    // comes back as status 3.
    server_->SetOrderState(order, sandbox::SandboxServer::PaySuccess);
    Answers answers;
    std::make_shared<ChargeWebviewCommitRequest>(
        order, server_->BaseUrl() + "/sandbox/pay/done", "", Into(answers))
        ->Post();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(answers.size(), 1u);
    auto* commit = dynamic_cast<ChargeWebviewCommitResponse*>(answers[0].get());
    ASSERT_NE(commit, nullptr);
    EXPECT_EQ(commit->code, 0) << commit->error;
    EXPECT_EQ(commit->data.status, 3);
    auto sent = server_->RequestsTo(Commit());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params.count("end_url"), 1u);
    EXPECT_EQ(sent[0].params.count("url_params"), 0u) << "an empty value is not sent at all";
}

// Whether the last of the five attempts is answered; each case on a sandbox of its own, side by side.
class CommitTimeOutTest : public ApiManagerTest, public ::testing::WithParamInterface<bool> { };

TEST_P(CommitTimeOutTest, ACommitWhoseAttemptsAllTimeOutCallsBackOnceAtTheEnd)
{
    // A timeout "second" of 100 ms: each attempt waits a tenth of the time it would in play.
    NetWork::ApiManager::TimeoutSecondMs = 100;
    const bool answered = GetParam();
    std::string order = CreateOrder();
    // The delay of 250 ms outlasts the timeout of 1 "second", here 100 ms, so each delayed attempt
    // times out. With 4 faults the fifth attempt gets a normal answer; with 5 that one fails too.
    server_->InjectFault(Commit(), Fault { Fault::Kind::Delay, 250 }, answered ? 4 : 5);
    Answers answers;
    auto r = std::make_shared<ChargeWebviewCommitRequest>(order, "", "", Into(answers));
    r->timeout = 1;
    r->Post();
    ASSERT_TRUE(RunUntilIdle(30));
    // Five requests reach the server in both cases, yet the caller hears only of the last. The
    // test sets no repeat, so five attempts are what this request makes by itself.
    EXPECT_EQ(server_->RequestsTo(Commit()).size(), 5u);
    ASSERT_EQ(answers.size(), 1u);
    if (answered) {
        EXPECT_EQ(answers[0]->code, 0);
        EXPECT_NE(dynamic_cast<ChargeWebviewCommitResponse*>(answers[0].get()), nullptr);
    } else {
        EXPECT_EQ(answers[0]->code, HttpRespCode::TimedOut);
        EXPECT_NE(answers[0]->error.find("result=TimedOut"), std::string::npos) << answers[0]->error;
    }
}

// The names replace the default suffixes 0 and 1, so a failure shows which case it was.
INSTANTIATE_TEST_SUITE_P(Fifth, CommitTimeOutTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Answers" : "TimesOutToo"; });

TEST_F(ApiManagerTest, AnswerCodesDecideWhatTheCallerSees)
{
    struct Case {
        int code;
        const char* path;
        bool called;
        const char* logged; // a line that must appear, or ""
    };
    // Where called is false the callback must not run at all, so a caller cannot count on an
    // answer for those codes. An empty logged text means the log is not looked at, not that it has
    // to be empty.
    Case cases[] = {
        { 1000, "/api/charge/channel", true, "[warning] ApiManager server error code=1000" },
        { 1099, "/api/charge/channel", true, "[error] ApiManager signature refused code=1099" },
        { 1100, "/api/charge/channel", true, "" },
        { 1200, "/api/charge/channel", true, "" },
        { 20001, "/api/charge/channel", true, "" },
        { 1119, "/api/charge/channel", false, "" },
        { 1129, "/api/charge/channel", false, "" },
        { 1130, "/api/charge/channel", false, "" },
        { 1204, "/api/charge/channel", false, "" },
        { 1128, "/api/charge/channel", false, "" },
        { 1102, "/api/charge/channel", true, "ApiManager charge/channel: code=1102" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.code);
        server_->InjectCode(c.path, c.code);
        LogLines();
        Answers answers;
        std::make_shared<ChargeChannelRequest>(Into(answers))->Post();
        ASSERT_TRUE(RunUntilIdle());
        // An error code is still an answer from the server, so it ends the request; only failed
        // attempts are repeated.
        EXPECT_EQ(server_->RequestsTo(c.path).size(), 1u) << "never repeated";
        // The cases share one server and one path, so the record is emptied for the next count of
        // 1.
        server_->ClearRequests();
        EXPECT_EQ(answers.size(), c.called ? 1u : 0u);
        // A failed EXPECT does not end the test, so the list is checked again before it is
        // indexed.
        if (c.called && !answers.empty()) {
            EXPECT_EQ(answers[0]->code, c.code);
        }
        if (*c.logged) {
            EXPECT_TRUE(AnyLineHas(LogLines(), c.logged));
        }
    }
}

TEST_F(ApiManagerTest, AWrongKeyIsASignatureErrorThatStillReachesTheCaller)
{
    // No code is injected here: the client signs with a key other than the sandbox's, and the
    // server itself refuses the request.
    config_->authKey = "not-the-sandbox-key";
    Answers answers;
    std::make_shared<ChargeCreateRequest>("", "paypal", 42, Into(answers))->Post();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->code, HttpRespCode::SignError);
    EXPECT_TRUE(AnyLineHas(LogLines(), "signature refused code=1099 api=charge/create/"));
}

TEST_F(ApiManagerTest, TransportAndReadingFailuresHaveTheClientsOwnCodes)
{
    struct Case {
        const char* name;
        Fault fault;
        int code;
        const char* error;
    };
    // One case for each stage: the HTTP status, the JSON text and the field types. The last body
    // is valid JSON with code 0, but its url is a list, so the caller must get SerializeFail and
    // not a success.
    Case cases[] = {
        { "HTTP 500", Fault { Fault::Kind::Status, 0, 500, "boom" }, HttpRespCode::HttpClientError,
            "[charge/create/]: error=Request Successfully, but server error. Status Code: 500-Internal "
            "Server Error, Text: boom" },
        { "not JSON", Fault { Fault::Kind::Body, 0, 200, "<html>" }, HttpRespCode::SerializeFail,
            "not a JSON object" },
        { "wrong type", Fault { Fault::Kind::Body, 0, 200, R"({"code":0,"data":{"url":[]}})" },
            HttpRespCode::SerializeFail, "data.url: expected a string" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_->InjectFault("/api/charge/create/", c.fault);
        Answers answers;
        std::make_shared<ChargeCreateRequest>("", "paypal", 42, Into(answers))->Post();
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0]->code, c.code);
        EXPECT_NE(answers[0]->error.find(c.error), std::string::npos) << answers[0]->error;
    }
}

TEST_F(ApiManagerTest, FailedAttemptsCallBackEachTimeUnlessAskedToWait)
{
    for (bool once : { false, true }) {
        SCOPED_TRACE(once);
        // Two attempts meet a 503 and the third is answered normally, which fits within the repeat
        // of 3 set below.
        server_->InjectFault("/api/charge/channel", Fault { Fault::Kind::Status, 0, 503, "busy" }, 2);
        Answers answers;
        auto r = std::make_shared<ChargeChannelRequest>(Into(answers));
        r->repeat = 3;
        // No pause between attempts, which keeps the test short.
        r->repeatSpace = 0;
        r->CallOnceWhenError = once;
        r->Post();
        ASSERT_TRUE(RunUntilIdle());
        std::vector<int> codes;
        for (auto& a : answers) codes.push_back(a->code);
        // By default the caller hears of each failed attempt and then of the success, three calls
        // in all; with CallOnceWhenError only the final 0 arrives.
        std::vector<int> expected = once ? std::vector<int> { 0 } : std::vector<int> { 100002, 100002, 0 };
        EXPECT_EQ(codes, expected);
    }
}

TEST_F(ApiManagerTest, ASecondRequestForABusyApiIsDropped)
{
    Answers first, second;
    // Both are posted before the wait, so the first is still under way when the second comes. The
    // second is dropped although its channel and charge differ: what counts is the API, not the
    // parameters. Its callback never runs.
    std::make_shared<ChargeCreateRequest>("", "paypal", 1, Into(first))->Post();
    std::make_shared<ChargeCreateRequest>("", "cash_app", 2, Into(second))->Post();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(server_->RequestsTo("/api/charge/create/").size(), 1u);

    // The first request has finished by now, so a busy API cannot be the reason this one stays
    // unsent. It can reuse the second list, which was just shown to be empty.
    auto held = std::make_shared<ChargeCreateRequest>("", "paypal", 3, Into(second));
    held->doWithNoToken = false;
    held->Post();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(second.empty()) << "a request without its token is never sent";
}

TEST_F(ApiManagerTest, EncryptedBodiesAndCompressedAnswersGoBothWays)
{
    // The order is created before encryption is switched on, so only the commit is sealed.
    std::string order = CreateOrder();
    config_->isOpenMessageEncrypt = true;
    Answers answers;
    auto commit = std::make_shared<ChargeWebviewCommitRequest>(order, "", "", Into(answers));
    commit->UseEncrypt();
    commit->Post();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(answers.size(), 1u);
    // Code 0 shows that the server could open the body; the search below shows that the order
    // number cannot be read in it.
    EXPECT_EQ(answers[0]->code, 0) << answers[0]->error;
    auto sent = server_->RequestsTo(Commit());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.find(order), std::string::npos) << "the order travels sealed";

    Answers channels;
    auto list = std::make_shared<ChargeChannelRequest>(Into(channels));
    // Asks for a compressed answer; the three channels below can be read only if the client
    // unpacked it.
    list->UseGZipCompress();
    list->Post();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(channels.size(), 1u);
    auto* parsed = dynamic_cast<ChargeChannelResponse*>(channels[0].get());
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(parsed->code, 0) << parsed->error;
    EXPECT_EQ(parsed->data.size(), 3u);

    // Five characters are no valid AES key length, so the body cannot be sealed. The request must
    // then fail with Error instead of going out as plain text.
    config_->messageEncryptKey = "short";
    Answers refused;
    auto sealed = std::make_shared<ChargeWebviewCommitRequest>(order, "", "", Into(refused));
    sealed->UseEncrypt();
    sealed->repeat = 1;
    sealed->Post();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0]->code, HttpRespCode::Error);
    // The record was not cleared after the first commit, so a count still at 1 means that the
    // refused one never reached the server.
    EXPECT_EQ(server_->RequestsTo(Commit()).size(), 1u) << "nothing sent in the clear";
}

} // namespace
} // namespace lumorisle::testing
