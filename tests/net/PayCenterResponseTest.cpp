// Reading pay-center answers: good, broken and mistyped texts, the derived texts, card-page scripts.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "net/AESTool.h"
#include "net/GetMerchantResponse.h"
#include "net/LaunchApplePayResponse.h"
#include "net/LaunchCashAppResponse.h"
#include "net/LaunchCreditCardResponse.h"
#include "net/LaunchPaypalResponse.h"
#include "net/QueryOrderResponse.h"

namespace lumorisle::testing {
namespace {

// Shows what the typed reader accepts beyond a plain match. Unknown members such as "extra" are
// skipped, absent ones keep their defaults, null for a text gives an empty one, a number for a
// text is kept as that number's text, and a whole number written as 2.0 passes as an integer.
TEST(PayCenterResponse, AnswersAreReadMemberByMember)
{
    auto paypal
        = PayCenterResponse::Parse<LaunchPaypalResponse>(R"({"status":1,"info":"ok","data":{"step":"webview",
        "order_no":"SB1","app_order_id":"A1","url":"https://pay/x","status":1,"monitor":{"sub_string":["done","end"]},
        "extra":{"ignored":true}}})");
    ASSERT_TRUE(paypal);
    EXPECT_FALSE(paypal->IsFailed());
    EXPECT_EQ(paypal->data.step, "webview");
    EXPECT_EQ(paypal->data.order_no, "SB1");
    ASSERT_TRUE(paypal->data.monitor.sub_string);
    EXPECT_EQ(*paypal->data.monitor.sub_string, (std::vector<std::string> { "done", "end" }));

    auto query = PayCenterResponse::Parse<QueryOrderResponse>(
        R"({"status":1,"data":{"order_no":"SB1","status":3,"amount":4.99,"fee":"0.00","pay_at":null}})");
    ASSERT_TRUE(query);
    // Order status 3 is the paid state. It's separate from the outer status, which tells whether
    // the call itself succeeded.
    EXPECT_TRUE(query->data.IsPaid());
    EXPECT_EQ(query->data.State(), QueryOrderState::PaySuccess);
    EXPECT_EQ(query->data.amount, "4.99") << "a number where text is expected is kept as its text";
    EXPECT_EQ(query->data.pay_at, "");

    auto merchant
        = PayCenterResponse::Parse<GetMerchantResponse>(R"({"status":1,"data":{"id":7,"group":"cards"}})");
    ASSERT_TRUE(merchant);
    EXPECT_EQ(merchant->data.id, 7);
    auto cash = PayCenterResponse::Parse<LaunchCashAppResponse>(R"({"status":1,"data":{"monitor":{}}})");
    ASSERT_TRUE(cash);
    // sub_string is optional: a monitor without it leaves it unset, which is not the same as an
    // empty list.
    EXPECT_FALSE(cash->data.monitor.sub_string);
    auto apple = PayCenterResponse::Parse<LaunchApplePayResponse>(R"({"status":2.0})");
    ASSERT_TRUE(apple);
    EXPECT_EQ(apple->Status(), 2);
}

// One member of the wrong type makes the whole answer fail: Parse returns null and writes a single
// error line that names the response type and the path to the member. Callers have to check the
// pointer before they read from it.
TEST(PayCenterResponse, TextsThatAreNotAnswersFailWithALogLine)
{
    auto sink = std::make_shared<platform::RecordingLogSink>();
    // The sink joins those the default logger already has, so Parse's own log lines can be read
    // back.
    spdlog::default_logger()->sinks().push_back(sink);
    struct Case {
        const char* name;
        const char* text;
        const char* why;
    };
    // The cases go from texts that aren't a JSON object, through a wrong status, to members deep
    // inside. A status of 99999999999 is a proper integer but exceeds 2147483647, the largest
    // 32-bit value. In the fragment list, "a" at index 0 is fine and the object after it is
    // reported as sub_string[1], counted from zero.
    Case cases[] = {
        { "empty", "", "not a JSON object" },
        { "cut short", R"({"status":1,"data":{"step")", "not a JSON object" },
        { "a list", "[1,2]", "not a JSON object" },
        { "html", "<html>502 Bad Gateway</html>", "not a JSON object" },
        { "status as text", R"({"status":"1"})", "status: expected an integer" },
        { "status with a fraction", R"({"status":1.5})", "status: expected an integer" },
        { "status too big", R"({"status":99999999999})", "status: integer out of range" },
        { "data as text", R"({"status":1,"data":"none"})", "data: expected an object" },
        { "order state as text", R"({"status":1,"data":{"status":"paid"}})",
            "data.status: expected an integer" },
        { "fragments not a list", R"({"data":{"monitor":{"sub_string":"done"}}})",
            "data.monitor.sub_string: expected a list" },
        { "fragment not text", R"({"data":{"monitor":{"sub_string":["a",{}]}}})",
            "data.monitor.sub_string[1]: expected a string" },
        { "error not an object", R"({"status":0,"error":"bad"})", "error: expected an object" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Throws away what was logged before, so the count of one line concerns this case alone.
        sink->TakeLines();
        EXPECT_EQ(PayCenterResponse::Parse<LaunchPaypalResponse>(c.text), nullptr);
        auto lines = sink->TakeLines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("[error]"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("LaunchPaypalResponse"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    }
    // The default logger is shared by the whole process, so the sink is taken out again once the
    // cases are done.
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

// Tells the three readings of an error apart: IsFailed looks at the status, ErrorString gives code
// and message for the log, and ErrorStringToUser gives what the player sees. A status that is
// absent or null reads as -1 and so counts as failed.
TEST(PayCenterResponse, StatusAndErrorTexts)
{
    struct Case {
        const char* text;
        int status;
        bool failed;
        const char* errorString;
        const char* toUser;
    };
    // "Card declined" from the pay center is passed on to the player. The text made for a server
    // error is replaced by "Charge Failed", which also stands in when there's no error record,
    // even for status 1.
    Case cases[] = {
        { R"({"status":1})", 1, false, "", "Charge Failed" },
        { R"({})", -1, true, "", "Charge Failed" },
        { R"({"status":null})", -1, true, "", "Charge Failed" },
        { R"({"status":0,"error":{"error_code":7,"error_msg":"Card declined"}})", 0, true,
            "error_code=7,error_msg=Card declined", "Card declined" },
        { R"({"status":0,"error":{"error_code":0,"error_msg":"Request Successfully, but server error. Status Code: 500-x, Text: y"}})",
            0, true,
            "error_code=0,error_msg=Request Successfully, but server error. Status Code: 500-x, Text: y",
            "Charge Failed" },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto r = PayCenterResponse::Parse<PayCenterResponse>(c.text);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Status(), c.status);
        EXPECT_EQ(r->IsFailed(), c.failed);
        EXPECT_EQ(r->ErrorString(), c.errorString);
        EXPECT_EQ(r->ErrorStringToUser(), c.toUser);
    }
}

// Writing a record and reading it again must lose nothing. The comparison is between two written
// texts and not with the input, since writing adds members the input didn't have, such as a null
// error.
TEST(PayCenterResponse, ToJsonWritesTheRecordBack)
{
    const std::string text
        = R"({"status":1,"info":"ok","data":{"order_no":"SB9","status":9,"currency":"USD"}})";
    auto r = PayCenterResponse::Parse<QueryOrderResponse>(text);
    ASSERT_TRUE(r);
    auto again = PayCenterResponse::Parse<QueryOrderResponse>(r->ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ToJson(), r->ToJson());
    // Status 9 in the data is the cancelled state, here read from the rewritten text.
    EXPECT_EQ(again->data.State(), QueryOrderState::PayCancel);
    auto json = nlohmann::json::parse(r->ToJson());
    EXPECT_EQ(json["data"]["order_no"], "SB9");
    EXPECT_TRUE(json["error"].is_null());
}

// A helper's script has the form vector, "#", Base64 text, where the vector is the 16 characters
// AES needs for its first block. A helper that doesn't fit this form is skipped without affecting
// the others, so one bad entry can't cost the page its remaining scripts.
TEST(PayCenterResponse, CardPageScriptsAreDecryptedWithTheSecret)
{
    const std::string secret = "0123456789abcdef0123456789abcdef";
    const std::string iv = "abcdefghijklmnop";
    // The same sealed text serves nearly all the helpers below, so what sets a refused one apart
    // is its framing or its missing fragment.
    auto sealed = NetWork::AESTool(secret, iv).Encrypt("document.title = 'pay';");
    ASSERT_TRUE(sealed);
    LaunchCreditCardResponse::Data data;
    EXPECT_FALSE(data.HelperToJavaScript(secret)) << "no helpers: nothing";
    // emplace makes an empty list out of the unset one; both have to give no result instead of an
    // empty result.
    data.helpers.emplace();
    EXPECT_FALSE(data.HelperToJavaScript(secret)) << "empty helpers: nothing";
    data.helpers = std::vector<LaunchCreditCardResponse::Helper> {
        { "checkout", iv + "#" + *sealed },
        { "", iv + "#" + *sealed }, // no fragment
        { "three", iv + "#" + *sealed + "#extra" }, // three pieces
        { "one", *sealed }, // no vector
        { "badkey", "short#" + *sealed }, // vector of the wrong length
        { "garbage", iv + "#not base64!" },
        { "second", iv + "#" + *sealed },
    };
    auto scripts = data.HelperToJavaScript(secret);
    ASSERT_TRUE(scripts);
    // Of seven helpers the first and the last remain, in their original order.
    ASSERT_EQ(scripts->size(), 2u);
    EXPECT_EQ((*scripts)[0].sub_string, "checkout");
    EXPECT_EQ((*scripts)[0].script, "document.title = 'pay';");
    EXPECT_EQ((*scripts)[1].sub_string, "second");
    // Decrypting with another key usually breaks the padding but can by chance produce garbage
    // that passes. The test therefore doesn't count the scripts; it requires only that a list
    // comes back and that none of its entries is the real text.
    auto wrong = data.HelperToJavaScript("fedcba9876543210fedcba9876543210");
    ASSERT_TRUE(wrong);
    for (auto& s : *wrong) EXPECT_NE(s.script, "document.title = 'pay';");
}

} // namespace
} // namespace lumorisle::testing
