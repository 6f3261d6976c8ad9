// One web payment's end fragments and page scripts.
#include <gtest/gtest.h>

#include "payments/HelperFuncs.h"
#include "payments/PayWebViewParams.h"

namespace lumorisle {
namespace {

// Checks how the address of a page decides whether a web payment has ended and which script the
// page gets. Params() builds the sample for both: end fragments with an empty one among them, and
// one Base64 script beside a plain one. DeBase64JS runs before the scripts are looked up.
PayWebViewParams Params()
{
    PayWebViewParams p;
    p.sub_string = std::vector<std::string> { "/return", "", "status=paid" };
    p.javascripts = std::vector<NetWork::JavaScript> {
        { "checkout", HelperFuncs::StringToBase64String("function all(){a();}") },
        { "", "document.title = 'plain';" }
    };
    return p;
}

TEST(PayWebViewParamsTest, EndFragmentsMatchAnywhereInTheAddress)
{
    struct Case {
        std::string url;
        bool ended;
    };
    // The sample holds an empty end fragment, yet the plain checkout address does not end the
    // payment: empty end fragments are passed over, unlike empty script fragments.
    const std::vector<Case> cases = {
        { "https://p.test/return?x=1", true },
        { "https://p.test/checkout?status=paid", true },
        { "https://p.test/checkout", false },
        { "", false },
    };
    PayWebViewParams p = Params();
    for (const Case& c : cases) EXPECT_EQ(p.CheckChargeEnd(c.url), c.ended) << c.url;
    // With no list at all, no address ends the payment.
    p.sub_string.reset();
    EXPECT_FALSE(p.CheckChargeEnd("https://p.test/return"));
}

TEST(PayWebViewParamsTest, ScriptsAreDecodedAndChosenByTheirFragment)
{
    PayWebViewParams p = Params();
    p.DeBase64JS();
    // Both scripts fit this address, the second through its empty fragment; the earlier entry
    // wins.
    EXPECT_EQ(p.CheckEvaluateJavaScript("https://p.test/checkout/1"), "function all(){a();}");
    EXPECT_EQ(p.CheckEvaluateJavaScript("https://p.test/other"), "document.title = 'plain';")
        << "a plain script is kept, and an empty fragment selects every page";
    EXPECT_EQ(p.JavaScriptsToString(),
        " <size=36><color=#ff0000ff>sub_string=checkout</color></size>\nscript=function all(){a();}\n"
        " <size=36><color=#ff0000ff>sub_string=</color></size>\nscript=document.title = 'plain';\n");
    PayWebViewParams none;
    none.DeBase64JS();
    EXPECT_EQ(none.CheckEvaluateJavaScript("https://p.test/checkout"), "");
    EXPECT_EQ(none.JavaScriptsToString(), "");
}

} // namespace
} // namespace lumorisle
