// Game-server requests: each type's settings, SHA-1 signatures, wire forms, encrypted bodies, time zone.
#include <nlohmann/json.hpp>

#include "NetFixture.h"
#include "net/ChargeChannelPayCRequest.h"
#include "net/ChargeChannelRequest.h"
#include "net/ChargeCreateCreditRequest.h"
#include "net/ChargeCreateRequest.h"
#include "net/ChargeFormCommitRequest.h"
#include "net/ChargeMallRequest.h"
#include "net/ChargeRecommendChannelRequest.h"
#include "net/ChargeWebviewCommitRequest.h"
#include "net/CraeteOrderPayCRequest.h"
#include "net/KYCCompleteRequest.h"
#include "net/KYCOptionalGetRewardRequest.h"
#include "net/KYCOptionalInfoRequest.h"
#include "net/KYCStatusRequest.h"
#include "net/KYCTokenRequest.h"
#include "net/QueryOrderPayCRequest.h"
#include "net/Sha1.h"
#include "platform/headless/HeadlessDevice.h"
#include "tools/sandbox/SandboxCrypto.h"

namespace lumorisle::testing {
namespace {

using namespace NetWork;

// Checks what request objects would put on the wire by calling their generating methods directly
// instead of sending them. Parameters gather in Params in the order they were added; generating a
// form, query or JSON body adds the timestamp, builds the signing string in signature and puts its
// SHA-1 in signatured. Encrypted bodies go one step further, through the ApiManager of the
// fixture. The expected texts depend on the fixture's keys and on a clock standing at 1704067200,
// so changing either breaks the literals here.
class HttpRequestTest : public NetTest {
protected:
    // The constructors take a callback, but no answer is awaited in these tests.
    static HttpRequest::ResultCallback Ignore()
    {
        return [](const std::shared_ptr<Response>&) {};
    }
    // Keeps the order of the fields, since their place in the form is part of what is checked.
    static std::vector<std::string> Names(const platform::HttpRequestData& http)
    {
        std::vector<std::string> names;
        for (auto& f : http.form) names.push_back(f.name);
        return names;
    }
};

TEST_F(HttpRequestTest, EachTypeHasItsPathSettingsAndParameters)
{
    struct Case {
        std::shared_ptr<HttpRequest> request;
        const char* api;
        int repeat;
        float repeatSpace;
        int timeout;
        bool callOnce;
        std::vector<std::string> keys;
    };
    auto cb = Ignore();
    // The first argument of ChargeCreateRequest is appended to the path: "" leaves
    // "charge/create/" and "card" gives "charge/create/card". Optional values left empty add no
    // parameter, so the second webview case carries order_id alone.
    Case cases[] = {
        { std::make_shared<ChargeCreateRequest>("", "paypal", 42, cb), "charge/create/", 1, 1, 15, false,
            { "name", "charge_id" } },
        { std::make_shared<ChargeCreateRequest>("card", "paypal", 42, cb), "charge/create/card", 1, 1, 15,
            false, { "name", "charge_id" } },
        { std::make_shared<ChargeWebviewCommitRequest>("GS1", "https://end", "a=1", cb),
            "charge/webview/commit", 5, 0, 150, true, { "order_id", "end_url", "url_params" } },
        { std::make_shared<ChargeWebviewCommitRequest>("GS1", "", "", cb), "charge/webview/commit", 5, 0, 150,
            true, { "order_id" } },
        { std::make_shared<ChargeChannelRequest>(cb), "charge/channel", 1, 1, 15, false, {} },
        { std::make_shared<ChargeMallRequest>(cb), "charge/mall", 1, 1, 15, false, {} },
        { std::make_shared<ChargeCreateCreditRequest>(cb), "charge/create/credit_card", 1, 1, 15, false, {} },
        { std::make_shared<ChargeRecommendChannelRequest>(cb), "charge/recommend/channel", 1, 1, 15, false,
            {} },
        { std::make_shared<ChargeFormCommitRequest>(cb), "charge/form/commit", 1, 1, 150, false, {} },
        { std::make_shared<ChargeChannelPayCRequest>(cb), "payment/user/channel", 1, 1, 15, false, {} },
        { std::make_shared<CraeteOrderPayCRequest>("paypal", 42, 1, cb), "payment/order", 1, 1, 15, false,
            { "name", "charge_id", "use_channel_recommend", "session_id" } },
        { std::make_shared<QueryOrderPayCRequest>("A1", cb), "payment/query", 3, 0, 60, true,
            { "app_order_id" } },
        { std::make_shared<KYCTokenRequest>("L1", cb), "kyc/token", 1, 1, 15, false, { "kyc_level" } },
        { std::make_shared<KYCCompleteRequest>("L1", 2, cb), "kyc/submit", 1, 1, 15, false,
            { "kyc_level", "kyc_type" } },
        { std::make_shared<KYCOptionalInfoRequest>("L1", cb), "kyc/info", 1, 1, 15, false, { "kyc_level" } },
        { std::make_shared<KYCOptionalGetRewardRequest>("L1", cb), "kyc/reward", 3, 1, 15, false,
            { "kyc_level" } },
        { std::make_shared<KYCStatusRequest>("L1", cb), "kyc/status", 1, 1, 15, false, { "kyc_level" } },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.api);
        EXPECT_EQ(c.request->api, c.api);
        EXPECT_EQ(c.request->repeat, c.repeat);
        EXPECT_FLOAT_EQ(c.request->repeatSpace, c.repeatSpace);
        EXPECT_EQ(c.request->timeout, c.timeout);
        EXPECT_EQ(c.request->CallOnceWhenError, c.callOnce);
        EXPECT_TRUE(c.request->doWithNoToken);
        EXPECT_EQ(c.request->needLog, 2);
        std::vector<std::string> keys;
        for (auto& p : c.request->Params) keys.push_back(p.key);
        // Compares order as well as content. No timestamp or signature is among the keys yet,
        // because they are added when a body is generated.
        EXPECT_EQ(keys, c.keys);
        EXPECT_TRUE(ResponseParser::responseParsers.contains(c.api)) << "each type knows its answer type";
    }
    auto order = std::make_shared<CraeteOrderPayCRequest>("paypal", 42, 1, cb);
    // Index 3 is session_id, the last key listed for this type above. Its value is checked by
    // form, 32 characters from digits and lower-case letters, and not against a fixed text.
    const std::string& session = std::get<std::string>(order->Params[3].value);
    EXPECT_EQ(session.size(), 32u);
    EXPECT_EQ(session.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos);
}

TEST_F(HttpRequestTest, ACreateChargeIsSignedWithSha1OverSortedPairsAndTheKey)
{
    auto r = std::make_shared<ChargeCreateRequest>("", "paypal", 42, Ignore());
    platform::HttpRequestData http;
    r->SetFormFields(http);
    // The form keeps the order of adding, name before charge_id, while the signing string below
    // sorts by key and so starts with charge_id.
    EXPECT_EQ(Names(http), (std::vector<std::string> { "name", "charge_id", "timestamp", "signature" }));
    // The key follows the last value with no separator: "...1704067200" runs straight into
    // "test-auth-key-0123". This plain text stays in the object; the form carries the hash.
    EXPECT_EQ(r->signature, "charge_id=42&name=paypal&timestamp=1704067200test-auth-key-0123");
    // Worked out by hand from the signing string above.
    EXPECT_EQ(r->signatured, "fa15d2298f05f0f6545d218b4ba48b11e363704e");
    EXPECT_EQ(http.form.back().value, r->signatured);
    // A well-known test value, which tells a fault in the hash itself from one in the signing
    // string.
    EXPECT_EQ(Sha1::Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(HttpRequestTest, TheTimestampOfTheFirstAttemptIsKeptUnlessAskedOtherwise)
{
    for (bool refresh : { false, true }) {
        SCOPED_TRACE(refresh);
        // Set again in each round, since the round before leaves the clock at 1704069999.
        ServerTimeTool::Set(1704067200);
        auto r = std::make_shared<ChargeChannelRequest>(Ignore());
        r->updateTimestamp = refresh;
        r->GenPostJsonData();
        EXPECT_EQ(r->GetParamTimeStamp(), 1704067200);
        ServerTimeTool::Set(1704069999);
        // Generating the body a second time stands for a retry. By default it keeps 1704067200;
        // with updateTimestamp it takes the new time.
        r->GenPostJsonData();
        EXPECT_EQ(r->GetParamTimeStamp(), refresh ? 1704069999 : 1704067200);
        // The timestamp is replaced or kept in place: a second run must not add another one.
        EXPECT_EQ(r->Params.size(), 1u);
    }
    // No body has been generated for this request, so there is no stored timestamp to return.
    auto fresh = std::make_shared<ChargeChannelRequest>(Ignore());
    EXPECT_EQ(fresh->GetParamTimeStamp(), 1704069999) << "without a timestamp: the clock";
}

TEST_F(HttpRequestTest, FilesAreSignedOnlyWhenTheyComeFirst)
{
    struct Case {
        std::vector<std::string> keys;
        const char* signing;
    };
    // "First" refers to the sorted keys. "file" sorts before "timestamp" and "zeta" and is signed;
    // after "aaa" it is left out of the signing string.
    Case cases[] = {
        { { "file", "zeta" }, "file=F&timestamp=1704067200&zeta=Z" },
        { { "aaa", "file" }, "aaa=A&timestamp=1704067200" },
    };
    for (auto& c : cases) {
        auto r = std::make_shared<HttpRequest>(Ignore());
        // Each value is the capital of its key's first letter, so "zeta" gives Z.
        for (auto& k : c.keys) r->AddParam(k, std::string(1, static_cast<char>(std::toupper(k[0]))));
        // The timestamp has to be in place before signing because it is part of the signed text.
        r->AutoTimestamp();
        r->GenSignature();
        EXPECT_EQ(r->signature, std::string(c.signing) + "test-auth-key-0123");
    }
    auto upload = std::make_shared<HttpRequest>(Ignore());
    // The length is given because the data ends in a zero byte that a plain literal would lose;
    // the size check below shows that it survives.
    upload->AddFile(std::string("\x89PNG\x00", 5));
    platform::HttpRequestData http;
    upload->SetFormFields(http);
    // The file was added first, yet it goes behind the timestamp, and the signature still closes
    // the form.
    EXPECT_EQ(Names(http), (std::vector<std::string> { "timestamp", "file", "signature" }));
    EXPECT_TRUE(http.form[1].binary);
    EXPECT_EQ(http.form[1].value.size(), 5u);
}

TEST_F(HttpRequestTest, GetRequestsEscapePicturesInTheirSigningString)
{
    auto r = std::make_shared<HttpRequest>(Ignore());
    r->isGet = true;
    r->AddParam("picture_url", "https://x/a.png?w=1&h=2");
    r->AddParam("name", "a&b");
    std::string query = r->GenGetParams();
    // In the signing string only the & inside picture_url becomes %26; the one in name stays as it
    // is. The query itself escapes both values in full, as the checks below show.
    EXPECT_EQ(r->signature,
        "name=a&b&picture_url=https://x/a.png?w=1%26h=2&timestamp=1704067200test-auth-key-0123");
    // The signature leads the query here, whereas it closes a form or a JSON body.
    EXPECT_EQ(query.rfind("signature=" + r->signatured, 0), 0u);
    EXPECT_NE(query.find("&name=a%26b"), std::string::npos) << query;
    EXPECT_NE(query.find("&picture_url=https%3A%2F%2Fx%2Fa.png%3Fw%3D1%26h%3D2"), std::string::npos) << query;
}

TEST_F(HttpRequestTest, JsonBodiesCarryTextValuesAndTheSignatureLast)
{
    auto r = std::make_shared<ChargeWebviewCommitRequest>("GS1", "https://end#x", "", Ignore());
    // A number goes into the body as text, so 4.5 arrives as "4.5".
    r->AddParam("amount", 4.5);
    // A parameter without a name is left out and logged; the request itself still goes on.
    r->AddParam("", "dropped");
    // The ordered type is needed: plain nlohmann::json sorts its keys and would hide the order
    // being checked.
    auto body = nlohmann::ordered_json::parse(r->GenPostJsonData());
    std::vector<std::string> keys;
    for (auto& [k, v] : body.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string> { "order_id", "end_url", "amount", "timestamp", "signature" }));
    EXPECT_EQ(body["amount"], "4.5");
    EXPECT_EQ(body["timestamp"], "1704067200");
    EXPECT_EQ(body["signature"], r->signatured);
    EXPECT_TRUE(AnyLineHas(LogLines(), "HttpRequest charge/webview/commit error:Key=null"));
}

TEST_F(HttpRequestTest, EncryptedBodiesOpenWithTheKeyAndCarryTheirOwnSignature)
{
    // The fixture turns encryption off, and it takes this switch as well as UseEncrypt on the
    // request for a body to be sealed.
    config_->isOpenMessageEncrypt = true;
    auto r = std::make_shared<ChargeWebviewCommitRequest>("GS1", "", "", Ignore());
    r->UseEncrypt();
    EXPECT_TRUE(r->useRawData);
    auto sealed = api_->CheckUseEncryptData(*r);
    ASSERT_TRUE(sealed);
    auto body = nlohmann::ordered_json::parse(*sealed);
    std::vector<std::string> keys;
    for (auto& [k, v] : body.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string> { "encrypted", "timestamp", "signature" }));
    // A number in this envelope, unlike the plain body, where the timestamp is text.
    EXPECT_TRUE(body["timestamp"].is_number_integer());
    std::string encrypted = body["encrypted"];
    // The envelope is signed over its own two fields with the same key. It is worked out with the
    // sandbox's code, so the client is not checked against itself.
    EXPECT_EQ(body["signature"],
        sandbox::SandboxCrypto::Sha1Hex(
            "encrypted=" + encrypted + "&timestamp=1704067200test-auth-key-0123"));

    // Opened the sandbox's way: Base64, inflate, Base64, then the vector in front of the cipher text.
    auto zipped = sandbox::SandboxCrypto::FromBase64(encrypted);
    ASSERT_TRUE(zipped);
    auto inner = sandbox::SandboxCrypto::Inflate(*zipped);
    ASSERT_TRUE(inner);
    auto bytes = sandbox::SandboxCrypto::FromBase64(*inner);
    // The first 16 bytes are the vector, one AES block, so a shorter or equal length would leave
    // nothing to decipher.
    ASSERT_TRUE(bytes && bytes->size() > 16);
    auto plain
        = sandbox::SandboxCrypto::AesCbc(false, "fedcba9876543210", bytes->substr(0, 16), bytes->substr(16));
    ASSERT_TRUE(plain);
    auto json = nlohmann::json::parse(*plain);
    EXPECT_EQ(json["order_id"], "GS1");
    // The hidden body keeps its own signature, and r->signatured still holds that one and not the
    // envelope's.
    EXPECT_EQ(json["signature"], r->signatured);

    // The timestamp is kept from the first call, so the plain text is the same; with a fixed
    // vector the cipher text would be too.
    auto again = api_->CheckUseEncryptData(*r);
    EXPECT_NE(nlohmann::json::parse(*again)["encrypted"], encrypted) << "a fresh vector every time";

    // Eleven characters are no AES key, and the result is then empty, so the caller has nothing to
    // send.
    config_->messageEncryptKey = "not sixteen";
    EXPECT_FALSE(api_->CheckUseEncryptData(*r)) << "never sent in the clear instead";
    // The bad key is still set but no longer matters, since the plain path does not use it.
    config_->isOpenMessageEncrypt = false;
    EXPECT_EQ(*api_->CheckUseEncryptData(*r), r->GenPostJsonData()) << "switched off: the plain body";
}

TEST_F(HttpRequestTest, LoginParametersCarryTheWholeHoursOfTheTimeZone)
{
    // The offset can be set only through the headless type, not through the general device
    // pointer.
    auto& device = static_cast<platform::HeadlessDevice&>(*platform_.device);
    struct Case {
        int minutes;
        const char* zone;
    };
    // Minutes are cut toward zero: 330 / 60 = 5.5 gives "5", and -210 / 60 = -3.5 gives "-3",
    // where rounding down would give "-4".
    for (Case c :
        { Case { 330, "5" }, Case { -210, "-3" }, Case { 480, "8" }, Case { -300, "-5" }, Case { 0, "0" } }) {
        SCOPED_TRACE(c.zone);
        // The zone is stored on first use, so without this each case would see the zone of the one
        // before.
        HttpRequest::ResetTimezone();
        device.SetUtcOffset(std::chrono::minutes(c.minutes));
        EXPECT_EQ(HttpRequest::Timezone(), c.zone);
    }
    // No reset this time: the zone remains "0" from the last case although the device now stands
    // at +1 hour.
    device.SetUtcOffset(std::chrono::minutes(60));
    EXPECT_EQ(HttpRequest::Timezone(), "0") << "fixed on first use";
    auto r = std::make_shared<HttpRequest>(Ignore());
    r->AddLoginParams("player-1");
    // The order is time zone, language, then the given id; the checks below go by index.
    ASSERT_EQ(r->Params.size(), 3u);
    EXPECT_EQ(r->Params[0].key, "timezone");
    EXPECT_EQ(r->Params[1].ValueText(), platform_.device->SystemLanguage());
    EXPECT_EQ(r->Params[2].ValueText(), "player-1");
    // Besides setting the flag it appends a parameter, so it adds to what is signed when called
    // before the body is generated.
    r->UseGZipCompress();
    EXPECT_TRUE(r->zip);
    EXPECT_EQ(r->Params.back().key, "gz_compress");
}

} // namespace
} // namespace lumorisle::testing
