// Tests of the tracking query, the language table and the float comparisons of the utility package.
#include <cmath>
#include <limits>

#include "ServicesFixture.h"
#include "services/EnvironmentInfo.h"
#include "services/ExtensionMethods.h"
#include "services/TrackingParameter.h"

namespace lumorisle::testing {
namespace {

// Builds tracking queries, maps the device language to language and region codes, and compares
// floats, each against fixed expectations. The first two read the fixture's headless device, so a
// test sets its id or language before it asks. The float comparisons need neither engine nor
// services and run as a plain TEST.
class EnvironmentInfoTest : public ServicesTest { };

TEST_F(EnvironmentInfoTest, TrackingQueriesStartWithTheThreeFixedPairs)
{
    Device().SetDeviceUniqueId("dev-1");
    EXPECT_EQ(
        TrackingParameter::Build(), "PackageId=com.brimvale.games.lumora.android&ServerId=1&UserId=dev-1");
    std::vector<TrackingParameter> extra
        = { { "campaign", "spring sale" }, { "ref", "a&b=c" }, { "empty", "" } };
    // Extra pairs follow the fixed ones in the order given. Values are percent-encoded, so the &
    // and = in "a&b=c" cannot start another pair, and an empty value still keeps its key and
    // equals sign.
    EXPECT_EQ(TrackingParameter::Build(&extra),
        "PackageId=com.brimvale.games.lumora.android&ServerId=1&UserId=dev-1"
        "&campaign=spring%20sale&ref=a%26b%3Dc&empty=");
    // Characters outside ASCII are encoded as their UTF-8 bytes, in names as well as values: ü is
    // C3 BC.
    EXPECT_EQ(TrackingParameter("名", "ü").ToString(), "%E5%90%8D=%C3%BC");
    EXPECT_EQ(TrackingParameter().ToString(), "=");
}

TEST_F(EnvironmentInfoTest, LanguagesMapToLanguageRegionCodes)
{
    struct Case {
        const char* language;
        const char* code;
        const char* two;
        const char* region;
    };
    // Plain Chinese has a real code, but its simplified and traditional forms expect xx-XX, the
    // same answer as a name that is no device language.
    const Case cases[] = {
        { "English", "en-US", "en", "US" },
        { "German", "de-DE", "de", "DE" },
        { "Norwegian", "nb-NO", "nb", "NO" },
        { "SerboCroatian", "un-UN", "un", "UN" },
        { "Chinese", "zh-CN", "zh", "CN" },
        { "ChineseSimplified", "xx-XX", "xx", "XX" },
        { "ChineseTraditional", "xx-XX", "xx", "XX" },
        { "Unknown", "xx-XX", "xx", "XX" },
        { "Klingon", "xx-XX", "xx", "XX" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.language);
        Device().SetSystemLanguage(k.language);
        EXPECT_EQ(EnvironmentInfo::LanguageName(), k.code);
        EXPECT_EQ(EnvironmentInfo::TwoLetterISOLanguageName(), k.two);
        EXPECT_EQ(EnvironmentInfo::TwoLetterISORegionName(), k.region);
    }
    EXPECT_EQ(EnvironmentInfo::LanguageDict.size(), 41u);
}

TEST(ExtensionMethodsTest, ComparisonsTreatTwoNaNsAsEqualOnlyInTheOrEqualForms)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float a, b;
        bool gt, ge, lt, le;
    };
    // One NaN against a number fails all four comparisons. The last row guards against a wide
    // tolerance: the values differ by about 1e-7, so treating differences under 1e-6 as equal
    // would break it.
    const Case cases[] = {
        { 2, 1, true, true, false, false },
        { 1, 2, false, false, true, true },
        { 1, 1, false, true, false, true },
        { nan, nan, false, true, false, true },
        { nan, 1, false, false, false, false },
        { 1, nan, false, false, false, false },
        { 0.1f, 0.1000001f, false, false, true, true },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.a << " vs " << k.b);
        EXPECT_EQ(ExtensionMethods::GreaterThan(k.a, k.b), k.gt);
        EXPECT_EQ(ExtensionMethods::GreaterThanOrEquals(k.a, k.b), k.ge);
        EXPECT_EQ(ExtensionMethods::LessThan(k.a, k.b), k.lt);
        EXPECT_EQ(ExtensionMethods::LessThanOrEquals(k.a, k.b), k.le);
    }
}

} // namespace
} // namespace lumorisle::testing
