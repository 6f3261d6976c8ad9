// The pay-center client against the sandbox: launches, queries, error statuses, retries, one call per API.
#include "NetFixture.h"
#include "net/LaunchCreditCardRequest.h"
#include "net/LaunchCreditCardResponse.h"
#include "net/LaunchPaypalRequest.h"
#include "net/LaunchPaypalResponse.h"
#include "net/QueryOrderRequest.h"
#include "net/QueryOrderResponse.h"

namespace lumorisle::testing {
namespace {

using Fault = sandbox::SandboxServer::Fault;

// Drives real requests through the manager to the sandbox server. Each test sets up the server
// (launch step, injected fault), posts a request, runs frames until an answer arrives or all work
// stops, then compares three views: the texts given to the callback, the requests the server
// recorded, and the log lines. Checking all three matters because a repeated attempt or a dropped
// request can leave the caller's view unchanged.
class PayCenterManagerTest : public NetTest {
protected:
    // Builds a launch without sending it, so a test can still change its timeout or parameters
    // before Post. The callback holds answers by reference, so the vector must outlive the
    // request. The order of the AddParam calls counts: the constructor has already put in nonce,
    // app_key and app_user_id, so app_order_id lands at index 3, which a later test relies on.
    std::shared_ptr<LaunchPaypalRequest> Launch(std::vector<std::string>& answers)
    {
        auto r = std::make_shared<LaunchPaypalRequest>(
            [&answers](const std::string& text) { answers.push_back(text); });
        r->SetWaitName("DepositInfoUI");
        r->AddParam("app_order_id", "2024-1-1-1704067200000-123456-23456");
        r->AddParam("amount", 4.99);
        r->AddParam("callback_url", "http://");
        r->AddParam("currency", "USD");
        return r;
    }
    static std::string Param(const sandbox::SandboxServer::Received& r, const std::string& key)
    {
        auto it = r.params.find(key);
        return it == r.params.end() ? "<none>" : it->second;
    }
};

TEST_F(PayCenterManagerTest, ALaunchThatCompletesGoesOnToAPaidOrder)
{
    // With this step the sandbox treats the order as paid at once, so the query further down can
    // expect IsPaid without a web page in between.
    server_->SetLaunchStep("complete");
    std::vector<std::string> answers;
    Launch(answers)->Post();
    // Checked before a frame is run: the overlay has to open inside Post itself, otherwise the
    // player could press the button again in the meantime.
    EXPECT_TRUE(overlay_->HasOpenedUI()) << "the overlay covers the screen while the launch runs";
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_FALSE(overlay_->HasOpenedUI());
    auto launch = PayCenterResponse::Parse<LaunchPaypalResponse>(answers[0]);
    ASSERT_TRUE(launch);
    EXPECT_FALSE(launch->IsFailed()) << answers[0];
    EXPECT_EQ(launch->data.step, "complete");

    // The request knows its API as "payments/paypal"; the server sees it with the "/api/v1/"
    // prefix.
    auto sent = server_->RequestsTo("/api/v1/payments/paypal");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(Param(sent[0], "amount"), "4.99");
    EXPECT_EQ(Param(sent[0], "currency"), "USD");
    // app_key and app_user_id were not added by Launch. They come from the request's constructor,
    // which takes them from the config.
    EXPECT_EQ(Param(sent[0], "app_key"), "test-app-key");
    EXPECT_EQ(Param(sent[0], "app_user_id"), std::to_string(config_->userId));

    std::vector<std::string> queried;
    // The query uses the order number the server returned in the launch answer, not the
    // app_order_id the client sent, so this line depends on the launch having been parsed.
    auto query = std::make_shared<QueryOrderRequest>(
        launch->data.order_no, [&](const std::string& t) { queried.push_back(t); });
    query->Get();
    ASSERT_TRUE(RunUntil([&] { return !queried.empty(); }));
    auto order = PayCenterResponse::Parse<QueryOrderResponse>(queried[0]);
    ASSERT_TRUE(order);
    EXPECT_FALSE(order->IsFailed());
    EXPECT_TRUE(order->data.IsPaid());
    auto gets = server_->RequestsTo("/api/v1/client/orders/query");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].method, "GET");
    // Running on until nothing is left to do gives a stray repeat the time to show up; the counts
    // below then prove that each callback ran exactly once.
    EXPECT_TRUE(RunUntilIdle());
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(queried.size(), 1u);
}

// The card answer carries its page scripts encrypted. Getting the exact script text back shows
// that the sandbox and the client agree on the secret and on the sealed form, which the response
// tests take apart piece by piece.
TEST_F(PayCenterManagerTest, ACardLaunchBringsItsDecryptedPageScripts)
{
    std::vector<std::string> answers;
    auto r = std::make_shared<LaunchCreditCardRequest>([&](const std::string& t) { answers.push_back(t); });
    r->Post();
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    auto card = PayCenterResponse::Parse<LaunchCreditCardResponse>(answers[0]);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->data.step, "webview");
    EXPECT_EQ(card->data.fields.size(), 3u);
    // Called without an argument here, while the response tests pass the secret in themselves.
    auto scripts = card->data.HelperToJavaScript();
    ASSERT_TRUE(scripts);
    ASSERT_EQ(scripts->size(), 1u);
    EXPECT_EQ((*scripts)[0].script, "document.title = 'Lumorisle sandbox card page';");
}

// An error status still counts as an answer. The manager turns it into a pay-center text with
// status 0 and an error message, so the caller learns of it through the same callback and the same
// Parse as for a real answer. Repeats are for attempts that got no answer at all.
TEST_F(PayCenterManagerTest, AnHttpErrorStatusArrivesAsAFailedAnswer)
{
    // The fault has no delay (0), answers with status 500 and has "boom" as its body; both the
    // status and the body turn up in the message below.
    server_->InjectFault("/api/v1/payments/paypal", Fault { Fault::Kind::Status, 0, 500, "boom" });
    std::vector<std::string> answers;
    Launch(answers)->Post();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(answers.size(), 1u) << "an answered attempt is not repeated";
    EXPECT_EQ(server_->RequestsTo("/api/v1/payments/paypal").size(), 1u);
    auto r = PayCenterResponse::Parse<PayCenterResponse>(answers[0]);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Status(), 0);
    EXPECT_TRUE(r->IsFailed());
    ASSERT_TRUE(r->error);
    // rfind with position 0 can match only at the start, so a result of 0 means the message begins
    // with this text and may go on after it.
    EXPECT_EQ(
        r->error->error_msg.rfind(
            "Request Successfully, but server error. Status Code: 500-Internal Server Error, Text: boom", 0),
        0u);
    // The technical message is kept in the error record, but the player is shown the general text
    // instead.
    EXPECT_EQ(r->ErrorStringToUser(), "Charge Failed");
    EXPECT_TRUE(AnyLineHas(LogLines(), "[warning] PayCenterManager payments/paypal: Request Successfully"));
}

TEST_F(PayCenterManagerTest, AttemptsThatTimeOutAreRepeatedWithTheSameNonceAndFreshTimestamps)
{
    // A timeout "second" of 100 ms, and frames of a whole second so every attempt is stamped anew.
    PayCenterManager::TimeoutSecondMs = 100;
    // The timestamp counts whole seconds. With shorter frames two attempts could fall into the
    // same second, and the count of five different timestamps would fail.
    frameStep_ = 1.f;
    // The delay of 250 ms is longer than the 100 ms the client waits, and the fault applies to
    // four requests. Attempts one to four therefore time out and the fifth, the last one the
    // default repeat of 5 allows, gets its answer.
    server_->InjectFault("/api/v1/payments/paypal", Fault { Fault::Kind::Delay, 250 }, 4);
    std::vector<std::string> answers;
    auto r = Launch(answers);
    // One "second" of timeout, which is 100 ms after the change above.
    r->timeout = 1;
    r->Post();
    ASSERT_TRUE(RunUntilIdle(30));
    ASSERT_EQ(answers.size(), 1u);
    auto launch = PayCenterResponse::Parse<LaunchPaypalResponse>(answers[0]);
    ASSERT_TRUE(launch);
    EXPECT_FALSE(launch->IsFailed());

    auto sent = server_->RequestsTo("/api/v1/payments/paypal");
    ASSERT_EQ(sent.size(), 5u);
    std::set<std::string> nonces, timestamps;
    for (auto& s : sent) {
        nonces.insert(Param(s, "nonce"));
        timestamps.insert(Param(s, "timestamp"));
    }
    // A single nonce over all attempts marks them as one request sent again, while the new
    // timestamps mean that each attempt was signed afresh.
    EXPECT_EQ(nonces.size(), 1u);
    EXPECT_EQ(timestamps.size(), 5u);
    // The server went on with the attempts the client gave up on: still one order, one charge.
    ASSERT_EQ(server_->Orders().size(), 1u);
    // All five attempts carry the same app_order_id, so the server gives them the same order, and
    // the answer to the fifth names the order the first one created.
    EXPECT_EQ(server_->Orders()[0].orderNo, launch->data.order_no);
    auto lines = LogLines();
    // One line for each attempt that was given up. The fifth was answered and must not add
    // another.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](auto& l) {
                      return l.find("PayCenterManager payments/paypal: result=TimedOut") != std::string::npos;
                  }),
        4);
}

// When every attempt fails to connect, the callback is not run at all, unlike with an error
// status. A caller can't wait for an answer to clean up; what the manager does itself is close the
// overlay and free the API.
TEST_F(PayCenterManagerTest, WhenNoAttemptIsAnsweredTheCallerHearsNothing)
{
    // Starting a server and stopping it again yields an address with a port that nothing listens
    // on, so connecting fails quickly. BaseUrl is read while the server is still running.
    sandbox::LocalHttpServer gone;
    ASSERT_TRUE(gone.Start());
    config_->payCenterUrl = gone.BaseUrl();
    gone.Stop();
    // The manager keeps the address in APIURL once it has read it. Without clearing it, the
    // changed config would have no effect and the requests would reach the working sandbox.
    payCenter_->APIURL.clear(); // read the address again

    std::vector<std::string> answers;
    Launch(answers)->Post();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(overlay_->HasOpenedUI());
    auto lines = LogLines();
    // Five warnings match the default repeat of 5: one for each attempt, with none after the last.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                  [](auto& l) {
                      return l.find("[warning] PayCenterManager payments/paypal: result=Error")
                          != std::string::npos;
                  }),
        5);
    // A leftover entry would make the manager treat this API as busy and drop later launches.
    EXPECT_TRUE(PayCenterManager::uniqueAPIs.empty());
}

// While a request is under way, a second one for the same API and the same order is discarded: it
// is not queued, not sent, and its callback is not run. The first caller still gets its answer.
TEST_F(PayCenterManagerTest, ASecondRequestForABusyApiIsDropped)
{
    server_->SetLaunchStep("complete");
    std::vector<std::string> answers;
    Launch(answers)->Post();
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    auto order = PayCenterResponse::Parse<LaunchPaypalResponse>(answers[0])->data.order_no;

    std::vector<std::string> first, second;
    // The shared pointers made here end with their statements, so the requests live on only
    // through whoever took them over in Get.
    std::make_shared<QueryOrderRequest>(order, [&](const std::string& t) { first.push_back(t); })->Get();
    std::make_shared<QueryOrderRequest>(order, [&](const std::string& t) { second.push_back(t); })->Get();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(server_->RequestsTo("/api/v1/client/orders/query").size(), 1u);
    // Once the answer is in, the API is free again.
    std::make_shared<QueryOrderRequest>(order, [&](const std::string& t) { second.push_back(t); })->Get();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(second.size(), 1u);
}

// The app_order_id decides which order a launch belongs to. Two launches posted one after the
// other, each a new request object, share one order because the id is the same; changing the id
// alone creates a second.
TEST_F(PayCenterManagerTest, ALaunchRepeatedWithTheSameAppOrderIdIsTheSameOrder)
{
    std::vector<std::string> answers;
    Launch(answers)->Post();
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }));
    // Posted only after the first answer has come in, as a launch for a busy API would be dropped.
    Launch(answers)->Post();
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    auto first = PayCenterResponse::Parse<LaunchPaypalResponse>(answers[0]);
    auto second = PayCenterResponse::Parse<LaunchPaypalResponse>(answers[1]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->data.order_no, second->data.order_no);
    EXPECT_EQ(server_->Orders().size(), 1u);

    auto other = Launch(answers);
    // Index 3 follows the three constructor parameters and holds only until the request is signed,
    // since signing sorts Params by key. The value must therefore be replaced before Post.
    other->Params[3].value = std::string("2024-1-1-1704067200000-654321-23456"); // app_order_id
    other->Post();
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 3; }));
    EXPECT_NE(
        PayCenterResponse::Parse<LaunchPaypalResponse>(answers[2])->data.order_no, first->data.order_no);
    EXPECT_EQ(server_->Orders().size(), 2u);
}

// The busy check has to tell queries apart by order and not just by API path. If it used the path
// alone, the second query here would be dropped and the player's own order would get no answer.
TEST_F(PayCenterManagerTest, QueriesAboutDifferentOrdersAreKeptApart)
{
    // The start-up re-check of an old order and the player's query of a new one run side by side.
    server_->SetLaunchStep("complete");
    std::vector<std::string> launched;
    Launch(launched)->Post();
    ASSERT_TRUE(RunUntil([&] { return !launched.empty(); }));
    auto order = PayCenterResponse::Parse<LaunchPaypalResponse>(launched[0])->data.order_no;

    std::vector<std::string> old, own;
    // The sandbox doesn't know this order, but its caller still has to get an answer, which is
    // counted below.
    std::make_shared<QueryOrderRequest>("SB-unknown", [&](const std::string& t) { old.push_back(t); })->Get();
    std::make_shared<QueryOrderRequest>(order, [&](const std::string& t) { own.push_back(t); })->Get();
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(own.size(), 1u);
    EXPECT_TRUE(PayCenterResponse::Parse<QueryOrderResponse>(own[0])->data.IsPaid());
    EXPECT_EQ(old.size(), 1u);
    EXPECT_EQ(server_->RequestsTo("/api/v1/client/orders/query").size(), 2u);
}

// The two refusals have different codes: 1001 when the signature doesn't match the secret, 1002
// when the key is unknown. Both are answers, so each launch is called back once and not repeated.
TEST_F(PayCenterManagerTest, TheSandboxRefusesAWrongSecretOrKey)
{
    struct Case {
        const char* name;
        std::string key, secret;
        int code;
    };
    Case cases[] = { { "wrong secret", "test-app-key", "0123456789abcdef0123456789abcdeX", 1001 },
        { "wrong key", "other-key", "0123456789abcdef0123456789abcdef", 1002 } };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The config must change before Launch is called, because the constructor copies app_key
        // into the parameters.
        config_->payCenterAppKey = c.key;
        config_->payCenterAppSecret = c.secret;
        std::vector<std::string> answers;
        Launch(answers)->Post();
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_EQ(answers.size(), 1u);
        auto r = PayCenterResponse::Parse<LaunchPaypalResponse>(answers[0]);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->IsFailed());
        ASSERT_TRUE(r->error);
        EXPECT_EQ(r->error->error_code, c.code);
    }
}

// A request posted when there is no manager ends with a log line; no text reaches the caller and
// no request reaches the server.
TEST_F(PayCenterManagerTest, WithoutAManagerNothingIsSent)
{
    payCenter_->gameObject()->Destroy();
    // The destruction needs a frame to take effect; the assertion after it makes sure that
    // Instance is cleared before the launch is posted.
    Frames(1);
    ASSERT_EQ(PayCenterManager::Instance, nullptr);
    std::vector<std::string> answers;
    Launch(answers)->Post();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(server_->Requests().empty());
    EXPECT_TRUE(AnyLineHas(LogLines(), "no manager, payments/paypal is not sent"));
}

// Destroying the manager while a request waits must free the API at once and drop the callback.
// uniqueAPIs is static and outlives the manager, so an entry left in it would block the same API
// for the next one.
TEST_F(PayCenterManagerTest, AManagerDestroyedMidRequestLeavesNothingBehind)
{
    server_->InjectFault("/api/v1/payments/paypal", Fault { Fault::Kind::Delay, 300 });
    std::vector<std::string> answers;
    Launch(answers)->Post();
    // Two frames get the request on its way, and the 300 ms delay keeps it unanswered when the
    // manager goes.
    Frames(2);
    payCenter_->gameObject()->Destroy();
    Frames(1);
    EXPECT_TRUE(PayCenterManager::uniqueAPIs.empty());
    // Going on until idle gives the delayed answer time to arrive, so an empty vector means that
    // it was ignored and not merely late.
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(answers.empty());
}

// With no HTTP client each attempt fails with its own error text, and the request still has to
// come to an end and free its API.
TEST_F(PayCenterManagerTest, WithoutAnHttpClientAttemptsFailCleanly)
{
    platform_.http.reset();
    http_ = nullptr;
    std::vector<std::string> answers;
    Launch(answers)->Post();
    // Runs 600 frames, meant to outlast five attempts with a pause of one second between them.
    for (int i = 0; i < 60 * 10; ++i) Frames(1);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(PayCenterManager::uniqueAPIs.empty());
    EXPECT_TRUE(AnyLineHas(LogLines(), "result=Error, error=the platform has no HTTP client"));
}

} // namespace
} // namespace lumorisle::testing
