// The text of parameter values and the order in which keys are signed.
#include <gtest/gtest.h>

#include "net/HTTPHelper.h"
#include "net/KeyOrder.h"
#include "net/RequestParam.h"

namespace {

using lumorisle::NetWork::HTTPHelper;
using lumorisle::NetWork::KeyOrder;
using lumorisle::NetWork::ParamValue;
using lumorisle::NetWork::RequestParam;

TEST(RequestParam, ValuesHaveTheirPlainTextForm)
{
    struct Case {
        ParamValue value;
        const char* text;
    };
    // The doubles mark where the exponent form begins: 0.0001 is still written out while 1e-5
    // becomes "1E-05", and 123456789012345 is written out while 1e15 becomes "1E+15". Exponents
    // have a sign and at least two digits. Booleans start with a capital, and a value that isn't
    // set gives empty text.
    Case cases[] = {
        { 5.0, "5" },
        { 4.99, "4.99" },
        { 0.1, "0.1" },
        { -2.5, "-2.5" },
        { 19.999, "19.999" },
        { 0.0001, "0.0001" },
        { 1e-5, "1E-05" },
        { 123456789012345.0, "123456789012345" },
        { 1e15, "1E+15" },
        { 1e20, "1E+20" },
        { 1.5e-7, "1.5E-07" },
        { 12, "12" },
        { -7, "-7" },
        { 12345678901234LL, "12345678901234" },
        { true, "True" },
        { false, "False" },
        { std::string("a&b c"), "a&b c" },
        { "literal", "literal" },
        { std::monostate {}, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RequestParam::ValueText(c.value), c.text);
    }
    // A string literal is a string, not a boolean.
    EXPECT_TRUE(std::holds_alternative<std::string>(ParamValue("x")));
}

// The order of keys decides the signing string, so it must agree with the server's down to the
// last character.
TEST(KeyOrder, KeysSortAsPeopleReadThem)
{
    std::vector<RequestParam> params;
    // The keys start in exactly the reverse of the expected order, so Sort has to move them.
    for (const char* key : { "timestamp", "nonce", "currency", "callback_url", "app_user_id", "app_order_id",
             "app_key", "amount" })
        params.push_back({ key, 1 });
    KeyOrder::Sort(params);
    std::vector<std::string> keys;
    for (auto& p : params) keys.push_back(p.key);
    EXPECT_EQ(keys,
        (std::vector<std::string> { "amount", "app_key", "app_order_id", "app_user_id", "callback_url",
            "currency", "nonce", "timestamp" }));

    struct Case {
        const char *a, *b;
    };
    // "_" before digits before letters; a word before its longer forms; lower case before capitals.
    for (Case c : { Case { "a_b", "a1" }, Case { "a1", "ab" }, Case { "app", "app_key" },
             Case { "abc", "Abc" }, Case { "Abc", "abd" }, Case { "", "a" } }) {
        SCOPED_TRACE(std::string(c.a) + " < " + c.b);
        EXPECT_TRUE(KeyOrder::Less(c.a, c.b));
        // Checked both ways round, because a comparison that held in both directions would not
        // define an order.
        EXPECT_FALSE(KeyOrder::Less(c.b, c.a));
    }
    // Equal keys must not count as less than each other; sorting relies on that.
    EXPECT_FALSE(KeyOrder::Less("same", "same"));
}

// Letters, digits and "-", "_", "." and "~" pass unchanged. Any other byte becomes "%" with two
// capital hex digits, so a space is "%20" and not "+", and a letter of two UTF-8 bytes turns into
// two escapes.
TEST(HTTPHelper, QueryTextKeepsOnlyUnreservedCharacters)
{
    EXPECT_EQ(HTTPHelper::EscapeQueryText("A&B"), "A%26B");
    EXPECT_EQ(HTTPHelper::EscapeQueryText("az-AZ_09.~"), "az-AZ_09.~");
    EXPECT_EQ(HTTPHelper::EscapeQueryText("a b+c#d%e=f/?"), "a%20b%2Bc%23d%25e%3Df%2F%3F");
    EXPECT_EQ(HTTPHelper::EscapeQueryText("\xC3\xA9"), "%C3%A9");
}

// Which text applies depends on whether an answer came. A finished request with an error status is
// described by its status and body; one that ended without an answer is described by its state and
// the transport's message.
TEST(HTTPHelper, ErrorTextsNameWhatHappened)
{
    platform::HttpResult response;
    response.state = platform::HttpRequestState::Finished;
    response.statusCode = 500;
    response.statusMessage = "Internal Server Error";
    response.body = "oops";
    EXPECT_EQ(HTTPHelper::ToHTTPResponseErrorString(response),
        "Request Successfully, but server error. Status Code: 500-Internal Server Error, Text: oops");

    platform::HttpResult timedOut;
    timedOut.state = platform::HttpRequestState::TimedOut;
    timedOut.errorMessage = "Operation timed out after 1000 milliseconds";
    EXPECT_EQ(HTTPHelper::ToRequestErrorString(timedOut),
        "result=TimedOut, error=Operation timed out after 1000 milliseconds");
    platform::HttpResult aborted;
    aborted.state = platform::HttpRequestState::Aborted;
    // With no message from the transport, "No Exception" fills its place, so the log line keeps
    // its form.
    EXPECT_EQ(HTTPHelper::ToRequestErrorString(aborted), "result=Aborted, error=No Exception");
}

} // namespace
