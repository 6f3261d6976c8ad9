// Pay-center requests: defaults of each type, the three first parameters, signatures, wire forms.
#include <nlohmann/json.hpp>

#include "NetFixture.h"
#include "net/GetMerchantRequest.h"
#include "net/LaunchApplePayRequest.h"
#include "net/LaunchCashAppRequest.h"
#include "net/LaunchCreditCardRequest.h"
#include "net/LaunchPaypalRequest.h"
#include "net/QueryOrderRequest.h"
#include "state/Security.h"
#include "tools/sandbox/SandboxCrypto.h"

namespace lumorisle::testing {
namespace {

// Tests requests without sending them: it builds one, has it produce its form fields, query text
// or JSON body, and compares the result. For a signature to be predictable, everything that goes
// into it must be fixed: the user id is set in SetUp, the nonce in Make, and the clock, key and
// secret come from the base fixture.
class PayCenterRequestTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // Set before a request is made, since the constructor copies the user id into the
        // parameters.
        config_->userId = 23456;
    }
    // A request whose nonce is fixed, so its signature can be worked out by hand.
    template <class R, class... Args> std::shared_ptr<R> Make(Args&&... args)
    {
        // The callback is the last constructor argument of the request types, after the type's own
        // ones such as an order number. An empty one will do, as nothing is sent here.
        auto r = std::make_shared<R>(std::forward<Args>(args)..., [](const std::string&) {});
        // Index 0 is the nonce only until the first signing, which sorts the parameters, so it's
        // replaced right after construction.
        r->Params[0].value = std::string("abcdefghij012345");
        return r;
    }
    static std::string Field(const platform::HttpRequestData& http, const std::string& name)
    {
        for (auto& f : http.form)
            if (f.name == name) return f.value;
        return "<none>";
    }
};

// Checks what each constructor sets up. The launches and the merchant request share the defaults
// of 5 attempts, 1 second apart, with a 30 second timeout; the order query waits longer on both
// counts. Types with arguments append their own parameters after the three common ones.
TEST_F(PayCenterRequestTest, EachTypeHasItsPathRetriesAndFirstParameters)
{
    struct Case {
        std::shared_ptr<PayCenterRequest> request;
        const char* api;
        int repeat;
        float repeatSpace;
        int timeout;
        std::vector<std::string> keys;
    };
    auto cb = [](const std::string&) {};
    std::vector<std::string> base { "nonce", "app_key", "app_user_id" };
    auto plus = [&](std::vector<std::string> more) {
        auto keys = base;
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    Case cases[] = {
        { std::make_shared<LaunchPaypalRequest>(cb), "payments/paypal", 5, 1.0f, 30, base },
        { std::make_shared<LaunchCashAppRequest>(cb), "payments/citcon_cashapp", 5, 1.0f, 30, base },
        { std::make_shared<LaunchCreditCardRequest>(cb), "payments/credit_card", 5, 1.0f, 30, base },
        { std::make_shared<LaunchApplePayRequest>(cb), "payments/apple_pay", 5, 1.0f, 30, base },
        { std::make_shared<GetMerchantRequest>("cards", cb), "pay/merchant", 5, 1.0f, 30,
            plus({ "group", "version" }) },
        { std::make_shared<QueryOrderRequest>("SB1", cb), "client/orders/query", 5, 2.0f, 60,
            plus({ "order_no" }) },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.api);
        EXPECT_EQ(c.request->api, c.api);
        EXPECT_EQ(c.request->repeat, c.repeat);
        EXPECT_FLOAT_EQ(c.request->repeatSpace, c.repeatSpace);
        EXPECT_EQ(c.request->timeout, c.timeout);
        // False for the order query too: whether a request goes out as GET or POST is settled by
        // the call that sends it, not by its type.
        EXPECT_FALSE(c.request->isGet);
        EXPECT_FALSE(c.request->useRawData);
        std::vector<std::string> keys;
        for (auto& p : c.request->Params) keys.push_back(p.key);
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(std::get<std::string>(c.request->Params[1].value), "test-app-key");
        // The user id is held as a number, not as text. std::get throws if the stored type is
        // another one, so this line checks the type along with the value.
        EXPECT_EQ(std::get<int>(c.request->Params[2].value), 23456);
        const std::string& nonce = std::get<std::string>(c.request->Params[0].value);
        // The nonce is random, so only its length and its alphabet can be checked.
        EXPECT_EQ(nonce.size(), 16u);
        EXPECT_EQ(nonce.find_first_not_of(PayCenterRequest::nonceChars), std::string::npos);
    }
    auto merchant = std::make_shared<GetMerchantRequest>("cards", cb);
    EXPECT_EQ(merchant->Params[3].ValueText(), "cards");
    EXPECT_EQ(merchant->Params[4].ValueText(), "test-build");
    auto request = std::make_shared<LaunchPaypalRequest>(cb);
    request->SetWaitName("DepositInfoUI");
    EXPECT_EQ(request->waitName(), "PayC_DepositInfoUI");
}

// Key and value are each turned into Base64 and joined without a separator; the secret follows as
// it is after "&". For the pair a, b and the secret S that means "YQ==", "Yg==" and "&S".
TEST_F(PayCenterRequestTest, SigningStringIsBase64PairsThenTheSecret)
{
    EXPECT_EQ(PayCenterRequest::SigningString({ { "a", std::string("b") } }, "S"), "YQ==Yg==&S");
    EXPECT_EQ(PayCenterRequest::GetMD5x2("YQ==Yg==&S"), "f82bdd134ec39fb6abfaaae768a1d089");
    // The game's own MD5 agrees with OpenSSL's on awkward lengths and bytes.
    for (std::string text : { std::string(), std::string(55, 'x'), std::string(56, 'y'), std::string(64, 'z'),
             std::string("\xff\x00\x80", 3), std::string(1000, 'q') })
        EXPECT_EQ(PayCenterRequest::GetMD5x2(text), sandbox::SandboxCrypto::Md5Hex(text)) << text.size();
}

// Two orders are at work here. The form keeps the order in which parameters were added, while the
// signature is computed over the pairs sorted by key.
TEST_F(PayCenterRequestTest, LaunchIsSignedInKeyOrderAndPostedAsFormFields)
{
    auto r = Make<LaunchPaypalRequest>();
    r->AddParam("app_order_id", "2024-1-1-1704067200000-123456-23456");
    r->AddParam("amount", 4.99);
    r->AddParam("callback_url", "http://");
    r->AddParam("currency", "USD");
    platform::HttpRequestData http;
    // This one call adds the timestamp, fills the form, sorts Params and computes the signature.
    // The form's order shows that it's taken before the sort.
    r->SetFormFields(http);

    std::vector<std::string> sent;
    for (auto& f : http.form) sent.push_back(f.name);
    // Fields go in the order they were added, the timestamp last and the signature after it.
    EXPECT_EQ(sent,
        (std::vector<std::string> { "nonce", "app_key", "app_user_id", "app_order_id", "amount",
            "callback_url", "currency", "timestamp", "signature" }));
    EXPECT_EQ(Field(http, "amount"), "4.99");
    EXPECT_EQ(Field(http, "timestamp"), "1704067200");
    // Worked out by hand: the pairs in the order amount, app_key, app_order_id, app_user_id,
    // callback_url, currency, nonce, timestamp.
    EXPECT_EQ(r->signature, "1df5a41baddd9f8419756f0419080a3b");
    EXPECT_EQ(Field(http, "signature"), r->signature);
    // Params stays in signing order afterwards. It holds eight keys against nine form fields,
    // because the signature goes into the form but not among the pairs it covers.
    std::vector<std::string> signedOrder;
    for (auto& p : r->Params) signedOrder.push_back(p.key);
    EXPECT_EQ(signedOrder,
        (std::vector<std::string> { "amount", "app_key", "app_order_id", "app_user_id", "callback_url",
            "currency", "nonce", "timestamp" }));
}

// GenGetParams may run several times on one request, once for each attempt. A second run must
// overwrite the timestamp: a duplicate would be signed and sent along with the new one.
TEST_F(PayCenterRequestTest, EveryAttemptGetsTheClockOfItsOwnTimeButKeepsItsNonce)
{
    auto r = Make<QueryOrderRequest>("SB1");
    r->GenGetParams();
    std::string first = r->signature;
    // Moves the clock 2800 seconds on from the fixture's 1704067200; that alone has to change the
    // signature.
    ServerTimeTool::Set(1704070000);
    r->GenGetParams();
    int timestamps = 0;
    // Looked up by key, because the signing has moved the parameters from their first positions.
    for (auto& p : r->Params)
        if (p.key == "timestamp") {
            ++timestamps;
            EXPECT_EQ(std::get<int>(p.value), 1704070000);
        }
    EXPECT_EQ(timestamps, 1) << "replaced in place, not appended";
    EXPECT_NE(r->signature, first);
    for (auto& p : r->Params)
        if (p.key == "nonce") {
            EXPECT_EQ(p.ValueText(), "abcdefghij012345");
        }
}

// Escaping belongs to the transport. The server decodes the value before checking the signature,
// so signing the escaped "A%26B" instead of "A&B" would make the two sides disagree.
TEST_F(PayCenterRequestTest, QueryTextEscapesValuesButSignsThemAsTheyAre)
{
    auto r = Make<QueryOrderRequest>("A&B");
    std::string query = r->GenGetParams();
    EXPECT_NE(query.find("&order_no=A%26B"), std::string::npos) << query;
    // In query text the signature comes first, whereas in the form and the JSON body it comes
    // last.
    EXPECT_EQ(query.rfind("signature=" + r->signature + "&", 0), 0u) << query;
    // Params already contains the timestamp and is sorted, so the signing string can be rebuilt
    // from it and must lead to the same signature.
    std::string signing = PayCenterRequest::SigningString(r->Params, "0123456789abcdef0123456789abcdef");
    // The raw bytes A, & and B give "QSZC" in Base64; the escaped text would give something else.
    EXPECT_NE(signing.find(Security::ToBase64({ 'A', '&', 'B' })), std::string::npos);
    EXPECT_EQ(r->signature, PayCenterRequest::GetMD5x2(signing));

    auto odd = Make<QueryOrderRequest>("a b#c+d%e");
    EXPECT_NE(odd->GenGetParams().find("&order_no=a%20b%23c%2Bd%25e"), std::string::npos);
}

// A pair with an empty key or without a value is left out of the form and logged, yet it stays in
// Params and so counts in the signature.
TEST_F(PayCenterRequestTest, PairsWithoutKeyOrValueAreSignedButNotSent)
{
    auto r = Make<LaunchCreditCardRequest>();
    r->AddParam("", "orphan");
    r->AddParam("missing", std::monostate {});
    platform::HttpRequestData http;
    r->SetFormFields(http);
    EXPECT_EQ(Field(http, "missing"), "<none>");
    EXPECT_EQ(Field(http, ""), "<none>");
    // Three common parameters, the two incomplete ones and the timestamp make six.
    EXPECT_EQ(r->Params.size(), 6u); // both still among the signed pairs
    auto lines = LogLines();
    EXPECT_TRUE(AnyLineHas(lines, "payments/credit_card error:Key=null"));
    EXPECT_TRUE(AnyLineHas(lines, "payments/credit_card error:Value=null"));
}

// Unlike the form, where each value becomes text, the JSON body keeps numbers and booleans as
// such. The pair without a key is left out here too.
TEST_F(PayCenterRequestTest, JsonBodyKeepsTypesAndEndsWithTheSignature)
{
    auto r = Make<LaunchApplePayRequest>();
    r->AddParam("amount", 5.0);
    r->AddParam("count", 3);
    r->AddParam("big", 12345678901234LL);
    r->AddParam("flag", true);
    r->AddParam("note", std::string("caf\xC3\xA9"));
    r->AddParam("", 1);
    // ordered_json keeps members in the order they were written; the plain json type sorts them by
    // key and would hide the order checked below.
    auto body = nlohmann::ordered_json::parse(r->GenPostJsonData());
    std::vector<std::string> keys;
    for (auto& [k, v] : body.items()) keys.push_back(k);
    EXPECT_EQ(keys,
        (std::vector<std::string> { "nonce", "app_key", "app_user_id", "amount", "count", "big", "flag",
            "note", "timestamp", "signature" }));
    // The amount 5.0 must stay a floating-point number, although its text form in a form field
    // would be "5".
    EXPECT_TRUE(body["amount"].is_number_float());
    EXPECT_EQ(body["count"], 3);
    EXPECT_EQ(body["big"], 12345678901234LL);
    EXPECT_EQ(body["flag"], true);
    EXPECT_EQ(body["note"], "caf\xC3\xA9");
    EXPECT_EQ(body["signature"], r->signature);
}

// The bytes FF and FE can't occur in UTF-8, and nlohmann's dump throws on such text by default.
// The request has to cope with that and still produce a body that parses.
TEST_F(PayCenterRequestTest, TextThatIsNotUtf8StillMakesABody)
{
    auto r = Make<LaunchApplePayRequest>();
    r->AddParam("name", std::string("\xff\xfe"));
    // With exceptions turned off, a body that can't be parsed comes back as a discarded value,
    // which the next line checks for.
    auto body = nlohmann::json::parse(r->GenPostJsonData(), nullptr, false);
    EXPECT_FALSE(body.is_discarded());
}

} // namespace
} // namespace lumorisle::testing
